// SPDX-License-Identifier: GPL-3.0-or-later
// SoftExtended: the x87 80-bit extended format computed with integers only, for the
// builds where long double is not that format (ARM64, WebAssembly) and to check the x87
// build against.
//
// A value holds the packed 80 bits: a 64-bit significand with its explicit integer bit,
// and the sign with the 15-bit biased exponent (bias 16383; 0 for zeros and subnormals,
// 0x7FFF for infinities). Subnormals are multiples of 2^-16445; the largest finite value
// is 0xFFFFFFFFFFFFFFFF * 2^(16383 - 63). NaNs are not values of the calculation: an
// operation that would make one raises the invalid-operation fault instead.
//
// Every operation forms its exact result (a 128-bit product, a quotient or root with its
// remainder as a sticky bit, an aligned sum) and rounds it once, to nearest with ties to
// even: 1 / 3 has the significand 0xAAAAAAAAAAAAAAAB, 1 + 2^-64 is 1 (a tie, kept even)
// and 1 + 3 * 2^-64 is 1 + 2^-62. The faults are those of the checked operations in
// calc/extended.h, raised through RaiseMathFault:
//
//   invalid operation  0 x inf, 0 / 0, inf / inf, inf - inf, Sqrt of a value below -0
//   division by zero   finite non-zero / 0          (inf / 0 is inf, no fault)
//   overflow           finite operands whose rounded result reaches 2^16384;
//                      StoreDouble of a finite value that rounds to 2^1024 or beyond
//
// Tiny results become subnormal or zero silently (underflow is masked on the x87 unit).
// No floating-point arithmetic happens inside: doubles only pass through as bit patterns.
// This file does no decimal conversion and no formatting.
#pragma once

#include <cstdint>

namespace kelvamor {

class SoftExtended {
 public:
  // +0.
  constexpr SoftExtended() = default;

  // The value with these packed bits, as written in a hex-float literal's x87 encoding:
  // FromBits(0xC90FDAA22168C235, 16383 + 2, false) is 2 pi rounded to extended
  // (0xC90FDAA22168C235p-61L), FromBits(1, 0, true) is -2^-16445. Takes the encodings the
  // x87 unit produces: a normal value has bit 63 set, a subnormal or zero has it clear,
  // an infinity is 0x8000000000000000 with the biased exponent 0x7FFF.
  static constexpr SoftExtended FromBits(std::uint64_t significand, std::uint16_t biased_exponent,
                                         bool negative) {
    return SoftExtended(significand,
                        static_cast<std::uint16_t>((biased_exponent & 0x7FFF) | (negative ? 0x8000 : 0)));
  }
  static constexpr SoftExtended Zero(bool negative = false) { return FromBits(0, 0, negative); }
  static constexpr SoftExtended Infinity(bool negative = false) {
    return FromBits(std::uint64_t{1} << 63, 0x7FFF, negative);
  }
  // A double, exactly (every double is an extended value): FromDouble(0.1) has the
  // significand 0xCCCCCCCCCCCCD000. The argument must not be a NaN.
  static SoftExtended FromDouble(double d);
  // An integer, exactly: FromInteger(-3) is -3, FromInteger(INT64_MIN) is -2^63.
  static SoftExtended FromInteger(std::int64_t v);

  constexpr std::uint64_t Significand() const { return significand_; }
  // The sign bit (0x8000) with the biased exponent.
  constexpr std::uint16_t SignExponent() const { return sign_exponent_; }

  constexpr bool IsNegative() const { return (sign_exponent_ & 0x8000) != 0; }  // -0 too
  constexpr bool IsZero() const { return significand_ == 0; }
  constexpr bool IsInfinity() const { return (sign_exponent_ & 0x7FFF) == 0x7FFF; }
  constexpr bool IsFinite() const { return !IsInfinity(); }

  constexpr SoftExtended operator-() const {
    return SoftExtended(significand_, static_cast<std::uint16_t>(sign_exponent_ ^ 0x8000));
  }
  constexpr SoftExtended Abs() const {
    return SoftExtended(significand_, static_cast<std::uint16_t>(sign_exponent_ & 0x7FFF));
  }

  // The exponent e of a finite non-zero value, 2^e <= |x| < 2^(e+1): 0 for 1.5, -1 for
  // 0.75, -16445 for the smallest subnormal (its true exponent, not the encoding's -16383).
  int BinaryExponent() const;

  // Values compare as numbers: -0 == +0, -inf below everything finite.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsZero() && b.IsZero()) return true;
    return a.significand_ == b.significand_ && a.sign_exponent_ == b.sign_exponent_;
  }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
    if (a.IsZero() && b.IsZero()) return false;
    if (a.IsNegative() != b.IsNegative()) return a.IsNegative();
    // Same sign: the magnitude orders by (biased exponent, significand), subnormals included.
    const bool less_magnitude = MagnitudeKey(a) < MagnitudeKey(b);
    const bool greater_magnitude = MagnitudeKey(b) < MagnitudeKey(a);
    return a.IsNegative() ? greater_magnitude : less_magnitude;
  }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return !(b < a); }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return !(a < b); }

 private:
  constexpr SoftExtended(std::uint64_t significand, std::uint16_t sign_exponent)
      : significand_(significand), sign_exponent_(sign_exponent) {}

  struct Key {
    std::uint16_t biased;
    std::uint64_t significand;
    constexpr bool operator<(const Key& o) const {
      return biased != o.biased ? biased < o.biased : significand < o.significand;
    }
  };
  static constexpr Key MagnitudeKey(SoftExtended x) {
    return {static_cast<std::uint16_t>(x.sign_exponent_ & 0x7FFF), x.significand_};
  }

  std::uint64_t significand_ = 0;
  std::uint16_t sign_exponent_ = 0;
};

// The operations of calc/extended.h, each rounded once, with the same faults.
SoftExtended Mul(SoftExtended a, SoftExtended b);
SoftExtended Div(SoftExtended a, SoftExtended b);
SoftExtended Add(SoftExtended a, SoftExtended b);
SoftExtended Sub(SoftExtended a, SoftExtended b);
// The root, correctly rounded; of -0 it is -0, of anything below -0 an invalid operation.
// Sqrt(2) has the significand 0xB504F333F9DE6484 (0xB504F333F9DE6484.597D8... rounds down).
SoftExtended Sqrt(SoftExtended a);

// arctan(y), what the x87 partial arctangent FPATAN gives for arctan(y / 1), computed with
// integers: Arctan(1) is pi/4 rounded to nearest, 0xC90FDAA22168C235 * 2^-64 (pi/4 =
// 0xC90FDAA22168C234.C4C6... * 2^-64); Arctan(-0) is -0; Arctan(+inf) is pi/2 rounded.
// Correctly rounded but for results within about 2^-88 (relative; 2^-120 for arguments
// near 1) of a midpoint between two extended values, where the 128-bit fixed-point sum may
// land on the wrong side. FPATAN itself is not always correctly rounded: the two differ in
// the last bit for 1.7 to 1.8 % of the calculation's arguments sqrt(Lam) / sqrt(1 - Lam),
// and the stored double Phi for about 1 in 10^5 (bench/soft_arctan_compare.cpp).
SoftExtended Arctan(SoftExtended y);

// The double nearest to x, ties to even, with double subnormals (multiples of 2^-1074):
// 1 + 2^-53 stores as 1, 1 + 3 * 2^-53 as 1 + 2^-51. Infinities are stored as they are;
// a finite x that rounds to 2^1024 or beyond overflows.
std::uint64_t StoreDoubleBits(SoftExtended x);
double StoreDouble(SoftExtended x);

// x rounded to an integer, ties to even, as llrintl does under the x87 default rounding:
// 2.5 gives 2, 3.5 gives 4, -0.4 gives 0. Defined for x that rounds into [0, 2^63); for
// anything else (infinities, negative integers, 2^63 and above) the result is
// 0x8000000000000000, the x87 unit's "integer indefinite".
std::uint64_t RoundToUint64(SoftExtended x);

}  // namespace kelvamor
