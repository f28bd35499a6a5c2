// SPDX-License-Identifier: GPL-3.0-or-later
// Sine and arcsine in degrees: exact where the angle is a whole quarter turn, and within a
// few units in the last place of the C library elsewhere.
#include "frontend/degrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace kelvamor {
namespace {

// How many units in the last place of `expected` lie between it and `actual`.
double Ulps(double actual, double expected) {
  const double ulp = std::nextafter(std::fabs(expected), INFINITY) - std::fabs(expected);
  return std::fabs(actual - expected) / ulp;
}

TEST(SinDegrees, ExactQuarterTurns) {
  EXPECT_EQ(0, SinDegrees(0));
  EXPECT_EQ(1, SinDegrees(90));
  EXPECT_EQ(0, SinDegrees(180));
  EXPECT_EQ(-1, SinDegrees(270));
  EXPECT_EQ(-1, SinDegrees(-90));
  EXPECT_EQ(1, SinDegrees(450));
  EXPECT_EQ(0, SinDegrees(360 * 1e6));
  EXPECT_TRUE(std::isnan(SinDegrees(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(SinDegrees(std::numeric_limits<double>::quiet_NaN())));
}

// The references are computed in long double, whose π/180 and sine are good to far more
// bits than a double's: a double's π/180 alone is off by thousands of units in the last
// place of a sine near 180°.
TEST(SinDegrees, CloseToTheExactValue) {
  const long double radians_per_degree = std::numbers::pi_v<long double> / 180;
  double worst = 0;
  for (double d = -720; d <= 720; d += 0.37) {
    if (std::fmod(d, 180) == 0) continue;  // exactly 0, tested above
    const auto expected = static_cast<double>(std::sin(d * radians_per_degree));
    worst = std::max(worst, Ulps(SinDegrees(d), expected));
  }
  EXPECT_LE(worst, 4);
}

TEST(CosDegrees, ExactQuarterTurns) {
  EXPECT_EQ(1, CosDegrees(0));
  EXPECT_EQ(0, CosDegrees(90));
  EXPECT_EQ(0, CosDegrees(-90));
  EXPECT_EQ(-1, CosDegrees(180));
  EXPECT_EQ(0, CosDegrees(270));
  EXPECT_EQ(1, CosDegrees(-360));
  EXPECT_EQ(1, CosDegrees(360 * 1e6));
  EXPECT_TRUE(std::isnan(CosDegrees(-std::numeric_limits<double>::infinity())));
}

TEST(CosDegrees, CloseToTheExactValueAndEven) {
  const long double radians_per_degree = std::numbers::pi_v<long double> / 180;
  double worst = 0;
  for (double d = -720; d <= 720; d += 0.37) {
    if (std::fmod(d - 90, 180) == 0) continue;  // exactly 0, tested above
    const auto expected = static_cast<double>(std::cos(d * radians_per_degree));
    worst = std::max(worst, Ulps(CosDegrees(d), expected));
    EXPECT_EQ(CosDegrees(d), CosDegrees(-d)) << d;
  }
  EXPECT_LE(worst, 4);
}

TEST(AsinDegrees, ExactEnds) {
  EXPECT_EQ(0, AsinDegrees(0));
  EXPECT_EQ(90, AsinDegrees(1));
  EXPECT_EQ(-90, AsinDegrees(-1));
  EXPECT_TRUE(std::isnan(AsinDegrees(1.0000000000000002)));
  EXPECT_TRUE(std::isnan(AsinDegrees(-2)));
  EXPECT_TRUE(std::isnan(AsinDegrees(std::numeric_limits<double>::quiet_NaN())));
}

double AsinReference(double x) {
  return static_cast<double>(std::asin(static_cast<long double>(x)) * 180 /
                             std::numbers::pi_v<long double>);
}

TEST(AsinDegrees, CloseToTheExactValue) {
  double worst = 0;
  for (double x = -1; x <= 1; x += 1.0 / 1024 + 1e-7) {
    if (x == 0) continue;
    worst = std::max(worst, Ulps(AsinDegrees(x), AsinReference(x)));
  }
  EXPECT_LE(worst, 4);
  // Across the switch between the series and the half-angle form at 1/2.
  for (const double x : {0.49999999999999994, 0.5, 0.5000000000000001})
    EXPECT_LE(Ulps(AsinDegrees(x), AsinReference(x)), 4) << x;
}

}  // namespace
}  // namespace kelvamor
