// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-calc --plot FILE and --plot-speed FILE: the servo check's charts
// (frontend/servo_charts.h) written as SVG files, for single use beside what it prints.
//
// The charts are those the companion and the page show for the same field texts and servo
// settings. A file that cannot be written is a usage error, found before anything is
// printed, so that a mistyped folder costs no half-done run.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "calc/momente.h"
#include "frontend/servo_inputs.h"
#include "frontend/units.h"

namespace kelvamor::cli {

// Writes the load over the throw to `throwPath` and the largest load over the airspeed to
// `speedPath` (each only when not empty), for `texts` and the servo check `servo` (none: no
// rated torque, the moments in `unit`). Returns 0, or 2 after one line on `err` naming the
// file that cannot be written: "kelvamor-calc: --plot 'no/such/dir.svg' cannot be written".
int WritePlots(const FieldTexts& texts, const std::optional<ServoSettings>& servo,
               MomentUnit unit, std::string_view throwPath, std::string_view speedPath,
               std::ostream& err);

}  // namespace kelvamor::cli
