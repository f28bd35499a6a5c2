// SPDX-License-Identifier: GPL-3.0-or-later
// SoftExtended against the x87 unit of this machine: every operation on random operands
// from the whole exponent range, its edges, the subnormals, near ties and the special
// values, compared by their bits; and the faults against the checked operations of
// calc/extended.h on the same operands, by their class names.
//
// A million operand pairs per operation in a normal build. Under AddressSanitizer (a
// Debug build, many times slower) the count drops to 50,000; the environment variable
// KELVAMOR_SOFT_EXTENDED_CASES sets it either way.
// The x87 unit is the oracle, so all of this runs only where there is one (x86). On ARM64
// the same operations are checked against the reference model (tests/reference, the
// operations part).
#if __LDBL_MANT_DIG__ == 64

#include "calc/soft_extended.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "calc/extended.h"
#include "calc/faults.h"
#include "calc/power_tables.h"
#include "tests/calc/x87_conversions.h"
#include "tests/softfloat/hardware_bits.h"

#if defined(__SANITIZE_ADDRESS__)
#define KELVAMOR_TEST_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVAMOR_TEST_UNDER_SANITIZER 1
#endif
#endif

namespace kelvamor {
namespace {

int CaseCount() {
  if (const char* text = std::getenv("KELVAMOR_SOFT_EXTENDED_CASES")) return std::atoi(text);
#ifdef KELVAMOR_TEST_UNDER_SANITIZER
  return 50000;
#else
  return 1000000;
#endif
}

using Bits80 = softfloat::X87Bits;
using softfloat::BitsOf;

using testing::Hardware;
using testing::Soft;

// A table entry as the x87 unit holds it, whichever Extended the tables are built for.
[[maybe_unused]] long double Hardware(long double x) { return x; }

// The x87 unit's operations, also in the build whose Extended is SoftExtended.
using x87::Add;
using x87::Div;
using x87::Mul;
using x87::PartialArctan;
using x87::Sqrt;
using x87::StoreDouble;
using x87::Sub;
using kelvamor::Add;
using kelvamor::Div;
using kelvamor::Mul;
using kelvamor::Sqrt;
using kelvamor::StoreDouble;
using kelvamor::Sub;

std::string Show(long double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%La", x);
  return buf;
}

// The outcome of one checked operation: its result bits, or the class of its fault.
struct Outcome {
  Bits80 bits{};
  std::string fault;
  bool operator==(const Outcome&) const = default;
};

std::string Show(const Outcome& o) {
  if (!o.fault.empty()) return o.fault;
  return Show(Hardware(SoftExtended::FromBits(o.bits.significand, o.bits.sign_exponent & 0x7FFF,
                                              (o.bits.sign_exponent & 0x8000) != 0)));
}

void PrintTo(const Outcome& o, std::ostream* os) { *os << Show(o); }

template <typename F>
Outcome Run(F f) {
  Outcome o;
  try {
    o.bits = f();
  } catch (const Exception& e) {
    o.fault = e.ClassName();
  }
  return o;
}

// Operands drawn from one band of biased exponents (0 meaning subnormal).
struct Band {
  const char* name;
  int lowest_biased;
  int highest_biased;
};

constexpr Band kAroundOne{"around 1", 16383 - 70, 16383 + 70};
constexpr Band kWhole{"whole range", 0, 0x7FFE};
constexpr Band kBottom{"bottom and subnormal", 0, 130};
constexpr Band kTop{"top", 0x7FFE - 130, 0x7FFE};

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  long double Draw(const Band& band) {
    // One in 64: a zero, an infinity, or the largest finite value, of either sign.
    if (rng_() % 64 == 0) {
      const long double specials[] = {0.0L, HUGE_VALL, std::numeric_limits<long double>::max(),
                                      std::numeric_limits<long double>::denorm_min()};
      const long double s = specials[rng_() % 4];
      return rng_() & 1 ? -s : s;
    }
    std::uniform_int_distribution<int> biased(band.lowest_biased, band.highest_biased);
    const int e = biased(rng_);
    std::uint64_t significand = rng_();
    // Short significands (small integers, tenths) make exact results and ties; long runs of
    // ones sit next to a carry into the next binade.
    switch (rng_() % 6) {
      case 0: significand &= ~std::uint64_t{0} << (rng_() % 64); break;
      case 1: significand &= ~std::uint64_t{0} << 40; break;
      case 2: significand |= ~std::uint64_t{0} >> (rng_() % 64); break;
      default: break;
    }
    if (e != 0) significand |= std::uint64_t{1} << 63;
    else significand &= ~(std::uint64_t{1} << 63);
    const std::uint16_t sign_exponent = static_cast<std::uint16_t>(e | (rng_() & 1 ? 0x8000 : 0));
    return Hardware(SoftExtended::FromBits(significand, sign_exponent & 0x7FFF,
                                           (sign_exponent & 0x8000) != 0));
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

// Which bands the two operands come from: the same band, and one operand near 1 so that
// products and quotients land at the overflow threshold and among the subnormals.
struct BandPair {
  const Band* a;
  const Band* b;
};

constexpr BandPair kBandPairs[] = {
    {&kAroundOne, &kAroundOne}, {&kWhole, &kWhole}, {&kBottom, &kBottom}, {&kTop, &kTop},
    {&kTop, &kAroundOne},       {&kAroundOne, &kTop}, {&kBottom, &kAroundOne},
    {&kAroundOne, &kBottom},    {&kTop, &kBottom},
};

enum class Op { kMul, kDiv, kAdd, kSub };

struct OpCase {
  const char* name;
  Op op;
};

Outcome OnHardware(Op op, long double a, long double b) {
  return Run([&] {
    switch (op) {
      case Op::kMul: return BitsOf(Mul(a, b));
      case Op::kDiv: return BitsOf(Div(a, b));
      case Op::kAdd: return BitsOf(Add(a, b));
      case Op::kSub: return BitsOf(Sub(a, b));
    }
    return Bits80{};
  });
}

Outcome InSoftware(Op op, long double a, long double b) {
  return Run([&] {
    switch (op) {
      case Op::kMul: return BitsOf(Hardware(Mul(Soft(a), Soft(b))));
      case Op::kDiv: return BitsOf(Hardware(Div(Soft(a), Soft(b))));
      case Op::kAdd: return BitsOf(Hardware(Add(Soft(a), Soft(b))));
      case Op::kSub: return BitsOf(Hardware(Sub(Soft(a), Soft(b))));
    }
    return Bits80{};
  });
}

TEST(SoftExtended, ArithmeticAndFaultsMatchTheX87Unit) {
  const OpCase ops[] = {{"*", Op::kMul}, {"/", Op::kDiv}, {"+", Op::kAdd}, {"-", Op::kSub}};
  const int per_pair = CaseCount() / static_cast<int>(std::size(kBandPairs));
  Operands operands(0x50F7E001);
  for (const OpCase& op : ops) {
    int faults = 0;
    int subnormal_results = 0;
    for (const BandPair& bands : kBandPairs) {
      for (int i = 0; i < per_pair; ++i) {
        const long double a = operands.Draw(*bands.a);
        long double b = operands.Draw(*bands.b);
        // Sums of near neighbours: cancellation down to zero and to subnormals.
        if ((op.op == Op::kAdd || op.op == Op::kSub) && i % 3 == 0 && std::isfinite(a)) {
          Bits80 near = BitsOf(a);
          if (op.op == Op::kAdd) near.sign_exponent ^= 0x8000;
          near.significand ^= operands.rng()() & 0xFFFF;
          if ((near.sign_exponent & 0x7FFF) != 0) near.significand |= std::uint64_t{1} << 63;
          b = Hardware(SoftExtended::FromBits(near.significand, near.sign_exponent & 0x7FFF,
                                              (near.sign_exponent & 0x8000) != 0));
        }
        const Outcome expected = OnHardware(op.op, a, b);
        const Outcome got = InSoftware(op.op, a, b);
        if (!expected.fault.empty()) ++faults;
        if (expected.fault.empty() && (expected.bits.sign_exponent & 0x7FFF) == 0 &&
            expected.bits.significand != 0) {
          ++subnormal_results;
        }
        ASSERT_EQ(expected, got) << Show(a) << " " << op.name << " " << Show(b) << " ("
                                 << bands.a->name << ", " << bands.b->name << ") gives "
                                 << Show(got) << ", the x87 unit " << Show(expected);
      }
    }
    // The draw reaches the faults and the subnormal results it is meant to reach.
    EXPECT_GT(faults, CaseCount() / 10000) << op.name;
    EXPECT_GT(subnormal_results, CaseCount() / 10000) << op.name;
  }
}

// Every combination of the special operands, the faults included: 0 x inf, 0 / 0,
// inf / inf, inf - inf, finite / 0, inf / 0, and overflow from the largest values.
TEST(SoftExtended, SpecialOperandsFaultAsTheChecksDo) {
  const long double max = std::numeric_limits<long double>::max();
  const long double values[] = {0.0L,  -0.0L, 1.0L, -1.0L, 2.0L, 0.5L, HUGE_VALL, -HUGE_VALL,
                                max,   -max,  std::numeric_limits<long double>::denorm_min(),
                                0x1p-16382L, 0x1p16383L, 3.0L};
  const OpCase ops[] = {{"*", Op::kMul}, {"/", Op::kDiv}, {"+", Op::kAdd}, {"-", Op::kSub}};
  int faults = 0;
  for (const OpCase& op : ops) {
    for (long double a : values) {
      for (long double b : values) {
        const Outcome expected = OnHardware(op.op, a, b);
        if (!expected.fault.empty()) ++faults;
        EXPECT_EQ(expected, InSoftware(op.op, a, b))
            << Show(a) << " " << op.name << " " << Show(b) << ": the x87 unit " << Show(expected);
      }
    }
  }
  EXPECT_GT(faults, 30);
}

Outcome SqrtOnHardware(long double a) { return Run([&] { return BitsOf(Sqrt(a)); }); }
Outcome SqrtInSoftware(long double a) {
  return Run([&] { return BitsOf(Hardware(Sqrt(Soft(a)))); });
}

TEST(SoftExtended, SquareRootIsCorrectlyRounded) {
  const Band bands[] = {kAroundOne, kWhole, kBottom, kTop};
  const int per_band = CaseCount() / static_cast<int>(std::size(bands));
  Operands operands(0x50F7E002);
  int invalid = 0;
  for (const Band& band : bands) {
    for (int i = 0; i < per_band; ++i) {
      long double a = operands.Draw(band);
      if (i % 16 != 3) a = std::fabs(a);  // a few negative operands, for the fault
      // Squares of short numbers and their neighbours: exact roots and roots within a
      // hair of a rounding boundary.
      if (i % 4 == 0 && std::isfinite(a)) {
        const long double r = Hardware(SoftExtended::FromBits(
            (BitsOf(a).significand & ~std::uint64_t{0} << 32) | std::uint64_t{1} << 63,
            static_cast<std::uint16_t>(16383 + static_cast<int>(operands.rng()() % 200) - 100),
            false));
        a = r * r;
        if (i % 8 == 0) a = std::nextafter(a, operands.rng()() & 1 ? 0.0L : HUGE_VALL);
      }
      const Outcome expected = SqrtOnHardware(a);
      if (!expected.fault.empty()) ++invalid;
      ASSERT_EQ(expected, SqrtInSoftware(a))
          << "sqrt " << Show(a) << ": the x87 unit " << Show(expected);
    }
  }
  EXPECT_GT(invalid, per_band / 100);
  const long double specials[] = {0.0L, -0.0L, HUGE_VALL, -HUGE_VALL, -0x1p-16445L, 0x1p-16445L};
  for (long double a : specials) {
    EXPECT_EQ(SqrtOnHardware(a), SqrtInSoftware(a)) << "sqrt " << Show(a);
  }
}

// The worked examples of soft_extended.h.
TEST(SoftExtended, WorkedExamples) {
  const SoftExtended one = SoftExtended::FromInteger(1);
  EXPECT_EQ(0xAAAAAAAAAAAAAAABu, Div(one, SoftExtended::FromInteger(3)).Significand());
  EXPECT_EQ(BitsOf(1.0L), BitsOf(Hardware(Add(one, Soft(0x1p-64L)))));
  EXPECT_EQ(BitsOf(1.0L + 0x1p-62L), BitsOf(Hardware(Add(one, Soft(0x3p-64L)))));
  EXPECT_EQ(0xB504F333F9DE6484u, Sqrt(SoftExtended::FromInteger(2)).Significand());
  EXPECT_EQ(0xCCCCCCCCCCCCD000u, SoftExtended::FromDouble(0.1).Significand());
  EXPECT_EQ(BitsOf(-3.0L), BitsOf(Hardware(SoftExtended::FromInteger(-3))));
  EXPECT_EQ(BitsOf(-0x1p63L), BitsOf(Hardware(SoftExtended::FromInteger(INT64_MIN))));
  EXPECT_EQ(0x3FF0000000000000u, StoreDoubleBits(Soft(1.0L + 0x1p-53L)));
  EXPECT_EQ(0x3FF0000000000002u, StoreDoubleBits(Soft(1.0L + 0x3p-53L)));
  EXPECT_EQ(0, SoftExtended::FromDouble(1.5).BinaryExponent());
  EXPECT_EQ(-1, SoftExtended::FromDouble(0.75).BinaryExponent());
  EXPECT_EQ(-16445, SoftExtended::FromBits(1, 0, false).BinaryExponent());
}

// The packed bits of the power tables' hex-float literals, as a constant expression.
TEST(SoftExtended, FromBitsReadsTheLiteralsEncoding) {
  static_assert(SoftExtended::FromBits(0xC90FDAA22168C235, 16383 + 2, false).SignExponent() ==
                16385);
  static_assert(-SoftExtended::Zero() == SoftExtended::Zero());
  static_assert(SoftExtended::FromBits(1, 0, true) < SoftExtended::Zero());
  struct Case {
    long double literal;
    std::uint64_t significand;
    std::uint16_t biased;
    bool negative;
  };
  const Case cases[] = {
      {Hardware(tables::kTwoPi), 0xC90FDAA22168C235, 16383 + 2, false},
      {Hardware(tables::kPointSeven), 0xB333333333333333, 16383 - 1, false},
      {Hardware(tables::kPowersOfTen[0]), 0x8000000000000000, 16383, false},
      {Hardware(tables::kPowersOfTen512[8]), 0xAE3511626ED559F0, 16383 + 15244 + 63, false},
      {-0x1p-16445L, 1, 0, true},
      {0x1p-16382L, 0x8000000000000000, 1, false},
      {0x0.8p-16382L, 0x4000000000000000, 0, false},
      {-HUGE_VALL, 0x8000000000000000, 0x7FFF, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitsOf(c.literal),
              BitsOf(Hardware(SoftExtended::FromBits(c.significand, c.biased, c.negative))))
        << Show(c.literal);
  }
}

// Doubles: the nearest with ties to even, subnormal from 2^-1022 down, overflow from the
// value that rounds to 2^1024.
TEST(SoftExtended, StoreDoubleMatchesAStore) {
  const Band bands[] = {
      {"around 1", 16383 - 70, 16383 + 70},
      {"double subnormals", 16383 - 1080, 16383 - 1018},
      {"double top", 16383 + 1018, 16383 + 1024},
      {"whole range", 0, 0x7FFE},
  };
  const int per_band = CaseCount() / static_cast<int>(std::size(bands));
  Operands operands(0x50F7E003);
  int overflows = 0;
  for (const Band& band : bands) {
    for (int i = 0; i < per_band; ++i) {
      long double x = operands.Draw(band);
      Bits80 bits = BitsOf(x);
      // Halfway between two doubles, or one bit beside it (also for double subnormals,
      // whose halfway bit lies higher up).
      if (std::isfinite(x) && bits.significand != 0) {
        const int drop = 11 + static_cast<int>(operands.rng()() % 53);
        const std::uint64_t mask = (std::uint64_t{1} << drop) - 1;
        if (i % 4 == 0) bits.significand = (bits.significand & ~mask) | (mask + 1) >> 1;
        if (i % 8 == 1) bits.significand = (bits.significand & ~mask) | (((mask + 1) >> 1) + 1);
        if ((bits.sign_exponent & 0x7FFF) == 0) bits.significand &= ~(std::uint64_t{1} << 63);
        x = Hardware(SoftExtended::FromBits(bits.significand, bits.sign_exponent & 0x7FFF,
                                            (bits.sign_exponent & 0x8000) != 0));
      }
      Outcome expected;
      Outcome got;
      try {
        expected.bits.significand = std::bit_cast<std::uint64_t>(StoreDouble(x));
      } catch (const Exception& e) {
        expected.fault = e.ClassName();
        ++overflows;
      }
      try {
        got.bits.significand = StoreDoubleBits(Soft(x));
      } catch (const Exception& e) {
        got.fault = e.ClassName();
      }
      ASSERT_EQ(expected.fault, got.fault) << Show(x) << " in " << band.name;
      ASSERT_EQ(expected.bits.significand, got.bits.significand) << Show(x) << " in " << band.name;
    }
  }
  EXPECT_GT(overflows, per_band / 10);
  // The overflow threshold itself: just below half an ulp above DBL_MAX stores as DBL_MAX.
  const long double max = std::numeric_limits<double>::max();
  const long double halfway = max + 0x1p970L;
  EXPECT_EQ(0x7FEFFFFFFFFFFFFFu, StoreDoubleBits(Soft(std::nextafter(halfway, 0.0L))));
  EXPECT_THROW(StoreDoubleBits(Soft(halfway)), EOverflow);
  EXPECT_EQ(0xFFF0000000000000u, StoreDoubleBits(SoftExtended::Infinity(true)));
  EXPECT_EQ(0x8000000000000000u, StoreDoubleBits(SoftExtended::Zero(true)));
  EXPECT_EQ(0x8000000000000000u, StoreDoubleBits(Soft(-0x1p-1075L)));  // a tie, to even: -0
  EXPECT_EQ(0x8000000000000001u, StoreDoubleBits(Soft(-0x1.0000000000001p-1075L)));
}

TEST(SoftExtended, DoublesAndIntegersWidenExactly) {
  std::mt19937_64 rng(0x50F7E004);
  for (int i = 0; i < CaseCount() / 4; ++i) {
    std::uint64_t bits = rng();
    if (i % 4 == 0) bits &= 0x800FFFFFFFFFFFFF;             // subnormals and zeros
    if (i % 16 == 1) bits |= 0x7FF0000000000000;            // infinities (NaNs skipped)
    if ((bits >> 52 & 0x7FF) == 0x7FF && (bits & 0xFFFFFFFFFFFFF) != 0) continue;
    const double d = std::bit_cast<double>(bits);
    ASSERT_EQ(BitsOf(static_cast<long double>(d)), BitsOf(Hardware(SoftExtended::FromDouble(d))))
        << d;
    ASSERT_EQ(bits, StoreDoubleBits(SoftExtended::FromDouble(d)));

    auto v = static_cast<std::int64_t>(rng());
    if (i % 2 == 0) v >>= rng() % 64;
    ASSERT_EQ(BitsOf(static_cast<long double>(v)), BitsOf(Hardware(SoftExtended::FromInteger(v))))
        << v;
  }
  const std::int64_t edges[] = {0, 1, -1, INT64_MAX, INT64_MIN, INT64_MIN + 1};
  for (std::int64_t v : edges) {
    EXPECT_EQ(BitsOf(static_cast<long double>(v)), BitsOf(Hardware(SoftExtended::FromInteger(v))))
        << v;
  }
}

// llrintl under the x87 default rounding for the values FormatMoment gives it, and the
// integer indefinite for the rest.
TEST(SoftExtended, IntegerRoundingTiesToEven) {
  struct Case {
    long double x;
    std::uint64_t integer;
  };
  const Case cases[] = {
      {0.5L, 0},
      {1.5L, 2},
      {2.5L, 2},
      {3.5L, 4},
      {-0.4L, 0},
      {-0.5L, 0},
      {-0.0L, 0},
      {0.49999999999999999997L, 0},
      {0x1p-16445L, 0},
      {1152921504606846975.5L, 1152921504606846976u},
      {0x8000000000000001p-1L, 0x4000000000000000u},
      {0x1p63L - 0.5L, 0x8000000000000000u},  // rounds to 2^63: out of range
      {-0.6L, 0x8000000000000000u},
      {HUGE_VALL, 0x8000000000000000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.integer, RoundToUint64(Soft(c.x))) << Show(c.x);
  }
  std::mt19937_64 rng(0x50F7E005);
  for (int i = 0; i < CaseCount() / 4; ++i) {
    std::uint64_t significand = rng() | std::uint64_t{1} << 63;
    const int exponent = static_cast<int>(rng() % 70) - 4;  // 2^-4 .. 2^65
    const int fraction_bits = 63 - exponent;
    if (i % 2 == 0 && fraction_bits > 0 && fraction_bits < 64) {  // a tie
      significand = (significand >> fraction_bits << fraction_bits) |
                    std::uint64_t{1} << (fraction_bits - 1);
    }
    const long double x = Hardware(SoftExtended::FromBits(
        significand, static_cast<std::uint16_t>(16383 + exponent), i % 8 == 1));
    const auto expected = static_cast<std::uint64_t>(__builtin_llrintl(x));
    const std::uint64_t want =
        static_cast<std::int64_t>(expected) < 0 ? std::uint64_t{1} << 63 : expected;
    ASSERT_EQ(want, RoundToUint64(Soft(x))) << Show(x);
  }
}

TEST(SoftExtended, ComparisonsNegationAndExponentMatchTheX87Unit) {
  Operands operands(0x50F7E006);
  const Band bands[] = {kAroundOne, kWhole, kBottom};
  for (int i = 0; i < CaseCount() / 4; ++i) {
    const Band& band = bands[i % 3];
    const long double a = operands.Draw(band);
    long double b = operands.Draw(band);
    if (i % 4 == 0) b = a;
    if (i % 8 == 1) b = std::nextafter(a, operands.rng()() & 1 ? 0.0L : HUGE_VALL);
    if (i % 16 == 2) b = -a;
    const SoftExtended sa = Soft(a);
    const SoftExtended sb = Soft(b);
    ASSERT_EQ(a < b, sa < sb) << Show(a) << " < " << Show(b);
    ASSERT_EQ(a <= b, sa <= sb) << Show(a) << " <= " << Show(b);
    ASSERT_EQ(a == b, sa == sb) << Show(a) << " == " << Show(b);
    ASSERT_EQ(a > b, sa > sb) << Show(a) << " > " << Show(b);
    ASSERT_EQ(a >= b, sa >= sb) << Show(a) << " >= " << Show(b);
    ASSERT_EQ(BitsOf(-a), BitsOf(Hardware(-sa))) << Show(a);
    ASSERT_EQ(BitsOf(std::fabs(a)), BitsOf(Hardware(sa.Abs()))) << Show(a);
    if (std::isfinite(a) && a != 0) {
      ASSERT_EQ(std::ilogb(a), sa.BinaryExponent()) << Show(a);
    }
  }
  EXPECT_TRUE(SoftExtended::Zero(true) == SoftExtended::Zero(false));
  EXPECT_FALSE(SoftExtended::Zero(true) < SoftExtended::Zero(false));
  EXPECT_TRUE(SoftExtended::Infinity(true) < -Soft(std::numeric_limits<long double>::max()));
}

// arctan against values rounded from exact fractions (Euler's series summed to 2^-220 in
// Python, then rounded to 64 bits): the last four are draws where FPATAN's last bit is
// off by one and the integer arctangent is right.
TEST(SoftExtended, ArctanIsCorrectlyRounded) {
  struct Case {
    std::uint64_t y_significand;
    std::uint16_t y_biased;
    std::uint64_t significand;
    std::uint16_t biased;
  };
  const Case cases[] = {
      {0x8000000000000000, 16383, 0xC90FDAA22168C235, 16382},  // arctan(1) = pi/4
      {0x8000000000000000, 16382, 0xED63382B0DDA7B45, 16381},  // arctan(1/2)
      {0x8000000000000000, 16384, 0x8DB70C975DF22363, 16383},  // arctan(2)
      {0xC000000000000000, 16384, 0x9FE0BB5BD42AFFEC, 16383},  // arctan(3)
      {0xE666666666666666, 16382, 0xBB99C540301DF2F0, 16382},  // arctan(0.9L)
      {0x8000000000000000, 16351, 0x8000000000000000, 16351},  // arctan(2^-32) rounds to 2^-32
      {0x83126E978D4FDF3B, 16373, 0x83126BBA8B70AB73, 16373},  // arctan(0.001L)
      {0xE000000000000000, 16385, 0xB6E62BDDAB2FE5AC, 16383},  // arctan(7)
      {0x8000000000000000, 16483, 0xC90FDAA22168C235, 16383},  // arctan(2^100) = pi/2
      {0xCBF2663A4F879923, 16386, 0xBF0A6660789B25EC, 16383},
      {0x9D7E5DDA5BA29ABD, 16400, 0xC90FA69E571CA425, 16383},
      {0xABDF5E4ADD2F1C86, 16387, 0xC31BBB11F0B50552, 16383},
      {0xF52EB43A0142F2C6, 16422, 0xC90FDAA220E31C78, 16383},
  };
  for (const Case& c : cases) {
    const SoftExtended y = SoftExtended::FromBits(c.y_significand, c.y_biased, false);
    EXPECT_EQ(BitsOf(Hardware(SoftExtended::FromBits(c.significand, c.biased, false))),
              BitsOf(Hardware(Arctan(y))))
        << "arctan " << Show(Hardware(y));
    EXPECT_EQ(BitsOf(-Hardware(SoftExtended::FromBits(c.significand, c.biased, false))),
              BitsOf(Hardware(Arctan(-y))))
        << "arctan " << Show(-Hardware(y));
  }
  const long double specials[] = {0.0L, -0.0L, HUGE_VALL, 0x1.8p-33L, 0x1p-16445L};
  for (long double y : specials) {
    EXPECT_EQ(BitsOf(PartialArctan(y)), BitsOf(Hardware(Arctan(Soft(y))))) << "arctan " << Show(y);
  }
}

// FPATAN and the integer arctangent over the arguments the calculation forms,
// sqrt(Lam) / sqrt(1 - Lam): never more than one ulp apart, and apart in about one draw
// in a hundred (bench/soft_arctan_compare.cpp has the figures).
TEST(SoftExtended, ArctanStaysWithinOneUlpOfFpatan) {
  std::mt19937_64 rng(0x50F7E007);
  const int count = CaseCount() / 10;
  int apart = 0;
  for (int i = 0; i < count; ++i) {
    // Lam: a random double in (0, 1), from the whole range of exponents now and then.
    const int exponent = i % 8 == 0 ? -static_cast<int>(rng() % 1000) - 1 : -static_cast<int>(rng() % 4) - 1;
    const double lam = std::ldexp(1.0 + std::ldexp(static_cast<double>(rng() >> 12), -52), exponent);
    const long double y = Div(Sqrt(static_cast<long double>(lam)), Sqrt(Sub(1.0L, lam)));
    const long double expected = PartialArctan(y);
    const long double got = Hardware(Arctan(Soft(y)));
    if (BitsOf(expected) == BitsOf(got)) continue;
    ++apart;
    ASSERT_EQ(BitsOf(std::nextafter(expected, got)), BitsOf(got))
        << "arctan " << Show(y) << " gives " << Show(got) << ", FPATAN " << Show(expected);
  }
  EXPECT_LT(apart, count / 20);
}

}  // namespace
}  // namespace kelvamor

#endif  // __LDBL_MANT_DIG__ == 64
