// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/softfloat/model/soft_extended.h"

#include <bit>
#include <stdexcept>

namespace kelvamor::softfloat {
namespace {

// A binary format: significand bits, and the exponents of its smallest and largest
// normal values. Below the smallest normal the grid stays at 2^(min_exponent - precision + 1).
struct Format {
  // Counts the leading bit, whether the packed format stores it, as extended does, or implies it,
  // as double does.
  int precision;
  std::int64_t min_exponent;
  std::int64_t max_exponent;
};

constexpr Format kExtended{64, -16382, 16383};
constexpr Format kDouble{53, -1022, 1023};

// Zero has width 0; Round therefore deals with a zero magnitude before it uses the width.
int BitWidth(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  if (high != 0) return 64 + static_cast<int>(std::bit_width(high));
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(v)));
}

Uint128 LowBits(Uint128 v, int count) {
  // Shifting a 128-bit value by 128 is undefined, so a full-width request returns before the mask
  // is built.
  if (count >= 128) return v;
  return v & ((Uint128{1} << count) - 1);
}

// Rounds mag * 2^exponent2 (+ sticky) onto the grid of `format`: to `precision`
// significant bits, or to the subnormal grid when the value lies below the normal range.
SoftExtended Round(const Format& format, bool negative, Uint128 mag, std::int64_t exponent2,
                   bool sticky) {
  if (mag == 0) {
    // Sticky says only that something nonzero lies below mag. Without a leading bit its size is
    // unknown, so callers must keep enough bits in mag.
    if (sticky) throw std::logic_error("sticky bits without a significand");
    return SoftExtended::Zero(negative);
  }
  const std::int64_t top = BitWidth(mag) - 1 + exponent2;  // exponent of the truncated value
  const std::int64_t grid_floor = format.min_exponent - (format.precision - 1);
  std::int64_t quantum = top - (format.precision - 1);
  // Near the bottom of the range the spacing stops shrinking, so the result keeps fewer than
  // `precision` bits. For extended this floor is 2^-16445.
  if (quantum < grid_floor) quantum = grid_floor;

  const std::int64_t shift = quantum - exponent2;
  Uint128 kept;
  if (shift <= 0) {
    // No bit is dropped in this branch, so a sticky remainder could not be rounded correctly.
    if (sticky) throw std::logic_error("sticky bits above the rounding position");
    kept = mag << -shift;  // fewer than `precision` bits, so this fits
  } else if (shift > 128) {
    kept = 0;  // below half of the quantum: mag < 2^128 <= 2^(shift - 1)
  } else {
    const int s = static_cast<int>(shift);
    // At a shift of 128 nothing is kept, yet mag can still exceed half a quantum and round up to
    // one.
    kept = s == 128 ? 0 : mag >> s;
    const Uint128 rest = LowBits(mag, s);
    const Uint128 half = Uint128{1} << (s - 1);
    const bool odd = (kept & 1) != 0;
    // To nearest, ties to even; sticky turns an apparent tie into more than half. In extended,
    // 2^64 + 1 ties with an even kept value and falls to 2^64, while 2^64 + 3 has an odd one and
    // rises to 2^64 + 4.
    if (rest > half || (rest == half && (sticky || odd))) ++kept;
  }
  if (kept == 0) return SoftExtended::Zero(negative);
  if (kept >> format.precision != 0) {  // carried into a new bit
    // A carry leaves exactly 2^precision, so the bit shifted out is zero.
    kept >>= 1;
    ++quantum;
  }
  const int width = BitWidth(kept);
  const std::int64_t exponent = width - 1 + quantum;
  // Tested after rounding, so a value below the limit that rounds up past the largest finite one
  // faults as well.
  if (exponent > format.max_exponent) throw OverflowFault{};
  SoftExtended r;
  r.kind = SoftExtended::Kind::kFinite;
  r.negative = negative;
  // The leading bit always goes to bit 63, for subnormals too, so the value is significand *
  // 2^(exponent - 63). A kept 5 with quantum 0 becomes 5 << 61 with exponent 2.
  r.significand = static_cast<std::uint64_t>(kept) << (64 - width);
  r.exponent = static_cast<std::int32_t>(exponent);
  return r;
}

// ConvertFieldText catches only OverflowFault, so this error passes through it to the caller
// instead of counting as an overflow.
[[noreturn]] void NotACalculationOperand(const char* what) { throw std::logic_error(what); }

}  // namespace

SoftExtended SoftExtended::FromInteger(std::uint64_t v) {
  // At most 64 bits come in, so every integer is represented exactly; Round only normalises it.
  return Round(kExtended, false, v, 0, false);
}

SoftExtended RoundToExtended(bool negative, Uint128 mag, std::int64_t exponent2, bool sticky) {
  return Round(kExtended, negative, mag, exponent2, sticky);
}

X87Bits Pack(const SoftExtended& x) {
  const std::uint16_t sign = x.negative ? 0x8000 : 0;
  switch (x.kind) {
    case SoftExtended::Kind::kZero:
      return {0, sign};
    case SoftExtended::Kind::kInfinity:
      return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
    case SoftExtended::Kind::kFinite:
      break;
  }
  if (x.exponent >= kExtended.min_exponent) {
    // Bit 63 is the format's explicit integer bit, so the significand is stored unchanged. 1.0
    // packs as 2^63 with exponent field 0x3FFF.
    return {x.significand, static_cast<std::uint16_t>(sign | (x.exponent + 16383))};
  }
  // Subnormal: biased exponent 0 stands for 2^-16382 with no implicit normalisation.
  const std::int64_t shift = kExtended.min_exponent - x.exponent;
  // Values from Round already lie on the subnormal grid, so only zero bits are shifted out:
  // 2^-16445 has shift 63 and packs as 1. The test for 64 avoids an undefined shift.
  return {shift >= 64 ? 0 : x.significand >> shift, sign};
}

SoftExtended Unpack(const X87Bits& bits) {
  const bool negative = (bits.sign_exponent & 0x8000) != 0;
  const int biased = bits.sign_exponent & 0x7FFF;
  if (biased == 0x7FFF) {
    // Patterns without a value in the model, here and at the missing integer bit below, read as a
    // signed zero and raise no error.
    return bits.significand == std::uint64_t{1} << 63 ? SoftExtended::Infinity(negative)
                                                      : SoftExtended::Zero(negative);
  }
  if (biased != 0 && (bits.significand >> 63) == 0) return SoftExtended::Zero(negative);
  if (bits.significand == 0) return SoftExtended::Zero(negative);
  // Biased exponent 0 has the same scale as 1. Round then changes no value and only moves the
  // leading bit to bit 63.
  const std::int64_t exponent = biased == 0 ? kExtended.min_exponent : biased - 16383;
  return Round(kExtended, negative, bits.significand, exponent - 63, false);
}

SoftExtended Mul(const SoftExtended& x, const SoftExtended& y) {
  const bool negative = x.negative != y.negative;
  if (x.kind == SoftExtended::Kind::kInfinity || y.kind == SoftExtended::Kind::kInfinity) {
    if (x.IsZero() || y.IsZero()) NotACalculationOperand("0 * inf");
    return SoftExtended::Infinity(negative);
  }
  if (x.IsZero() || y.IsZero()) return SoftExtended::Zero(negative);
  // The product of two 64-bit significands is exact in 128 bits, so the result is rounded only
  // once.
  const Uint128 product = Uint128{x.significand} * y.significand;
  return Round(kExtended, negative, product,
               std::int64_t{x.exponent} - 63 + std::int64_t{y.exponent} - 63, false);
}

SoftExtended Div(const SoftExtended& x, const SoftExtended& y) {
  const bool negative = x.negative != y.negative;
  // Tested first, so an infinite dividend over zero throws too.
  if (y.IsZero()) NotACalculationOperand("division by zero");
  if (x.kind == SoftExtended::Kind::kInfinity) {
    if (y.kind == SoftExtended::Kind::kInfinity) NotACalculationOperand("inf / inf");
    return SoftExtended::Infinity(negative);
  }
  if (x.IsZero() || y.kind == SoftExtended::Kind::kInfinity) return SoftExtended::Zero(negative);
  // Two long divisions give 64 + 64 quotient bits; the last remainder is the sticky bit.
  const Uint128 dividend = Uint128{x.significand} << 64;
  // Both significands have bit 63 set, so q1 is at least 2^63 and mag has at least 126 bits. That
  // leaves Round plenty to drop, as its sticky check demands.
  const Uint128 q1 = dividend / y.significand;  // below 2^65
  const Uint128 r1 = dividend % y.significand;
  const Uint128 q2 = (r1 << 64) / y.significand;  // below 2^64
  const Uint128 r2 = (r1 << 64) % y.significand;
  const Uint128 mag = q1 << 62 | q2 >> 2;  // x.sig / y.sig = (q1 + q2 / 2^64 + ...) / 2^64
  // The two quotient bits cut from q2 count as remainder too.
  const bool sticky = (q2 & 3) != 0 || r2 != 0;
  return Round(kExtended, negative, mag,
               std::int64_t{x.exponent} - std::int64_t{y.exponent} - 126, sticky);
}

bool MagnitudeLess(const SoftExtended& x, const SoftExtended& y) {
  auto rank = [](const SoftExtended& v) { return static_cast<int>(v.kind); };
  // Comparing kinds by number needs Kind to list zero, finite and infinity in this order. Signs
  // play no part.
  if (x.kind != y.kind) return rank(x) < rank(y);
  if (x.kind != SoftExtended::Kind::kFinite) return false;
  // The exponent decides before the significand only because significands are normalised.
  if (x.exponent != y.exponent) return x.exponent < y.exponent;
  return x.significand < y.significand;
}

SoftExtended Add(const SoftExtended& x, const SoftExtended& y) {
  if (x.kind == SoftExtended::Kind::kInfinity || y.kind == SoftExtended::Kind::kInfinity) {
    if (x.kind == y.kind && x.negative != y.negative) NotACalculationOperand("inf - inf");
    return x.kind == SoftExtended::Kind::kInfinity ? x : y;
  }
  if (x.IsZero() && y.IsZero()) return SoftExtended::Zero(x.negative && y.negative);
  if (x.IsZero()) return y;
  if (y.IsZero()) return x;

  const bool x_larger = !MagnitudeLess(x, y);
  const SoftExtended& big = x_larger ? x : y;
  const SoftExtended& small = x_larger ? y : x;
  // 62 guard bits below the larger significand; what the smaller one loses to the
  // alignment is kept as one sticky bit.
  const Uint128 a = Uint128{big.significand} << 62;
  // Both terms stay below 2^126, so their sum cannot overflow 128 bits.
  Uint128 b = Uint128{small.significand} << 62;
  const std::int64_t distance = std::int64_t{big.exponent} - small.exponent;
  bool sticky = false;
  // b is below 2^126, so such a shift would remove all of it; being nonzero, it survives as
  // sticky.
  if (distance >= 127) {
    b = 0;
    sticky = true;
  } else if (distance > 0) {
    // Must be read before the shift below discards these bits.
    sticky = LowBits(b, static_cast<int>(distance)) != 0;
    b >>= distance;
  }
  const std::int64_t exponent2 = std::int64_t{big.exponent} - 63 - 62;
  if (big.negative == small.negative) return Round(kExtended, big.negative, a + b, exponent2, sticky);
  // a - (b + fraction) = (a - b - 1) + (1 - fraction): the lost bits borrow one unit.
  const Uint128 difference = a - b - (sticky ? 1 : 0);
  if (difference == 0 && !sticky) return SoftExtended::Zero(false);  // x - x is +0
  // Sticky needs a distance above 62, as b ends in 62 zero bits. The difference then exceeds
  // 2^124, so Round still has bits to drop.
  return Round(kExtended, big.negative, difference, exponent2, sticky);
}

std::uint64_t RoundToDoubleBits(const SoftExtended& x) {
  const std::uint64_t sign = x.negative ? std::uint64_t{1} << 63 : 0;
  if (x.kind == SoftExtended::Kind::kZero) return sign;
  if (x.kind == SoftExtended::Kind::kInfinity) return sign | 0x7FF0000000000000;
  // Throws OverflowFault when the value rounds beyond the largest double.
  const SoftExtended d = Round(kDouble, x.negative, x.significand, x.exponent - 63, false);
  if (d.IsZero()) return sign;
  if (d.exponent >= kDouble.min_exponent) {
    const auto biased = static_cast<std::uint64_t>(d.exponent + 1023);
    // After rounding to 53 bits the low 11 are zero; the mask removes the leading bit, which a
    // double only implies.
    return sign | biased << 52 | (d.significand >> 11 & 0xFFFFFFFFFFFFF);
  }
  // The smallest subnormal, 2^-1074, shifts 2^63 by 11 + 52 and gives 1. One that rounded up to
  // 2^-1022 has already taken the branch above.
  return sign | d.significand >> (11 + (kDouble.min_exponent - d.exponent));
}

SoftExtended FromDoubleBits(std::uint64_t bits) {
  const bool negative = bits >> 63 != 0;
  const auto biased = static_cast<std::int64_t>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
  if (biased == 0x7FF) {
    if (fraction != 0) NotACalculationOperand("NaN");
    return SoftExtended::Infinity(negative);
  }
  if (biased == 0) {
    if (fraction == 0) return SoftExtended::Zero(negative);
    return Round(kExtended, negative, fraction, kDouble.min_exponent - 52, false);
  }
  // The implied leading bit is put back. Extended has more bits and a wider range, so each
  // conversion here is exact.
  return Round(kExtended, negative, fraction | std::uint64_t{1} << 52, biased - 1023 - 52, false);
}

std::uint64_t RoundToInteger(const SoftExtended& x) {
  if (x.IsZero()) return 0;
  if (x.kind != SoftExtended::Kind::kFinite || x.negative || x.exponent >= 64) {
    NotACalculationOperand("not an integer below 2^64");
  }
  // Returning here keeps the shift at 1 or more, which the computation of half needs.
  if (x.exponent >= 63) return x.significand;
  const int shift = 63 - x.exponent;
  if (shift > 64) return 0;  // below one half
  std::uint64_t kept = shift == 64 ? 0 : x.significand >> shift;
  const Uint128 rest = LowBits(x.significand, shift);
  const Uint128 half = Uint128{1} << (shift - 1);
  // 2.5 ties with kept = 2 and stays 2. With shift 64 the value lies in [0.5, 1): exactly one half
  // gives 0, more gives 1.
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  return kept;
}

}  // namespace kelvamor::softfloat
