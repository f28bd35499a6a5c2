// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/display_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "frontend/units.h"

namespace kelvamor {
namespace {

// `value` with three significant digits: fixed-point from 0.001 to below a million, else
// in exponent form ("1.23e+06").
std::string TooltipNumber(double value) {
  if (value == 0) return "0";  // -0 too
  const double magnitude = std::fabs(value);
  char text[64];
  if (!std::isfinite(value) || magnitude < 1e-3 || magnitude >= 1e6) {
    std::snprintf(text, sizeof text, "%.3g", value);
  } else {
    const int decimals = std::max(0, 2 - static_cast<int>(std::floor(std::log10(magnitude))));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  }
  return text;
}

}  // namespace

std::string MomentTooltip(double ncm) {
  std::string tooltip;
  for (const MomentUnit unit : {MomentUnit::kNcm, MomentUnit::kKgcm, MomentUnit::kOzin}) {
    if (!tooltip.empty()) tooltip += " = ";
    tooltip += TooltipNumber(ConvertMoment(ncm, unit));
    tooltip += ' ';
    tooltip += InfoOf(unit).symbol;
  }
  return tooltip;
}

std::string ReadingNote(const FieldReading& reading) {
  std::string note = "Keine vollständige Zahl, gelesen als " + reading.digits;
  if (reading.digitCount > reading.digits.size()) {
    note += "… (" + std::to_string(reading.digitCount) + " Ziffern)";
  }
  return note;
}

}  // namespace kelvamor
