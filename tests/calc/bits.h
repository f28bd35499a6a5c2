// SPDX-License-Identifier: GPL-3.0-or-later
// Bit-exact comparison helpers for the calculation's tests: -0 and 0 differ, and so do
// two extended values that print alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "calc/extended.h"
#include "tests/softfloat/hardware_bits.h"

namespace kelvamor::testing {

// Extended values compare by their 80 significant bits (the padding bytes are ignored).
inline ::testing::AssertionResult SameBits(Extended expected, Extended actual) {
  if (softfloat::BitsOf(expected) == softfloat::BitsOf(actual))
    return ::testing::AssertionSuccess();
  char e[64], a[64];
  std::snprintf(e, sizeof e, "%La", expected);
  std::snprintf(a, sizeof a, "%La", actual);
  return ::testing::AssertionFailure() << "expected " << e << ", got " << a;
}

inline ::testing::AssertionResult SameBits(double expected, double actual) {
  if (softfloat::BitsOf(expected) == softfloat::BitsOf(actual))
    return ::testing::AssertionSuccess();
  char e[64], a[64];
  std::snprintf(e, sizeof e, "%a", expected);
  std::snprintf(a, sizeof a, "%a", actual);
  return ::testing::AssertionFailure() << "expected " << e << ", got " << a;
}

}  // namespace kelvamor::testing
