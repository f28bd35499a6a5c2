// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest decimal that reads back as a given double, for a standard library without
// std::to_chars for doubles (Emscripten's libc++, which the page and kelvamor-calc under
// Node are built with). The digits are those std::to_chars chooses; turning them into text
// (plain or exponent form, the sign) is the caller's job (cli/number_text.h).
#pragma once

#include <cstdint>

namespace kelvamor {

// significand x 10^exponent, the significand without trailing zeros (1 to 17 digits).
struct DecimalDigits {
  std::uint64_t significand = 0;
  int exponent = 0;

  friend bool operator==(const DecimalDigits&, const DecimalDigits&) = default;
};

// Of the decimals that a correctly rounding reader (strtod, std::from_chars) turns back into
// `value`, those with the fewest significant digits, and of them the one nearest to `value`;
// if two are equally near, the one whose last digit is even. `value` is finite and not zero;
// its sign is not looked at. ShortestDecimal(0.3) is {3, -1}, (5e-324) {5, -324},
// (2^53) {9007199254740992, 0}, (1e23) {1, 23}.
DecimalDigits ShortestDecimal(double value);

}  // namespace kelvamor
