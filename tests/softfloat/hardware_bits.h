// SPDX-License-Identifier: GPL-3.0-or-later
// The model's packed bits of hardware values: long double as the x87 unit holds it, and
// doubles as their IEEE 754 patterns. The one reading of those bits for the calculation's
// tests, the model's tests and the fuzz targets. Header only: it needs X87Bits from the model,
// not the model's code.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/softfloat/model/soft_extended.h"

#if KELVAMOR_SOFT_EXTENDED
#include "calc/soft_extended.h"
#endif

namespace kelvamor::softfloat {

inline X87Bits BitsOf(long double x) {
  X87Bits bits;
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

inline std::uint64_t BitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

inline long double ToHardware(const X87Bits& bits) {
  long double x = 0;
  std::memcpy(&x, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits.sign_exponent, 2);
  return x;
}

// The calculation's Extended with these bits: long double, or SoftExtended in the build
// that computes with integers.
#if KELVAMOR_SOFT_EXTENDED
inline X87Bits BitsOf(kelvamor::SoftExtended x) { return {x.Significand(), x.SignExponent()}; }
inline kelvamor::SoftExtended ToCalc(const X87Bits& bits) {
  return kelvamor::SoftExtended::FromBits(bits.significand, bits.sign_exponent & 0x7FFF,
                                          (bits.sign_exponent & 0x8000) != 0);
}
#else
inline long double ToCalc(const X87Bits& bits) { return ToHardware(bits); }
#endif

inline std::string Show(long double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", x);
  return buf;
}

inline std::string Show(const X87Bits& bits) { return Show(ToHardware(bits)); }

}  // namespace kelvamor::softfloat
