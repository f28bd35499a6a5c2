// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation against the integer model: FeldWert bit for bit (and its stored double),
// Zehnerpotenz and the power tables bit for bit, FormatMoment and MakeResultText byte for
// byte, on random inputs of every shape from fixed seeds.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/feldwert.h"
#include "calc/power_tables.h"
#include "calc/result_text.h"
#include "calc/zehnerpotenz.h"
#include "tests/softfloat/hardware_bits.h"
#include "tests/softfloat/model/decimal_model.h"

namespace kelvamor::softfloat {
namespace {

// --- Texts -------------------------------------------------------------------------

class TextSource {
 public:
  explicit TextSource(std::uint64_t seed) : rng_(seed) {}

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool OneIn(int n) { return Uniform(1, n) == 1; }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Uniform(0, 9));
    return s;
  }

  std::string Sign() {
    switch (Uniform(0, 5)) {
      case 0: return "-";
      case 1: return "+";
      default: return "";
    }
  }

  std::string ExponentPart(int lo, int hi) {
    std::string e = OneIn(2) ? "e" : "E";
    const int value = Uniform(lo, hi);
    if (value < 0) e += "-";
    else if (OneIn(3)) e += "+";
    return e + std::to_string(value < 0 ? -value : value);
  }

  // Digits with a point somewhere (or none), an optional exponent.
  std::string Number(int digits, int exponent_lo, int exponent_hi) {
    std::string s = std::string(static_cast<std::size_t>(Uniform(0, 1)), ' ') + Sign();
    std::string d = Digits(digits);
    if (!OneIn(4)) d.insert(static_cast<std::size_t>(Uniform(0, digits)), ".");
    s += d;
    if (!OneIn(3)) s += ExponentPart(exponent_lo, exponent_hi);
    return s;
  }

  std::string Everyday() { return Number(Uniform(1, 7), -30, 30); }
  std::string LongMantissa() { return Number(OneIn(10) ? Uniform(40, 700) : Uniform(18, 40), -40, 40); }
  std::string AnyExponent() { return Number(Uniform(1, 21), -5200, 5200); }

  // Near the ends of the extended range: overflow, the subnormals, the scaling limits.
  std::string RangeEdge() {
    static constexpr int kEdges[] = {4931, 4932, 4933, 4950, 4951, 4966, 5119, 5120, 5121};
    const int edge = kEdges[Uniform(0, 8)];
    const int e = OneIn(2) ? edge + Uniform(-3, 3) : -(edge + Uniform(-20, 3));
    return Sign() + Digits(Uniform(1, 25)) + "e" + std::to_string(e);
  }

  std::string OverlongExponent() {
    std::string s = Sign() + Digits(Uniform(0, 5)) + "." + Digits(Uniform(0, 5)) + "e";
    if (!OneIn(3)) s += OneIn(2) ? "-" : "+";
    return s + std::string(static_cast<std::size_t>(Uniform(0, 30)), '0') + Digits(Uniform(15, 40));
  }

  // Mantissas around 2^16384 (about 1.19e4932), read as one whole number.
  std::string HugeMantissa() {
    std::string d = std::to_string(Uniform(1, 20)) + Digits(Uniform(4929, 4932));
    if (OneIn(2)) d.insert(static_cast<std::size_t>(Uniform(1, 4)), ".");
    return d;
  }

  // Texts that are not numbers: meaningful characters in the wrong places and foreign ones.
  std::string NotANumber() {
    static constexpr char kAlphabet[] = " +-0123456789.eE,x\t\xA0$";
    std::string s;
    const int length = Uniform(0, 20);
    for (int i = 0; i < length; ++i) s += kAlphabet[Uniform(0, sizeof kAlphabet - 2)];
    return s;
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

// Exact decimal digits of the point halfway between the double d > 0 and the next one up:
// texts on which the second rounding, to double, meets a tie.
std::string HalfwayText(double d) {
  int exponent2;
  const double fraction = std::frexp(d, &exponent2);  // d = fraction * 2^exponent2
  // d = M * 2^q with a 53-bit M; the halfway point is (2M + 1) * 2^(q - 1).
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int q = exponent2 - 53 - 1;
  std::vector<int> digits;  // least significant first
  for (std::uint64_t v = 2 * m + 1; v != 0; v /= 10) digits.push_back(static_cast<int>(v % 10));
  auto multiply = [&digits](int factor) {
    int carry = 0;
    for (int& digit : digits) {
      const int t = digit * factor + carry;
      digit = t % 10;
      carry = t / 10;
    }
    for (; carry != 0; carry /= 10) digits.push_back(carry % 10);
  };
  int decimals = 0;
  for (; q > 0; --q) multiply(2);
  for (; q < 0; ++q, ++decimals) multiply(5);  // x / 2 = x * 5 / 10
  std::string text;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) text += static_cast<char>('0' + *it);
  if (decimals > 0) {
    while (static_cast<int>(text.size()) <= decimals) text.insert(0, "0");
    text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
  }
  return text;
}

struct CalcOutcome {
  bool overflow = false;
  X87Bits bits;
};

CalcOutcome CalcFeldWert(const std::string& text) {
  try {
    return {false, BitsOf(FeldWert(text))};
  } catch (const EOverflow&) {
    return {true, {}};
  }
}

// FeldWert and the model agree on the value or on the overflow, and so do the stores.
::testing::AssertionResult SameConversion(const std::string& text) {
  const CalcOutcome calc = CalcFeldWert(text);
  const FieldValue model = ConvertFieldText(text);
  const std::string shown = text.size() > 80 ? text.substr(0, 80) + "..." : text;
  if (calc.overflow != model.overflow) {
    return ::testing::AssertionFailure()
           << "'" << shown << "': overflow " << calc.overflow << ", model " << model.overflow;
  }
  if (calc.overflow) return ::testing::AssertionSuccess();
  if (calc.bits != Pack(model.value)) {
    return ::testing::AssertionFailure() << "'" << shown << "': " << Show(calc.bits) << ", model "
                                         << Show(Pack(model.value));
  }
  bool store_overflow = false;
  double stored = 0;
  try {
    stored = StoreDouble(ToCalc(calc.bits));
  } catch (const EOverflow&) {
    store_overflow = true;
  }
  try {
    const std::uint64_t expected = RoundToDoubleBits(model.value);
    if (store_overflow || BitsOf(stored) != expected) {
      return ::testing::AssertionFailure() << "'" << shown << "' stores differently";
    }
  } catch (const OverflowFault&) {
    if (!store_overflow) return ::testing::AssertionFailure() << "'" << shown << "' stores";
  }
  return ::testing::AssertionSuccess();
}

struct TextShape {
  const char* name;
  std::string (TextSource::*make)();
  int count;
};

TEST(FeldWertAgainstModel, RandomTextsOfEveryShape) {
  const TextShape shapes[] = {
      {"everyday", &TextSource::Everyday, 60000},
      {"long mantissa", &TextSource::LongMantissa, 20000},
      {"any exponent", &TextSource::AnyExponent, 40000},
      {"range edge", &TextSource::RangeEdge, 20000},
      {"overlong exponent", &TextSource::OverlongExponent, 5000},
      {"not a number", &TextSource::NotANumber, 40000},
  };
  TextSource source(0xFE1D0001);
  for (const TextShape& shape : shapes) {
    int failures = 0;
    for (int i = 0; i < shape.count && failures < 10; ++i) {
      const std::string text = (source.*shape.make)();
      const auto result = SameConversion(text);
      EXPECT_TRUE(result) << shape.name;
      if (!result) ++failures;
    }
  }
}

// The exact halfway points between doubles, and one digit beside them: the stored double
// follows the extended value, so ties go to the even double only when the extended
// rounding lands exactly on them.
// Whether the extended value of `text` lies exactly halfway between two normal doubles.
bool MeetsDoubleTie(const std::string& text) {
  const FieldValue v = ConvertFieldText(text);
  return !v.overflow && v.value.kind == SoftExtended::Kind::kFinite &&
         v.value.exponent >= -1022 && v.value.exponent <= 1023 &&
         (v.value.significand & 0x7FF) == 0x400;
}

TEST(FeldWertAgainstModel, DoubleRoundingTies) {
  TextSource source(0xFE1D0002);
  std::uniform_real_distribution<double> unit(1.0, 2.0);
  int failures = 0;
  int halfway_ties = 0;
  for (int i = 0; i < 4000 && failures < 10; ++i) {
    const double d = std::ldexp(unit(source.rng()), source.Uniform(-60, 80));
    const std::string halfway = HalfwayText(d);
    if (MeetsDoubleTie(halfway)) ++halfway_ties;
    for (const std::string& text : {halfway, halfway + "1", halfway + "e0", "-" + halfway}) {
      const auto result = SameConversion(text);
      EXPECT_TRUE(result);
      if (!result) ++failures;
    }
  }
  // Six significant digits: about one text in twenty thousand meets such a tie.
  int short_ties = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    const std::string text = source.Digits(6) + "e" + std::to_string(source.Uniform(-30, 30));
    if (MeetsDoubleTie(text)) ++short_ties;
    const auto result = SameConversion(text);
    EXPECT_TRUE(result);
    if (!result) ++failures;
  }
  // The generators reach what this test is about.
  EXPECT_GT(halfway_ties, 100);
  EXPECT_GT(short_ties, 0);
}

TEST(ZehnerpotenzAgainstModel, TablesAndScalingSteps) {
  for (int n = 0; n < 32; ++n) {
    EXPECT_EQ(BitsOf(tables::kPowersOfTen[n]), Pack(PowerOfTen(n))) << "10^" << n;
  }
  for (int j = 1; j <= 15; ++j) {
    EXPECT_EQ(BitsOf(tables::kPowersOfTen32[j - 1]), Pack(PowerOfTen(32 * j))) << "10^" << 32 * j;
  }
  for (int j = 1; j <= 9; ++j) {
    EXPECT_EQ(BitsOf(tables::kPowersOfTen512[j - 1]), Pack(PowerOfTen(512 * j)))
        << "10^" << 512 * j;
  }
  std::mt19937_64 rng(0xFE1D0003);
  std::uniform_int_distribution<std::int64_t> any_n(-5200, 5200);
  for (int i = 0; i < 50000; ++i) {
    X87Bits x{rng() | std::uint64_t{1} << 63,
              static_cast<std::uint16_t>(16383 + static_cast<int>(rng() % 200) - 100)};
    const std::int64_t n = any_n(rng);
    bool calc_overflow = false;
    X87Bits calc;
    try {
      calc = BitsOf(Zehnerpotenz(ToCalc(x), n));
    } catch (const EOverflow&) {
      calc_overflow = true;
    }
    try {
      const X87Bits model = Pack(ScaleByPowerOfTen(Unpack(x), n));
      ASSERT_FALSE(calc_overflow) << Show(x) << " * 10^" << n;
      ASSERT_EQ(model, calc) << Show(x) << " * 10^" << n << ": " << Show(calc) << ", model "
                             << Show(model);
    } catch (const OverflowFault&) {
      ASSERT_TRUE(calc_overflow) << Show(x) << " * 10^" << n;
    }
  }
}

// Digit strings around 2^16384: some overflow in the mantissa, some just fit.
TEST(FeldWertAgainstModel, MantissasAtTheTopOfTheRange) {
  TextSource source(0xFE1D0004);
  int overflowed = 0;
  int fitted = 0;
  for (int i = 0; i < 120; ++i) {
    const std::string text = source.HugeMantissa();
    EXPECT_TRUE(SameConversion(text));
    (ConvertFieldText(text).overflow ? overflowed : fitted) += 1;
  }
  EXPECT_GT(overflowed, 0);
  EXPECT_GT(fitted, 0);
}

// --- Moments -----------------------------------------------------------------------

double Step(double x, int ulps) {
  const double toward = ulps < 0 ? -std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::infinity();
  for (int i = 0; i < (ulps < 0 ? -ulps : ulps); ++i) x = std::nextafter(x, toward);
  return x;
}

class MomentSource {
 public:
  explicit MomentSource(std::uint64_t seed) : rng_(seed) {}

  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double Signed(double x) { return rng_() & 1 ? -x : x; }

  double AnyBits() {
    for (;;) {
      const double d = std::bit_cast<double>(rng_());
      if (!std::isnan(d)) return d;
    }
  }
  // Moments a person sees: tenths and hundredths up to thousands, at and beside ties.
  double Everyday() {
    const double tie = Uniform(0, 200000) * 0.05;
    return Signed(Step(Uniform(0, 3) == 0 ? tie : tie / Uniform(1, 7), Uniform(-3, 3)));
  }
  double ExactQuarter() { return Signed(Uniform(0, 400000) / 4.0); }
  double PowerOfTenNeighbour() {
    return Signed(Step(std::pow(10.0, Uniform(-10, 308)), Uniform(-2, 2)));
  }
  double PowerOfTwoNeighbour() { return Signed(Step(std::ldexp(1.0, Uniform(-1074, 1023)), Uniform(-2, 2))); }
  // Where the fixed form ends, where the scaling takes a second pass, and the short form's
  // half-up rounding of two digits (9.95 carries).
  double FormBoundary() {
    switch (Uniform(0, 3)) {
      case 0: return Signed(Step(0x1p120, Uniform(-3, 3)));
      case 1: return Signed(Step(16.0 * std::pow(10.0, Uniform(0, 40)), Uniform(-3, 3)));
      case 2: {  // d.d5 * 10^P, the tie of the short form, from 1.05E+0036 to 9.95E+0306
        const double tie = (Uniform(10, 99) + 0.5) * std::pow(10.0, Uniform(35, 305));
        return Signed(Step(tie, Uniform(-2, 2)));
      }
      default: return Signed(std::ldexp(static_cast<double>(rng_() >> 11), Uniform(-60, 70)));
    }
  }

 private:
  std::mt19937_64 rng_;
};

struct MomentShape {
  const char* name;
  double (MomentSource::*make)();
  int count;
};

TEST(FormatMomentAgainstModel, RandomMomentsOfEveryShape) {
  const MomentShape shapes[] = {
      {"any bits", &MomentSource::AnyBits, 60000},
      {"everyday", &MomentSource::Everyday, 60000},
      {"exact quarter", &MomentSource::ExactQuarter, 20000},
      {"power of ten", &MomentSource::PowerOfTenNeighbour, 20000},
      {"power of two", &MomentSource::PowerOfTwoNeighbour, 20000},
      {"form boundary", &MomentSource::FormBoundary, 40000},
  };
  MomentSource source(0xF0A70001);
  for (const MomentShape& shape : shapes) {
    int failures = 0;
    for (int i = 0; i < shape.count && failures < 10; ++i) {
      const double moment = (source.*shape.make)();
      const std::uint64_t bits = BitsOf(moment);
      const std::string expected = FormatMomentText(bits);
      const std::string got(FormatMoment(moment).view());
      if (got != expected) ++failures;
      EXPECT_EQ(expected, got) << shape.name << " " << Show(static_cast<long double>(moment));
      for (bool input_error : {false, true}) {
        CalcState state;
        state.InputError = input_error;
        MakeResultText(state, moment);
        EXPECT_EQ(ResultLabelText(bits, input_error), state.ResultText.str())
            << shape.name << " " << Show(static_cast<long double>(moment));
      }
    }
  }
}

}  // namespace
}  // namespace kelvamor::softfloat
