// SPDX-License-Identifier: GPL-3.0-or-later
// The same 80 bits as the x87 unit's long double and as a SoftExtended, both ways, for the
// tests and measurements that put the two implementations side by side. x86 only.
#pragma once

#include <cstdint>
#include <cstring>

#include "calc/soft_extended.h"

namespace kelvamor::testing {

inline long double Hardware(SoftExtended x) {
  long double r = 0;
  const std::uint64_t significand = x.Significand();
  const std::uint16_t sign_exponent = x.SignExponent();
  std::memcpy(&r, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&r) + 8, &sign_exponent, 2);
  return r;
}

inline SoftExtended Soft(long double x) {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return SoftExtended::FromBits(significand, sign_exponent & 0x7FFF, (sign_exponent & 0x8000) != 0);
}

}  // namespace kelvamor::testing
