// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways SoftExtended's Sqrt finds floor(sqrt(n)) of its 128-bit radicand: from the
// table and integer Newton steps (native builds), and from a start in double arithmetic
// (the web edition). Each must give the exact root and remainder, checked here against
// their definition (root^2 <= n < (root + 1)^2, remainder = n - root^2) and against each
// other: at the ends of the range, where the double start rounds up to 2^64, at perfect
// squares and their neighbours (where the remainder is 0 or 2 root), and on random
// radicands across the range and close to squares.
#include "calc/soft_extended.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvamor {
namespace {

using soft_extended_internal::SquareRootFloorFromDouble;
using soft_extended_internal::SquareRootFloorFromTable;
using soft_extended_internal::Uint128;

constexpr Uint128 kLowest = Uint128{1} << 126;
constexpr Uint128 kHighest = ~Uint128{0};

Uint128 Square(std::uint64_t r) { return Uint128{r} * r; }

std::string Hex(std::uint64_t v) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(v));
  return text;
}

::testing::AssertionResult BothExact(Uint128 n) {
  Uint128 table_remainder = 0;
  Uint128 double_remainder = 0;
  const std::uint64_t table_root = SquareRootFloorFromTable(n, table_remainder);
  const std::uint64_t double_root = SquareRootFloorFromDouble(n, double_remainder);
  const auto show = [n](::testing::AssertionResult result) {
    return result << " for n = " << Hex(static_cast<std::uint64_t>(n >> 64)) << ":"
                  << Hex(static_cast<std::uint64_t>(n));
  };
  if (table_root != double_root || table_remainder != double_remainder) {
    return show(::testing::AssertionFailure()
                << "table root " << Hex(table_root) << ", double root " << Hex(double_root));
  }
  // root^2 <= n, and (root + 1)^2 = root^2 + 2 root + 1 > n.
  if (Square(table_root) > n || n - Square(table_root) > 2 * Uint128{table_root}) {
    return show(::testing::AssertionFailure() << "root " << Hex(table_root) << " is not the floor");
  }
  if (table_remainder != n - Square(table_root)) {
    return show(::testing::AssertionFailure() << "remainder is not n - root^2");
  }
  return ::testing::AssertionSuccess();
}

TEST(SoftSquareRoot, EndsOfTheRange) {
  // 2^126 (root 2^63), 2^128 - 1 (root 2^64 - 1, remainder 2 root: the double start's
  // sqrt rounds to 2^32 there), and the top halves where the halved conversion rounds up.
  for (const Uint128 n : {kLowest, kLowest + 1, kLowest + (Uint128{1} << 64) - 1, kLowest * 2 - 1,
                          kLowest * 2, kLowest * 3, kHighest, kHighest - 1, kHighest - (Uint128{1} << 64),
                          Uint128{~std::uint64_t{0} - 1} << 64, Uint128{~std::uint64_t{0} >> 1} << 64 | ~std::uint64_t{0}}) {
    EXPECT_TRUE(BothExact(n));
  }
}

TEST(SoftSquareRoot, SquaresAndTheirNeighbours) {
  std::vector<std::uint64_t> roots = {std::uint64_t{1} << 63, (std::uint64_t{1} << 63) + 1, 0xB504F333F9DE6484,
                                      0xFFFFFFFF00000000, 0xFFFFFFFFFFFFFFFE, 0xFFFFFFFFFFFFFFFF};
  std::mt19937_64 random(20270101);
  for (int i = 0; i < 20000; ++i) roots.push_back(random() | std::uint64_t{1} << 63);
  for (const std::uint64_t r : roots) {
    const Uint128 square = Square(r);
    EXPECT_TRUE(BothExact(square));                        // remainder 0
    EXPECT_TRUE(BothExact(square + 1));
    EXPECT_TRUE(BothExact(square + 2 * Uint128{r}));       // the largest n with this root
    if (r != ~std::uint64_t{0}) EXPECT_TRUE(BothExact(square + 2 * Uint128{r} + 1));  // (r + 1)^2
    if (square > kLowest) EXPECT_TRUE(BothExact(square - 1));  // the root below, remainder 2 (r - 1)
  }
}

TEST(SoftSquareRoot, RandomRadicands) {
  std::mt19937_64 random(31122026);
  for (int i = 0; i < 500000; ++i) {
    const Uint128 n = (Uint128{random()} << 64 | random()) | kLowest;  // in [2^126, 2^128)
    ASSERT_TRUE(BothExact(n));
  }
  // What Sqrt hands over: a significand with bit 63 set, shifted by 63 or 64 bits.
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t significand = random() | std::uint64_t{1} << 63;
    ASSERT_TRUE(BothExact(Uint128{significand} << 64));
    ASSERT_TRUE(BothExact(Uint128{significand} << 63));
  }
}

}  // namespace
}  // namespace kelvamor
