// SPDX-License-Identifier: GPL-3.0-or-later
// FeldWert: the value of one field text, as an extended real.
//
// Syntax (the decimal separator is always "."): leading blanks, at most one sign,
// digits, optionally "." and more digits, optionally "E"/"e", a sign and at least one
// digit, and nothing after that, not even a blank. Either digit run may be empty:
// "." is 0, "5." is 5, ".5" is 0.5, "e5" is 0 and "-." is -0.
//
// A text that is not a number is not an error: its value is the digits read before the
// first character that does not fit, as one whole number, with no sign, no point and no
// exponent. "2.5 " is 25, "-7 " is 7, "1.5e" is 15, "12abc" is 12, "" and "abc" are 0.
//
// The digits are taken in by M := M*10, then M := M + d: two roundings per digit, every
// digit counted, exact while M < 2^64. The point and exponent are applied afterwards by
// one Zehnerpotenz(M, e - k) with k the count of digits after the point. The result is
// rounded a second time when it is stored as a double, so it may differ from a direct
// decimal-to-double conversion at ties.
//
// Raises EOverflow when the mantissa or the scaling passes the extended range
// ("2" and 4932 zeros, "1e5000"); exponents of 5120 and more give +inf without fault.
// Runs in time linear in the length of the text and allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/power_tables.h"

namespace kelvamor {

KELVAMOR_BEGIN_ARITHMETIC
Extended FeldWert(std::string_view text);

// StoreDouble(FeldWert(text)), the value a recalculation stores for a field. On the x87
// build the everyday text, up to 18 digits with at most one point and nothing else
// ("30", "0.9", "169.999", ".5", "5."), is read here without a call: its digits are the
// integer M that FeldWert's scan keeps (below 10^18 it never rounds), a text of digits
// only is M, exactly, rounded once to double as the store rounds it, and one with k digits
// after the point is M / 10^k, the one division Zehnerpotenz makes for it, then stored.
// Anything else (a sign, a blank, an exponent, more digits) goes to FeldWert.
inline double StoredFeldWert(std::string_view text) {
#if !KELVAMOR_SOFT_EXTENDED
  if (text.size() - 1 < 19) {
    std::uint64_t digits = 0;
    std::size_t point = text.size();  // none
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
      if (d <= 9) {
        digits = digits * 10 + d;
      } else if (text[i] == '.' && point == text.size()) {
        point = i;
      } else {
        break;
      }
    }
    const std::size_t after_point = point == text.size() ? 0 : text.size() - 1 - point;
    if (i == text.size() && text.size() - (point == text.size() ? 0 : 1) <= 18) {
      // Below 10^18 < 2^63 the conversion rounds the integer once, to nearest even.
      if (after_point == 0) return static_cast<double>(static_cast<std::int64_t>(digits));
      return StoreDouble(Div(ExtendedOfUint64(digits), tables::kPowersOfTen[after_point]));
    }
  }
#endif
  return StoreDouble(FeldWert(text));
}
KELVAMOR_END_ARITHMETIC

// How FeldWert reads a text, for telling the user when a text is not a number as a whole
// and so counts as its bare digits. It changes nothing about the value.
//   "0.9"   number                     "0.9 "  not a number, read as "9"
//   ""      number (an emptied field)  "7,5"   not a number, read as "7"
//   "1.5e"  not a number, read as "15" "abc"   not a number, read as "0"
// The digits are those FeldWert takes into its mantissa, leading zeros dropped ("0" when
// none is left), at most kReadingDigitLimit of them; digitCount counts them all.
inline constexpr std::size_t kReadingDigitLimit = 20;

struct FieldReading {
  bool number = true;
  std::string digits;         // meaningful when !number
  std::size_t digitCount = 0;  // significant digits read, 0 when the value is 0
};

KELVAMOR_BEGIN_ARITHMETIC
FieldReading ReadingOf(std::string_view text);
KELVAMOR_END_ARITHMETIC

}  // namespace kelvamor
