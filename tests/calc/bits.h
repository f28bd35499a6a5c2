// SPDX-License-Identifier: GPL-3.0-or-later
// Bit-exact comparison helpers for the calculation's tests: -0 and 0 differ, and so do
// two extended values that print alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "calc/extended.h"
#include "tests/softfloat/hardware_bits.h"

namespace kelvamor::testing {

// The x87 unit's long double and the calculation's Extended, bit for bit: the tests write
// their expected values as long double (literals, or the x87 unit's own arithmetic) and
// compare them with what the calculation computes in either build.
#if KELVAMOR_SOFT_EXTENDED
inline softfloat::X87Bits BitsOf(Extended x) { return {x.Significand(), x.SignExponent()}; }
inline Extended AsExtended(long double x) {
  const softfloat::X87Bits bits = softfloat::BitsOf(x);
  return SoftExtended::FromBits(bits.significand, bits.sign_exponent & 0x7FFF,
                                (bits.sign_exponent & 0x8000) != 0);
}
inline long double AsLongDouble(Extended x) { return softfloat::ToHardware(BitsOf(x)); }
#else
inline softfloat::X87Bits BitsOf(Extended x) { return softfloat::BitsOf(x); }
inline Extended AsExtended(long double x) { return x; }
inline long double AsLongDouble(Extended x) { return x; }
#endif

// Extended values compare by their 80 significant bits (the padding bytes are ignored).
inline ::testing::AssertionResult SameBits(Extended expected, Extended actual) {
  if (BitsOf(expected) == BitsOf(actual)) return ::testing::AssertionSuccess();
  char e[64], a[64];
  std::snprintf(e, sizeof e, "%La", AsLongDouble(expected));
  std::snprintf(a, sizeof a, "%La", AsLongDouble(actual));
  return ::testing::AssertionFailure() << "expected " << e << ", got " << a;
}

#if KELVAMOR_SOFT_EXTENDED
// An expected value written as a long double literal.
inline ::testing::AssertionResult SameBits(long double expected, Extended actual) {
  return SameBits(AsExtended(expected), actual);
}
#endif

inline ::testing::AssertionResult SameBits(double expected, double actual) {
  if (softfloat::BitsOf(expected) == softfloat::BitsOf(actual))
    return ::testing::AssertionSuccess();
  char e[64], a[64];
  std::snprintf(e, sizeof e, "%a", expected);
  std::snprintf(a, sizeof a, "%a", actual);
  return ::testing::AssertionFailure() << "expected " << e << ", got " << a;
}

}  // namespace kelvamor::testing
