// SPDX-License-Identifier: GPL-3.0-or-later
// The edges between SoftExtended's short paths (normal operands with a normal result, done
// inline or without unpacking) and its general code: results on either side of the normal
// range's ends, carries into the next binade, the alignment distances where the sum stops
// being exact in 128 bits, cancellation, ties, the double range of StoreDouble, perfect
// squares, and divisors that share a slot of the reciprocal cache. Each case is compared
// with the x87 unit by its bits, or by the class of its fault.
#include "calc/soft_extended.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/extended.h"
#include "calc/faults.h"

#if __LDBL_MANT_DIG__ == 64

#include "tests/calc/x87_conversions.h"

namespace kelvamor {
namespace {

using testing::Hardware;
using testing::Soft;

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFE;

// An operand by its bits: the significand, the biased exponent and the sign.
struct Operand {
  std::uint64_t significand;
  int biased;
  bool negative = false;

  SoftExtended soft() const {
    return SoftExtended::FromBits(significand, static_cast<std::uint16_t>(biased), negative);
  }
  long double hard() const { return Hardware(soft()); }
};

// A result's bits, or the class name of the fault raised instead.
std::string Describe(SoftExtended x) {
  char text[80];
  std::snprintf(text, sizeof text, "%016llX e%04X", static_cast<unsigned long long>(x.Significand()),
                static_cast<unsigned>(x.SignExponent()));
  return text;
}
std::string Describe(long double x) { return Describe(Soft(x)); }
std::string Describe(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  char text[40];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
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

struct BinaryCase {
  const char* what;
  Operand a;
  Operand b;
};

std::string Show(const BinaryCase& c) {
  return std::string(c.what) + ": " + Describe(c.a.soft()) + " and " + Describe(c.b.soft());
}

// Compares Mul, Div, Add and Sub of both orders and, where the case is about one of them,
// that one is among them: every case runs through all four.
void ExpectAllFourMatch(const BinaryCase& c) {
  for (int swap = 0; swap < 2; ++swap) {
    const Operand& a = swap ? c.b : c.a;
    const Operand& b = swap ? c.a : c.b;
    EXPECT_EQ(Outcome([&] { return x87::Mul(a.hard(), b.hard()); }),
              Outcome([&] { return Mul(a.soft(), b.soft()); }))
        << "Mul, " << Show(c) << (swap ? " swapped" : "");
    EXPECT_EQ(Outcome([&] { return x87::Div(a.hard(), b.hard()); }),
              Outcome([&] { return Div(a.soft(), b.soft()); }))
        << "Div, " << Show(c) << (swap ? " swapped" : "");
    EXPECT_EQ(Outcome([&] { return x87::Add(a.hard(), b.hard()); }),
              Outcome([&] { return Add(a.soft(), b.soft()); }))
        << "Add, " << Show(c) << (swap ? " swapped" : "");
    EXPECT_EQ(Outcome([&] { return x87::Sub(a.hard(), b.hard()); }),
              Outcome([&] { return Sub(a.soft(), b.soft()); }))
        << "Sub, " << Show(c) << (swap ? " swapped" : "");
  }
}

TEST(SoftExtendedPaths, ProductsAtTheEndsOfTheNormalRange) {
  // The leading bit of a product of significands lands on biased exponent ea + eb - 16383
  // (below 2^127) or one above. (2 - 2^-62) (1 + 2^-63) = 2 - 2^-125 has a significand of
  // 64 ones and rounds up into the next binade.
  constexpr std::uint64_t kAlmostTwo = kOnes - 1;
  const BinaryCase cases[] = {
      // Just below the smallest normal before rounding, carried up to it.
      {"rounding up to 2^-16382", {kAlmostTwo, 8191}, {kTop | 1, 8192}},
      {"one binade higher", {kAlmostTwo, 8192}, {kTop | 1, 8192}},
      {"ones x ones below 2^-16382", {kOnes, 8191}, {kOnes, 8191}},
      {"ones x ones at 2^-16382", {kOnes, 8191}, {kOnes, 8192}},
      {"powers of two at 2^-16382", {kTop, 8192}, {kTop, 8191}},
      {"powers of two at 2^-16383", {kTop, 8191}, {kTop, 8191}},
      {"1.5 x 1.5 around 2^-16382", {kTop | kTop >> 1, 8191}, {kTop | kTop >> 1, 8191}},
      // The top: the carry overflows; without it the largest binade.
      {"rounding up beyond the top", {kAlmostTwo, kMaxBiased}, {kTop | 1, kBias}},
      {"rounding up to the top binade", {kAlmostTwo, kMaxBiased - 1}, {kTop | 1, kBias}},
      {"ones x ones in the top binade", {kOnes, kMaxBiased - 1}, {kOnes, kBias}},
      {"ones x ones beyond the top", {kOnes, kMaxBiased}, {kOnes, kBias}},
      {"powers of two at the top", {kTop, kMaxBiased}, {kTop, kBias}},
      {"powers of two one beyond the top", {kTop, kMaxBiased}, {kTop, kBias + 1}},
      // Ties: (1 + 2^-63) 1.5 and (1 + 3 * 2^-63) 1.5 lie half an ulp above an odd and an
      // even significand.
      {"a tie above an odd significand", {kTop | 1, kBias}, {kTop | kTop >> 1, kBias}},
      {"a tie above an even significand", {kTop | 3, kBias}, {kTop | kTop >> 1, kBias}},
  };
  for (const BinaryCase& c : cases) ExpectAllFourMatch(c);
}

TEST(SoftExtendedPaths, SumsAcrossTheAlignmentDistances) {
  // Distances 0 .. 66 between the exponents, either sign, with significands whose low bits
  // decide the rounding once they are shifted out: 63 is the last distance done in 128
  // bits, beyond it the general code rounds with a sticky bit.
  const std::uint64_t significands[] = {kTop, kTop | 1, kOnes, kTop | kTop >> 1 | 1, 0xC000000000000400,
                                        0x8000000000000003};
  for (int distance = 0; distance <= 66; ++distance) {
    for (std::uint64_t x : significands) {
      for (std::uint64_t y : significands) {
        for (int sign = 0; sign < 2; ++sign) {
          const BinaryCase c{"distance", {x, kBias}, {y, kBias - distance, sign == 1}};
          SCOPED_TRACE(distance);
          ExpectAllFourMatch(c);
        }
      }
    }
  }
}

TEST(SoftExtendedPaths, SumsAtTheEndsOfTheNormalRange) {
  const BinaryCase cases[] = {
      // Cancellation down to the subnormals, and to exactly the smallest normal.
      {"difference becomes subnormal", {kTop | kTop >> 1, 1}, {kTop | kTop >> 2, 1, true}},
      {"difference is the smallest normal", {kTop, 2}, {kTop, 1, true}},
      {"difference one binade down at biased 2", {kTop | kTop >> 1, 2}, {kOnes, 1, true}},
      {"distance 1 cancelling to one bit", {kTop, kBias}, {kOnes, kBias - 1, true}},
      {"distance 0 cancelling to the last bit", {kTop | 1, kBias}, {kTop, kBias, true}},
      {"x - x", {kOnes, kBias}, {kOnes, kBias, true}},
      {"x - x at the top", {kOnes, kMaxBiased}, {kOnes, kMaxBiased, true}},
      // A carry into the next binade: at the top it overflows.
      {"carry at the top", {kOnes, kMaxBiased}, {kOnes, kMaxBiased}},
      {"half an ulp at the top, a tie kept even", {kOnes, kMaxBiased}, {kTop, kMaxBiased - 64}},
      {"below half an ulp at the top", {kOnes, kMaxBiased}, {kTop, kMaxBiased - 65}},
      {"carry by rounding only", {kOnes, kBias}, {kOnes, kBias - 64}},
      {"sum of the smallest normals", {kTop, 1}, {kTop, 1}},
      {"normal and subnormal", {kTop, 1}, {kOnes >> 1, 0}},
  };
  for (const BinaryCase& c : cases) ExpectAllFourMatch(c);
}

TEST(SoftExtendedPaths, QuotientsAtTheEdges) {
  const BinaryCase cases[] = {
      {"equal significands", {0xE52EE0D31E0FBDC3, kBias}, {0xE52EE0D31E0FBDC3, kBias}},
      {"quotient just below 2", {kOnes, kBias}, {kTop | 1, kBias}},
      {"quotient just above 1/2", {kTop, kBias}, {kOnes, kBias}},
      {"power-of-two divisor", {0xCCCCCCCCCCCCCCCD, kBias}, {kTop, kBias + 4}},
      {"power-of-two divisor into the subnormals", {0xCCCCCCCCCCCCCCCD, 10}, {kTop, kBias + 20}},
      {"power-of-two divisor to the smallest normal", {0xCCCCCCCCCCCCCCCD, 21}, {kTop, kBias + 20}},
      {"power-of-two divisor beyond the top", {kOnes, kMaxBiased}, {kTop, kBias - 1}},
      {"quotient at the smallest normal", {kOnes, 2}, {kOnes, kBias + 1}},
      {"quotient below the smallest normal", {kTop, 1}, {kOnes, kBias}},
      {"quotient beyond the top", {kOnes, kMaxBiased}, {kTop | 1, kBias - 1}},
      {"quotient just inside the top", {kTop | 1, kMaxBiased}, {kOnes, kBias}},
      {"1 / 3", {kTop, kBias}, {kTop | kTop >> 1, kBias + 1}},
      {"1000 / 1000", {0xFA00000000000000, kBias + 9}, {0xFA00000000000000, kBias + 9}},
  };
  for (const BinaryCase& c : cases) ExpectAllFourMatch(c);
}

TEST(SoftExtendedPaths, DivisorsSharingACacheSlotGiveTheirOwnQuotients) {
  // Divisors alike in bits 62 .. 57 (and some in all but the last bit) alternate, so that
  // each division finds the other's reciprocal in its slot first.
  const std::uint64_t divisors[] = {0xFA00000000000000, 0xFA00000000000001, 0xFB00000000000000, kOnes,
                                    0xFFFFFFFFFFFFFFFE, 0xFA00000000000000};
  const std::uint64_t dividends[] = {kTop, 0xB504F333F9DE6484, kOnes, 0x9C40000000000000};
  for (int round = 0; round < 3; ++round) {
    for (std::uint64_t d : divisors) {
      for (std::uint64_t n : dividends) {
        const Operand a{n, kBias + 3};
        const Operand b{d, kBias - 2};
        EXPECT_EQ(Outcome([&] { return x87::Div(a.hard(), b.hard()); }),
                  Outcome([&] { return Div(a.soft(), b.soft()); }))
            << Describe(a.soft()) << " / " << Describe(b.soft());
      }
    }
  }
}

TEST(SoftExtendedPaths, RootsOfSquaresAndTheirNeighbours) {
  // Roots r of r^2 and r^2 +- 1 in the significand's units, both parities of the exponent,
  // the ends of the range and the subnormals (whose roots are normal).
  struct Case {
    const char* what;
    Operand x;
  };
  std::vector<Case> cases = {
      {"1", {kTop, kBias}},
      {"2", {kTop, kBias + 1}},
      {"largest", {kOnes, kMaxBiased}},
      {"largest, even exponent", {kOnes, kMaxBiased - 1}},
      {"smallest normal", {kTop, 1}},
      {"smallest normal times 3", {kTop | kTop >> 1, 2}},
      {"smallest subnormal", {1, 0}},
      {"largest subnormal", {kOnes >> 1, 0}},
      {"a subnormal", {0x0000000123456789, 0}},
      {"ones", {kOnes, kBias}},
      {"ones, odd exponent", {kOnes, kBias + 1}},
      {"1 + 2^-63", {kTop | 1, kBias}},
      {"2 - 2^-62", {kOnes, kBias}},
  };
  // (2^32 - k)^2 and (2^31 + k)^2 as 64-bit significands, and the values one unit beside.
  for (std::uint64_t root : {std::uint64_t{0xFFFFFFFF}, std::uint64_t{0xFFFFFFFE}, std::uint64_t{0xB504F334},
                             std::uint64_t{0x80000001}, std::uint64_t{0xC0000000}, std::uint64_t{0xD6A3B5C1}}) {
    const std::uint64_t square = root * root;
    for (std::uint64_t s : {square, square - 1, square + 1}) {
      if ((s & kTop) == 0) continue;
      cases.push_back({"square or beside", {s, kBias + 1}});
      cases.push_back({"square or beside", {s, kBias + 2}});
    }
  }
  for (const Case& c : cases) {
    EXPECT_EQ(Outcome([&] { return x87::Sqrt(c.x.hard()); }), Outcome([&] { return Sqrt(c.x.soft()); }))
        << c.what << ": " << Describe(c.x.soft());
  }
}

TEST(SoftExtendedPaths, StoresAtTheEndsOfTheDoubleRange) {
  struct Case {
    const char* what;
    Operand x;
  };
  const Case cases[] = {
      {"smallest normal double", {kTop, kBias - 1022}},
      {"ones just below the smallest normal double, rounding up to it", {kOnes, kBias - 1023}},
      {"largest subnormal double", {0xFFFFFFFFFFFFE000, kBias - 1023}},
      {"a subnormal double with a tie", {0x8000000000000C00, kBias - 1030}},
      {"largest double", {0xFFFFFFFFFFFFF800, kBias + 1023}},
      {"largest double and a little less than half an ulp", {0xFFFFFFFFFFFFFBFF, kBias + 1023}},
      {"half an ulp above the largest double: a tie, to 2^1024", {0xFFFFFFFFFFFFFC00, kBias + 1023}},
      {"ones at the top of the double range", {kOnes, kBias + 1023}},
      {"2^1024", {kTop, kBias + 1024}},
      {"a tie kept even", {0x8000000000000400, kBias}},
      {"a tie rounded up to even", {0x8000000000000C00, kBias}},
      {"just above a tie", {0x8000000000000401, kBias}},
      {"just below a tie", {0x80000000000003FF, kBias}},
      {"carry into the next binade", {kOnes, kBias + 5}},
      {"far below the doubles", {kTop, kBias - 1100}},
      {"half the smallest subnormal double: a tie, to zero", {kTop, kBias - 1075}},
      {"above half the smallest subnormal double", {kTop | 1, kBias - 1075}},
  };
  for (const Case& c : cases) {
    for (bool negative : {false, true}) {
      const Operand x{c.x.significand, c.x.biased, negative};
      EXPECT_EQ(Outcome([&] { return x87::StoreDouble(x.hard()); }), Outcome([&] { return StoreDouble(x.soft()); }))
          << c.what << ": " << Describe(x.soft());
    }
  }
}

TEST(SoftExtendedPaths, DoublesWidenAcrossTheirRange) {
  const std::uint64_t bits[] = {
      0x0000000000000000, 0x8000000000000000, 0x0000000000000001, 0x000FFFFFFFFFFFFF,
      0x0010000000000000, 0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000,
      0x3FF0000000000001, 0x8010000000000000, 0x800FFFFFFFFFFFFF, 0x3FB999999999999A,
  };
  for (std::uint64_t b : bits) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    EXPECT_EQ(Describe(static_cast<long double>(d)), Describe(SoftExtended::FromDouble(d))) << Describe(d);
  }
}

TEST(SoftExtendedPaths, BinaryExponentOfNormalsAndSubnormals) {
  const Operand cases[] = {{kTop, 1}, {kOnes, kMaxBiased}, {kTop, kBias}, {kOnes >> 1, 0}, {1, 0}, {kTop | 1, 2}};
  for (const Operand& x : cases) {
    int expected = 0;
    std::frexp(x.hard(), &expected);  // x = f * 2^expected, f in [1/2, 1)
    EXPECT_EQ(expected - 1, x.soft().BinaryExponent()) << Describe(x.soft());
  }
}

}  // namespace
}  // namespace kelvamor

#endif  // __LDBL_MANT_DIG__ == 64
