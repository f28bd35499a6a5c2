// SPDX-License-Identifier: GPL-3.0-or-later
// The four-product path of MultiplyWide, which the web edition takes, against the compiler's
// own 128-bit product on this machine.
#include "calc/wide_product.h"

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using kelvamor::MultiplyBy32Portable;
using kelvamor::MultiplyWidePortable;
using kelvamor::MultiplyWideSignedPortable;
using kelvamor::WideSigned;
using kelvamor::WideUnsigned;

// The carries of the column of 2^32 and the borders of the halves.
const std::vector<std::uint64_t> kEdges = {
    0,          1,          2,          0xFFFFFFFF, 0x100000000, 0x100000001,
    0x7FFFFFFFFFFFFFFF,     0x8000000000000000,     0x8000000000000001,
    0xFFFFFFFF00000000,     0xFFFFFFFF00000001,     0xFFFFFFFFFFFFFFFE,
    0xFFFFFFFFFFFFFFFF,     0xDEADBEEFCAFEBABE,     0x00000000FFFFFFFF};

::testing::AssertionResult SameUnsigned(std::uint64_t a, std::uint64_t b) {
  // Widening one operand before multiplying makes the compiler form the full 128-bit product; two
  // 64-bit operands would wrap at 2^64.
  const WideUnsigned want = WideUnsigned{a} * b;
  const WideUnsigned got = MultiplyWidePortable(a, b);
  if (got == want) return ::testing::AssertionSuccess();
  // Standard streams have no inserter for 128-bit integers, so each value goes out as its two
  // 64-bit halves.
  return ::testing::AssertionFailure() << std::hex << a << " * " << b << ": high "
                                       << static_cast<std::uint64_t>(got >> 64) << " low "
                                       << static_cast<std::uint64_t>(got) << ", want high "
                                       << static_cast<std::uint64_t>(want >> 64) << " low "
                                       << static_cast<std::uint64_t>(want);
}

::testing::AssertionResult SameSigned(std::int64_t a, std::int64_t b) {
  // Here the widening extends the sign, so a negative operand fills the high half with ones.
  const WideSigned want = WideSigned{a} * b;
  const WideSigned got = MultiplyWideSignedPortable(a, b);
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " * " << b << " differs in the high half";
}

TEST(WideProduct, EdgesInEveryPairing) {
  for (const std::uint64_t a : kEdges) {
    for (const std::uint64_t b : kEdges) {
      EXPECT_TRUE(SameUnsigned(a, b));
      // The same bit patterns read as signed: 0xFFFFFFFFFFFFFFFF becomes -1 and 0x8000000000000000
      // the minimum, so the table supplies negative operands too.
      EXPECT_TRUE(SameSigned(static_cast<std::int64_t>(a), static_cast<std::int64_t>(b)));
    }
  }
  // The largest signed product, 2^126; the next one is +2^63, which no longer fits 64 signed bits
  // and needs a high half of 0.
  EXPECT_TRUE(SameSigned(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()));
  EXPECT_TRUE(SameSigned(std::numeric_limits<std::int64_t>::min(), -1));
}

TEST(WideProduct, RandomOperands) {
  // The engine's sequence is fixed by the standard, so a failing pair comes up again on every run.
  std::mt19937_64 random(20270101);
  for (int i = 0; i < 200000; ++i) {
    // Random widths too, so that short operands (the signed square-root steps) come up.
    const std::uint64_t a = random() >> (random() % 64);
    const std::uint64_t b = random() >> (random() % 64);
    ASSERT_TRUE(SameUnsigned(a, b));
    ASSERT_TRUE(SameSigned(static_cast<std::int64_t>(a), static_cast<std::int64_t>(b)));
    // After the shift a is at most 2^63 - 1, so negating it cannot overflow, and the left operand
    // is negative or zero at every width.
    ASSERT_TRUE(SameSigned(-static_cast<std::int64_t>(a >> 1), static_cast<std::int64_t>(b)));
  }
}

static_assert(MultiplyWidePortable(std::uint64_t{1} << 63, 6) == WideUnsigned{3} << 64);
// Multiplied as unsigned patterns, the high half would be 2^62 - 1; the signed result needs -1
// there.
static_assert(MultiplyWideSignedPortable(-1, std::int64_t{1} << 62) == -(WideSigned{1} << 62));

// The 128 x 32-bit product (the arctangent's reduction) at the halves' borders, where the
// low half's partial products carry into the high half, and on random operands.
TEST(WideProduct, By32AgainstTheCompilers) {
  std::vector<std::uint32_t> factors = {0, 1, 2, 63, 64, 0xFFFF, 0x80000000, 0xFFFFFFFF};
  std::vector<WideUnsigned> values;
  for (const std::uint64_t high : kEdges) {
    for (const std::uint64_t low : kEdges) values.push_back(WideUnsigned{high} << 64 | low);
  }
  std::mt19937_64 random(1012027);
  for (int i = 0; i < 100000; ++i) {
    values.push_back(WideUnsigned{random() >> (random() % 64)} << 64 | random() >> (random() % 64));
    // Shifts of 32 to 63 leave 1 to 32 bits, so the cast drops nothing.
    factors.push_back(static_cast<std::uint32_t>(random() >> (32 + random() % 32)));
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each value meets a factor from the whole list and one of the eight fixed ones at its front;
    // as 7 and 8 share no divisor, eight successive values go through all eight (indices 0, 7, 6,
    // ...).
    for (const std::uint32_t k : {factors[i % factors.size()], factors[(i * 7) % 8]}) {
      // Products past 128 bits wrap, so both sides are compared modulo 2^128: all ones times 2
      // gives 2^128 - 2.
      const WideUnsigned want = values[i] * k;
      const WideUnsigned got = MultiplyBy32Portable(values[i], k);
      ASSERT_TRUE(got == want) << std::hex << static_cast<std::uint64_t>(values[i] >> 64) << ":"
                               << static_cast<std::uint64_t>(values[i]) << " * " << k;
    }
  }
}

}  // namespace
