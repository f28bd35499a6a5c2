// SPDX-License-Identifier: GPL-3.0-or-later
// Single use of kelvamor-calc: one recalculation from the field options, written as the
// window's label texts, as numbers in a unit, or as JSON.
#pragma once

#include <ostream>

#include "calc/momente.h"
#include "frontend/units.h"
#include "cli/command_line.h"

namespace kelvamor::cli {

// Recalculates `texts` once on a fresh CalcState and writes the result to `out`:
//   kLabels   Rudermoment =   4.2 Ncm            (the labels' texts, blanks included)
//   kNumbers  Rudermoment = 4.240612496379466 Ncm  or  Rudermoment = Eingabefehler
//   kJson     one JSON object on one line (see UsageText)
// A fault goes to `err` as the fault box shows it, or for kJson into the object on `out`.
// Returns the exit status: 0, or 1 after a fault. Flushes `out` and throws StreamFailure
// when it cannot be written.
int RunSingle(const FieldTexts& texts, SingleOutput output, MomentUnit unit, std::ostream& out,
              std::ostream& err);

}  // namespace kelvamor::cli
