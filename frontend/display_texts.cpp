// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/display_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "frontend/units.h"

namespace kelvamor {

std::string PeopleNumber(double value) {
  if (value == 0) return "0";  // -0 too
  const double magnitude = std::fabs(value);
  char text[64];
  if (!std::isfinite(value) || magnitude < 1e-3 || magnitude >= 1e6) {
    std::snprintf(text, sizeof text, "%.3g", value);
  } else {
    // The decimal exponent after rounding to three digits, so that 9.996 is "10.0", not "10.00".
    std::snprintf(text, sizeof text, "%.2e", magnitude);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 2 - exponent), value);
  }
  return text;
}

std::string EchoNumber(double value) {
  if (value == 0) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string MomentTooltip(double ncm) {
  std::string tooltip;
  for (const MomentUnit unit : {MomentUnit::kNcm, MomentUnit::kKgcm, MomentUnit::kOzin, MomentUnit::kLbin}) {
    if (!tooltip.empty()) tooltip += " = ";
    tooltip += PeopleNumber(ConvertMoment(ncm, unit));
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
