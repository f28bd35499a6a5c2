// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal side of the calculation, rebuilt on SoftExtended as a test oracle: the
// powers of ten, the field conversion and the result text.
//
// The power tables come from exact big-integer powers of ten, each rounded once to a
// 64-bit significand (10^27 = 5^27 * 2^27 and 5^27 < 2^64 is the last exact entry). The
// conversion reads a text as a small state machine and takes every digit in with two
// rounded steps; the formatting works on exact decimal integers from the 64-bit
// significand that the one rounded product leaves. Nothing here touches long double.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/softfloat/model/soft_extended.h"

namespace kelvamor::softfloat {

// 10^n rounded to extended, for 0 <= n <= 4608 (n = a, 32b or 512c of the scaling).
SoftExtended PowerOfTen(int n);

// |n| at or beyond this gives +inf (n > 0) or +0 (n < 0), whatever x is.
inline constexpr std::int64_t kScalingLimit = 5120;

// x * 10^n with |n| = 512c + 32b + a: three table factors applied in the order 10^a,
// 10^(32b), 10^(512c), each step rounded; divisions for n < 0. Throws OverflowFault.
SoftExtended ScaleByPowerOfTen(const SoftExtended& x, std::int64_t n);

// What converting one field text gives: its extended value, or the overflow fault.
struct FieldValue {
  bool overflow = false;
  SoftExtended value;
};

// "1.5e-3" is 15 / 10^4 rounded once; "1.5e" is 15 (the scan fails, the digits stay);
// "-1e5120" is -inf; "2" followed by 4932 zeros overflows.
FieldValue ConvertFieldText(std::string_view text);

// The number text of the moment whose double has these bits (not a NaN): "  4.2",
// " -0.0", "100.0", " 1.3E+0036", " +Inf".
std::string FormatMomentText(std::uint64_t double_bits);

// The label text: "Eingabefehler" while the input error is set, otherwise the number
// text cut to 15 characters and as much of " Ncm" as fits behind it.
std::string ResultLabelText(std::uint64_t double_bits, bool input_error);

}  // namespace kelvamor::softfloat
