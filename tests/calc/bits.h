// SPDX-License-Identifier: GPL-3.0-or-later
// Bit-exact comparison helpers for the calculation's tests: -0 and 0 differ, and so do
// two extended values that print alike.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "calc/extended.h"

namespace kelvamor::testing {

// The 80 significant bits of an extended value (the padding bytes are ignored).
struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline ExtendedBits BitsOf(Extended x) {
  ExtendedBits bits{};
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8, sizeof bits.sign_exponent);
  return bits;
}

inline std::uint64_t BitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

inline ::testing::AssertionResult SameBits(Extended expected, Extended actual) {
  if (BitsOf(expected) == BitsOf(actual)) return ::testing::AssertionSuccess();
  char e[64], a[64];
  std::snprintf(e, sizeof e, "%La", expected);
  std::snprintf(a, sizeof a, "%La", actual);
  return ::testing::AssertionFailure() << "expected " << e << ", got " << a;
}

inline ::testing::AssertionResult SameBits(double expected, double actual) {
  if (BitsOf(expected) == BitsOf(actual)) return ::testing::AssertionSuccess();
  char e[64], a[64];
  std::snprintf(e, sizeof e, "%a", expected);
  std::snprintf(a, sizeof a, "%a", actual);
  return ::testing::AssertionFailure() << "expected " << e << ", got " << a;
}

}  // namespace kelvamor::testing
