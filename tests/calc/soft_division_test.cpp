// SPDX-License-Identifier: GPL-3.0-or-later
// SoftExtended's ways to a quotient against each other: Div (on x86-64 the processor's
// 128 / 64-bit division, elsewhere a reciprocal from the cache), DivByReciprocal with a
// reciprocal made in advance (the calculation's constants, the powers of ten) and the
// general code's two long divisions, which round through the unpacked model. All must give
// the same bits, or the same fault, for every operand: edge significands (powers of two and
// their neighbours, all ones), quotients that are exact or fall just beside a rounding
// boundary, results at both ends of the normal range, subnormal and special operands, and
// random operands of every exponent. Where the x87 unit is there, it is compared too.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/faults.h"
#include "calc/soft_extended.h"

#if __LDBL_MANT_DIG__ == 64
#include "calc/extended.h"
#include "tests/calc/x87_conversions.h"
#endif

namespace kelvamor {
namespace {

using soft_extended_internal::DivGeneral;
__extension__ typedef unsigned __int128 Uint128;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr int kBias = 16383;

SoftExtended Value(std::uint64_t significand, int biased, bool negative = false) {
  return SoftExtended::FromBits(significand, static_cast<std::uint16_t>(biased), negative);
}

std::string Describe(SoftExtended x) {
  char text[40];
  std::snprintf(text, sizeof text, "%016llX e%04X", static_cast<unsigned long long>(x.Significand()),
                static_cast<unsigned>(x.SignExponent()));
  return text;
}

template <typename F>
std::string Outcome(F f) {
  try {
    return Describe(f());
  } catch (const Exception& e) {
    return e.ClassName();
  }
}

// Every way to a / b, and the x87 unit's where there is one, agree.
void ExpectQuotientsAgree(SoftExtended a, SoftExtended b) {
  const std::string general = Outcome([&] { return DivGeneral(a, b); });
  const std::string where = Describe(a) + " / " + Describe(b);
  EXPECT_EQ(general, Outcome([&] { return Div(a, b); })) << "Div, " << where;
  // A reciprocal is defined for a normal divisor's significand; for any other the
  // operation never reads it.
  const std::uint64_t reciprocal = b.Significand() >> 63 != 0 ? DivisorReciprocal(b) : 0;
  EXPECT_EQ(general, Outcome([&] { return DivByReciprocal(a, b, reciprocal); })) << "DivByReciprocal, " << where;
#if __LDBL_MANT_DIG__ == 64
  EXPECT_EQ(general, Outcome([&] { return testing::Soft(x87::Div(testing::Hardware(a), testing::Hardware(b))); }))
      << "x87, " << where;
#endif
}

// Significands where the division's cases change: powers of two and their neighbours,
// all ones, and the divisors of the calculation (10, 1000, 57.3, 10^17).
const std::vector<std::uint64_t>& EdgeSignificands() {
  static const std::vector<std::uint64_t> values = {
      kTop,         kTop | 1,           kTop | 2,           kTop | kTop >> 1,   kTop | (kTop >> 1) | 1,
      kOnes,        kOnes - 1,          kOnes - 2,          kOnes >> 1 | kTop,  0xA000000000000000,
      0xFA00000000000000, 0xE533333333333333, 0x8E1BC9BF04000000, 0xAAAAAAAAAAAAAAAB, 0xB504F333F9DE6484,
  };
  return values;
}

TEST(SoftDivision, EdgeSignificandsAtEveryCase) {
  // Each pair over exponent differences that give a quotient in the middle of the range,
  // at its ends (the smallest normal, subnormals, zero after rounding; the largest value and
  // overflow), with both signs.
  const int pairs[][2] = {
      {kBias, kBias},         {kBias + 5, kBias - 7}, {1, kBias},        {kBias - 16381, kBias + 1},
      {1, kBias + 1},         {1, kBias + 63},        {1, kBias + 64},   {1, 0x7FFE},
      {0x7FFE, kBias},        {0x7FFE, kBias - 1},    {kBias + 16383, kBias - 1}, {0x7FFE, 1},
      {kBias - 16382, kBias}, {kBias, 0x7FFE},
  };
  for (std::uint64_t x : EdgeSignificands()) {
    for (std::uint64_t y : EdgeSignificands()) {
      for (const auto& exponents : pairs) {
        for (int signs = 0; signs < 4; ++signs) {
          ExpectQuotientsAgree(Value(x, exponents[0], (signs & 1) != 0), Value(y, exponents[1], (signs & 2) != 0));
        }
      }
    }
  }
}

TEST(SoftDivision, QuotientsBesideARoundingBoundary) {
  // a = b * q for a 64-bit q (exact when it fits, else rounded once), then nudged by one
  // unit either way: the quotient lies on a value, or within a unit's fraction of it, where
  // the remainder alone decides. Also q with 65 significant bits (a value and a half).
  std::mt19937_64 random(20270101);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t y = random() | kTop;
    const std::uint64_t q = random() | kTop;
    const Uint128 product = Uint128{y} * q;
    const int shift = product >> 127 != 0 ? 64 : 63;
    const auto x = static_cast<std::uint64_t>(product >> shift);
    for (std::uint64_t nudged : {x - 1, x, x + 1}) {
      if (nudged >> 63 == 0) continue;
      ExpectQuotientsAgree(Value(nudged, kBias), Value(y, kBias));
      ExpectQuotientsAgree(Value(nudged, kBias + 3, true), Value(y, kBias - 9));
    }
  }
}

TEST(SoftDivision, SpecialAndSubnormalOperands) {
  const SoftExtended specials[] = {
      SoftExtended::Zero(),        SoftExtended::Zero(true),     SoftExtended::Infinity(),
      SoftExtended::Infinity(true), Value(1, 0),                 Value(kTop - 1, 0, true),
      Value(kTop >> 20, 0),        Value(kTop, 1),               Value(0xFA00000000000000, kBias + 9),
      Value(kOnes, 0x7FFE),        Value(kTop, kBias),           Value(0xE533333333333333, kBias + 5, true),
  };
  for (SoftExtended a : specials) {
    for (SoftExtended b : specials) ExpectQuotientsAgree(a, b);
  }
}

TEST(SoftDivision, RandomOperandsOfEveryExponent) {
  std::mt19937_64 random(57300);
  std::uniform_int_distribution<int> biased(0, 0x7FFE);
  std::uniform_int_distribution<int> near(kBias - 80, kBias + 80);
  for (int i = 0; i < 200000; ++i) {
    // Mostly normal operands near 1 (the calculation's), some across the whole range with
    // the odd subnormal, some with few significant bits.
    const bool wide = i % 4 == 0;
    const int ea = wide ? biased(random) : near(random);
    const int eb = wide ? biased(random) : near(random);
    std::uint64_t x = random();
    std::uint64_t y = random();
    if (i % 7 == 0) y &= ~std::uint64_t{0} << (random() % 64);
    if (ea != 0) x |= kTop;
    if (eb != 0) y |= kTop;
    ExpectQuotientsAgree(Value(x, ea, (i & 1) != 0), Value(y, eb, (i & 2) != 0));
  }
}

TEST(SoftDivision, ReciprocalsMadeInAdvanceAreTheComputedOnes) {
  // DivisorReciprocal (the compiler's, for constants and tables) against the one Div's cache
  // computes at run time, floor((2^128 - 1) / d) - 2^64, on edge and random divisors.
  std::vector<std::uint64_t> divisors = EdgeSignificands();
  std::mt19937_64 random(1000);
  for (int i = 0; i < 100000; ++i) divisors.push_back(random() | kTop);
  for (std::uint64_t d : divisors) {
    const SoftExtended divisor = Value(d, kBias);
    const auto expected = static_cast<std::uint64_t>(~Uint128{0} / d - (Uint128{1} << 64));
    EXPECT_EQ(expected, DivisorReciprocal(divisor)) << std::hex << d;
    EXPECT_EQ(expected, soft_extended_internal::RememberReciprocal(d)) << std::hex << d;
  }
}

#if defined(__x86_64__)
TEST(SoftDivision, ProcessorDivisionIsTheReciprocalsQuotient) {
  // (high * 2^64) / d with its remainder, the processor's DIV against Divide with the
  // reciprocal, for the dividends' ends (0, 1, d - 1) and random ones below d.
  std::vector<std::uint64_t> divisors = EdgeSignificands();
  std::mt19937_64 random(16);
  for (int i = 0; i < 2000; ++i) divisors.push_back(random() | kTop);
  for (std::uint64_t d : divisors) {
    const std::uint64_t v = DivisorReciprocal(Value(d, kBias));
    std::vector<std::uint64_t> highs = {0, 1, d - 1, d - 2, d >> 1, kTop - 1};
    for (int i = 0; i < 50; ++i) highs.push_back(random() % d);
    for (std::uint64_t high : highs) {
      const auto hard = soft_extended_internal::DivideByProcessor(high, d);
      const auto soft = soft_extended_internal::Divide(high, 0, d, v);
      ASSERT_EQ(soft.quotient, hard.quotient) << std::hex << high << " / " << d;
      ASSERT_EQ(soft.remainder, hard.remainder) << std::hex << high << " / " << d;
      EXPECT_EQ((Uint128{high} << 64), Uint128{hard.quotient} * d + hard.remainder);
    }
  }
}
#endif

}  // namespace
}  // namespace kelvamor
