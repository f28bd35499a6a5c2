// SPDX-License-Identifier: GPL-3.0-or-later
// Lengths in inches and speeds in km/h or mph, for builders whose plans and radios give
// them so, converted to what the classic fields take (mm, m/s) and shown beside them: the
// fields themselves keep what they hold, and the user types the converted number.
//
// The conversion is decimal and exact where the result has a finite decimal: 1 in is
// 25.4 mm and 1 mph 0.44704 m/s by definition, so "1.5" in is "38.1" mm, digit for digit,
// whatever its length. A km/h is 1/3.6 m/s, which has no finite decimal for most speeds:
// those show 15 significant digits, the last rounded half up, and say "≈".
//   ConvertInput("1.5", InputUnit::kInch)  -> {"38.1", exact}     "1.5 in = 38.1 mm"
//   ConvertInput("50", InputUnit::kKmh)    -> {"13.8888888888889", not exact}
//   ConvertInput("36", InputUnit::kKmh)    -> {"10", exact}
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/messages.h"
#include "frontend/servo_inputs.h"

namespace kelvamor {

enum class InputUnit : std::uint8_t { kMillimetre, kInch, kMetrePerSecond, kKmh, kMph };

struct InputUnitFacts {
  InputUnit unit;
  std::string_view name;       // "in": the page's and the tests' key
  std::string_view symbol;     // "in", "km/h"
  std::string_view fieldUnit;  // "mm" or "m/s": the classic fields' unit it converts to
};
inline constexpr std::array<InputUnitFacts, 5> kInputUnits = {{
    {InputUnit::kMillimetre, "mm", "mm", "mm"},
    {InputUnit::kInch, "in", "in", "mm"},
    {InputUnit::kMetrePerSecond, "m/s", "m/s", "m/s"},
    {InputUnit::kKmh, "km/h", "km/h", "m/s"},
    {InputUnit::kMph, "mph", "mph", "m/s"},
}};

constexpr const InputUnitFacts& FactsOf(InputUnit unit) {
  return kInputUnits[static_cast<std::size_t>(unit)];
}

struct ConvertedInput {
  InputProblem problem = InputProblem::kNone;  // of the typed text, as the servo inputs read it
  std::string value;   // in the field's unit, plain decimal ("38.1", "-0.5", "1e-30")
  bool exact = true;   // false: rounded to 15 significant digits
};

// `text` as a decimal (frontend/servo_inputs.h's ReadDecimal syntax: a point, blanks around
// it) in `unit`, in the unit of the fields it belongs to.
ConvertedInput ConvertInput(std::string_view text, InputUnit unit);

// What the companion and the page show for it, in the program's language.
struct ConversionView {
  std::string result;  // "1.5 in = 38.1 mm", "50 km/h ≈ 13.8888888888889 m/s", "" for nothing typed
  std::string note;    // the problem with the text, or ""
  bool marked = false;
  bool operator==(const ConversionView&) const = default;
};
ConversionView PresentConversion(std::string_view text, InputUnit unit);

}  // namespace kelvamor
