// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/result_text.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace kelvamor {
namespace {

double Below(double x) { return std::nextafter(x, 0.0); }
double Above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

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
// fixed notation. The blanks count.
TEST(MakeResultText, LabelTexts) {
  const double largest_below_005 = Below(0.05);
  const LabelCase cases[] = {
      {"0", 0.0, "  0.0 Ncm"},
      {"-0", -0.0, " -0.0 Ncm"},
      {"0.04", 0.04, "  0.0 Ncm"},
      {"-0.04", -0.04, " -0.0 Ncm"},
      {"0.05", 0.05, "  0.1 Ncm"},
      {"largest below 0.05", largest_below_005, "  0.1 Ncm"},
      {"next below that", Below(largest_below_005), "  0.0 Ncm"},
      {"-(largest below 0.05)", -largest_below_005, " -0.1 Ncm"},
      {"0.15 (just below)", 0.15, "  0.1 Ncm"},
      {"0.25", 0.25, "  0.3 Ncm"},
      {"-0.25", -0.25, " -0.3 Ncm"},
      {"0.35 (just below)", 0.35, "  0.3 Ncm"},
      {"1.25", 1.25, "  1.3 Ncm"},
      {"2.25", 2.25, "  2.3 Ncm"},
      {"2.45 (just above)", 2.45, "  2.5 Ncm"},
      {"9.95 (just below)", 9.95, "  9.9 Ncm"},
      {"9.96", 9.96, " 10.0 Ncm"},
      {"-9.96", -9.96, "-10.0 Ncm"},
      {"15.99", 15.99, " 16.0 Ncm"},
      {"16", 16.0, " 16.0 Ncm"},
      {"100", 100.0, "100.0 Ncm"},
      {"-100", -100.0, "-100.0 Ncm"},
      {"1e8", 1e8, "100000000.0 Ncm"},
      {"1e9", 1e9, "1000000000.0 Nc"},
      {"1e10", 1e10, "10000000000.0 N"},
      {"1e11", 1e11, "100000000000.0 "},
      {"-1e11", -1e11, "-100000000000.0"},
      {"1e12", 1e12, "1000000000000.0"},
      {"1e13", 1e13, "10000000000000."},
      {"1e20", 1e20, "100000000000000"},
      {"largest below 2^120", Below(0x1p120), "132922799578491"},
      {"2^120", 0x1p120, " 1.3E+0036 Ncm"},
      {"1.06e37", 1.06e37, " 1.1E+0037 Ncm"},
      {"1e100", 1e100, " 1.0E+0100 Ncm"},
      {"-1e40", -1e40, "-1.0E+0040 Ncm"},
      {"9.96e50 carries", 9.96e50, " 1.0E+0051 Ncm"},
      {"largest double", std::numeric_limits<double>::max(), " 1.8E+0308 Ncm"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "  0.0 Ncm"},
      {"-smallest subnormal", -std::numeric_limits<double>::denorm_min(), " -0.0 Ncm"},
      {"+inf", std::numeric_limits<double>::infinity(), " +Inf Ncm"},
      {"-inf", -std::numeric_limits<double>::infinity(), " -Inf Ncm"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, LabelText(c.moment)) << c.name;
}

TEST(MakeResultText, InputErrorReplacesTheNumber) {
  for (double moment : {4.24, 0.0, -1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ("Eingabefehler", LabelText(moment, true)) << moment;
  }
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
