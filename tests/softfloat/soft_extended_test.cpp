// SPDX-License-Identifier: GPL-3.0-or-later
// The integer model of the extended format against the x87 unit itself: every product,
// quotient, sum, store to double and rounding to an integer, bit for bit, on random
// operands from the middle of the range, its edges and the subnormals.
#include "tests/softfloat/model/soft_extended.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/softfloat/hardware_bits.h"

namespace kelvamor::softfloat {
namespace {

// Operands drawn from one band of binary exponents (biased, 0 meaning subnormal).
struct Band {
  const char* name;
  int lowest_biased;
  int highest_biased;
};

// 16383 is the exponent bias, so the first band spans 2^-70 to just under 2^71. In the bottom band
// every product rounds to zero and in the top band every product overflows, while quotients there
// stay far from both limits.
constexpr Band kBands[] = {
    {"around 1", 16383 - 70, 16383 + 70},
    {"whole range", 0, 0x7FFE},
    {"bottom and subnormal", 0, 130},
    {"top", 0x7FFE - 130, 0x7FFE},
};

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  X87Bits Draw(const Band& band) {
    std::uniform_int_distribution<int> biased(band.lowest_biased, band.highest_biased);
    X87Bits bits;
    const int e = biased(rng_);
    bits.sign_exponent = static_cast<std::uint16_t>(e | (rng_() & 1 ? 0x8000 : 0));
    std::uint64_t significand = rng_();
    // Short significands (small integers, tenths) make exact results and ties.
    switch (rng_() % 4) {
      // The shift is at most 63, so bit 63 survives; a shift of 60 leaves the top four bits. The
      // next case keeps 24 bits, and a product of two such significands needs at most 48, so it is
      // exact within the normal range.
      case 0: significand &= ~std::uint64_t{0} << (rng_() % 64); break;
      case 1: significand &= ~std::uint64_t{0} << 40; break;
      default: break;
    }
    // Bit 63 is the explicit integer bit. A non-zero exponent without it is an unnormal encoding,
    // which Unpack turns into zero; exponent 0 with it would be a second encoding of a value that
    // belongs to exponent 1.
    if (e != 0) significand |= std::uint64_t{1} << 63;
    else significand &= ~(std::uint64_t{1} << 63);
    bits.significand = significand;
    return bits;
  }

  std::mt19937_64& rng() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

enum class Op { kMul, kDiv, kAdd };

struct OpCase {
  const char* name;
  Op op;
};

// The reference result follows the rounding mode in force, so it matches the model only under
// round to nearest, ties to even.
long double OnHardware(Op op, long double a, long double b) {
  switch (op) {
    case Op::kMul: return a * b;
    case Op::kDiv: return a / b;
    case Op::kAdd: return a + b;
  }
  return 0;
}

SoftExtended InModel(Op op, const SoftExtended& a, const SoftExtended& b) {
  switch (op) {
    case Op::kMul: return Mul(a, b);
    case Op::kDiv: return Div(a, b);
    case Op::kAdd: return Add(a, b);
  }
  return {};
}

TEST(SoftExtended, ArithmeticMatchesTheX87UnitBitForBit) {
  const OpCase ops[] = {{"*", Op::kMul}, {"/", Op::kDiv}, {"+", Op::kAdd}};
  Operands operands(0x5EED0001);
  for (const OpCase& op : ops) {
    for (const Band& band : kBands) {
      for (int i = 0; i < 40000; ++i) {
        X87Bits a = operands.Draw(band);
        X87Bits b = operands.Draw(band);
        // Sums of near neighbours: cancellation and long alignment both.
        if (op.op == Op::kAdd && i % 3 == 0) {
          // Only the sign flips and at most the low 16 bits differ, so the top 48 bits cancel and
          // the sum must be normalised again. If the 16 random bits are all zero, b is exactly -a
          // and the sum must be +0.
          b.sign_exponent = static_cast<std::uint16_t>(a.sign_exponent ^ 0x8000);
          b.significand = a.significand ^ (operands.rng()() & 0xFFFF);
          if ((a.sign_exponent & 0x7FFF) != 0) b.significand |= std::uint64_t{1} << 63;
        }
        const SoftExtended sa = Unpack(a);
        const SoftExtended sb = Unpack(b);
        // A subnormal draw can be zero, and Div throws std::logic_error for a zero divisor. The
        // skip also removes 0 / 0, so no NaN reaches the comparison.
        if (op.op == Op::kDiv && sb.IsZero()) continue;
        const long double ha = ToHardware(a);
        const long double hb = ToHardware(b);
        const long double expected = OnHardware(op.op, ha, hb);
        const std::string what = Show(ha) + " " + op.name + " " + Show(hb) + " in " + band.name;
        // The operands are finite and the divisor is not zero, so an infinity here can only mean
        // overflow.
        if (std::isinf(expected)) {
          EXPECT_THROW(InModel(op.op, sa, sb), OverflowFault) << what;
          continue;
        }
        const X87Bits got = Pack(InModel(op.op, sa, sb));
        // Comparing encodings instead of values also tells -0 from +0.
        ASSERT_EQ(BitsOf(expected), got) << what << " gives " << Show(ToHardware(got))
                                               << ", the x87 unit " << Show(expected);
      }
    }
  }
}

TEST(SoftExtended, PackAndUnpackKeepEveryValue) {
  Operands operands(0x5EED0002);
  for (const Band& band : kBands) {
    for (int i = 0; i < 20000; ++i) {
      const X87Bits bits = operands.Draw(band);
      const SoftExtended x = Unpack(bits);
      EXPECT_EQ(bits, Pack(x)) << Show(ToHardware(bits));
      EXPECT_EQ(x, Unpack(Pack(x)));
    }
  }
  EXPECT_EQ(Pack(SoftExtended::Infinity(true)), BitsOf(-HUGE_VALL));
  EXPECT_EQ(Pack(SoftExtended::Zero(true)), BitsOf(-0.0L));
}

// Doubles: the nearest with ties to even, subnormal from 2^-1022 down, overflow from the
// value that rounds to 2^1024.
TEST(SoftExtended, RoundingToDoubleMatchesAStore) {
  // The second band straddles 2^-1074, the smallest double, and 2^-1022, where normal doubles
  // begin. In the third, exponent 1024 always overflows, but 1023 only if rounding carries.
  const Band bands[] = {
      {"around 1", 16383 - 70, 16383 + 70},
      {"double subnormals", 16383 - 1080, 16383 - 1018},
      {"double top", 16383 + 1018, 16383 + 1024},
      {"whole range", 0, 0x7FFE},
  };
  Operands operands(0x5EED0003);
  for (const Band& band : bands) {
    for (int i = 0; i < 40000; ++i) {
      X87Bits bits = operands.Draw(band);
      // Halfway between two doubles, or one bit beside it.
      if (i % 4 == 0) bits.significand = (bits.significand & ~std::uint64_t{0x7FF}) | 0x400;
      // A double keeps 53 of the 64 bits, so in its normal range the low 11 are dropped: 0x400 is
      // exactly half of the last kept unit, and 0x401 lies just above half and must round away
      // from zero whatever bit 11 holds.
      if (i % 8 == 1) bits.significand = (bits.significand & ~std::uint64_t{0x7FF}) | 0x401;
      const long double x = ToHardware(bits);
      const double expected = static_cast<double>(x);
      if (std::isinf(expected)) {
        EXPECT_THROW(RoundToDoubleBits(Unpack(bits)), OverflowFault) << Show(x);
        continue;
      }
      ASSERT_EQ(std::bit_cast<std::uint64_t>(expected), RoundToDoubleBits(Unpack(bits)))
          << Show(x) << " in " << band.name;
    }
  }
  EXPECT_EQ(0xFFF0000000000000u, RoundToDoubleBits(SoftExtended::Infinity(true)));
  EXPECT_EQ(0x8000000000000000u, RoundToDoubleBits(SoftExtended::Zero(true)));
}

TEST(SoftExtended, DoublesWidenExactly) {
  std::mt19937_64 rng(0x5EED0004);
  for (int i = 0; i < 100000; ++i) {
    std::uint64_t bits = rng();
    if (i % 4 == 0) bits &= 0x800FFFFFFFFFFFFF;  // subnormals and zeros
    // Infinities share this exponent field and are skipped too.
    if ((bits >> 52 & 0x7FF) == 0x7FF) continue;  // no NaN reaches the calculation
    const double d = std::bit_cast<double>(bits);
    EXPECT_EQ(BitsOf(static_cast<long double>(d)), Pack(FromDoubleBits(bits))) << d;
    EXPECT_EQ(bits, RoundToDoubleBits(FromDoubleBits(bits)));
  }
}

TEST(SoftExtended, IntegerRoundingTiesToEven) {
  struct Case {
    long double x;
    std::uint64_t integer;
  };
  // 0.49999999999999999997 becomes the largest extended value below 0.5, where adding 0.5 and
  // truncating would give 1. The last two are ties: 2^60 - 0.5 goes up to the even 2^60, and 2^62
  // + 0.5 goes down to 2^62.
  const Case cases[] = {
      {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {0.49999999999999999997L, 0}, {0x1p-16445L, 0},
      {1152921504606846975.5L, 1152921504606846976u}, {0x8000000000000001p-1L, 0x4000000000000000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.integer, RoundToInteger(Unpack(BitsOf(c.x)))) << Show(c.x);
  }
  std::mt19937_64 rng(0x5EED0005);
  for (int i = 0; i < 100000; ++i) {
    // The exponent runs from -2 to 61, so x is below 2^62 and its rounded value fits the signed
    // result of llrintl.
    X87Bits bits{rng() | std::uint64_t{1} << 63,
                 static_cast<std::uint16_t>(16383 + static_cast<int>(rng() % 64) - 2)};
    const long double x = ToHardware(bits);
    EXPECT_EQ(static_cast<std::uint64_t>(__builtin_llrintl(x)), RoundToInteger(Unpack(bits)))
        << Show(x);
  }
}

}  // namespace
}  // namespace kelvamor::softfloat
