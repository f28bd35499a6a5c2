// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/feldwert.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bits.h"
#include "calc/faults.h"
#include "calc/zehnerpotenz.h"

namespace kelvamor {
namespace {

using testing::AsExtended;
using testing::AsLongDouble;
using testing::SameBits;

constexpr long double kInf = std::numeric_limits<long double>::infinity();

struct TextCase {
  std::string text;
  long double value;  // the expected bits
};

// Texts that are numbers, texts that are not, and where the scan stops.
TEST(FeldWert, ValueOfEveryShapeOfText) {
  const TextCase cases[] = {
      {"", 0.0L},           {"30", 30.0L},        {"0.9", 9.0L / 10.0L},
      {"   7.25", 7.25L},   {"7 ", 7.0L},         {"-7 ", 7.0L},
      {"0.9 ", 9.0L},       {"0,9", 0.0L},        {"1,5", 1.0L},
      {"12abc", 12.0L},     {"abc", 0.0L},        {"-", 0.0L},
      {"+", 0.0L},          {"   ", 0.0L},        {"--5", 0.0L},
      {"+-5", 0.0L},        {"- 5", 0.0L},        {".", 0.0L},
      {"-.", -0.0L},        {"-0", -0.0L},        {"5.", 5.0L},
      {".5", 0.5L},         {"e5", 0.0L},         {"1e", 1.0L},
      {"1e+", 1.0L},        {"1.5e", 15.0L},      {"1.5e-", 15.0L},
      {"1.5e-3", 15.0L / 10000.0L},               {"1.e5", 100000.0L},
      {"-2.5e+2", -250.0L}, {"00012", 12.0L},     {"5.5.5", 55.0L},
      {"1e5e", 1.0L},       {"0x10", 0.0L},       {"$10", 0.0L},
      {"+.5E1", 5.0L},      {"\t5", 0.0L},        {"5\t", 5.0L},
      {"1e 5", 1.0L},       {"1e5 ", 1.0L},       {"-1.5e+-3", 15.0L},
      {"\xA0" "5", 0.0L},   {"12\xB0", 12.0L},    {"0.0", 0.0L},
      {"-0.000e-7", -0.0L}, {"169.999", 169999.0L / 1000.0L},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(c.value, FeldWert(c.text))) << "text '" << c.text << "'";
  }
}

// The scaling steps beyond the exact range, and the limits of Zehnerpotenz.
TEST(FeldWert, InfinitiesZerosAndOverflow) {
  const TextCase cases[] = {
      {"0e5119", 0.0L},         {"1e5120", kInf},          {"0e5120", kInf},
      {"1e99999999999", kInf},  {"-1e5120", -kInf},        {"1e-5000", 0.0L},
      {"1e-5120", 0.0L},        {"1e-99999999999", 0.0L},  {"-1e-5120", -0.0L},
      {"-0e5120", -kInf},       {"1e99999999999999999999999999999", kInf},
      {"1e-99999999999999999999999999999", 0.0L},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SameBits(c.value, FeldWert(c.text))) << "text '" << c.text << "'";
  }
  for (const char* text : {"1e5000", "9e4932", "1.2e4932", "-1e5000"}) {
    EXPECT_THROW(FeldWert(text), EOverflow) << text;
  }
}

TEST(FeldWert, ValuesBeyondTheDoubleRangeConvertButDoNotStore) {
  const Extended big = FeldWert("1e309");
  EXPECT_NEAR(static_cast<double>(AsLongDouble(big) / 1e300L), 1e9, 1e-6);
  EXPECT_THROW(StoreDouble(big), EOverflow);

  const Extended tiny = FeldWert("1e-400");
  EXPECT_GT(AsLongDouble(tiny), 0.0L);
  EXPECT_NEAR(static_cast<double>(AsLongDouble(tiny) * 1e400L), 1.0, 1e-15);
  EXPECT_TRUE(SameBits(0.0, StoreDouble(tiny)));

  // Gradual underflow below the smallest normal extended value.
  const Extended subnormal = FeldWert("1e-4940");
  EXPECT_GT(AsLongDouble(subnormal), 0.0L);
  EXPECT_LT(AsLongDouble(subnormal), std::numeric_limits<long double>::min());
}

TEST(FeldWert, StoredValuesOfEverydayTexts) {
  EXPECT_TRUE(SameBits(0x1.ccccccccccccdp-1, StoreDouble(FeldWert("0.9"))));
  EXPECT_TRUE(SameBits(0x1.89374bc6a7efap-10, StoreDouble(FeldWert("1.5e-3"))));
  EXPECT_TRUE(SameBits(7.5, StoreDouble(FeldWert("7.5"))));
  EXPECT_TRUE(SameBits(0x1.53ff7ced91687p+7, StoreDouble(FeldWert("169.999"))));
}

// The extended value lies exactly halfway between two doubles; storing it rounds to the
// even one, one unit away from the double nearest to the decimal number (which strtod
// gives). Rounding decimal text directly to double cannot reproduce this.
TEST(FeldWert, DoubleRoundingAtTiesGoesToEven) {
  struct Tie {
    const char* text;
    double stored;
    double nearest;
  };
  const Tie ties[] = {
      {"491e-8", 0x1.4981285e98e7ap-18, 0x1.4981285e98e79p-18},
      {"0.00000491", 0x1.4981285e98e7ap-18, 0x1.4981285e98e79p-18},
      {"2877e-6", 0x1.791819d2391d6p-9, 0x1.791819d2391d5p-9},
      {"6529e-8", 0x1.11d89a8b5c142p-14, 0x1.11d89a8b5c143p-14},
  };
  for (const auto& t : ties) {
    const Extended value = FeldWert(t.text);
    EXPECT_EQ(AsLongDouble(value), (static_cast<long double>(t.stored) + t.nearest) / 2) << t.text << " is no tie";
    EXPECT_TRUE(SameBits(t.stored, StoreDouble(value))) << t.text;
    EXPECT_TRUE(SameBits(t.nearest, std::strtod(t.text, nullptr))) << t.text;
  }
}

// Every digit takes part, however long the text.
TEST(FeldWert, LongDigitStrings) {
  const std::string zeros4932(4932, '0');
  const Extended ten4932 = FeldWert("1" + zeros4932);
  EXPECT_TRUE(std::isfinite(AsLongDouble(ten4932)));
  EXPECT_NEAR(static_cast<double>(AsLongDouble(ten4932) / 1e4930L), 100.0, 1e-12);
  EXPECT_THROW(StoreDouble(ten4932), EOverflow);

  EXPECT_THROW(FeldWert("2" + zeros4932), EOverflow);
  EXPECT_TRUE(SameBits(1.0L, FeldWert("1." + zeros4932)));
  EXPECT_THROW(FeldWert("1." + zeros4932 + "0"), EOverflow);
  EXPECT_TRUE(SameBits(1e9L, FeldWert("0." + std::string(130, '0') + "1e140")));

  // Beyond 2^64 the mantissa is rounded twice per digit: 2^64 + 1 cannot be held, and
  // the 21st digit of "18446744073709551617" is rounded away.
  EXPECT_TRUE(SameBits(0x1p64L, FeldWert("18446744073709551617")));

  // A text that is not a number keeps all its digits, without its sign: "-2", 3000
  // zeros and a blank is the mantissa of "2" and 3000 zeros.
  const std::string two3000 = "2" + std::string(3000, '0');
  EXPECT_TRUE(SameBits(FeldWert(two3000), FeldWert("-" + two3000 + " ")));
  EXPECT_NEAR(static_cast<double>(AsLongDouble(FeldWert(two3000)) / 1e3000L), 2.0, 1e-15);

  // A million characters of leading zeros and fraction digits.
  const std::string long_fraction = "0." + std::string(1'000'000, '0') + "5e1000001";
  EXPECT_TRUE(SameBits(5.0L, FeldWert(long_fraction)));
  const std::string junk_after = std::string(1'000'000, '7') + "x";
  EXPECT_THROW(FeldWert(junk_after), EOverflow);  // the digits alone exceed the range
}

// FeldWert keeps the mantissa as a 64-bit integer while M * 10 + d cannot leave it, and
// hands over to the extended operations after that. The value must be that of taking in
// every digit by the two rounded operations: digits and a point only, compared with that
// loop written out, where the mantissa crosses 2^64 and the hand-over bound (2^64 - 1) / 10
// at every digit position, and on random texts of up to 40 digits.
Extended EveryDigitRounded(const std::string& text) {
  Extended mantissa = ExtendedOfDigit(0);
  std::int64_t fraction_digits = 0;
  bool after_point = false;
  for (char c : text) {
    if (c == '.') {
      after_point = true;
      continue;
    }
    mantissa = Add(Mul(mantissa, ExtendedOfInteger(10)), ExtendedOfDigit(c - '0'));
    if (after_point) ++fraction_digits;
  }
  return Zehnerpotenz(mantissa, -fraction_digits);
}

TEST(FeldWert, IntegerMantissaHandsOverToTheRoundedOperations) {
  const std::string around[] = {
      "1844674407370955160",  "1844674407370955161",  "1844674407370955162",
      "18446744073709551609", "18446744073709551610", "18446744073709551615",
      "18446744073709551616", "18446744073709551617", "18446744073709551625",
      "99999999999999999999", "184467440737095516159", "18446744073709551615999999999",
      "9223372036854775807",  "9223372036854775808",  "92233720368547758085",
      "36893488147419103231", "36893488147419103233", "1" + std::string(30, '0') + "1",
  };
  for (const std::string& digits : around) {
    for (std::size_t point = 0; point <= digits.size(); ++point) {
      const std::string text = digits.substr(0, point) + "." + digits.substr(point);
      EXPECT_TRUE(SameBits(EveryDigitRounded(text), FeldWert(text))) << text;
    }
    EXPECT_TRUE(SameBits(EveryDigitRounded(digits), FeldWert(digits))) << digits;
    // Not a number: the bare digits, the same hand-over.
    EXPECT_TRUE(SameBits(EveryDigitRounded(digits), FeldWert(digits + "x"))) << digits;
  }
  std::mt19937_64 rng(20270101);
  for (int i = 0; i < 20000; ++i) {
    const std::size_t length = 1 + rng() % 40;
    std::string text;
    for (std::size_t k = 0; k < length; ++k) text.push_back(static_cast<char>('0' + rng() % 10));
    if (rng() % 2 == 0) text.insert(rng() % (length + 1), 1, '.');
    ASSERT_TRUE(SameBits(EveryDigitRounded(text), FeldWert(text))) << text;
  }
}

// Texts of digits only, up to 18, take a short way on the x87 build: at its bounds (1, 17,
// 18 and 19 digits, all nines, leading zeros) and beside it (the same digits with a sign, a
// blank, a point or a letter, which the general scan reads) the value is the every-digit
// loop's, with the sign a number's text gives it.
TEST(FeldWert, DigitTextsAtTheBoundsOfTheShortWay) {
  const std::string digits[] = {
      "0", "7", "00", "000000000000000001", "99999999999999999", "999999999999999999",
      "9999999999999999999", "123456789012345678", "1234567890123456789", "000000000000000000",
      "0000000000000000000", "100000000000000000", "9007199254740993", "18014398509481985",
  };
  for (const std::string& d : digits) {
    const Extended value = EveryDigitRounded(d);
    EXPECT_TRUE(SameBits(value, FeldWert(d))) << d;
    EXPECT_TRUE(SameBits(value, FeldWert("+" + d))) << d;
    EXPECT_TRUE(SameBits(value, FeldWert(" " + d))) << d;
    EXPECT_TRUE(SameBits(value, FeldWert(d + "."))) << d;
    EXPECT_TRUE(SameBits(-value, FeldWert("-" + d))) << d;
    EXPECT_TRUE(SameBits(value, FeldWert(d + " "))) << d;  // not a number: the bare digits
    EXPECT_TRUE(SameBits(value, FeldWert(d + "e"))) << d;
    EXPECT_TRUE(SameBits(EveryDigitRounded(d + "5"), FeldWert(d + "5"))) << d;
    EXPECT_TRUE(SameBits(EveryDigitRounded(d.substr(0, d.size() - 1) + "." + d.back()),
                         FeldWert(d.substr(0, d.size() - 1) + "." + d.back())))
        << d;
  }
}

// The stored value of a text both ways, or the fault each raises.
::testing::AssertionResult StoresAsFeldWert(const std::string& text) {
  std::string expected_fault, fault;
  double expected = 0, actual = 0;
  try {
    expected = StoreDouble(FeldWert(text));
  } catch (const Exception& e) {
    expected_fault = e.ClassName();
  }
  try {
    actual = StoredFeldWert(text);
  } catch (const Exception& e) {
    fault = e.ClassName();
  }
  if (fault != expected_fault) {
    return ::testing::AssertionFailure() << "text '" << text << "': fault '" << fault << "', FeldWert's '"
                                         << expected_fault << "'";
  }
  return SameBits(expected, actual) << " for text '" << text << "'";
}

// StoredFeldWert reads the everyday text, up to 18 digits with at most one point, without
// a call on the x87 build; its double must be StoreDouble(FeldWert(text)) for every text:
// at the bounds of that way (18 and 19 digits, the point at every position, doubles that
// round at ties beyond 2^53, a lone point, a point at either end) and beside it (a sign, a
// blank, a second point, an exponent, a letter, the empty text), and on random texts.
TEST(StoredFeldWert, IsTheStoredFeldWert) {
  const std::string digits[] = {
      "0",       "7",        "30",      "170",      "000000000000000000", "999999999999999999",
      "9999999999999999999",  "123456789012345678", "9007199254740993",   "18014398509481985",
      "9007199254740995",     "36028797018963971",  "100000000000000001", "169999",
  };
  std::vector<std::string> texts = {"", ".", "..", "0.", ".0", "5.", ".5", "0.9", "7.5", "169.999",
                                    "-7.5", "+7.5", " 7.5", "7.5 ", "7.5e0", "7.5.", "1.2.3", "7,5", "-",
                                    "-.", "1e5", "1e400", "1e5000", "0.000000000000000001", "0.0000000000000000001"};
  for (const std::string& d : digits) {
    texts.push_back(d);
    for (std::size_t point = 0; point <= d.size(); ++point) texts.push_back(d.substr(0, point) + "." + d.substr(point));
    texts.push_back("-" + d);
    texts.push_back(d + "x");
    texts.push_back(d + "e1");
  }
  for (const std::string& text : texts) EXPECT_TRUE(StoresAsFeldWert(text));
  std::mt19937_64 rng(20270102);
  const char extra[] = {'.', '.', '-', ' ', 'e', 'x'};
  for (int i = 0; i < 100000; ++i) {
    const std::size_t length = 1 + rng() % 20;
    std::string text;
    for (std::size_t k = 0; k < length; ++k) text.push_back(static_cast<char>('0' + rng() % 10));
    if (rng() % 4 != 0) text.insert(rng() % (length + 1), 1, '.');
    if (rng() % 8 == 0) text.insert(rng() % (text.size() + 1), 1, extra[rng() % std::size(extra)]);
    ASSERT_TRUE(StoresAsFeldWert(text));
  }
}

// ReadingOf says what a text that is not a number as a whole counts as: the digits FeldWert
// takes into its value. Every row's digits are checked against FeldWert itself.
TEST(ReadingOf, NumbersAndWhatOtherTextsAreReadAs) {
  struct ReadingCase {
    std::string text;
    bool number;
    std::string digits;  // for texts that are not numbers
  };
  const ReadingCase cases[] = {
      {"", true, ""},          {"30", true, ""},        {"0.9", true, ""},
      {"   7.25", true, ""},   {"-.", true, ""},        {"1.5e-3", true, ""},
      {"1e5120", true, ""},    {"e5", true, ""},        {".", true, ""},
      {"0.9 ", false, "9"},    {"7.5mm", false, "75"},  {"7,5", false, "7"},
      {"-7 ", false, "7"},     {"1.5e", false, "15"},   {"1.5e-", false, "15"},
      {"1e5x", false, "1"},    {"abc", false, "0"},     {"   ", false, "0"},
      {"-", false, "0"},       {"0.05 ", false, "5"},   {"000", true, ""},
      {"000 ", false, "0"},    {"100 ", false, "100"},  {"5.5.5", false, "55"},
      {"12\xb0", false, "12"}, {"\t5", false, "0"},     {"1.0 ", false, "10"},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    const FieldReading reading = ReadingOf(c.text);
    EXPECT_EQ(reading.number, c.number);
    if (c.number) continue;
    EXPECT_EQ(reading.digits, c.digits);
    EXPECT_TRUE(SameBits(AsExtended(std::strtold(c.digits.c_str(), nullptr)), FeldWert(c.text)));
  }
}

TEST(ReadingOf, LongDigitRunsAreCutButCounted) {
  const std::string text = "000" + std::string(1000, '7') + "abc";
  const FieldReading reading = ReadingOf(text);
  EXPECT_FALSE(reading.number);
  EXPECT_EQ(reading.digits, std::string(kReadingDigitLimit, '7'));
  EXPECT_EQ(reading.digitCount, 1000u);
  EXPECT_EQ(ReadingOf("0 ").digitCount, 0u);
}

}  // namespace
}  // namespace kelvamor
