// SPDX-License-Identifier: GPL-3.0-or-later
// The model on the worked examples of the conversion and of the label texts: the oracle has
// to be right on what is known before it may judge anything else.
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/calc/label_texts.h"
#include "tests/softfloat/hardware_bits.h"
#include "tests/softfloat/model/decimal_model.h"

namespace kelvamor::softfloat {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct TextCase {
  std::string text;
  long double value;
};

TEST(ModelFieldText, ValueOfEveryShapeOfText) {
  const TextCase cases[] = {
      {"", 0.0L},          {"30", 30.0L},       {"0.9", 9.0L / 10.0L}, {"   7.25", 7.25L},
      {"7 ", 7.0L},        {"-7 ", 7.0L},       {"0.9 ", 9.0L},        {"0,9", 0.0L},
      {"1,5", 1.0L},       {"12abc", 12.0L},    {"abc", 0.0L},         {"-", 0.0L},
      {"+", 0.0L},         {"   ", 0.0L},       {"--5", 0.0L},         {"+-5", 0.0L},
      {"- 5", 0.0L},       {".", 0.0L},         {"-.", -0.0L},         {"-0", -0.0L},
      {"5.", 5.0L},        {".5", 0.5L},        {"e5", 0.0L},          {"1e", 1.0L},
      {"1e+", 1.0L},       {"1.5e", 15.0L},     {"1.5e-", 15.0L},      {"1.e5", 100000.0L},
      {"1.5e-3", 15.0L / 10000.0L},             {"-2.5e+2", -250.0L},  {"00012", 12.0L},
      {"5.5.5", 55.0L},    {"1e5e", 1.0L},      {"0x10", 0.0L},        {"$10", 0.0L},
      {" -1e-1", -0.1L},   {"1e5 ", 1.0L},      {"\t5", 0.0L},         {"+.5E1", 5.0L},
      {"0e5119", 0.0L},    {"1e5120", kInf},    {"0e5120", kInf},      {"1e99999999999", kInf},
      {"-1e5120", -kInf},  {"1e-5000", 0.0L},   {"1e-5120", 0.0L},     {"-1e-5120", -0.0L},
      {"1e-99999999999", 0.0L},
      {"1e-99999999999999999999999999999999999999999999", 0.0L},
      {"0." + std::string(130, '0') + "1e140", 1e9L},
      {"1." + std::string(4932, '0'), 1.0L},
  };
  for (const TextCase& c : cases) {
    const FieldValue v = ConvertFieldText(c.text);
    EXPECT_FALSE(v.overflow) << c.text;
    EXPECT_EQ(BitsOf(c.value), Pack(v.value)) << "text '" << c.text << "'";
  }
}

TEST(ModelFieldText, OverflowOfTheMantissaAndOfTheScaling) {
  const std::string overflowing[] = {
      "1e5000", "9e4932", "1.2e4932", "-1e5000", "2" + std::string(4932, '0'),
      "1." + std::string(4933, '0'), "2" + std::string(4932, '0') + "x",
  };
  for (const std::string& text : overflowing) {
    EXPECT_TRUE(ConvertFieldText(text).overflow) << text.substr(0, 20);
  }
  // 10^4932 still fits (the largest extended value is about 1.19e4932) but not a double.
  const FieldValue big = ConvertFieldText("1" + std::string(4932, '0'));
  ASSERT_FALSE(big.overflow);
  EXPECT_THROW(RoundToDoubleBits(big.value), OverflowFault);
  EXPECT_THROW(RoundToDoubleBits(ConvertFieldText("1e309").value), OverflowFault);
}

// Stored as doubles: nearest for everyday texts, and gradual underflow beneath.
TEST(ModelFieldText, StoredDoubles) {
  struct StoredCase {
    const char* text;
    double stored;
  };
  const StoredCase cases[] = {
      {"0.9", 0x1.ccccccccccccdp-1}, {"1.5e-3", 0x1.89374bc6a7efap-10},
      {"169.999", 169.999},          {"1e-400", 0.0},
      {"4.9406564584124654e-324", 0x1p-1074}, {"-1e-5120", -0.0},
  };
  for (const StoredCase& c : cases) {
    EXPECT_EQ(BitsOf(c.stored), RoundToDoubleBits(ConvertFieldText(c.text).value)) << c.text;
  }
}

// The first power that is not exact, and the exact ones below it.
TEST(ModelPowerTables, ExactUpTo10To27) {
  long double exact = 1.0L;
  for (int n = 0; n <= 27; ++n) {
    EXPECT_EQ(BitsOf(exact), Pack(PowerOfTen(n))) << "10^" << n;
    exact *= 10.0L;
  }
  // 10^28 = 5^28 * 2^28 and 5^28 needs 66 bits: its last two bits (01) round down.
  EXPECT_EQ(BitsOf(1e28L), Pack(PowerOfTen(28)));
  EXPECT_EQ(0x813F3978F8940984u, PowerOfTen(28).significand);
  EXPECT_THROW(PowerOfTen(33), std::out_of_range);
}

double Below(double x) { return std::nextafter(x, 0.0); }

// The label texts the calculation's tests check too.
TEST(ModelLabelText, WorkedExamples) {
  for (const auto& c : testing::kLabelTexts) {
    EXPECT_EQ(c.text, ResultLabelText(BitsOf(c.moment), false)) << c.name;
    EXPECT_EQ("Eingabefehler", ResultLabelText(BitsOf(c.moment), true)) << c.name;
  }
}

// Whole number texts where the label cuts them: every digit before the point up to 2^120.
TEST(ModelLabelText, NumberTextsBeyondTheLabel) {
  EXPECT_EQ("10000000000000000000000.0", FormatMomentText(BitsOf(1e22)));
  // The largest fixed text: 37 digits before the point, those beyond m's own 19 zeros.
  const std::string largest = FormatMomentText(BitsOf(Below(0x1p120)));
  EXPECT_EQ(39u, largest.size());
  EXPECT_EQ("1329227995784915", largest.substr(0, 16));
  EXPECT_EQ(std::string(18, '0') + ".0", largest.substr(largest.size() - 20));
  EXPECT_EQ("-" + largest, FormatMomentText(BitsOf(-Below(0x1p120))));
  EXPECT_EQ(" 1.0E+0037", FormatMomentText(BitsOf(9.96e36)));
}

}  // namespace
}  // namespace kelvamor::softfloat
