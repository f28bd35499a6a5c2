// SPDX-License-Identifier: GPL-3.0-or-later
// ShortestDecimal against std::to_chars, digit for digit and exponent for exponent: the web
// edition prints its numbers from ShortestDecimal and the native programs theirs with
// std::to_chars, and the two must write the same bytes.
#include "frontend/shortest_decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

namespace kelvamor {

// For GoogleTest's messages: "3e-1".
std::ostream& operator<<(std::ostream& out, const DecimalDigits& d) {
  return out << d.significand << "e" << d.exponent;
}

namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

// How many random values the tests below draw, in units of 10^6: fewer in an unoptimised or
// sanitised build (the asan preset), where each costs ten times as much.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
constexpr int kMillions = 10;
#else
constexpr int kMillions = 1;
#endif

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }
std::uint64_t BitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// What ShortestDecimal has to give on its own terms: the fewest digits, the nearest of
// them, and on a tie the even last digit; these do not depend on a library to compare with.
TEST(ShortestDecimal, Digits) {
  struct Case {
    double value;
    DecimalDigits expected;
  };
  const Case cases[] = {
      {0.3, {3, -1}},
      {1.0, {1, 0}},
      {-1.0, {1, 0}},                               // the sign is the caller's
      {0.1 + 0.2, {30000000000000004, -17}},        // 17 digits
      {4.240612496379466, {4240612496379466, -15}},  // a moment as the batch tool prints it
      {kMinSubnormal, {5, -324}},                   // one digit, not two (4.9e-324)
      {2 * kMinSubnormal, {1, -323}},               // a multiple of the next power of ten
      {3 * kMinSubnormal, {15, -324}},
      {kMinNormal - kMinSubnormal, {2225073858507201, -323}},
      {kMinNormal, {22250738585072014, -324}},
      {kMax, {17976931348623157, 292}},
      {9007199254740992.0, {9007199254740992, 0}},   // 2^53
      {9007199254740994.0, {9007199254740994, 0}},   // 2^53 + 2
      {123456789012345683968.0, {12345678901234568, 4}},
      {1e21, {1, 21}},
      {1e23, {1, 23}},                              // the double below 10^23
      {5e-310, {5, -310}},
      // Ties: 2^49 + 1/4 lies halfway between ...312.2 and ...312.3, both of which read back
      // as it (the interval is 1/16 to either side); the even one. Likewise + 3/4.
      {562949953421312.25, {5629499534213122, -1}},
      {562949953421312.75, {5629499534213128, -1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortestDecimal(c.value), c.expected) << std::hexfloat << c.value;
  }
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// The digits and exponent of std::to_chars's shortest text in exponent form, "d.ddde+XX".
DecimalDigits ByToChars(double value) {
  char buffer[40];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  DecimalDigits d;
  const std::size_t e = text.find('e');
  int fraction_digits = -1;
  for (const char ch : text.substr(0, e)) {
    if (ch == '.') {
      fraction_digits = 0;
    } else if (ch != '-') {
      d.significand = d.significand * 10 + static_cast<std::uint64_t>(ch - '0');
      if (fraction_digits >= 0) ++fraction_digits;
    }
  }
  int exponent = 0;
  std::string_view exponent_text = text.substr(e + 1);
  if (exponent_text.front() == '+') exponent_text.remove_prefix(1);  // from_chars takes '-' only
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  d.exponent = exponent - std::max(fraction_digits, 0);
  return d;
}

// Compares finite non-zero values, counts the differences and reports the first few.
class Comparison {
 public:
  void Check(double value) {
    if (!std::isfinite(value) || value == 0) return;
    const DecimalDigits expected = ByToChars(value);
    const DecimalDigits got = ShortestDecimal(value);
    if (got != expected && ++differences_ <= 10) {
      ADD_FAILURE() << std::hexfloat << value << " (bits " << std::hex << BitsOf(value)
                    << std::dec << "): to_chars " << expected << ", ours " << got;
    }
  }
  // The value and the doubles `steps` either side of it.
  void CheckAround(double value, int steps) {
    double below = value, above = value;
    Check(value);
    for (int i = 0; i < steps; ++i) {
      Check(below = std::nextafter(below, 0.0));
      Check(above = std::nextafter(above, kMax));
    }
  }
  ~Comparison() { EXPECT_EQ(differences_, 0); }

 private:
  int differences_ = 0;
};

TEST(ShortestDecimal, ParsesToCharsAsItWrites) {
  // The comparison's own reading of to_chars's text.
  EXPECT_EQ(ByToChars(0.3), (DecimalDigits{3, -1}));
  EXPECT_EQ(ByToChars(-1234.5), (DecimalDigits{12345, -1}));
  EXPECT_EQ(ByToChars(1e23), (DecimalDigits{1, 23}));
  EXPECT_EQ(ByToChars(kMinNormal), (DecimalDigits{22250738585072014, -324}));
}

TEST(ShortestDecimal, SameAsToCharsAtTheEdges) {
  Comparison c;
  // Every power of two, with its neighbours: at the bottom of each binade the interval that
  // reads back as the value is narrower below than above, and the scale is chosen
  // differently (the smallest binade excepted, whose neighbour below is a subnormal).
  for (int e = -1074; e <= 1023; ++e) c.CheckAround(std::ldexp(1.0, e), 3);
  // Every power of ten a double comes near, with its neighbours.
  for (int e = -323; e <= 308; ++e) c.CheckAround(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr), 3);
  // The smallest subnormals one by one (the answer's scale is fixed there and the
  // significand small), and the largest.
  for (std::uint64_t bits = 1; bits <= 200000; ++bits) c.Check(FromBits(bits));
  c.CheckAround(kMinNormal, 100);
  c.CheckAround(kMax, 100);
  // Whole numbers: below 2^53 every one is its own answer; above, the spacing grows past 1.
  for (int n = 1; n <= 100000; ++n) c.Check(n);
  for (int e = 50; e <= 70; ++e) c.CheckAround(std::ldexp(1.0, e), 1000);
  for (int e = 15; e <= 23; ++e) c.CheckAround(std::pow(10.0, e), 100);
  // Halves, quarters and eighths near 2^49..2^52, where two decimals can be equally near.
  for (int e = 46; e <= 52; ++e) {
    for (int j = 1; j <= 4000; ++j) c.Check(std::ldexp(1.0, e) + j * 0.125);
  }
}

TEST(ShortestDecimal, SameAsToCharsOnRandomBits) {
  Comparison c;
  std::mt19937_64 random(20270104);
  for (int i = 0; i < kMillions * 1'000'000; ++i) c.Check(FromBits(random()));
}

TEST(ShortestDecimal, SameAsToCharsInEveryBinade) {
  // Uniform bit patterns land in a binade about as often as any other; here every binade,
  // the subnormals' included, gets random significands of its own, some with few bits set
  // (short binary fractions, whose decimals are exact and may tie).
  Comparison c;
  std::mt19937_64 random(20270105);
  constexpr std::uint64_t kSignificand = (std::uint64_t{1} << 52) - 1;
  for (std::uint64_t exponent = 0; exponent <= 2046; ++exponent) {
    for (int i = 0; i < kMillions * 200; ++i) {
      std::uint64_t significand = random() & kSignificand;
      if (i % 4 == 0) significand &= ~((std::uint64_t{1} << (random() % 52)) - 1);
      c.Check(FromBits(exponent << 52 | significand));
    }
  }
}

#endif

}  // namespace
}  // namespace kelvamor
