// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles as decimal text, as C's printf writes them in the "C" locale with %.*e, %.*f and
// %.*g, byte for byte, but without printf: no locale can turn the point into a comma (a Qt
// window sets LC_NUMERIC from the environment), and the page's C library, which has no
// std::to_chars for doubles, writes the same bytes as the desktop's.
//
// Each function rounds the exact binary value of the double once, to the digits asked for,
// and a tie (an exact half, which only a value with few fraction bits can be) goes to the
// even digit, as glibc does: FormatFixed(0.125, 2) is "0.12", FormatFixed(0.375, 2) "0.38",
// FormatFixed(2.5, 0) "2"; FormatFixed(0.15, 1) is "0.1", since the double nearest to 0.15
// lies below it (0.1499999999999999944…). A negative sign is written for every value whose
// sign bit is set, -0 and NaN included ("-0.00", "-nan"); infinities are "inf" and "-inf".
// Precisions are 0 or more.
//
// This file does not deal with shortest round-trip output (std::to_chars without a
// precision), nor with reading numbers.
#pragma once

#include <string>

namespace kelvamor {

// "%.*e": one digit, a point and `precision` digits (no point for 0), then "e", the sign and
// at least two exponent digits. FormatExponent(1234.5, 2) is "1.23e+03", (9.996, 2) "1.00e+01".
std::string FormatExponent(double value, int precision);

// "%.*f": the whole digits, a point and `precision` digits (no point for 0).
// FormatFixed(1234.5678, 2) is "1234.57", FormatFixed(0.0004, 2) "0.00".
std::string FormatFixed(double value, int precision);

// "%.*g": `precision` significant digits (0 counts as 1), fixed-point when the exponent of the
// rounded value is at least -4 and below the precision, else in exponent form; trailing
// zeros of the fraction, and a point without digits after it, removed.
// FormatGeneral(0.0001234, 3) is "0.000123", (1234567, 3) "1.23e+06", (100, 3) "100".
std::string FormatGeneral(double value, int precision);

// The decimal exponent of a finite non-zero `value` rounded to `digits` significant digits
// (1 or more), as FormatExponent(value, digits - 1) writes it: DecimalExponent(9.996, 3) is
// 1, DecimalExponent(9.994, 3) is 0.
int DecimalExponent(double value, int digits);

}  // namespace kelvamor
