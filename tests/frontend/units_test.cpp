// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/units.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace kelvamor {
namespace {

// Reference figures from the unit definitions: 1 kgf·cm = 9.80665 N·cm exactly, and
// 1 ozf·in = 0.0706155181 N·m (0.27801385 N x 2.54 cm).
TEST(MomentUnits, Conversions) {
  EXPECT_DOUBLE_EQ(4.24, ConvertMoment(4.24, MomentUnit::kNcm));
  EXPECT_DOUBLE_EQ(0.0424, ConvertMoment(4.24, MomentUnit::kNm));
  EXPECT_DOUBLE_EQ(1.0, ConvertMoment(9.80665, MomentUnit::kKgcm));
  EXPECT_NEAR(1.0, ConvertMoment(0.706155181, MomentUnit::kOzin), 1e-9);
  EXPECT_NEAR(0.27801385 * 2.54, kNcmPerOzin, 1e-8);
  EXPECT_TRUE(std::isinf(ConvertMoment(-std::numeric_limits<double>::infinity(), MomentUnit::kOzin)));
  EXPECT_TRUE(std::signbit(ConvertMoment(-0.0, MomentUnit::kKgcm)));
}

TEST(MomentUnits, Names) {
  for (const auto& info : MomentUnits()) {
    EXPECT_EQ(info.unit, ParseMomentUnit(info.name));
    EXPECT_EQ(info.name, InfoOf(info.unit).name);
  }
  EXPECT_EQ(MomentUnit::kNcm, MomentUnits().front().unit);
  for (const char* bad : {"", "ncm", "Ncm ", "kg", "N·cm"}) EXPECT_FALSE(ParseMomentUnit(bad)) << bad;
}

}  // namespace
}  // namespace kelvamor
