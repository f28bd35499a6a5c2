// SPDX-License-Identifier: GPL-3.0-or-later
// The servo's load over the throw: the worst position against single recalculations, the
// linkage's geometry against the law of virtual work in long double, and the throws that
// have no largest load.
#include "frontend/throw_load.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/calc_state.h"
#include "calc/recalculation.h"

namespace kelvamor {
namespace {

// speed, chord, flap chord, flap span, deflection, Ca, servo arm, horn
FieldTexts Texts(std::string_view deflection, std::string_view arm, std::string_view horn,
                 std::string_view speed = "35", std::string_view chord = "220",
                 std::string_view flap = "55", std::string_view span = "600",
                 std::string_view ca = "1.0") {
  return {speed, chord, flap, span, deflection, ca, arm, horn};
}

// The aerobatic aileron: flap 70 of 260 mm over 600 mm, 45 m/s, 35°, a 20 mm arm on a 16 mm
// horn; the glider's: 55 of 220 mm, 35 m/s, 25°, a 10 mm arm on an 18 mm horn.
FieldTexts Aerobatic() { return Texts("35", "20", "16", "45", "260", "70", "600"); }
FieldTexts Glider() { return Texts("25", "10", "18"); }

// The classic moments of one recalculation, on a state of its own.
Outcome Classic(const FieldTexts& texts) {
  CalcState state;
  return Recalculate(state, texts);
}

// The servo's load by virtual work in long double, from the classic servo moment at that
// position: S × cos θ ÷ cos δ with horn × sin δ = arm × sin θ.
long double VirtualWork(double servo, double degrees, double arm, double horn) {
  const long double delta = degrees * std::numbers::pi_v<long double> / 180;
  const long double sin_theta = horn * std::sin(delta) / arm;
  return servo * std::sqrt(1 - sin_theta * sin_theta) / std::cos(delta);
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

TEST(LoadOverThrow, WorkedExamples) {
  struct Case {
    const char* what;
    FieldTexts texts;
    double arm, horn;
    double peakAt;      // degrees, to 1/1000
    double peakLoad;    // N·cm, to 0.05
  };
  const Case cases[] = {
      // Arm longer than the horn: the lever grows with the throw, the worst is its end.
      {"arm > horn", Aerobatic(), 20, 16, 35, 146.1},
      // Arm shorter: the lever shrinks faster than the hinge moment grows near the end; the
      // worst lies inside the throw.
      {"arm < horn", Glider(), 10, 18, 23.267, 12.48},
      // Equal: the lever stays 1, the worst is the end with the larger hinge moment.
      {"arm = horn", Texts("25", "15", "15"), 15, 15, 25, 31.08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ThrowLoad load = LoadOverThrow(c.texts, std::nullopt);
    ASSERT_EQ(ThrowProblem::kNone, load.problem);
    ASSERT_TRUE(load.peak);
    EXPECT_NEAR(c.peakAt, load.peak->deflection, 0.0005);
    EXPECT_NEAR(c.peakLoad, load.peak->servoMoment, 0.05);
    EXPECT_EQ(-load.from, load.to);
    // The peak's moments are those of a recalculation at its deflection: the text typed
    // at an end, a position's text inside.
    const std::string text = load.peak->deflection == load.from
                                 ? std::string(c.texts[static_cast<std::size_t>(Feld::Teta)])
                                 : PositionText(load.peak->deflection);
    FieldTexts at = c.texts;
    at[static_cast<std::size_t>(Feld::Teta)] = text;
    const Outcome at_peak = Classic(at);
    EXPECT_EQ(Bits(at_peak.MR), Bits(load.peak->hinge));
    EXPECT_NEAR(static_cast<double>(VirtualWork(at_peak.SR, load.peak->deflection, c.arm, c.horn)),
                load.peak->servoMoment, 1e-12 * std::fabs(load.peak->servoMoment));
    EXPECT_NEAR(load.peak->servoMoment / load.peak->hinge, load.peak->leverRatio, 1e-14);
  }
}

// At full throw the aerobatic servo holds 8.5 % more than the neutral ratio says, and the
// glider's 28 % less.
TEST(LoadOverThrow, FullThrowAgainstTheNeutralRatio) {
  const std::optional<LoadPoint> aerobatic = LoadAt(Aerobatic(), "35");
  const std::optional<LoadPoint> glider = LoadAt(Glider(), "25");
  ASSERT_TRUE(aerobatic && glider);
  EXPECT_NEAR(0.085, aerobatic->servoMoment / Classic(Aerobatic()).SR - 1, 0.001);
  EXPECT_NEAR(-0.284, glider->servoMoment / Classic(Glider()).SR - 1, 0.001);
  // At the deflection typed the hinge moment is the classic one, bit for bit.
  EXPECT_EQ(Bits(Classic(Aerobatic()).MR), Bits(aerobatic->hinge));
}

// No position of the throw loads the servo more than the peak: 41 single recalculations
// across it, and 4001 for the search's guarantee.
TEST(LoadOverThrow, NoPositionExceedsThePeak) {
  struct Case {
    const char* what;
    FieldTexts texts;
    std::optional<double> counter;
  };
  const Case cases[] = {
      {"glider", Glider(), std::nullopt},
      {"aerobatic", Aerobatic(), std::nullopt},
      {"differential, 25 up and 12 down", Glider(), 12.0},
      {"a negative deflection", Texts("-30", "12", "14"), std::nullopt},
      {"a large negative Ca: the worst on the other side", Texts("20", "9", "16", "30", "170",
                                                               "40", "450", "-3"),
       std::nullopt},
      {"stored example", {"30", "170", "40", "450", "9", "0.9", "7.5", "16"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ThrowLoad load = LoadOverThrow(c.texts, c.counter);
    ASSERT_TRUE(load.peak);
    const double peak = std::fabs(load.peak->servoMoment);
    for (const int steps : {40, 4000}) {
      double largest = 0;
      for (int i = 0; i <= steps; ++i) {
        const double at = load.from + (load.to - load.from) * i / steps;
        const std::optional<LoadPoint> point = LoadAt(c.texts, PositionText(at));
        ASSERT_TRUE(point) << at;
        largest = std::max(largest, std::fabs(point->servoMoment));
      }
      // Positions rounded to 1/1000 degree: the peak may only lose what that rounding costs.
      EXPECT_LE(largest, peak * (1 + 1e-9)) << steps;
      EXPECT_GE(largest, peak * (1 - (steps == 40 ? 0.05 : 1e-5))) << steps;
    }
  }
}

TEST(LoadOverThrow, DifferentialThrows) {
  // 20° one way and 10° the other: the throw ends there, whatever the sign typed.
  const ThrowLoad down = LoadOverThrow(Texts("20", "10", "18"), 10.0);
  EXPECT_EQ(20, down.from);
  EXPECT_EQ(-10, down.to);
  const ThrowLoad up = LoadOverThrow(Texts("-20", "10", "18"), 10.0);
  EXPECT_EQ(10, up.to);
  // A counter-throw of 0 leaves one side only.
  const ThrowLoad one_side = LoadOverThrow(Texts("20", "10", "18"), 0.0);
  ASSERT_TRUE(one_side.peak);
  EXPECT_GE(one_side.peak->deflection, 0);
  // A throw of 0 is the neutral position: the classic servo moment, bit for bit.
  const FieldTexts neutral = Texts("0", "7.5", "16");
  const ThrowLoad at_rest = LoadOverThrow(neutral, std::nullopt);
  ASSERT_TRUE(at_rest.peak);
  EXPECT_EQ(Bits(Classic(neutral).SR), Bits(at_rest.peak->servoMoment));
  EXPECT_EQ(Bits(7.5 / 16), Bits(at_rest.peak->leverRatio));
}

TEST(LoadOverThrow, ThrowsWithoutALargestLoad) {
  struct Case {
    const char* what;
    FieldTexts texts;
    std::optional<double> counter;
    ThrowProblem problem;
  };
  const Case cases[] = {
      {"horn x sin 30° longer than the arm", Texts("30", "5", "100"), std::nullopt,
       ThrowProblem::kUnreachable},
      {"only the counter-throw unreachable", Texts("5", "5", "30"), 40.0, ThrowProblem::kUnreachable},
      {"a zero arm", Texts("10", "0", "16"), std::nullopt, ThrowProblem::kUnreachable},
      {"90° typed", Texts("90", "20", "16"), std::nullopt, ThrowProblem::kQuarterTurn},
      {"flap wider than the surface", Texts("10", "10", "16", "35", "50", "60"), std::nullopt,
       ThrowProblem::kNoMoment},
      {"an emptied horn: a fault", Texts("10", "10", ""), std::nullopt, ThrowProblem::kNoMoment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ThrowLoad load = LoadOverThrow(c.texts, c.counter);
    EXPECT_EQ(c.problem, load.problem);
    EXPECT_FALSE(load.peak);
  }
  EXPECT_EQ("Gleitkommadivision durch Null.",
            LoadOverThrow(Texts("10", "10", ""), std::nullopt).faultText);
}

TEST(PositionText, ThousandthsOfADegree) {
  EXPECT_EQ("23.267", PositionText(23.2671));
  EXPECT_EQ("-12.500", PositionText(-12.5));
  EXPECT_EQ("0.000", PositionText(0));
}

}  // namespace
}  // namespace kelvamor
