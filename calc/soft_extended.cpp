// SPDX-License-Identifier: GPL-3.0-or-later
// The general code follows the integer model in tests/softfloat/model (the tests' oracle):
// unpack to a sign, a kind and a normalised significand with an unbounded exponent, form
// the exact result, round once onto the grid of the target format, pack. The calculation
// nearly always has normal operands and a normal result; for those the operations take
// short paths (inline in the header for Mul, Div, Add, Sub and the conversions; at the top
// of Sqrt here) that round the 64-bit significand directly, and hand everything else
// to the general code. Division multiplies by a reciprocal of the divisor (made in advance
// for constants, kept for the last divisors; on x86-64 the processor divides by any other);
// the square root refines a tabulated 1/sqrt. Both end with an exact remainder, which
// decides the rounding.
//
// The wide intermediates use unsigned __int128, which GCC and Clang provide on 64-bit
// targets (x86-64, ARM64, WebAssembly); MSVC has no such type and would need a pair of
// 64-bit halves here. Products of two 64-bit numbers go through MultiplyWide
// (calc/wide_product.h), which WebAssembly has no instruction for.
#include "calc/soft_extended.h"

#include <array>
#include <bit>
#include <cstddef>

#include "calc/faults.h"

namespace kelvamor {
namespace {

__extension__ typedef unsigned __int128 Uint128;

// A binary format: significand bits, and the exponents of its smallest and largest
// normal values. Below the smallest normal the grid stays at 2^(min_exponent - precision + 1).
struct Format {
  int precision;
  std::int64_t min_exponent;
  std::int64_t max_exponent;
};

constexpr Format kExtended{64, -16382, 16383};
constexpr Format kDouble{53, -1022, 1023};

enum class Kind : std::uint8_t { kZero, kFinite, kInfinity };

// value = significand * 2^(exponent - 63), significand with bit 63 set when kFinite.
struct Unpacked {
  Kind kind = Kind::kZero;
  bool negative = false;
  std::uint64_t significand = 0;
  std::int64_t exponent = 0;
};

Unpacked Unpack(SoftExtended x) {
  Unpacked u;
  u.negative = x.IsNegative();
  const int biased = x.SignExponent() & 0x7FFF;
  if (biased == 0x7FFF) {
    u.kind = Kind::kInfinity;
    return u;
  }
  if (x.Significand() == 0) return u;
  u.kind = Kind::kFinite;
  if (biased != 0) {
    u.significand = x.Significand();
    u.exponent = biased - 16383;
  } else {  // subnormal: 0.f * 2^-16382
    const int lead = std::countl_zero(x.Significand());
    u.significand = x.Significand() << lead;
    u.exponent = kExtended.min_exponent - lead;
  }
  return u;
}

SoftExtended Pack(const Unpacked& u) {
  switch (u.kind) {
    case Kind::kZero:
      return SoftExtended::Zero(u.negative);
    case Kind::kInfinity:
      return SoftExtended::Infinity(u.negative);
    case Kind::kFinite:
      break;
  }
  if (u.exponent >= kExtended.min_exponent) {
    return SoftExtended::FromBits(u.significand, static_cast<std::uint16_t>(u.exponent + 16383),
                                  u.negative);
  }
  // Rounding left the low bits of a subnormal zero, so this shift loses nothing.
  const std::int64_t shift = kExtended.min_exponent - u.exponent;
  return SoftExtended::FromBits(shift >= 64 ? 0 : u.significand >> shift, 0, u.negative);
}

int BitWidth(Uint128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  if (high != 0) return 64 + static_cast<int>(std::bit_width(high));
  return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(v)));
}

Uint128 LowBits(Uint128 v, int count) {
  if (count >= 128) return v;
  return v & ((Uint128{1} << count) - 1);
}

// Rounds mag * 2^exponent2 (plus a little more when `sticky`: non-zero bits below
// 2^exponent2) onto the grid of `format`, to nearest with ties to even: `precision`
// significant bits, or the subnormal grid below the normal range. With `sticky`, mag must
// reach below the rounding position. A result at or beyond 2^(max_exponent + 1) overflows.
Unpacked Round(const Format& format, bool negative, Uint128 mag, std::int64_t exponent2,
               bool sticky) {
  Unpacked r;
  r.negative = negative;
  if (mag == 0) return r;
  const std::int64_t top = BitWidth(mag) - 1 + exponent2;
  const std::int64_t grid_floor = format.min_exponent - (format.precision - 1);
  std::int64_t quantum = top - (format.precision - 1);
  if (quantum < grid_floor) quantum = grid_floor;

  const std::int64_t shift = quantum - exponent2;
  Uint128 kept;
  if (shift <= 0) {
    kept = mag << -shift;  // fewer than `precision` bits, so this fits
  } else if (shift > 128) {
    kept = 0;  // below half of the quantum: mag < 2^128 <= 2^(shift - 1)
  } else {
    const int s = static_cast<int>(shift);
    kept = s == 128 ? 0 : mag >> s;
    const Uint128 rest = LowBits(mag, s);
    const Uint128 half = Uint128{1} << (s - 1);
    const bool odd = (kept & 1) != 0;
    if (rest > half || (rest == half && (sticky || odd))) ++kept;
  }
  if (kept == 0) return r;
  if (kept >> format.precision != 0) {  // carried into a new bit
    kept >>= 1;
    ++quantum;
  }
  const int width = BitWidth(kept);
  const std::int64_t exponent = width - 1 + quantum;
  if (exponent > format.max_exponent) RaiseMathFault(MathFault::kOverflow);
  r.kind = Kind::kFinite;
  r.significand = static_cast<std::uint64_t>(kept) << (64 - width);
  r.exponent = exponent;
  return r;
}

SoftExtended RoundExtended(bool negative, Uint128 mag, std::int64_t exponent2, bool sticky) {
  // The common case straight to the packed bits: more than 64 bits to round away from and
  // a normal result that a carry cannot push beyond the range. The shift by 1 .. 64 bits is
  // done on the two halves (a variable 128-bit shift is a library call in WebAssembly): the
  // kept 64 bits, and the bits below them aligned to the top of a word, whose first is the
  // round bit.
  const int width = BitWidth(mag);
  if (width > 64) {
    std::int64_t exponent = width - 1 + exponent2;
    if (exponent >= kExtended.min_exponent && exponent < kExtended.max_exponent) {
      const auto shift = static_cast<unsigned>(width - 64);  // 1 .. 64
      const auto high = static_cast<std::uint64_t>(mag >> 64);
      const auto low = static_cast<std::uint64_t>(mag);
      // shift 64: the high half kept, the low half the rest; else the kept bits straddle.
      const unsigned up = (64 - shift) % 64;  // 0 for 64
      auto kept = shift == 64 ? high : high << up | low >> shift % 64;
      const std::uint64_t rest = low << up;
      // Up when the rest is above half, or half with sticky bits below or an odd kept part.
      const std::uint64_t odd = (kept & 1) | (sticky ? 1 : 0);
      if (rest + (0x7FFFFFFFFFFFFFFF + odd) < rest) {
        if (++kept == 0) {  // 0xFFFFFFFFFFFFFFFF rounded up to the next power of two
          kept = std::uint64_t{1} << 63;
          ++exponent;
        }
      }
      return SoftExtended::FromBits(kept, static_cast<std::uint16_t>(exponent + 16383), negative);
    }
  }
  return Pack(Round(kExtended, negative, mag, exponent2, sticky));
}

bool MagnitudeLess(const Unpacked& x, const Unpacked& y) {
  if (x.kind != y.kind) return static_cast<int>(x.kind) < static_cast<int>(y.kind);
  if (x.kind != Kind::kFinite) return false;
  if (x.exponent != y.exponent) return x.exponent < y.exponent;
  return x.significand < y.significand;
}

SoftExtended AddUnpacked(const Unpacked& x, const Unpacked& y) {
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == y.kind && x.negative != y.negative) RaiseMathFault(MathFault::kInvalidOp);
    return SoftExtended::Infinity(x.kind == Kind::kInfinity ? x.negative : y.negative);
  }
  if (x.kind == Kind::kZero && y.kind == Kind::kZero) {
    return SoftExtended::Zero(x.negative && y.negative);  // -0 + -0 = -0, else +0
  }
  if (x.kind == Kind::kZero) return Pack(y);
  if (y.kind == Kind::kZero) return Pack(x);

  const bool x_larger = !MagnitudeLess(x, y);
  const Unpacked& big = x_larger ? x : y;
  const Unpacked& small = x_larger ? y : x;
  // 62 guard bits below the larger significand; what the smaller one loses to the
  // alignment is kept as one sticky bit.
  const Uint128 a = Uint128{big.significand} << 62;
  Uint128 b = Uint128{small.significand} << 62;
  const std::int64_t distance = big.exponent - small.exponent;
  bool sticky = false;
  if (distance >= 127) {
    b = 0;
    sticky = true;
  } else if (distance > 0) {
    sticky = LowBits(b, static_cast<int>(distance)) != 0;
    b >>= distance;
  }
  const std::int64_t exponent2 = big.exponent - 63 - 62;
  if (big.negative == small.negative) return RoundExtended(big.negative, a + b, exponent2, sticky);
  // a - (b + fraction) = (a - b - 1) + (1 - fraction): the lost bits borrow one unit.
  const Uint128 difference = a - b - (sticky ? 1 : 0);
  if (difference == 0 && !sticky) return SoftExtended::Zero(false);  // x - x is +0
  return RoundExtended(big.negative, difference, exponent2, sticky);
}

// Fixed point with two integer and 126 fraction bits (Q2.126): v stands for v * 2^-126.
constexpr int kFractionBits = 126;
constexpr Uint128 kFixedOne = Uint128{1} << kFractionBits;

constexpr Uint128 Fixed(std::uint64_t high, std::uint64_t low) { return Uint128{high} << 64 | low; }

// a * b in Q2.126, truncated; the product must stay below 4.
Uint128 MulFixed(Uint128 a, Uint128 b) {
  const auto a0 = static_cast<std::uint64_t>(a);
  const auto a1 = static_cast<std::uint64_t>(a >> 64);
  const auto b0 = static_cast<std::uint64_t>(b);
  const auto b1 = static_cast<std::uint64_t>(b >> 64);
  const Uint128 p00 = MultiplyWide(a0, b0);
  const Uint128 p01 = MultiplyWide(a0, b1);
  const Uint128 p10 = MultiplyWide(a1, b0);
  const Uint128 p11 = MultiplyWide(a1, b1);
  const Uint128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  const Uint128 high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
  const Uint128 low = middle << 64 | static_cast<std::uint64_t>(p00);
  return high << (128 - kFractionBits) | low >> kFractionBits;
}

// floor(sqrt(v)) for v below 2^128, bit by bit; for the table, at compile time.
constexpr std::uint64_t SquareRootFloorSlow(Uint128 v) {
  std::uint64_t root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const std::uint64_t trial = root | std::uint64_t{1} << bit;
    if (Uint128{trial} * trial <= v) root = trial;
  }
  return root;
}

// 1 / sqrt(u) for u in [1/4, 1) on 384 steps of 2^-9, as straight lines in units of 2^-30:
// on the step from u_i = i / 512 the value start - drop * t for t in [0, 1). The chord
// through the step's ends, lowered by half its largest distance from the curve, is within
// 2^-18.4 of it (relative); the entry for step i is at i - 128.
struct RootStep {
  std::uint32_t start;
  std::uint32_t drop;
};
constexpr auto kRootSteps = [] {
  std::array<RootStep, 384> table{};
  for (unsigned i = 128; i < 512; ++i) {
    // 2^30 / sqrt(u) at u = i / 512, (2i + 1) / 1024 and (i + 1) / 512.
    const std::uint64_t at_start = SquareRootFloorSlow((Uint128{1} << 69) / i);
    const std::uint64_t at_middle = SquareRootFloorSlow((Uint128{1} << 70) / (2 * i + 1));
    const std::uint64_t at_end = SquareRootFloorSlow((Uint128{1} << 69) / (i + 1));
    const std::uint64_t gap = (at_start + at_end) / 2 - at_middle;  // the curve is convex
    table[i - 128] = {static_cast<std::uint32_t>(at_start - gap / 2), static_cast<std::uint32_t>(at_start - at_end)};
  }
  return table;
}();

// root, within a unit or so of floor(sqrt(n)), made exact: one step either way without a
// branch, then loops that make it exact whatever happened (0 <= remainder <= 2 root), which
// in practice never run. Puts n - root^2 into `remainder`.
std::uint64_t ExactRootNear(Uint128 n, std::uint64_t root, Uint128& remainder) {
  __extension__ typedef __int128 Int128;
  auto rem = static_cast<Int128>(n - MultiplyWide(root, root));
  const bool high = rem < 0;
  rem += high ? 2 * static_cast<Int128>(root) - 1 : 0;
  root -= high ? 1 : 0;
  const bool low = rem > 2 * static_cast<Int128>(root);
  rem -= low ? 2 * static_cast<Int128>(root) + 1 : 0;
  root += low ? 1 : 0;
  while (rem < 0) [[unlikely]] {
    rem += 2 * static_cast<Int128>(root) - 1;
    --root;
  }
  while (rem > 2 * static_cast<Int128>(root)) [[unlikely]] {
    ++root;
    rem -= 2 * static_cast<Int128>(root) - 1;
  }
  remainder = static_cast<Uint128>(rem);
  return root;
}

}  // namespace

namespace soft_extended_internal {

// floor(sqrt(n)) for n in [2^126, 2^128), and the remainder n - root^2 (at most 2 root).
// An estimate of 1 / sqrt from the table, improved together with the root itself (a
// coupled Newton step: g ~ sqrt(u), h ~ 1 / (2 sqrt(u)), squaring the error, 2^-18 ->
// 2^-34); one Newton step on the exact remainder then brings the root within one unit,
// and the remainder says which way to step.
std::uint64_t SquareRootFloorFromTable(Uint128 n, Uint128& remainder) {
  __extension__ typedef __int128 Int128;
  const auto a = static_cast<std::uint64_t>(n >> 64);  // u = a * 2^-64 in [1/4, 1)
  const RootStep line = kRootSteps[(a >> 55) - 128];
  const std::uint64_t y0 = line.start - ((std::uint64_t{line.drop} * (a >> 23 & 0xFFFFFFFF)) >> 32);
  // g and h in units of 2^-62, both below 2^63, so that the products with the small signed
  // r are single signed multiplications.
  auto g = static_cast<std::int64_t>(MultiplyWide(a, y0) >> 32);  // u / sqrt(u)
  auto h = static_cast<std::int64_t>(y0 << 31);                  // y0 / 2
  // r = 1/2 - g h, small; g += g r, h += h r.
  const std::int64_t r =
      (std::int64_t{1} << 61) -
      static_cast<std::int64_t>(MultiplyWide(static_cast<std::uint64_t>(g), static_cast<std::uint64_t>(h)) >> 62);
  g += static_cast<std::int64_t>(MultiplyWideSigned(g, r) >> 62);
  h += static_cast<std::int64_t>(MultiplyWideSigned(h, r) >> 62);
  // sqrt(n) ~ 2^64 sqrt(u) = 4 g, within about 2^31; the largest root is 2^64 - 1.
  std::uint64_t root = g >> 62 != 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(g) << 2;
  // root += (n - root^2) / (2 sqrt(n)), with 1 / (2 sqrt(n)) = h * 2^-126 and the
  // remainder (below 2^97 in magnitude) shortened by 40 bits that do not matter.
  const auto rem = static_cast<Int128>(n - MultiplyWide(root, root));
  const Int128 correction = MultiplyWideSigned(static_cast<std::int64_t>(rem >> 40), h) >> 86;
  const Uint128 corrected = Uint128{root} + static_cast<Uint128>(correction);
  root = corrected >> 64 != 0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(corrected);
  return ExactRootNear(n, root, remainder);
}

// The same from the processor's double square root, for WebAssembly, where each 64 x 64-bit
// product is five multiplications (calc/wide_product.h) and the table's way takes six of
// them: f64.sqrt is one instruction, correctly rounded as IEEE 754 has it on every engine.
// The doubles only find a start; the root is made exact in integers, so the bits are those
// of the table's way whatever the doubles give.
//
// The top 52 bits of n, a double exactly (in [2^50, 2^52)), have the root s in [2^25, 2^26)
// (below 2^26: the largest of them, 2^52 - 1, has its root rounded to 2^26 - 2^-27), within
// 2^-50.7 of sqrt(n) 2^-38 relative, and s 2^38 is an integer, read from the bits of s
// without a conversion (the integer bit made explicit): the start, within 2^13.3 units. One
// Newton step on the exact remainder, root += (n - root^2) / (2 root), the remainder (below
// 2^79 in magnitude) shortened by 20 bits and the division by a reciprocal 2^-19 / s made
// beside the square, gives the correction within 2^-35 (it is at most 2^14.3), rounded to
// the nearest integer by adding 1.5 * 2^52, where the doubles are the integers: the root is
// then within half a unit and a little of sqrt(n), its floor at most one below. (No
// conversion of a double to an integer: in WebAssembly each is a trapping one with checks
// around it.) Rounded, the root may come to 2^64 next to 2^128, and is held at 2^64 - 1.
std::uint64_t SquareRootFloorFromDouble(Uint128 n, Uint128& remainder) {
  __extension__ typedef __int128 Int128;
  const auto top = static_cast<std::int64_t>(n >> 76);  // in [2^50, 2^52)
  const double s = __builtin_sqrt(static_cast<double>(top));
  const double step = 0x1p-19 / s;
  std::uint64_t root = __builtin_bit_cast(std::uint64_t, s) << 11 | std::uint64_t{1} << 63;
  const auto rem = static_cast<Int128>(n - MultiplyWide(root, root));
  constexpr double kRounder = 0x1.8p52;
  const double correction = static_cast<double>(static_cast<std::int64_t>(rem >> 20)) * step + kRounder;
  const auto step_units = static_cast<std::int64_t>(__builtin_bit_cast(std::uint64_t, correction) -
                                                    __builtin_bit_cast(std::uint64_t, kRounder));
  // Next to 2^128 the rounded root may be 2^64, one above the largest root.
  const std::uint64_t corrected = root + static_cast<std::uint64_t>(step_units);
  root = step_units > 0 && corrected < root ? ~std::uint64_t{0} : corrected;
  return ExactRootNear(n, root, remainder);
}

}  // namespace soft_extended_internal

namespace {

#if !defined(__x86_64__)  // x86-64 has the 128 / 64-bit division (Reciprocal below)
// v0 = floor((2^19 - 3 * 2^8) / d) for d in [256, 512), the first 11 bits of a
// reciprocal, with its square (one multiplication less on the way).
struct ReciprocalStart {
  std::uint32_t v0;
  std::uint32_t v0_squared;
};
constexpr auto kReciprocalStart = [] {
  std::array<ReciprocalStart, 256> table{};
  for (unsigned d = 256; d < 512; ++d) {
    const std::uint32_t v0 = ((1u << 19) - 3 * (1u << 8)) / d;
    table[d - 256] = {v0, v0 * v0};
  }
  return table;
}();
#endif

// floor((2^128 - 1) / d) - 2^64 for d with bit 63 set, the reciprocal that turns a
// division by d into two multiplications (Moeller and Granlund, "Improved division by
// invariant integers", 2011): 11 bits from the table, then Newton steps to 21, 34 and 64
// bits in integer arithmetic, and one adjustment to the exact value.
std::uint64_t Reciprocal(std::uint64_t d) {
#if defined(__x86_64__)
  // The same number as one 128 / 64-bit DIV: floor(((2^64 - 1 - d) * 2^64 + 2^64 - 1) / d),
  // whose upper half 2^64 - 1 - d lies below d. About 19 cycles against some 35 for the
  // table and the Newton steps below.
  std::uint64_t quotient;
  std::uint64_t remainder;
  asm("divq %[d]" : "=a"(quotient), "=d"(remainder) : "a"(~std::uint64_t{0}), "d"(~d), [d] "r"(d) : "cc");
  return quotient;
#else
  const std::uint64_t d0 = d & 1;
  const std::uint64_t d40 = (d >> 24) + 1;
  const std::uint64_t d63 = (d >> 1) + d0;  // ceil(d / 2)
  const ReciprocalStart start = kReciprocalStart[(d >> 55) - 256];
  const std::uint64_t v1 = (std::uint64_t{start.v0} << 11) - ((start.v0_squared * d40) >> 40) - 1;
  const std::uint64_t v2 = (v1 << 13) + ((v1 * ((std::uint64_t{1} << 60) - v1 * d40)) >> 47);
  const std::uint64_t e = ((v2 >> 1) & (0 - d0)) - v2 * d63;  // 2^96 - v2 d63 + (v2 / 2) d0, mod 2^64
  const std::uint64_t v3 = (v2 << 31) + static_cast<std::uint64_t>(MultiplyWide(v2, e) >> 65);
  return v3 - static_cast<std::uint64_t>((MultiplyWide(v3, d) + d) >> 64) - d;
#endif
}

// arctan(k / 64) for k = 0 .. 64 in Q2.126, rounded to nearest with ties to even, from
// Euler's series arctan(x) = sum 2^2n (n!)^2 / (2n+1)! x^(2n+1) / (1+x^2)^(n+1) summed
// in exact rationals until its tail cannot change the rounding. The last entry is pi/4:
// pi = 3.243F6A8885A308D313198A2E0370734... in hex.
// Generated by tools/gen_arctan_table.py; do not edit.
constexpr Uint128 kArctanSixtyFourths[] = {
    Fixed(0x0000000000000000, 0x0000000000000000),
    Fixed(0x00FFFAAADDDB94D5, 0xBBE78C564015F760),
    Fixed(0x01FFD55BBA97624A, 0x84EF3AEEDBB518C4),
    Fixed(0x02FF7030861B453F, 0x3C8838435877D5BB),
    Fixed(0x03FEAB76E59FBD38, 0xDB2C9E4B7038B835),
    Fixed(0x04FD67C39F15675A, 0xC4CE285DF8473670),
    Fixed(0x05FB860980BC43A3, 0x049AB3F3C267C1B4),
    Fixed(0x06F8E7AF9BC1F0DF, 0x7B8F29A059872ECF),
    Fixed(0x07F56EA6AB0BDB71, 0x9644BCC4F9F44478),
    Fixed(0x08F0FD7D821B9372, 0x5BD37592983A0AFA),
    Fixed(0x09EB77746331362C, 0x347619D250360FE8),
    Fixed(0x0AE4C08F1F6134EF, 0xAB54D3FEF0C2DE99),
    Fixed(0x0BDCBDA5E72D8113, 0x47B0B4F881C9C748),
    Fixed(0x0CD35474B643130E, 0x7B00F3DA1A46EEB4),
    Fixed(0x0DC86BA949305102, 0x2F621A5C1CB552F0),
    Fixed(0x0EBBEAEF902B9B38, 0xC91A2A68B2FBD78E),
    Fixed(0x0FADBAFC96406EB1, 0x56DC79EF5F7A217E),
    Fixed(0x109DC597D8636258, 0xB91CE432E1957A74),
    Fixed(0x118BF5A30BF17826, 0x1948E91637F10532),
    Fixed(0x1278372057EF45BE, 0x20C8B2480DFC288F),
    Fixed(0x1362773707EBCBCD, 0x38B576931A4F5E65),
    Fixed(0x144AA436C2AF09A8, 0xA86F0EA931171B3C),
    Fixed(0x1530AD9951CD49DB, 0x5336FEEF7EFB3D18),
    Fixed(0x1614840309CFE196, 0x36A3AA3B840141F8),
    Fixed(0x16F61941E4DEF08E, 0x715464245B9FC890),
    Fixed(0x17D5604B63B3F75A, 0x722170AC92682205),
    Fixed(0x18B24D394A1B256D, 0xB42E8DD23EA1451C),
    Fixed(0x198CD5454D6B1867, 0x9B2623F429DB36F8),
    Fixed(0x1A64EEC3CC23FCB6, 0xC84F92BD2003CE27),
    Fixed(0x1B3A911DA65C6C6B, 0x861EC7294100C68C),
    Fixed(0x1C0DB4C94EC9EF8C, 0xF8C63DB2CF319700),
    Fixed(0x1CDE53432C135097, 0x4C16EF9C394DB859),
    Fixed(0x1DAC670561BB4F68, 0xADFC88BD978751A0),
    Fixed(0x1E77EB7F175A3443, 0x94F706FCD0D5BE7F),
    Fixed(0x1F40DD0B541417CB, 0x8CDA478FABB91D98),
    Fixed(0x200738E783481726, 0x69B5B1B15364E166),
    Fixed(0x20CAFD29B6619F8A, 0x92DA8272D8694570),
    Fixed(0x218C28B6B687B419, 0x74FA13B5404F28DF),
    Fixed(0x224ABB37F7A551ED, 0x42511E3F11CAD2BF),
    Fixed(0x2306B5117CF826E3, 0x10E7600618081648),
    Fixed(0x23C01757BDFD67E6, 0xD720D78599710DD2),
    Fixed(0x2476E3C5993CD438, 0x84393E70449B8088),
    Fixed(0x252B1CB2611C61BD, 0x86313CE4FDE28CBE),
    Fixed(0x25DCC5080D9794E2, 0xEAF4FF867C6BADAD),
    Fixed(0x268BE0399C6F7688, 0x1089BE388813FCEF),
    Fixed(0x27387239A82E336E, 0x7DE6713A05D33C47),
    Fixed(0x27E27F713D2DE87B, 0x3E2D249913C1C078),
    Fixed(0x288A0CB6F2B6AB82, 0x24BFA70218DEBC39),
    Fixed(0x292F1F464D3DC249, 0x066A1FCA915F6B28),
    Fixed(0x29D1BCB76DD808A5, 0x19EDF59BCB5D3806),
    Fixed(0x2A71EAF7120C3D72, 0x245AA12D6F9E4CFD),
    Fixed(0x2B0FB03EE65F75A8, 0x68D89CE95ABEA3BD),
    Fixed(0x2BAB130E2D363020, 0x051C978BCF9481C3),
    Fixed(0x2C441A22BAF71BDA, 0x90F595E22E7DA9ED),
    Fixed(0x2CDACC7247C10DA4, 0x5640505D1118BE4E),
    Fixed(0x2D6F3124167B312B, 0xFE3CF3B9D78E41F5),
    Fixed(0x2E014F8AF08C679C, 0xF2CB69548429110F),
    Fixed(0x2E912F1F751C1E0B, 0xD9530B2C4250B8E2),
    Fixed(0x2F1ED77ABA62BCA0, 0x35044C01BA03ECA4),
    Fixed(0x2FAA50513F4126AB, 0x0410F179D54A0B9F),
    Fixed(0x3033A16E2B149990, 0x227758B11BA4BE89),
    Fixed(0x30BAD2AED9858A2D, 0x6CDCFF917186EE7F),
    Fixed(0x313FEBFEAFE3EF55, 0x232D0F442F278088),
    Fixed(0x31C2F5533980BB84, 0xF9F553EF427CAF8E),
    Fixed(0x3243F6A8885A308D, 0x313198A2E0370734),
};
constexpr Uint128 kHalfPi = kArctanSixtyFourths[64] << 1;

// 1 / den in Q2.126 for 1 <= den < 2, a few units below the true value: the 64-bit
// reciprocal of den's top bits, moved a little below 1 / den, then one Newton step
// r + r (1 - den r), which squares the relative error (2^-61 to 2^-122).
Uint128 ReciprocalFixed(Uint128 den) {
  const auto top = static_cast<std::uint64_t>(den >> 63);  // den * 2^-63 truncated, bit 63 set
  // (2^64 + Reciprocal(top)) * 2^61 lies within 2^61 below and 2^63 above 2^252 / den.
  const Uint128 r0 = ((Uint128{1} << 64 | Reciprocal(top)) << 61) - (Uint128{1} << 63);
  const Uint128 error = kFixedOne - MulFixed(den, r0);  // 1 - den r0 >= 0
  return r0 + MulFixed(r0, error);
}

// floor(2^126 / n) and floor(2^64 / n) for the odd divisors of the series.
constexpr Uint128 kThird = kFixedOne / 3;
constexpr Uint128 kFifth = kFixedOne / 5;
constexpr Uint128 kSeventh = kFixedOne / 7;
constexpr std::uint64_t InverseOdd64(std::uint64_t n) { return ~std::uint64_t{0} / n; }

std::uint64_t MulHigh(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>(MultiplyWide(a, b) >> 64);
}

// arctan(y) in Q2.126 for 0 <= y <= 1 in Q2.126, with an error of a few units of 2^-126.
// Reduced by the nearest c = k/64: arctan(y) = arctan(c) + arctan(t) with
// t = (y - c) / (1 + y c), |t| <= 1/128, so that the series
//   arctan(t) = t - t^3 (1/3 - t^2 (1/5 - t^2 (1/7 - t^2 (1/9 - t^2 (1/11 - ...)))))
// falls below 2^-126 by t^19. From t^9 on the terms are below 2^-62, so the inner part
// from 1/9 on needs 64 bits only (units of 2^-64); the outer part is computed in Q2.126.
Uint128 ArctanFixed(Uint128 y) {
  const auto k = static_cast<unsigned>((y + (kFixedOne >> 7)) >> (kFractionBits - 6));
  const Uint128 c = Uint128{k} << (kFractionBits - 6);
  const bool below = y < c;
  Uint128 t = below ? c - y : y - c;
  if (t == 0) return kArctanSixtyFourths[k];
  if (k != 0) {
    const Uint128 yc = MultiplyBy32(y >> 6, k) + ((static_cast<std::uint64_t>(y & 63) * k) >> 6);  // y c, below 1 when t != 0
    t = MulFixed(t, ReciprocalFixed(kFixedOne + yc));
  }
  const Uint128 t2 = MulFixed(t, t);  // below 2^-14
  const Uint128 t3 = MulFixed(t, t2);
  const auto s = static_cast<std::uint64_t>(t2 >> 62);  // t^2 in units of 2^-64
  std::uint64_t inner = InverseOdd64(17);
  inner = InverseOdd64(15) - MulHigh(s, inner);
  inner = InverseOdd64(13) - MulHigh(s, inner);
  inner = InverseOdd64(11) - MulHigh(s, inner);
  inner = InverseOdd64(9) - MulHigh(s, inner);
  Uint128 outer = kSeventh - MulFixed(t2, Uint128{inner} << 62);
  outer = kFifth - MulFixed(t2, outer);
  outer = kThird - MulFixed(t2, outer);
  const Uint128 sum = t - MulFixed(t3, outer);
  return below ? kArctanSixtyFourths[k] - sum : kArctanSixtyFourths[k] + sum;
}

// Div for zeros, infinities, subnormals, and results beyond the normal range.
SoftExtended DivGeneralImpl(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  const bool negative = x.negative != y.negative;
  if (y.kind == Kind::kZero) {
    if (x.kind == Kind::kZero) RaiseMathFault(MathFault::kInvalidOp);
    if (x.kind == Kind::kFinite) RaiseMathFault(MathFault::kZeroDivide);
    return SoftExtended::Infinity(negative);  // inf / 0
  }
  if (x.kind == Kind::kInfinity) {
    if (y.kind == Kind::kInfinity) RaiseMathFault(MathFault::kInvalidOp);
    return SoftExtended::Infinity(negative);
  }
  if (x.kind == Kind::kZero || y.kind == Kind::kInfinity) return SoftExtended::Zero(negative);
  // Two long divisions give 64 + 64 quotient bits; the last remainder is the sticky bit.
  const Uint128 dividend = Uint128{x.significand} << 64;
  const Uint128 q1 = dividend / y.significand;  // below 2^65
  const Uint128 r1 = dividend % y.significand;
  const Uint128 q2 = (r1 << 64) / y.significand;  // below 2^64
  const Uint128 r2 = (r1 << 64) % y.significand;
  const Uint128 mag = q1 << 62 | q2 >> 2;  // x.sig / y.sig = (q1 + q2 / 2^64 + ...) / 2^64
  const bool sticky = (q2 & 3) != 0 || r2 != 0;
  return RoundExtended(negative, mag, x.exponent - y.exponent - 126, sticky);
}

}  // namespace

namespace soft_extended_internal {

SoftExtended FromDoubleGeneral(double d) {
  const auto bits = __builtin_bit_cast(std::uint64_t, d);
  const bool negative = bits >> 63 != 0;
  const auto biased = static_cast<std::int64_t>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
  if (biased == 0x7FF) return SoftExtended::Infinity(negative);  // NaNs never reach the calculation
  if (biased == 0) {
    if (fraction == 0) return SoftExtended::Zero(negative);
    return RoundExtended(negative, fraction, kDouble.min_exponent - 52, false);
  }
  // A normal double: the implicit bit made explicit, 11 zero bits appended.
  return SoftExtended::FromBits((fraction | std::uint64_t{1} << 52) << 11,
                  static_cast<std::uint16_t>(biased - 1023 + 16383), negative);
}

}  // namespace soft_extended_internal

SoftExtended SoftExtended::FromInteger(std::int64_t v) {
  const bool negative = v < 0;
  // The magnitude in unsigned arithmetic, so that INT64_MIN has one too.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  return RoundExtended(negative, magnitude, 0, false);
}

namespace soft_extended_internal {

int BinaryExponentGeneral(SoftExtended x) { return static_cast<int>(Unpack(x).exponent); }

SoftExtended MulGeneral(SoftExtended a, SoftExtended b) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == Kind::kZero || y.kind == Kind::kZero) RaiseMathFault(MathFault::kInvalidOp);
    return SoftExtended::Infinity(negative);
  }
  if (x.kind == Kind::kZero || y.kind == Kind::kZero) return SoftExtended::Zero(negative);
  const Uint128 product = MultiplyWide(x.significand, y.significand);
  return RoundExtended(negative, product, x.exponent - 63 + y.exponent - 63, false);
}

SoftExtended AddGeneral(SoftExtended a, SoftExtended b) { return AddUnpacked(Unpack(a), Unpack(b)); }

SoftExtended SubtractClose(std::uint64_t x, std::uint64_t y, unsigned distance, unsigned big_biased,
                           std::uint16_t sign) {
  // Exact in 128 bits: y loses nothing to a shift by at most one bit.
  Uint128 v = (Uint128{x} << 63) - ((Uint128{y} << 63) >> distance);
  if (v == 0) return SoftExtended::Zero();  // x - x is +0
  const int shift = CountLeadingZeros(v);
  v <<= shift;
  const int biased = static_cast<int>(big_biased) + 1 - shift;
  SoftExtended r;
  if (biased >= 1 && RoundNormal(static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v), biased, sign, r)) {
    return r;
  }
  // Cancelled into the subnormals: the same difference through the general code.
  return AddGeneral(SoftExtended::FromBits(x, static_cast<std::uint16_t>(big_biased), sign != 0),
                    SoftExtended::FromBits(y, static_cast<std::uint16_t>(big_biased - distance), sign == 0));
}

}  // namespace soft_extended_internal


namespace soft_extended_internal {

SoftExtended DivGeneral(SoftExtended a, SoftExtended b) { return DivGeneralImpl(a, b); }

std::uint64_t RememberReciprocal(std::uint64_t d) {
  const std::uint64_t v = Reciprocal(d);
  reciprocal_cache[(d >> 57) & 63] = {d, v};
  return v;
}

}  // namespace soft_extended_internal

SoftExtended Sqrt(SoftExtended a) {
  std::uint64_t significand = a.Significand();
  std::int64_t exponent;
  if (soft_extended_internal::IsNormalBiased(a.SignExponent())) {  // positive and normal
    exponent = static_cast<std::int64_t>(a.SignExponent()) - 16383;
  } else {
    const Unpacked x = Unpack(a);
    if (x.kind == Kind::kZero) return a;  // sqrt(-0) = -0
    if (x.negative) RaiseMathFault(MathFault::kInvalidOp);
    if (x.kind == Kind::kInfinity) return a;
    significand = x.significand;  // a subnormal, normalised
    exponent = x.exponent;
  }
  // x = n * 2^(exponent - 63 - k) with n = significand * 2^k in [2^126, 2^128) and an even
  // power of two, so that the root is sqrt(n) * 2^((exponent - 63 - k) / 2) with
  // sqrt(n) in [2^63, 2^64): k = 64 for an odd exponent, 63 for an even one, and the
  // root's exponent is floor(exponent / 2). Every root of a finite value is normal.
  // (The shift by 63 or 64 as two selects: a variable 128-bit shift costs more.)
  const bool odd = (exponent & 1) != 0;
  const Uint128 n = Uint128{odd ? significand : significand >> 1} << 64 | (odd ? 0 : significand << 63);
  Uint128 remainder;
#if defined(__wasm__)
  std::uint64_t root = soft_extended_internal::SquareRootFloorFromDouble(n, remainder);
#else
  std::uint64_t root = soft_extended_internal::SquareRootFloorFromTable(n, remainder);
#endif
  std::int64_t root_exponent = exponent >> 1;
  // sqrt(n) lies in [root, root + 1); it is above root + 1/2 exactly when
  // n > root^2 + root + 1/4, that is remainder > root. It is never exactly root + 1/2.
  if (remainder > root && ++root == 0) {  // never for these n (their low 63 bits are 0)
    root = std::uint64_t{1} << 63;
    ++root_exponent;
  }
  return SoftExtended::FromBits(root, static_cast<std::uint16_t>(root_exponent + 16383), false);
}

SoftExtended Arctan(SoftExtended y) {
  const Unpacked x = Unpack(y);
  if (x.kind == Kind::kZero) return y;
  if (x.kind == Kind::kInfinity) return RoundExtended(x.negative, kHalfPi, -kFractionBits, true);
  // Below 2^-32, arctan(y) = y - y^3/3 + ... lies less than y * 2^-64 / 3 below y: within
  // half an ulp, also when y is a power of two and the ulp below it is the smaller one.
  if (x.exponent <= -33) return y;
  Uint128 r;
  if (x.exponent < 0 || (x.exponent == 0 && x.significand == std::uint64_t{1} << 63)) {
    // y in Q2.126, exactly (y <= 1): the significand shifted left by 31 .. 63 bits, done on
    // the halves.
    const auto left = static_cast<unsigned>(x.exponent + 63);
    r = ArctanFixed(Fixed(x.significand >> (64 - left), x.significand << left));
  } else {
    // arctan(y) = pi/2 - arctan(1/y), with 1/y = 2^s / significand in Q2.126.
    const std::int64_t s = kFractionBits + 63 - x.exponent;
    Uint128 reciprocal = 0;
    if (s > 127) {  // a long division in two steps of 64 bits
      const Uint128 dividend = Uint128{1} << (s - 64);
      const Uint128 high = dividend / x.significand;
      const Uint128 rest = dividend % x.significand;
      reciprocal = high << 64 | (rest << 64) / x.significand;
    } else if (s >= 0) {
      reciprocal = (Uint128{1} << s) / x.significand;
    }
    r = kHalfPi - ArctanFixed(reciprocal);
  }
  // r has at least 95 significant bits and the true value is irrational: never a tie.
  return RoundExtended(x.negative, r, -kFractionBits, true);
}

namespace soft_extended_internal {

std::uint64_t StoreDoubleBitsGeneral(SoftExtended x) {
  const std::uint64_t sign = x.IsNegative() ? std::uint64_t{1} << 63 : 0;
  const Unpacked u = Unpack(x);
  if (u.kind == Kind::kZero) return sign;
  if (u.kind == Kind::kInfinity) return sign | 0x7FF0000000000000;
  const Unpacked d = Round(kDouble, u.negative, u.significand, u.exponent - 63, false);
  if (d.kind == Kind::kZero) return sign;
  if (d.exponent >= kDouble.min_exponent) {
    const auto biased = static_cast<std::uint64_t>(d.exponent + 1023);
    return sign | biased << 52 | (d.significand >> 11 & 0xFFFFFFFFFFFFF);
  }
  return sign | d.significand >> (11 + (kDouble.min_exponent - d.exponent));
}

}  // namespace soft_extended_internal

namespace soft_extended_internal {

std::uint64_t RoundToUint64General(SoftExtended x) {
  constexpr std::uint64_t kIndefinite = std::uint64_t{1} << 63;
  const Unpacked u = Unpack(x);
  if (u.kind == Kind::kZero) return 0;
  if (u.kind == Kind::kInfinity || u.exponent >= 63) return kIndefinite;
  std::uint64_t kept = 0;
  if (u.exponent >= -1) {  // |x| >= 1/2: the rounding position lies inside the significand
    const int shift = static_cast<int>(63 - u.exponent);  // 1 .. 64
    kept = shift == 64 ? 0 : u.significand >> shift;
    const Uint128 rest = LowBits(u.significand, shift);
    const Uint128 half = Uint128{1} << (shift - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  }
  if (kept == 0) return 0;  // -0.4 and -0.5 give 0 as well
  if (u.negative || kept >= kIndefinite) return kIndefinite;
  return kept;
}

}  // namespace soft_extended_internal

}  // namespace kelvamor
