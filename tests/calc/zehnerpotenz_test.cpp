// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/zehnerpotenz.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "bits.h"
#include "calc/power_tables.h"

namespace kelvamor {
namespace {

using testing::SameBits;

// glibc's strtold rounds decimal text correctly to extended: an independent check of the
// generated tables and constants.
Extended Nearest(const std::string& decimal) { return std::strtold(decimal.c_str(), nullptr); }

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
  EXPECT_NE(tables::kPointSeven, static_cast<Extended>(0.7));
}

TEST(Zehnerpotenz, LimitsIgnoreTheValue) {
  constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
  EXPECT_TRUE(SameBits(kInf, Zehnerpotenz(0.0L, 5120)));
  EXPECT_TRUE(SameBits(kInf, Zehnerpotenz(-3.0L, 5120)));
  EXPECT_TRUE(SameBits(0.0L, Zehnerpotenz(-3.0L, -5120)));
  EXPECT_TRUE(SameBits(0.0L, Zehnerpotenz(1e4000L, -99999)));
  EXPECT_TRUE(SameBits(-0.0L, Zehnerpotenz(-0.0L, 17)));
  EXPECT_TRUE(SameBits(2.5L, Zehnerpotenz(2.5L, 0)));
}

// The factors are applied in the order 10^a, 10^(32b), 10^(512c), each product rounded.
TEST(Zehnerpotenz, AppliesTheTableFactorsInOrder) {
  // 10^1000 = 10^8 * 10^(32*15) * 10^512.
  const Extended expected_up = (7.0L * 1e8L) * tables::kPowersOfTen32[14] * tables::kPowersOfTen512[0];
  EXPECT_TRUE(SameBits(expected_up, Zehnerpotenz(7.0L, 1000)));
  const Extended expected_down = (7.0L / 1e8L) / tables::kPowersOfTen32[14] / tables::kPowersOfTen512[0];
  EXPECT_TRUE(SameBits(expected_down, Zehnerpotenz(7.0L, -1000)));
  // One rounding only: 3 / 10.
  EXPECT_TRUE(SameBits(3.0L / 10.0L, Zehnerpotenz(3.0L, -1)));
}

TEST(Zehnerpotenz, OverflowFaultsAndUnderflowIsSilent) {
  EXPECT_THROW(Zehnerpotenz(1.0L, 5000), EOverflow);
  EXPECT_THROW(Zehnerpotenz(12.0L, 4932), EOverflow);
  EXPECT_NO_THROW(Zehnerpotenz(1.0L, 4932));
  const Extended tiny = Zehnerpotenz(1.0L, -4950);
  EXPECT_GT(tiny, 0.0L);
  EXPECT_LT(tiny, std::numeric_limits<Extended>::min());
  EXPECT_TRUE(SameBits(0.0L, Zehnerpotenz(1.0L, -5000)));
}

}  // namespace
}  // namespace kelvamor
