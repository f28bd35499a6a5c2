// SPDX-License-Identifier: GPL-3.0-or-later
// SoftExtended: the x87 80-bit extended format computed with integers only, as an oracle.
//
// A value is held unpacked: a sign, a kind (zero, finite, infinity) and, when finite, a
// 64-bit significand with its top bit set and an unbounded binary exponent, so that
// value = significand * 2^(exponent - 63). Subnormal extended values are held the same
// way; their low significand bits are zero because every result is rounded onto the
// subnormal grid (multiples of 2^-16445) first.
//
// Every operation forms the exact result (a 128-bit product, a quotient with its
// remainder as a sticky bit, an aligned sum with the bits shifted out as a sticky bit) and
// rounds it once, to nearest with ties to even: 1/3 has the significand 0xAAAAAAAAAAAAAAAB.
// A rounded magnitude of 2^16384 or more throws OverflowFault. Tiny results become
// subnormal or zero silently.
//
// This is test code: it uses no floating-point type at all, so it shares no rounding with
// the hardware it checks. It does not parse or format; see decimal_model.h.
#pragma once

#include <cstdint>
#include <exception>

namespace kelvamor::softfloat {

__extension__ typedef unsigned __int128 Uint128;

// A result that rounds beyond the largest value of its format.
struct OverflowFault : std::exception {
  const char* what() const noexcept override { return "overflow"; }
};

struct SoftExtended {
  enum class Kind : std::uint8_t { kZero, kFinite, kInfinity };

  Kind kind = Kind::kZero;
  bool negative = false;
  std::uint64_t significand = 0;  // kFinite only: bit 63 set
  std::int32_t exponent = 0;      // kFinite only: 2^exponent <= |value| < 2^(exponent + 1)

  static SoftExtended Zero(bool negative = false) { return {Kind::kZero, negative, 0, 0}; }
  static SoftExtended Infinity(bool negative = false) { return {Kind::kInfinity, negative, 0, 0}; }
  // The non-negative integer v, exactly.
  static SoftExtended FromInteger(std::uint64_t v);

  bool IsZero() const { return kind == Kind::kZero; }
  bool IsFinite() const { return kind != Kind::kInfinity; }
  SoftExtended Negated() const {
    SoftExtended r = *this;
    r.negative = !r.negative;
    return r;
  }
  friend bool operator==(const SoftExtended&, const SoftExtended&) = default;
};

// The bits of the packed 80-bit format: the significand with its explicit integer bit,
// and the sign with the 15-bit biased exponent (0 for zeros and subnormals, 0x7FFF for
// infinities).
struct X87Bits {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;
  friend bool operator==(const X87Bits&, const X87Bits&) = default;
};

X87Bits Pack(const SoftExtended& x);
// Unpacks normal, subnormal, zero and infinite encodings; NaNs and the unnormal encodings
// that the x87 unit rejects are not values of the calculation and give a zero.
SoftExtended Unpack(const X87Bits& bits);

// x * y, x / y, x + y, each rounded once. Operands are zeros, finite values or infinities;
// the combinations the x87 unit calls invalid (0 * inf, 0 / 0, inf / inf, inf - inf) and a
// division by zero never occur in the calculation's conversions and formatting and throw
// std::logic_error here.
SoftExtended Mul(const SoftExtended& x, const SoftExtended& y);
SoftExtended Div(const SoftExtended& x, const SoftExtended& y);
SoftExtended Add(const SoftExtended& x, const SoftExtended& y);

// |x| < |y|, for finite or infinite operands.
bool MagnitudeLess(const SoftExtended& x, const SoftExtended& y);

// The IEEE 754 binary64 pattern of x rounded to double, nearest with ties to even, with
// gradual underflow (multiples of 2^-1074). Infinities stay infinities; a finite x that
// rounds to 2^1024 or more throws OverflowFault, as a store of the x87 unit faults.
std::uint64_t RoundToDoubleBits(const SoftExtended& x);
// The exact value of a double (not a NaN).
SoftExtended FromDoubleBits(std::uint64_t bits);

// x rounded to an integer, ties to even; x finite, non-negative and below 2^64.
std::uint64_t RoundToInteger(const SoftExtended& x);

// The value mag * 2^exponent2, plus a little more when `sticky` (bits below 2^exponent2
// that are not all zero), rounded to extended. With `sticky`, `mag` must have more than
// 64 significant bits, so that the rounding position lies inside it.
SoftExtended RoundToExtended(bool negative, Uint128 mag, std::int64_t exponent2, bool sticky);

}  // namespace kelvamor::softfloat
