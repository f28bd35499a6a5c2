// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-calc --sweep: one field stepped through a range of texts, one recalculation per
// step, written as a CSV table.
//
// The step texts are made in decimal from whole numbers, never by adding a floating-point
// step: 0:1:0.1 gives exactly "0", "0.1", "0.2", ..., "0.9", "1". Parsing the command line
// is command_line.cpp's job; this file parses only the range itself.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calc/momente.h"
#include "frontend/servo_inputs.h"
#include "frontend/units.h"

namespace kelvamor::cli {

// A sweep makes at most this many rows; a longer one is a usage error (a million rows
// of about 60 bytes are already 60 MB of CSV).
inline constexpr std::int64_t kSweepRowLimit = 1'000'000;

// FROM, FROM + STEP, FROM + 2 STEP, ... as long as the value has not passed TO, which is
// included when a step lands on it. The three numbers are held as whole multiples of
// 10^-scale, scale the most decimals any of them has without trailing zeros: 0.5:2:0.25
// is 50, 200, 25 at scale 2, and so is 0.50:2.000:0.250.
struct SweepRange {
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int64_t step = 1;
  int scale = 0;

  // 1 to kSweepRowLimit for a range that ParseSweepRange accepted.
  std::int64_t RowCount() const;
  // The field text of row `row` (0-based): the shortest decimal of FROM + row x STEP,
  // without an exponent, trailing fraction zeros or a sign on zero ("-2.5", "0", "0.1").
  std::string ValueText(std::int64_t row) const;
};

// The numbers of a range have at most this many digits once written at the common scale,
// leading zeros not counted (so FROM + row x STEP stays far inside 64 bits): with a STEP
// of 16 decimals, a TO of 1 is 10^16 (17 digits) and fits, a TO of 10 does not.
inline constexpr int kSweepDigitLimit = 17;

// Parses "FROM:TO:STEP", each a decimal without exponent ("-2.5", "0.1", "30", ".5").
// Rejects a STEP of 0, a STEP that leads away from TO, a number of more than
// kSweepDigitLimit digits at the common scale, and more than kSweepRowLimit rows; then
// `error` says why, in one line, naming the number at fault.
std::optional<SweepRange> ParseSweepRange(std::string_view text, std::string& error);

struct SweepRequest {
  Feld feld = Feld::TVm;
  SweepRange range;
};

// Writes the header and one row per step of `sweep`, the swept field's text replacing its
// entry in `texts`, all recalculations on one CalcState, as the window recalculates on
// successive edits (the hinge angle carries over from row to row). Columns:
//   <field>,Rudermoment_<unit>,Servomoment_<unit>,Rudermoment_text,Servomoment_text,fault,message
// A row is ok (two numbers, two label texts), "Eingabefehler" (no numbers, the two label
// texts) or a fault (class name and fault-box message). With `servo`, each row checks the
// servo too, in the columns of ServoCsvHeader after those (empty in a row that faulted).
// Returns the exit status, 0. Throws StreamFailure at the first row that cannot be written.
int RunSweep(const FieldTexts& texts, const SweepRequest& sweep, MomentUnit unit,
             std::ostream& out, const std::optional<ServoSettings>& servo = std::nullopt);

}  // namespace kelvamor::cli
