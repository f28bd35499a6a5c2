// SPDX-License-Identifier: GPL-3.0-or-later
// The batch mode of kelvamor-calc: one recalculation per input line, one output line each.
//
// The output lines are a contract for scripts; see the usage text.
#pragma once

#include <istream>
#include <optional>
#include <ostream>

#include "frontend/units.h"

namespace kelvamor::cli {

// Reads lines of eight TAB-separated field texts (a trailing CR dropped, and a UTF-8 byte
// order mark at the very start of the input skipped) and writes "ok", "fault" or "error"
// lines, all on one CalcState. Returns the exit status:
// 0, or 2 when any line did not hold eight fields.
//
// With `unit` (kelvamor-calc --batch --unit U, and only then), each ok line has two more
// columns, the two moments as numbers in that unit (AppendMomentNumber), both empty with
// Eingabefehler; fault and error lines stay as they are.
//
// The end of the input ends the run; a read error or a failed write ends it too, with a
// StreamFailure (the lines answered before a read error are flushed first), and a line
// too long for memory with std::bad_alloc. No line is dropped without one of them.
int RunBatch(std::istream& in, std::ostream& out,
             std::optional<MomentUnit> unit = std::nullopt);

}  // namespace kelvamor::cli
