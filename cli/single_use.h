// SPDX-License-Identifier: GPL-3.0-or-later
// Single use of kelvamor-calc: one recalculation from the field options, written as the
// window's label texts, as numbers in a unit, or as JSON.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "calc/momente.h"
#include "calc/recalculation.h"
#include "cli/command_line.h"
#include "frontend/servo_inputs.h"
#include "frontend/units.h"

namespace kelvamor::cli {

// Recalculates `texts` once on a fresh CalcState and writes the result to `out`:
//   kLabels   Rudermoment =   4.2 Ncm            (the labels' texts, blanks included)
//   kNumbers  Rudermoment = 4.240612496379466 Ncm  or  Rudermoment = Eingabefehler
//   kJson     one JSON object on one line (see UsageText)
// A fault goes to `err` as the fault box shows it, or for kJson into the object on `out`.
// With `servo`, the servo check follows: its lines (ServoLines) after the two moments, or
// the member "servo" in the JSON object. Its values must be usable, as ParseCommandLine
// leaves them. Returns the exit status: 0, or 1 after a fault, whatever the check's
// verdicts. Flushes `out` and throws StreamFailure when it cannot be written.
int RunSingle(const FieldTexts& texts, SingleOutput output, MomentUnit unit, std::ostream& out,
              std::ostream& err, const std::optional<ServoSettings>& servo = std::nullopt);

// Appends the members of a result that every JSON document of kelvamor-calc has:
//   "input_error":false,"fault":null,"Rudermoment":{...},"Servomoment":{...}
//   "input_error":null,"fault":{"class":...,"message":...},"Rudermoment":null,"Servomoment":null
// each moment {"text":"  4.2 Ncm","value":4.235534741256159,"unit":"Ncm"}, its value in
// `unit` (the strings "inf"/"-inf" for infinities, null with Eingabefehler).
void AppendJsonOutcome(std::string& out, const Outcome& outcome, MomentUnit unit);

}  // namespace kelvamor::cli
