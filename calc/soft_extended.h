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
// No floating-point arithmetic happens inside: doubles only pass through as bit patterns
// (__builtin_bit_cast, which GCC and Clang have also where the library lacks std::bit_cast,
// as the C++ library of Debian's Emscripten does).
// This file does no decimal conversion and no formatting.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

#include "calc/wide_product.h"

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
  static inline SoftExtended FromDouble(double d);
  // An integer, exactly: FromInteger(-3) is -3, FromInteger(INT64_MIN) is -2^63.
  static SoftExtended FromInteger(std::int64_t v);

  constexpr std::uint64_t Significand() const { return significand_; }
  // The sign bit (0x8000) with the biased exponent.
  constexpr std::uint16_t SignExponent() const { return static_cast<std::uint16_t>(sign_exponent_); }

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
  inline int BinaryExponent() const;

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
#if defined(__wasm__)
  // 16 bits used, kept in a whole word: WebAssembly passes and returns the value through
  // memory, and a copy reads the word that was written, where a 16-bit store and the
  // 64-bit load of the padding beside it could not be forwarded and waited for the cache.
  // (Natively the value travels in two registers, and the narrow field measured faster.)
  std::uint64_t sign_exponent_ = 0;
#else
  std::uint16_t sign_exponent_ = 0;
#endif
};

// The web edition's builds for speed (the batch tool and the page's whole module, web/
// CMakeLists.txt) define KELVAMOR_SOFT_EXTENDED_INLINE: there the short paths of the
// products are inlined wherever they are called. In WebAssembly a call of its own costs a
// frame, a stack check and the result's way through memory, a good part of a product; the
// page's first module stays without, for its size.
#if KELVAMOR_SOFT_EXTENDED_INLINE
#define KELVAMOR_SOFT_HOT [[gnu::always_inline]]
#else
#define KELVAMOR_SOFT_HOT
#endif

// The operations of calc/extended.h, each rounded once, with the same faults. Mul, Div,
// Add, Sub, StoreDouble and the conversions are inline below for the common case of normal
// operands and a normal result; everything else goes to the general code in
// soft_extended.cpp.
inline SoftExtended Mul(SoftExtended a, SoftExtended b);
inline SoftExtended Div(SoftExtended a, SoftExtended b);
inline SoftExtended Add(SoftExtended a, SoftExtended b);
inline SoftExtended Sub(SoftExtended a, SoftExtended b);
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
inline std::uint64_t StoreDoubleBits(SoftExtended x);
inline double StoreDouble(SoftExtended x);

// x rounded to an integer, ties to even, as llrintl does under the x87 default rounding:
// 2.5 gives 2, 3.5 gives 4, -0.4 gives 0. Defined for x that rounds into [0, 2^63); for
// anything else (infinities, negative integers, 2^63 and above) the result is
// 0x8000000000000000, the x87 unit's "integer indefinite".
inline std::uint64_t RoundToUint64(SoftExtended x);

// The inline fast paths. Each handles normal operands (biased exponent 1 .. 0x7FFE, so
// the integer bit is set) whose result is normal before and after rounding, and hands
// everything else (zeros, subnormals, infinities, overflow and the faults) to the general
// code, which rounds the same values to the same bits.
namespace soft_extended_internal {

__extension__ typedef unsigned __int128 Uint128;

// Cold: the calculation meets them for the odd zero, infinity or fault only.
[[gnu::cold]] SoftExtended MulGeneral(SoftExtended a, SoftExtended b);
[[gnu::cold]] SoftExtended AddGeneral(SoftExtended a, SoftExtended b);
[[gnu::cold]] std::uint64_t StoreDoubleBitsGeneral(SoftExtended x);
[[gnu::cold]] SoftExtended FromDoubleGeneral(double d);
[[gnu::cold]] int BinaryExponentGeneral(SoftExtended x);
[[gnu::cold]] std::uint64_t RoundToUint64General(SoftExtended x);
[[gnu::cold]] SoftExtended DivGeneral(SoftExtended a, SoftExtended b);

// The last reciprocals computed (see Div; on the targets without a 128 / 64-bit division
// instruction, ARM64 and WebAssembly), by the divisor's bits 62 .. 57. Most divisions
// of the calculation are by a few constants (10, 100, 1000, the degrees per radian), whose
// significands differ in those bits, so that the divisors that vary from one
// recalculation to the next seldom push them out; a hit saves the table look-up and three
// Newton steps. Per thread, so that threads never share an entry; a zero divisor never
// matches.
struct CachedReciprocal {
  std::uint64_t divisor;
  std::uint64_t reciprocal;
};
inline thread_local CachedReciprocal reciprocal_cache[64];

// floor((2^128 - 1) / d) - 2^64 for d with bit 63 set, computed and put into the cache.
[[gnu::noinline]] std::uint64_t RememberReciprocal(std::uint64_t d);

inline std::uint64_t CachedReciprocalOf(std::uint64_t d) {
  const CachedReciprocal& entry = reciprocal_cache[(d >> 57) & 63];
  return entry.divisor == d ? entry.reciprocal : RememberReciprocal(d);
}

struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// (high * 2^64 + low) / d for high < d, d with bit 63 set and v its reciprocal above
// (Moeller and Granlund, "Improved division by invariant integers", 2011): an estimate
// from the product with the reciprocal, at most one unit off either way, and the exact
// remainder that says which.
inline QuotientRemainder Divide(std::uint64_t high, std::uint64_t low, std::uint64_t d, std::uint64_t v) {
  const Uint128 estimate = MultiplyWide(v, high) + (Uint128{high} << 64 | low);
  std::uint64_t q = static_cast<std::uint64_t>(estimate >> 64) + 1;
  std::uint64_t r = low - q * d;  // mod 2^64
  if (r > static_cast<std::uint64_t>(estimate)) {
    --q;
    r += d;
  }
  if (r >= d) {
    ++q;
    r -= d;
  }
  return {q, r};
}
// x * 2^64 - (y * 2^64 >> distance) for normal significands x >= y (when distance is 0)
// and a distance of 0 or 1, where the difference may cancel any number of leading bits;
// big_biased is x's biased exponent, sign the result's.
SoftExtended SubtractClose(std::uint64_t x, std::uint64_t y, unsigned distance, unsigned big_biased,
                           std::uint16_t sign);

constexpr bool IsNormalBiased(unsigned biased) { return biased - 1 < 0x7FFE; }

// floor(sqrt(n)) for n in [2^126, 2^128), with the remainder n - root^2, the two ways Sqrt
// finds it: from a table and Newton steps in integers (natively), or from a start in double
// arithmetic (WebAssembly). Both give the exact root and remainder.
std::uint64_t SquareRootFloorFromTable(Uint128 n, Uint128& remainder);
std::uint64_t SquareRootFloorFromDouble(Uint128 n, Uint128& remainder);

// Leading zero bits of a non-zero 128-bit value.
inline int CountLeadingZeros(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// Rounds kept * 2^64 + rest to 64 bits, to nearest with ties to even: kept has bit 63 set,
// bit 63 of rest is the first bit rounded off, and the bits below it (non-zero exactly when
// anything below the round bit is) only matter for telling a tie. `biased` is the biased
// exponent of kept's bit 63; a carry out of 0xFFFFFFFFFFFFFFFF moves it up by one. Puts the
// result into `out` unless it leaves the normal range.
inline bool RoundNormal(std::uint64_t kept, std::uint64_t rest, int biased, std::uint16_t sign,
                        SoftExtended& out) {
  // Up when the rest is above half, or exactly half with an odd kept part: exactly when
  // rest + 2^63 - 1 + (kept & 1) carries out of 64 bits (rest >= 2^63 + 1 - odd). That is
  // four operations where V8 makes some nine of the two comparisons; GCC's code for the
  // comparisons measured faster natively.
#if defined(__wasm__)
  kept += static_cast<std::uint64_t>(rest + (0x7FFFFFFFFFFFFFFF + (kept & 1)) < rest);
#else
  kept += (rest >> 63) & static_cast<std::uint64_t>((rest << 1) != 0 || (kept & 1) != 0);
#endif
  if (kept == 0) {  // 0xFFFFFFFFFFFFFFFF rounded up to the next power of two
    kept = std::uint64_t{1} << 63;
    ++biased;
  }
  if (!IsNormalBiased(static_cast<unsigned>(biased))) return false;
  out = SoftExtended::FromBits(kept, static_cast<std::uint16_t>(biased), sign != 0);
  return true;
}

}  // namespace soft_extended_internal

inline SoftExtended SoftExtended::FromDouble(double d) {
  const auto bits = __builtin_bit_cast(std::uint64_t, d);
  const auto biased = static_cast<unsigned>(bits >> 52 & 0x7FF);
  if (biased - 1 < 0x7FE) {  // a normal double: the implicit bit made explicit
    return FromBits((bits | std::uint64_t{1} << 52) << 11, static_cast<std::uint16_t>(biased - 1023 + 16383),
                    bits >> 63 != 0);
  }
  return soft_extended_internal::FromDoubleGeneral(d);
}

inline int SoftExtended::BinaryExponent() const {
  const auto biased = static_cast<unsigned>(sign_exponent_ & 0x7FFF);
  if (soft_extended_internal::IsNormalBiased(biased)) return static_cast<int>(biased) - 16383;
  return soft_extended_internal::BinaryExponentGeneral(*this);
}

KELVAMOR_SOFT_HOT inline SoftExtended Mul(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_internal;
  const unsigned ea = a.SignExponent() & 0x7FFFu;
  const unsigned eb = b.SignExponent() & 0x7FFFu;
  if (IsNormalBiased(ea) && IsNormalBiased(eb)) {
    // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128): at most one
    // bit of normalisation.
    const Uint128 p = MultiplyWide(a.Significand(), b.Significand());
    auto high = static_cast<std::uint64_t>(p >> 64);
    auto low = static_cast<std::uint64_t>(p);
    const unsigned shift = static_cast<unsigned>(high >> 63) ^ 1;
    high = high << shift | (low >> 63 & shift);
    low <<= shift;
    const int biased = static_cast<int>(ea + eb - shift) - 16383 + 1;
    SoftExtended r;
    if (biased >= 1 &&
        RoundNormal(high, low, biased, (a.SignExponent() ^ b.SignExponent()) & 0x8000, r)) {
      return r;
    }
  }
  // A zero times anything finite (the digits of a field start from one).
  if ((a.IsZero() || b.IsZero()) && a.IsFinite() && b.IsFinite()) {
    return SoftExtended::Zero(a.IsNegative() != b.IsNegative());
  }
  return MulGeneral(a, b);
}

inline SoftExtended Add(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_internal;
  const unsigned ea = a.SignExponent() & 0x7FFFu;
  const unsigned eb = b.SignExponent() & 0x7FFFu;
  if (IsNormalBiased(ea) && IsNormalBiased(eb)) {
    // x is the operand of the larger magnitude, y the other.
    const bool swap = (Uint128{eb} << 64 | b.Significand()) > (Uint128{ea} << 64 | a.Significand());
    const std::uint64_t x = swap ? b.Significand() : a.Significand();
    const std::uint64_t y = swap ? a.Significand() : b.Significand();
    const unsigned big_e = swap ? eb : ea;
    const unsigned distance = big_e - (swap ? ea : eb);
    const std::uint16_t sign = (swap ? b.SignExponent() : a.SignExponent()) & 0x8000;
    if (distance < 64) {
      // y aligned to x: the part above x's last bit, and the bits shifted out below it.
      const std::uint64_t aligned = y >> distance;
      const std::uint64_t lost = (y << 1) << (63 - distance);  // 0 for distance 0
      SoftExtended r;
      if (((a.SignExponent() ^ b.SignExponent()) & 0x8000) == 0) {
        const std::uint64_t sum = x + aligned;
        if (sum >= x) {  // no carry
          if (RoundNormal(sum, lost, static_cast<int>(big_e), sign, r)) return r;
        } else {  // a carry: one bit more (lost has at most 63 bits, its last one is 0)
          if (RoundNormal(std::uint64_t{1} << 63 | sum >> 1, sum << 63 | lost >> 1,
                          static_cast<int>(big_e) + 1, sign, r)) {
            return r;
          }
        }
      } else if (distance != 0) {
        // x * 2^64 - (aligned * 2^64 + lost): from distance 2 on at least 2^126, so one bit
        // of normalisation at most; at distance 1 too unless the leading bits cancel.
        std::uint64_t low = 0 - lost;
        std::uint64_t high = x - aligned - (lost != 0 ? 1 : 0);
        if (high >> 62 != 0) {
          const unsigned shift = static_cast<unsigned>(high >> 63) ^ 1;
          high = high << shift | (low >> 63 & shift);
          low <<= shift;
          if (RoundNormal(high, low, static_cast<int>(big_e - shift), sign, r)) return r;
        } else {
          return SubtractClose(x, y, distance, big_e, sign);
        }
      } else {
        return SubtractClose(x, y, distance, big_e, sign);
      }
    }
  }
  // A zero added to anything else leaves it as it is (x + 0 = x for x != 0, infinities too).
  if (b.IsZero() && !a.IsZero()) return a;
  if (a.IsZero() && !b.IsZero()) return b;
  return AddGeneral(a, b);
}

// a - b is a + (-b) on the x87 unit too, zeros included: 0 - 0 = +0, -0 - 0 = -0.
inline SoftExtended Sub(SoftExtended a, SoftExtended b) { return Add(a, -b); }

inline std::uint64_t StoreDoubleBits(SoftExtended x) {
  const unsigned biased = x.SignExponent() & 0x7FFFu;
  // A normal double: 2^-1022 <= |x| < 2^1024, 64 bits rounded to 53.
  if (biased - (16383 - 1022) <= 2045) {
    const std::uint64_t sig = x.Significand();
    const std::uint64_t kept = sig >> 11;  // the integer bit is bit 52
    const std::uint64_t rest = sig & 0x7FF;
    // Above half (0x400), or half with an odd kept part: rest + 0x3FF + odd reaches 0x800.
    const std::uint64_t up = (rest + 0x3FF + (kept & 1)) >> 11;
    // The integer bit adds one to the exponent field, and a carry out of the significand
    // one more: both land where they belong.
    const std::uint64_t bits = (std::uint64_t{biased - (16383 - 1022)} << 52) + kept + up;
    if (bits >> 52 != 0x7FF) return bits | (x.IsNegative() ? std::uint64_t{1} << 63 : 0);
  }
  return soft_extended_internal::StoreDoubleBitsGeneral(x);
}

inline double StoreDouble(SoftExtended x) { return __builtin_bit_cast(double, StoreDoubleBits(x)); }

namespace soft_extended_internal {

// a / b for normal operands and a normal quotient, with the significands' quotient from
// `divide(high, y)`: (high * 2^64) / y and its remainder, exactly, for high < y. Which way
// that quotient is found (a reciprocal or the processor's division) changes nothing in the
// bits: both give the exact integer quotient and remainder.
template <typename DivideSignificands>
[[gnu::always_inline]] inline SoftExtended DivNormal(SoftExtended a, SoftExtended b, DivideSignificands&& divide) {
  const unsigned ea = a.SignExponent() & 0x7FFFu;
  const unsigned eb = b.SignExponent() & 0x7FFFu;
  if (IsNormalBiased(ea) && IsNormalBiased(eb)) {
    const std::uint64_t x = a.Significand();
    const std::uint64_t y = b.Significand();
    int biased = static_cast<int>(ea) - static_cast<int>(eb) + 16383;
    const bool negative = ((a.SignExponent() ^ b.SignExponent()) & 0x8000) != 0;
    if (y == std::uint64_t{1} << 63) {  // a power of two: the quotient is exact
      if (IsNormalBiased(static_cast<unsigned>(biased))) {
        return SoftExtended::FromBits(x, static_cast<std::uint16_t>(biased), negative);
      }
      return DivGeneral(a, b);
    }
    // Both cases with one division and selects rather than branches (which way it goes
    // depends on the digits, and a mispredicted branch costs more than the arithmetic).
    //  x < y: x / y in (1/2, 1): 64 quotient bits of x * 2^64 / y. The remainder decides
    //    the rounding alone, as it is never exactly y / 2 (x * 2^65 = y * odd needs 2^65 | y).
    //  x >= y: x / y in [1, 2): 1 + (x - y) / y, of which 64 bits are kept and one is
    //    rounded off.
    const bool below_one = x < y;
    const QuotientRemainder qr = divide(below_one ? x : x - y, y);
    const std::uint64_t q = qr.quotient;
    const std::uint64_t r = qr.remainder;
    std::uint64_t kept = below_one ? q : std::uint64_t{1} << 63 | q >> 1;
    const bool up = below_one ? r > y - r : (q & 1) != 0 && (r != 0 || (kept & 1) != 0);
    biased -= below_one ? 1 : 0;
    if (biased >= 1) {
      kept += up ? 1 : 0;
      if (kept == 0) {
        kept = std::uint64_t{1} << 63;
        ++biased;
      }
      if (IsNormalBiased(static_cast<unsigned>(biased))) {
        return SoftExtended::FromBits(kept, static_cast<std::uint16_t>(biased), negative);
      }
    }
  }
  return DivGeneral(a, b);
}

#if defined(__x86_64__)
// (high * 2^64) / d and its remainder for high < d by the processor's 128 / 64-bit DIV:
// about 19 cycles on Zen 3 whatever the divisor, where a divisor not in the cache would
// first need its reciprocal (a table look-up and five dependent multiplications, some
// 35 cycles) before the two multiplications of the quotient.
inline QuotientRemainder DivideByProcessor(std::uint64_t high, std::uint64_t d) {
  std::uint64_t q;
  std::uint64_t r;
  asm("divq %[d]" : "=a"(q), "=d"(r) : "a"(std::uint64_t{0}), "d"(high), [d] "r"(d) : "cc");
  return {q, r};
}
#endif

}  // namespace soft_extended_internal

// floor((2^128 - 1) / d) - 2^64 for the significand d of a normal divisor (bit 63 set), the
// reciprocal Div multiplies by; exact, and computed by the compiler for a constant.
constexpr std::uint64_t DivisorReciprocal(SoftExtended divisor) {
  return static_cast<std::uint64_t>(~soft_extended_internal::Uint128{0} / divisor.Significand());
}

// Div(a, b) given b's DivisorReciprocal, for divisors known in advance (the calculation's
// constants, a table's powers of ten): the same bits as Div, without the division's own
// way to the quotient. `reciprocal` must be
// DivisorReciprocal(b) when b is normal; for any other b it is not used.
inline SoftExtended DivByReciprocal(SoftExtended a, SoftExtended b, std::uint64_t reciprocal) {
  using namespace soft_extended_internal;
  return DivNormal(a, b, [reciprocal](std::uint64_t high, std::uint64_t y) { return Divide(high, 0, y, reciprocal); });
}

inline SoftExtended Div(SoftExtended a, SoftExtended b) {
  using namespace soft_extended_internal;
#if defined(__x86_64__)
  return DivNormal(a, b, DivideByProcessor);
#else
  return DivNormal(a, b, [](std::uint64_t high, std::uint64_t y) { return Divide(high, 0, y, CachedReciprocalOf(y)); });
#endif
}

inline std::uint64_t RoundToUint64(SoftExtended x) {
  // Positive with 1 <= x < 2^63 (the sign bit makes the difference large): the integer
  // part is the significand's top e + 1 bits, the rest starts with the round bit.
  const unsigned e = x.SignExponent() - 16383u;
  if (e < 63) {
    const unsigned shift = 63 - e;  // 1 .. 63
    const std::uint64_t kept = x.Significand() >> shift;
    const std::uint64_t rest = x.Significand() << (64 - shift);
    // Above half, or half with an odd kept part: rest + 2^63 - 1 + odd carries.
    const std::uint64_t up = static_cast<std::uint64_t>(rest + (0x7FFFFFFFFFFFFFFF + (kept & 1)) < rest);
    // Rounding up to 2^63 leaves the range: that too is 0x8000000000000000.
    return kept + up;
  }
  return soft_extended_internal::RoundToUint64General(x);
}

}  // namespace kelvamor
