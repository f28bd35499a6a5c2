// SPDX-License-Identifier: GPL-3.0-or-later
// The batch mode of kelvamor-calc: one recalculation per input line, one output line each.
//
// The output lines are a contract for scripts; see the usage text.
#pragma once

#include <istream>
#include <ostream>

namespace kelvamor::cli {

// Reads lines of eight TAB-separated field texts (a trailing CR dropped, and a UTF-8 byte
// order mark at the very start of the input skipped) and writes "ok", "fault" or "error"
// lines, all on one CalcState. Returns the exit status:
// 0, or 2 when any line did not hold eight fields.
//
// The end of the input ends the run; a read error or a failed write ends it too, with a
// StreamFailure (the lines answered before a read error are flushed first), and a line
// too long for memory with std::bad_alloc. No line is dropped without one of them.
int RunBatch(std::istream& in, std::ostream& out);

}  // namespace kelvamor::cli
