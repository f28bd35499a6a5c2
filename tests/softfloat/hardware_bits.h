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

inline std::uint64_t BitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

#if __LDBL_MANT_DIG__ == 64

// The x87 unit's long double holds exactly these 80 bits.
inline X87Bits BitsOf(long double x) {
  X87Bits bits;
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

inline long double ToHardware(const X87Bits& bits) {
  long double x = 0;
  std::memcpy(&x, &bits.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &bits.sign_exponent, 2);
  return x;
}

#elif __LDBL_MANT_DIG__ == 113

// Where long double is IEEE binary128 (ARM64 Linux), it shares the extended format's sign
// and 15-bit exponent with its bias, and has 112 fraction bits to the extended format's 63
// (plus the explicit integer bit), at the same scale for subnormals: 2^-16494 there,
// 2^-16445 here, 49 bits apart. Every extended value is a binary128 value; a binary128
// value, such as a decimal literal, reads as the extended value nearest to it.
namespace detail {
__extension__ typedef unsigned __int128 Binary128;
inline Binary128 Binary128Of(long double x) {
  Binary128 v;
  std::memcpy(&v, &x, sizeof v);
  return v;
}
}  // namespace detail

inline X87Bits BitsOf(long double x) {
  const detail::Binary128 v = detail::Binary128Of(x);
  auto sign_exponent = static_cast<std::uint16_t>(v >> 112);
  const detail::Binary128 fraction = v & ((detail::Binary128{1} << 112) - 1);
  const bool normal_or_special = (sign_exponent & 0x7FFF) != 0;
  detail::Binary128 significand = fraction | (normal_or_special ? detail::Binary128{1} << 112 : 0);
  if ((sign_exponent & 0x7FFF) == 0x7FFF) return {std::uint64_t{1} << 63, sign_exponent};  // inf
  // 113 bits to 64, to nearest with ties to even.
  const auto dropped = static_cast<std::uint64_t>(significand & ((detail::Binary128{1} << 49) - 1));
  significand >>= 49;
  const std::uint64_t half = std::uint64_t{1} << 48;
  if (dropped > half || (dropped == half && (significand & 1) != 0)) ++significand;
  if (significand >> 64) {  // carried into a new bit: the next binade
    significand >>= 1;
    ++sign_exponent;
  } else if (!normal_or_special && (significand >> 63) != 0) {
    ++sign_exponent;  // a subnormal rounded up to the smallest normal
  }
  return {static_cast<std::uint64_t>(significand), sign_exponent};
}

inline long double ToHardware(const X87Bits& bits) {
  detail::Binary128 v = detail::Binary128{bits.sign_exponent} << 112;
  if ((bits.sign_exponent & 0x7FFF) != 0x7FFF) {
    const std::uint64_t fraction = bits.significand & ~(std::uint64_t{1} << 63);
    v |= detail::Binary128{fraction} << 49;
  }
  long double x;
  std::memcpy(&x, &v, sizeof x);
  return x;
}

#else
#error "long double is neither the x87 format nor IEEE binary128"
#endif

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
