// SPDX-License-Identifier: GPL-3.0-or-later
// FormatExponent, FormatFixed and FormatGeneral against glibc's printf in the "C" locale, the
// bytes they replace: worked examples, ties, the edges of the double range, and many random
// doubles; and the texts of display_texts.h, built on them, against the printf calls they
// were built on before, and in a German locale.
#include "frontend/decimal_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "frontend/display_texts.h"

namespace kelvamor {
namespace {

enum class Style { kExponent, kFixed, kGeneral };

std::string Printf(Style style, double value, int precision) {
  const char* format = style == Style::kExponent ? "%.*e" : style == Style::kFixed ? "%.*f" : "%.*g";
  const int length = std::snprintf(nullptr, 0, format, precision, value);
  std::string text(static_cast<std::size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, precision, value);
  return text;
}

std::string Ours(Style style, double value, int precision) {
  switch (style) {
    case Style::kExponent:
      return FormatExponent(value, precision);
    case Style::kFixed:
      return FormatFixed(value, precision);
    case Style::kGeneral:
      return FormatGeneral(value, precision);
  }
  return {};
}

const char* Name(Style style) {
  return style == Style::kExponent ? "e" : style == Style::kFixed ? "f" : "g";
}

std::string Hex(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// glibc writes a NaN's sign, as the functions do; MinGW's printf (the Windows build's tests
// run under Wine) writes "nan" for both, and is no oracle for -nan there.
#if defined(__GLIBC__)
constexpr bool kPrintfSignsNaN = true;
#else
constexpr bool kPrintfSignsNaN = false;
#endif

bool PrintfIsOracleFor(double value) {
  return kPrintfSignsNaN || !std::isnan(value) || !std::signbit(value);
}

// Compares with printf and counts what differs; the first few differences are reported.
class PrintfComparison {
 public:
  void Check(Style style, double value, int precision) {
    if (!PrintfIsOracleFor(value)) return;
    ++checked_;
    const std::string expected = Printf(style, value, precision);
    const std::string got = Ours(style, value, precision);
    if (got == expected) return;
    if (++differences_ <= 10) {
      ADD_FAILURE() << "%." << precision << Name(style) << " of " << Hex(value) << ": printf \""
                    << expected << "\", ours \"" << got << "\"";
    }
  }
  void CheckAll(double value, const std::vector<int>& exponent, const std::vector<int>& fixed,
                const std::vector<int>& general) {
    for (const int p : exponent) Check(Style::kExponent, value, p);
    for (const int p : fixed) Check(Style::kFixed, value, p);
    for (const int p : general) Check(Style::kGeneral, value, p);
  }
  ~PrintfComparison() { EXPECT_EQ(differences_, 0) << "of " << checked_ << " texts"; }

 private:
  long checked_ = 0;
  long differences_ = 0;
};

std::vector<int> Range(int from, int to) {
  std::vector<int> all;
  for (int p = from; p <= to; ++p) all.push_back(p);
  return all;
}

class DecimalFormatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // printf is the oracle in the "C" locale only.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  }
};

TEST_F(DecimalFormatTest, WorkedExamples) {
  const struct {
    Style style;
    double value;
    int precision;
    const char* text;
  } cases[] = {
      {Style::kFixed, 0.125, 2, "0.12"},         {Style::kFixed, 0.375, 2, "0.38"},
      {Style::kFixed, 2.5, 0, "2"},              {Style::kFixed, 3.5, 0, "4"},
      {Style::kFixed, 0.15, 1, "0.1"},           {Style::kFixed, 1234.5678, 2, "1234.57"},
      {Style::kFixed, 0.0004, 2, "0.00"},        {Style::kFixed, -0.0004, 2, "-0.00"},
      {Style::kFixed, 0.5, 0, "0"},              {Style::kFixed, 0.51, 0, "1"},
      {Style::kFixed, 999999.5, 0, "1000000"},   {Style::kFixed, 1e22, 0, "10000000000000000000000"},
      {Style::kFixed, -0.0, 3, "-0.000"},        {Style::kFixed, 5e-324, 3, "0.000"},
      {Style::kExponent, 1234.5, 2, "1.23e+03"}, {Style::kExponent, 9.996, 2, "1.00e+01"},
      {Style::kExponent, 0.0, 2, "0.00e+00"},    {Style::kExponent, 1e100, 0, "1e+100"},
      {Style::kExponent, 5e-324, 1, "4.9e-324"}, {Style::kExponent, DBL_MAX, 3, "1.798e+308"},
      {Style::kExponent, 125, 1, "1.2e+02"},     {Style::kExponent, 135, 1, "1.4e+02"},
      {Style::kGeneral, 0.0001234, 3, "0.000123"}, {Style::kGeneral, 1234567, 3, "1.23e+06"},
      {Style::kGeneral, 100, 3, "100"},          {Style::kGeneral, 0.00001234, 3, "1.23e-05"},
      {Style::kGeneral, 999.96, 3, "1e+03"},     {Style::kGeneral, 0.0009995, 3, "0.000999"},
      {Style::kGeneral, 1.5, 0, "2"},            {Style::kGeneral, 0.1, 17, "0.10000000000000001"},
      {Style::kGeneral, -0.0, 3, "-0"},          {Style::kGeneral, 123456, 6, "123456"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ours(c.style, c.value, c.precision), c.text)
        << "%." << c.precision << Name(c.style) << " of " << Hex(c.value);
    EXPECT_EQ(Printf(c.style, c.value, c.precision), c.text) << "printf disagrees with the table";
  }
}

TEST_F(DecimalFormatTest, InfinitiesAndNotANumberAsPrintfWritesThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  for (const Style style : {Style::kExponent, Style::kFixed, Style::kGeneral}) {
    EXPECT_EQ(Ours(style, infinity, 3), "inf");
    EXPECT_EQ(Ours(style, -infinity, 3), "-inf");
    EXPECT_EQ(Ours(style, nan, 3), "nan");
    EXPECT_EQ(Ours(style, -nan, 3), "-nan");
    PrintfComparison oracle;
    for (const double value : {infinity, -infinity, nan, -nan}) oracle.Check(style, value, 2);
  }
}

// A double with j binary fraction digits has exactly j decimal ones, the last a 5: rounded
// to one digit less it is a tie, and every precision around that is tried.
TEST_F(DecimalFormatTest, TiesGoToTheEvenDigitAsInPrintf) {
  std::mt19937_64 random(1);
  PrintfComparison oracle;
  for (int i = 0; i < 6000; ++i) {
    const int fractionBits = 1 + static_cast<int>(random() % 60);
    const int significandBits = 1 + static_cast<int>(random() % 53);
    const std::uint64_t odd = (random() >> (64 - significandBits)) | 1;
    const double value = std::ldexp(static_cast<double>(odd), -fractionBits);
    oracle.CheckAll(value, Range(0, 20), Range(std::max(0, fractionBits - 3), fractionBits + 1),
                    Range(1, 18));
    oracle.CheckAll(-value, {2}, {fractionBits - 1}, {3});
  }
}

// Powers of ten and their neighbours, the halves around them (9.995, 0.0009995,
// 999999.5), the ends of the normal and subnormal ranges.
TEST_F(DecimalFormatTest, EdgesOfDecadesAndOfTheDoubleRange) {
  std::vector<double> values = {9.995,  0.0009995, 999999.5, 99.95,   0.5,          1.5,
                                2.5,    0.125,     1e22,     1e23,    DBL_MIN,      DBL_MAX,
                                5e-324, DBL_MIN - 5e-324,    2.2250738585072009e-308, 1.0};
  for (int exponent = -320; exponent <= 308; ++exponent) {
    const double power = std::pow(10.0, exponent);
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(std::nextafter(power, DBL_MAX));
    values.push_back(9.995 * power);
    values.push_back(0.5 * power);
  }
  PrintfComparison oracle;
  for (const double value : values) {
    for (const double signedValue : {value, -value}) {
      oracle.CheckAll(signedValue, Range(0, 17), {0, 1, 2, 3, 6, 20}, Range(0, 17));
    }
  }
}

TEST_F(DecimalFormatTest, RandomDoublesOfEveryExponent) {
  std::mt19937_64 random(2);
  PrintfComparison oracle;
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (std::isnan(value)) continue;
    oracle.CheckAll(value, {0, 1, 2, 5, 9, 14, 16, 17}, {0, 2, 5}, {1, 3, 6, 15, 17});
  }
}

// The moments and inputs windows show: from a millionth to a thousand million.
TEST_F(DecimalFormatTest, RandomEverydayDoubles) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> decades(-6.0, 9.0);
  PrintfComparison oracle;
  for (int i = 0; i < 60000; ++i) {
    const double value = std::pow(10.0, decades(random)) * (random() % 2 == 0 ? 1 : -1);
    oracle.CheckAll(value, {1, 2, 3, 15}, {0, 1, 2, 3, 4, 5}, {3, 15});
  }
}

// The texts of display_texts.h, against the printf calls they were written with before.
std::string PrintfPeopleNumber(double value) {
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  char text[64];
  if (!std::isfinite(value) || magnitude < 1e-3 || magnitude >= 1e6) {
    std::snprintf(text, sizeof text, "%.3g", value);
  } else {
    std::snprintf(text, sizeof text, "%.2e", magnitude);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::snprintf(text, sizeof text, "%.*f", std::max(0, 2 - exponent), value);
  }
  return text;
}

std::string PrintfEchoNumber(double value) {
  if (value == 0) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

TEST_F(DecimalFormatTest, PeopleAndEchoNumbersAreWhatPrintfGave) {
  std::vector<double> values = {9.995,     9.9949999, 0.0009995, 0.00099949, 999999.5, 999999.4,
                                999.5,     99.95,     0.001,     0.0009999,  1e6,      4.24,
                                0.432,     1.99,      2.98,      19.5,       0.15,     1.5,
                                5e-324,    DBL_MAX,   -0.0,      std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> decades(-8.0, 10.0);
  for (int i = 0; i < 50000; ++i) values.push_back(std::pow(10.0, decades(random)));
  for (int i = 0; i < 5000; ++i) values.push_back(std::bit_cast<double>(random()));
  int differences = 0;
  for (const double value : values) {
    for (const double signedValue : {value, -value}) {
      if (!PrintfIsOracleFor(signedValue)) continue;
      if (PeopleNumber(signedValue) != PrintfPeopleNumber(signedValue) && ++differences <= 10) {
        ADD_FAILURE() << "PeopleNumber(" << Hex(signedValue) << "): \""
                      << PeopleNumber(signedValue) << "\", printf \""
                      << PrintfPeopleNumber(signedValue) << "\"";
      }
      if (EchoNumber(signedValue) != PrintfEchoNumber(signedValue) && ++differences <= 10) {
        ADD_FAILURE() << "EchoNumber(" << Hex(signedValue) << "): \"" << EchoNumber(signedValue)
                      << "\", printf \"" << PrintfEchoNumber(signedValue) << "\"";
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// A German LC_NUMERIC: glibc's name for it, or the Windows C runtime's (the Windows build's
// tests run under Wine); false where the system has neither.
bool SetGermanNumeric() {
  for (const char* name : {"de_DE.UTF-8", "German_Germany.1252"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
  }
  return false;
}

// A program's LC_NUMERIC (a Qt window takes it from the environment) changes printf's
// point, and nothing of these texts.
TEST(DecimalFormatLocale, AGermanLocaleKeepsThePoint) {
  if (!SetGermanNumeric()) {
    GTEST_SKIP() << "no German locale: de_DE.UTF-8 is not installed (scripts/install-deps "
                    "makes it)";
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  const std::string germanPrintf = text;
  const std::string people = PeopleNumber(4.2406);
  const std::string echo = EchoNumber(1.5);
  const std::string exponent = FormatExponent(1234.5, 2);
  const std::string general = FormatGeneral(0.0001234, 3);
  const std::string tooltip = MomentTooltip(4.2406);
  std::setlocale(LC_NUMERIC, "C");
  ASSERT_EQ(germanPrintf, "1,5") << "the German locale is not in effect";
  EXPECT_EQ(people, "4.24");
  EXPECT_EQ(echo, "1.5");
  EXPECT_EQ(exponent, "1.23e+03");
  EXPECT_EQ(general, "0.000123");
  EXPECT_EQ(tooltip, "4.24 N·cm = 0.432 kg·cm = 6.01 oz·in = 0.375 lb·in");
}

}  // namespace
}  // namespace kelvamor
