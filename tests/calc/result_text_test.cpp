// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/result_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "label_texts.h"

namespace kelvamor {
namespace {

double Below(double x) { return std::nextafter(x, 0.0); }

std::string LabelText(double moment, bool input_error = false) {
  CalcState state;
  state.InputError = input_error;
  MakeResultText(state, moment);
  return state.ResultText.str();
}

struct LabelCase {
  const char* name;
  double moment;
  std::string text;
};

// Label texts of moments at the rounding ties, at the cut of 15 characters and beyond the
// fixed notation: the table the integer model's tests share.
TEST(MakeResultText, LabelTexts) {
  for (const auto& c : testing::kLabelTexts) EXPECT_EQ(c.text, LabelText(c.moment)) << c.name;
}

TEST(MakeResultText, InputErrorReplacesTheNumber) {
  for (double moment : {4.24, 0.0, -1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ("Eingabefehler", LabelText(moment, true)) << moment;
  }
}

// The label's text is the number's text and the unit cut to 15 characters, also when the
// state's buffer held a longer or shorter text before (MakeResultText packs its characters
// itself rather than copying FormatMoment's).
TEST(MakeResultText, IsTheNumberAndTheUnitCutTo15Characters) {
  std::mt19937_64 random(15);
  std::uniform_real_distribution<double> exponent(-20.0, 40.0);
  CalcState state;
  // Where the label's short way ends: zeros, tenths that round up into one more digit, the
  // number of eleven characters and of twelve, 10^15 and its neighbours, the largest values.
  const double edges[] = {0.0, -0.0, 0.04, -0.05, 9.95, -9.95, 99.95, 999999.95, 9999999.94, 9999999.95,
                          -999999.95, -9999999.95, 99999999.9, 1e14, 1e15, std::nextafter(1e15, 0.0),
                          -std::nextafter(1e15, 0.0), 1e16, 1e300, std::numeric_limits<double>::max(),
                          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()};
  for (double moment : edges) {
    MakeResultText(state, moment);
    EXPECT_EQ((FormatMoment(moment).str() + std::string(kUnitText)).substr(0, kResultTextLimit), state.ResultText.str())
        << std::hexfloat << moment;
  }
  for (int i = 0; i < 100000; ++i) {
    double moment;
    if (i % 3 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&moment, &bits, sizeof moment);
      if (std::isnan(moment)) continue;
    } else {
      moment = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
    }
    const std::string expected = (FormatMoment(moment).str() + std::string(kUnitText)).substr(0, kResultTextLimit);
    MakeResultText(state, moment);
    ASSERT_EQ(expected, state.ResultText.str()) << std::hexfloat << moment;
  }
  state.InputError = true;
  MakeResultText(state, 1e30);
  EXPECT_EQ("Eingabefehler", state.ResultText.str());
}

// The number is never shortened for the unit; exactly 15 characters survive.
TEST(FormatMoment, NumberTextsInFullLength) {
  const LabelCase cases[] = {
      {"1e20", 1e20, "100000000000000000000.0"},
      {"-123456.78", -123456.78, "-123456.8"},
      {"0.5", 0.5, "  0.5"},
      {"1e16 + 2", 1e16 + 2, "10000000000000002.0"},
      {"largest below 2^120", Below(0x1p120),
       "1329227995784915725000000000000000000.0"},
      {"-(largest below 2^120)", -Below(0x1p120),
       "-1329227995784915725000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, std::string(FormatMoment(c.moment).view())) << c.name;
}

// FormatMoment's short ways for moments below 16 (no scaling loop, a constant rounding unit)
// against the general way, on both sides of 16 and at the ties and carries of the tenths
// below it, then over random values around it and random bit patterns.
TEST(FormatMoment, EverydayWayIsTheGeneralWay) {
  const double edges[] = {0.0, -0.0, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                          0.04, 0.05, 0x1.9999999999999p-5, 0.25, -0.25, 1.25, 9.95, 9.96, Below(10.0), 10.0,
                          -10.0, 15.94, 15.95, 15.96, Below(16.0), -Below(16.0), 16.0, -16.0,
                          std::nextafter(16.0, 17.0), 16.05, 99.95, 1e15, std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (double moment : edges) {
    EXPECT_EQ(FormatMomentTheGeneralWay(moment).str(), FormatMoment(moment).str()) << std::hexfloat << moment;
  }
  std::mt19937_64 random(16);
  std::uniform_real_distribution<double> around(-32.0, 32.0);
  for (int i = 0; i < 200000; ++i) {
    double moment;
    if (i % 4 == 0) {
      const std::uint64_t bits = random();
      std::memcpy(&moment, &bits, sizeof moment);
      if (std::isnan(moment)) continue;
    } else if (i % 4 == 1) {
      moment = std::round(around(random) * 20) / 20;  // the ties x.x5 and x.x0
    } else {
      moment = around(random);
    }
    ASSERT_EQ(FormatMomentTheGeneralWay(moment).str(), FormatMoment(moment).str()) << std::hexfloat << moment;
  }
}

// Away from the ties, the text is the exact value of the double rounded to one decimal,
// which glibc's printf computes independently.
TEST(FormatMoment, AgreesWithPrintfAwayFromTies) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> magnitude(-6.0, 12.0);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::pow(10.0, magnitude(random)) * (random() % 2 ? 1 : -1);
    // Values near a tie x.x5 are left out: there the rounding to 17 decimals first and
    // half away from zero differ from printf's single rounding by design.
    const long double tenths = std::fabs(static_cast<long double>(value)) * 10;
    if (std::fabs(tenths - std::floor(tenths) - 0.5L) < 1e-3L) continue;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%5.1f", value);
    ASSERT_EQ(expected, FormatMoment(value).str()) << std::hexfloat << value;
  }
}

}  // namespace
}  // namespace kelvamor
