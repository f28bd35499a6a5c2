// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest decimal of a double after Raffaello Giulietti's "Schubfach" (2020): one
// scaling by a power of ten, computed in fixed point with a 126-bit power, decides among at
// most four candidates; no loop over digit counts, no big integers, no division but by 10.
//
// The reasoning, for a positive finite double v = c * 2^q (c < 2^53):
//
// 1. The interval that reads back as v. A correctly rounding reader maps every real number
//    to the nearest double, a tie to the one with the even significand. So v is read from
//    every number between the midpoints to its neighbours, the midpoints themselves
//    included when c is even. Counted in quarters of the spacing 2^q, v is at 4c and the
//    interval runs from 4c - 2 to 4c + 2; only at the bottom of a binade (c = 2^52, above the
//    subnormals) is the neighbour below half as far away, and the interval starts at 4c - 1.
//
// 2. The scale of the answer. Let 10^k be the largest power of ten not wider than the
//    interval (2^q, or 3/4 * 2^q at the bottom of a binade). The interval then holds at
//    least one multiple of 10^k and at most one of 10^(k+1). If it holds a multiple of
//    10^(k+1), that one is the shortest decimal in it (any decimal shorter still would be a
//    multiple of 10^(k+1) too, and there is only the one). Otherwise the shortest decimals
//    are multiples of 10^k, all of the same length, and the one nearest to v is
//    s = floor(v / 10^k) or t = s + 1, whichever lies inside and nearer; if both are
//    inside and v lies exactly halfway, the even one. This is what std::to_chars picks.
//
// 3. What has to be computed: 4v / 10^k and the two ends 4(v -+ half spacing) / 10^k, each
//    as its integer part, and whether it is an integer, which is all that a comparison with
//    an even integer (4s, 4t, the midpoint 4s + 2) needs. Both facts fit one number, the
//    value rounded to odd: its integer part, with the lowest bit set if anything was cut off.
//    Compared with an even integer 2n, x <= 2n exactly when RoundToOdd(x) <= 2n, and
//    x < 2n exactly when RoundToOdd(x) + 1 <= 2n.
//
// 4. The scaling. 10^-k is written g * 2^r with a 126-bit integer g one unit above the
//    truncated power (frontend/shortest_decimal_table.h), so that 4v / 10^k is about
//    (4c * 2^h) * g / 2^127 with a shift h of 2 to 5. The product of the 126-bit g and the
//    (at most 60-bit) shifted significand is taken to a little more than 127 bits. The
//    published analysis shows, going through every binary exponent, that this is exact
//    enough for every double: the error (g above the true power, the product's lowest bits
//    not computed) stays below one unit in the 63 bits kept below the integer part, and the
//    fraction of an x that is not an integer never falls below that unit, so both the
//    integer part and the "was anything cut off" bit come out as for the exact value.
//    The tests compare the outcome with std::to_chars over every binade.
//
// Unlike the original, which writes Java's Double.toString and so wants two digits where
// one would do, this takes a one-digit answer as it comes (5e-324, not 4.9e-324).
#include "frontend/shortest_decimal.h"

#include <cstdint>

#include "calc/wide_product.h"
#include "frontend/shortest_decimal_table.h"

namespace kelvamor {
namespace {

constexpr int kSignificandBits = 52;        // stored; the normal ones have a 53rd, implicit
constexpr int kMinExponent = -1074;         // q of the subnormals and of the smallest binade
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kSignificandBits;
constexpr std::uint64_t kLow63 = (std::uint64_t{1} << 63) - 1;

// floor(log10(2^e)), floor(log10(3/4 * 2^e)) and floor(log2(10^e)) by a multiplication with
// the logarithm in fixed point; tools/gen_shortest_decimal_table.py checks them against exact
// arithmetic over every exponent they are used for. C++20's >> on a negative number floors.
constexpr int FloorLog10Pow2(int e) { return static_cast<int>((e * std::int64_t{661971961083}) >> 41); }
constexpr int FloorLog10ThreeQuartersPow2(int e) {
  return static_cast<int>((e * std::int64_t{661971961083} - 274743187321) >> 41);
}
constexpr int FloorLog2Pow10(int e) { return static_cast<int>((e * std::int64_t{913124641741}) >> 38); }

struct Product {
  std::uint64_t high;
  std::uint64_t low;
};

// a * b in full (calc/wide_product.h: on WebAssembly four 32-bit products).
inline Product Multiply(std::uint64_t a, std::uint64_t b) {
  const WideUnsigned p = MultiplyWide(a, b);
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

// (g_high * 2^63 + g_low) * cp / 2^127, rounded to odd (step 3 above); g_high, g_low < 2^63,
// cp < 2^60. Of g_low * cp only the upper 64 bits are taken, and of g_high * cp the lowest
// bit is dropped: z holds the 63 bits below the integer part and, above them, its carry.
inline std::uint64_t ScaledRoundToOdd(std::uint64_t g_high, std::uint64_t g_low, std::uint64_t cp) {
  const std::uint64_t x = Multiply(g_low, cp).high;  // < 2^59
  const Product y = Multiply(g_high, cp);
  const std::uint64_t z = (y.low >> 1) + x;          // < 2^63 + 2^59: no overflow
  const std::uint64_t integer = y.high + (z >> 63);
  const std::uint64_t inexact = ((z & kLow63) + kLow63) >> 63;  // 1 unless those 63 bits are 0
  return integer | inexact;
}

DecimalDigits WithoutTrailingZeros(std::uint64_t significand, int exponent) {
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  return {significand, exponent};
}

}  // namespace

DecimalDigits ShortestDecimal(double value) {
  // __builtin_bit_cast: the page's library has no std::bit_cast.
  const auto bits = __builtin_bit_cast(std::uint64_t, value);
  const std::uint64_t stored = bits & (kHiddenBit - 1);
  const int biased = static_cast<int>((bits >> kSignificandBits) & 0x7FF);
  // v = c * 2^q; the subnormals share the exponent of the smallest binade.
  const std::uint64_t c = biased == 0 ? stored : stored | kHiddenBit;
  const int q = biased == 0 ? kMinExponent : biased - 1075;

  // A whole number below 2^53 is its own shortest decimal: its neighbours are at most 1/2
  // away, so what reads back as it lies within 1/4 of it, and no shorter decimal does (a
  // multiple of 10 other than itself is 1 away or more, one with a fraction is longer).
  if (q < 0 && q > -kSignificandBits - 1) {
    const std::uint64_t whole = c >> -q;
    if (whole << -q == c) return WithoutTrailingZeros(whole, 0);
  }

  // Step 1: v and the ends of its interval in quarters of 2^q. "open" is 1 when the ends
  // themselves do not read back as v (odd c).
  const std::uint64_t open = c & 1;
  const std::uint64_t cb = c << 2;
  const std::uint64_t cb_upper = cb + 2;
  const bool narrow_below = c == kHiddenBit && q != kMinExponent;
  const std::uint64_t cb_lower = narrow_below ? cb - 1 : cb - 2;
  // Step 2: the scale.
  const int k = narrow_below ? FloorLog10ThreeQuartersPow2(q) : FloorLog10Pow2(q);

  // Step 4: 4v / 10^k and the ends, rounded to odd.
  const int h = q + FloorLog2Pow10(-k) + 2;
  const std::uint64_t* g = detail::kScaledPowersOfTen[k - detail::kMinK];
  const std::uint64_t vb = ScaledRoundToOdd(g[0], g[1], cb << h);
  const std::uint64_t vb_lower = ScaledRoundToOdd(g[0], g[1], cb_lower << h);
  const std::uint64_t vb_upper = ScaledRoundToOdd(g[0], g[1], cb_upper << h);

  // Step 2 again: a multiple of 10^(k+1) inside is the answer. The two nearest to v are
  // looked at; at most one of them can be inside. (For the smallest subnormals s is below
  // 10 and the lower one is 0, which never is.)
  const std::uint64_t s = vb >> 2;
  const std::uint64_t s10 = s / 10 * 10;
  const std::uint64_t t10 = s10 + 10;
  const bool s10_inside = vb_lower + open <= s10 << 2;
  const bool t10_inside = (t10 << 2) + open <= vb_upper;
  if (s10_inside || t10_inside) return WithoutTrailingZeros((s10_inside ? s10 : t10) / 10, k + 1);

  // Otherwise s or t at 10^k: the one inside, or the nearer, or on a tie the even one.
  const std::uint64_t t = s + 1;
  const bool s_inside = vb_lower + open <= s << 2;
  const bool t_inside = (t << 2) + open <= vb_upper;
  std::uint64_t chosen;
  if (s_inside != t_inside) {
    chosen = s_inside ? s : t;
  } else {
    const std::uint64_t midpoint = (s << 2) + 2;  // (s + t) / 2 in quarters
    chosen = vb < midpoint || (vb == midpoint && (s & 1) == 0) ? s : t;
  }
  return WithoutTrailingZeros(chosen, k);
}

}  // namespace kelvamor
