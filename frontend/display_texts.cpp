// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/display_texts.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "frontend/decimal_format.h"
#include "frontend/messages.h"
#include "frontend/units.h"

namespace kelvamor {

// Both write what printf's "%.3g", "%.2e" with "%.*f", and "%.15g" wrote in the "C" locale,
// whatever locale the program runs in (frontend/decimal_format.h).
std::string PeopleNumber(double value) {
  if (value == 0) return "0";  // -0 too
  const double magnitude = std::fabs(value);
  if (!std::isfinite(value) || magnitude < 1e-3 || magnitude >= 1e6) {
    return FormatGeneral(value, 3);
  }
  // The decimal exponent after rounding to three digits, so that 9.996 is "10.0", not "10.00".
  return FormatFixed(value, std::max(0, 2 - DecimalExponent(magnitude, 3)));
}

std::string EchoNumber(double value) {
  if (value == 0) return "0";
  return FormatGeneral(value, 15);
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
  std::string note = Tr(Msg("Keine vollständige Zahl, gelesen als {0}"), {reading.digits});
  if (reading.digitCount > reading.digits.size()) {
    note += Tr(Msg("… ({0} Ziffern)"), {std::to_string(reading.digitCount)});
  }
  return note;
}

}  // namespace kelvamor
