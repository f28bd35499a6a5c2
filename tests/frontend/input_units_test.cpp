// SPDX-License-Identifier: GPL-3.0-or-later
// Inches, km/h and mph converted for the fields: decimal and exact where the result has a
// finite decimal, 15 digits rounded half up where it has none. The expected values are
// worked by hand from 1 in = 25.4 mm, 1 mph = 0.44704 m/s and 1 km/h = 5/18 m/s.
#include "frontend/input_units.h"

#include <gtest/gtest.h>

#include <utility>

namespace kelvamor {
namespace {

TEST(InputUnits, ExactWhereTheDecimalEnds) {
  const struct {
    const char* text;
    InputUnit unit;
    const char* value;
  } cases[] = {
      {"1", InputUnit::kInch, "25.4"},
      {"1.5", InputUnit::kInch, "38.1"},
      {" 6.75 ", InputUnit::kInch, "171.45"},
      {"0.001", InputUnit::kInch, "0.0254"},
      {"-2", InputUnit::kInch, "-50.8"},
      {"-0", InputUnit::kInch, "0"},
      {"100", InputUnit::kMph, "44.704"},
      {"0.5", InputUnit::kMph, "0.22352"},
      {"36", InputUnit::kKmh, "10"},
      {"9", InputUnit::kKmh, "2.5"},
      {"7.5", InputUnit::kMillimetre, "7.5"},
      {"30", InputUnit::kMetrePerSecond, "30"},
      // Digits beyond a double's: kept, not rounded.
      {"1.00000000000000000001", InputUnit::kInch, "25.400000000000000000254"},
      {"1e40", InputUnit::kInch, "2.54e41"},
      {"3e-25", InputUnit::kMph, "1.34112e-25"},
      {"1e999", InputUnit::kInch, "2.54e1000"},
  };
  for (const auto& c : cases) {
    const ConvertedInput converted = ConvertInput(c.text, c.unit);
    EXPECT_EQ(converted.problem, InputProblem::kNone) << c.text;
    EXPECT_EQ(converted.value, c.value) << c.text;
    EXPECT_TRUE(converted.exact) << c.text;
  }
}

TEST(InputUnits, KmhWithoutAnEndingDecimalIsRoundedHalfUp) {
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"50", "13.8888888888889"},    // 13.888...: the 16th digit 8 rounds up
      {"1", "0.277777777777778"},    // 0.2777...
      {"0.1", "0.0277777777777778"},
      {"100", "27.7777777777778"},
      {"1.3", "0.361111111111111"},  // 0.36111...: the 16th digit 1 rounds down
      {"3599.9999999999", "999.999999999972"},  // 999.99999999997222...: the 16th digit 2
  };
  for (const auto& c : cases) {
    const ConvertedInput converted = ConvertInput(c.text, InputUnit::kKmh);
    EXPECT_EQ(converted.value, c.value) << c.text;
    EXPECT_FALSE(converted.exact) << c.text;
  }
  // Rounding up through a run of nines carries into a new digit: 999.99999999999999722...
  // and 0.99999999999999997222... have a 9 as their 16th digit.
  for (const auto& [text, value] : {std::pair{"3599.99999999999999", "1000"},
                                    std::pair{"3.5999999999999999", "1"}}) {
    const ConvertedInput carried = ConvertInput(text, InputUnit::kKmh);
    EXPECT_EQ(carried.value, value) << text;
    EXPECT_FALSE(carried.exact) << text;
  }
}

TEST(InputUnits, WhatIsNoNumberIsNamedAndShownNowhereElse) {
  EXPECT_EQ(ConvertInput("", InputUnit::kInch).problem, InputProblem::kEmpty);
  EXPECT_EQ(ConvertInput("1,5", InputUnit::kInch).problem, InputProblem::kDecimalComma);
  EXPECT_EQ(ConvertInput("abc", InputUnit::kMph).problem, InputProblem::kNotANumber);
  EXPECT_EQ(PresentConversion("  ", InputUnit::kInch), ConversionView{});
  const ConversionView comma = PresentConversion("1,5", InputUnit::kInch);
  EXPECT_TRUE(comma.marked);
  EXPECT_EQ(comma.result, "");
  EXPECT_EQ(comma.note, "Umrechnen: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)");
}

TEST(InputUnits, TheConversionAsShownInBothLanguages) {
  EXPECT_EQ(PresentConversion(" 1.5", InputUnit::kInch).result, "1.5 in = 38.1 mm");
  EXPECT_EQ(PresentConversion("50", InputUnit::kKmh).result, "50 km/h ≈ 13.8888888888889 m/s");
  const LanguageScope english(Language::kEnglish);
  EXPECT_EQ(PresentConversion("60", InputUnit::kMph).result, "60 mph = 26.8224 m/s");
  EXPECT_EQ(PresentConversion("1,5", InputUnit::kInch).note,
            "Conversion: “1,5” – please write a decimal point (1.5)");
}

}  // namespace
}  // namespace kelvamor
