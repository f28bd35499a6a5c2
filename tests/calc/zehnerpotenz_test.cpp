// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/zehnerpotenz.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "bits.h"
#include "calc/power_tables.h"

namespace kelvamor {
namespace {

using testing::AsExtended;
using testing::AsLongDouble;
using testing::SameBits;

// glibc's strtold rounds decimal text correctly to extended: an independent check of the
// generated tables and constants.
long double Nearest(const std::string& decimal) { return std::strtold(decimal.c_str(), nullptr); }

TEST(Zehnerpotenz, TablesHoldTheNearestExtendedPowers) {
  for (int n = 0; n < 32; ++n) {
    EXPECT_TRUE(SameBits(Nearest("1e" + std::to_string(n)), tables::kPowersOfTen[n])) << n;
  }
  for (int j = 1; j <= 15; ++j) {
    EXPECT_TRUE(SameBits(Nearest("1e" + std::to_string(32 * j)), tables::kPowersOfTen32[j - 1])) << j;
  }
  for (int j = 1; j <= 9; ++j) {
    EXPECT_TRUE(SameBits(Nearest("1e" + std::to_string(512 * j)), tables::kPowersOfTen512[j - 1])) << j;
  }
}

TEST(Zehnerpotenz, ModelConstantsAreTheNearestExtendedValues) {
  EXPECT_TRUE(SameBits(Nearest("57.3"), tables::kDegreesPerRadian));
  EXPECT_TRUE(SameBits(Nearest("6.283185307179586477"), tables::kTwoPi));
  EXPECT_TRUE(SameBits(Nearest("1.2732395447351626862"), tables::kFourOverPi));
  EXPECT_TRUE(SameBits(Nearest("0.7"), tables::kPointSeven));
  EXPECT_TRUE(SameBits(Nearest("9.81"), tables::kGravity));
  // Not the nearest doubles: the extended constants carry 11 more bits.
  EXPECT_NE(AsLongDouble(tables::kPointSeven), static_cast<long double>(0.7));
}

TEST(Zehnerpotenz, LimitsIgnoreTheValue) {
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  EXPECT_TRUE(SameBits(kInf, Zehnerpotenz(AsExtended(0.0L), 5120)));
  EXPECT_TRUE(SameBits(kInf, Zehnerpotenz(AsExtended(-3.0L), 5120)));
  EXPECT_TRUE(SameBits(0.0L, Zehnerpotenz(AsExtended(-3.0L), -5120)));
  EXPECT_TRUE(SameBits(0.0L, Zehnerpotenz(AsExtended(1e4000L), -99999)));
  EXPECT_TRUE(SameBits(-0.0L, Zehnerpotenz(AsExtended(-0.0L), 17)));
  EXPECT_TRUE(SameBits(2.5L, Zehnerpotenz(AsExtended(2.5L), 0)));
}

// The factors are applied in the order 10^a, 10^(32b), 10^(512c), each product rounded.
TEST(Zehnerpotenz, AppliesTheTableFactorsInOrder) {
  // 10^1000 = 10^8 * 10^(32*15) * 10^512.
  // Each step one rounded operation (on the x87 unit, the hardware's own; elsewhere the
  // integer operations, which the reference model checks one by one).
  const Extended seven = AsExtended(7.0L), e8 = AsExtended(1e8L);
  const Extended expected_up =
      Mul(Mul(Mul(seven, e8), tables::kPowersOfTen32[14]), tables::kPowersOfTen512[0]);
  EXPECT_TRUE(SameBits(expected_up, Zehnerpotenz(seven, 1000)));
  const Extended expected_down =
      Div(Div(Div(seven, e8), tables::kPowersOfTen32[14]), tables::kPowersOfTen512[0]);
  EXPECT_TRUE(SameBits(expected_down, Zehnerpotenz(seven, -1000)));
  // One rounding only: 3 / 10 = 0x9.99999999999999999...p-5, rounded up.
  EXPECT_TRUE(SameBits(0x9.99999999999999Ap-5L, Zehnerpotenz(AsExtended(3.0L), -1)));
  // Below 32 in magnitude Zehnerpotenz takes a short path of one operation; on either side
  // of that bound the steps are the same.
  const Extended x = AsExtended(0.7L);
  for (int n = -70; n <= 70; ++n) {
    const auto magnitude = static_cast<unsigned>(n < 0 ? -n : n);
    Extended expected = x;
    if (n > 0) {
      expected = Mul(expected, tables::kPowersOfTen[magnitude % 32]);
      if (magnitude >= 32) expected = Mul(expected, tables::kPowersOfTen32[magnitude / 32 - 1]);
    } else if (n < 0) {
      expected = Div(expected, tables::kPowersOfTen[magnitude % 32]);
      if (magnitude >= 32) expected = Div(expected, tables::kPowersOfTen32[magnitude / 32 - 1]);
    }
    EXPECT_TRUE(SameBits(expected, Zehnerpotenz(x, n))) << n;
  }
}

TEST(Zehnerpotenz, DividesByTheFirstTableAsDivDoes) {
  // Zehnerpotenz divides by 10^1 .. 10^31 (and by 10^(n mod 32) on longer ways) with
  // reciprocals made in advance on SoftExtended: the same bits as Div by the entry, for
  // values of many magnitudes (a field's mantissa, a moment being scaled) and at both ends
  // of the range, where the quotient turns subnormal or the value is the largest.
  std::mt19937_64 random(31);
  std::uniform_real_distribution<double> exponent(-300.0, 300.0);
  std::vector<Extended> values = {AsExtended(1.0L), AsExtended(0.7L), AsExtended(169999.0L),
                                  AsExtended(0x1p-16380L), AsExtended(0x1.fffffffffffffffep+16383L),
                                  AsExtended(18446744073709551615.0L), AsExtended(0x1p-16440L)};
  for (int i = 0; i < 2000; ++i) {
    const long double v = std::ldexp(static_cast<long double>(random() | 1) / 0x1p64L, static_cast<int>(exponent(random)));
    values.push_back(AsExtended(i % 2 == 0 ? v : -v));
  }
  for (const Extended& x : values) {
    for (int n = 1; n < 32; ++n) {
      EXPECT_TRUE(SameBits(Div(x, tables::kPowersOfTen[n]), Zehnerpotenz(x, -n))) << n;
      const int longer = 32 + n;  // 10^n, then 10^32
      EXPECT_TRUE(SameBits(Div(Div(x, tables::kPowersOfTen[n]), tables::kPowersOfTen32[0]), Zehnerpotenz(x, -longer)))
          << longer;
    }
  }
}

TEST(Zehnerpotenz, OverflowFaultsAndUnderflowIsSilent) {
  EXPECT_THROW(Zehnerpotenz(AsExtended(1.0L), 5000), EOverflow);
  EXPECT_THROW(Zehnerpotenz(AsExtended(12.0L), 4932), EOverflow);
  EXPECT_NO_THROW(Zehnerpotenz(AsExtended(1.0L), 4932));
  const Extended tiny = Zehnerpotenz(AsExtended(1.0L), -4950);
  EXPECT_GT(AsLongDouble(tiny), 0.0L);
  EXPECT_LT(AsLongDouble(tiny), std::numeric_limits<long double>::min());
  EXPECT_TRUE(SameBits(0.0L, Zehnerpotenz(AsExtended(1.0L), -5000)));
}

}  // namespace
}  // namespace kelvamor
