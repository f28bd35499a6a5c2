// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest number text made from ShortestDecimal's digits (used where the standard
// library has no std::to_chars for double, as in the WebAssembly build) against
// std::to_chars itself: both must write the same bytes, or a script reading sweeps and
// single-use output would see different numbers from the two builds.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "cli/number_text.h"

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

namespace kelvamor::cli {
namespace {

std::string ByToChars(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ByOwnDigits(double value) {
  std::string text;
  detail::AppendShortestWithoutToChars(text, value);
  return text;
}

// Counts the values where the two differ and reports the first few.
class Comparison {
 public:
  void Check(double value) {
    const std::string expected = ByToChars(value);
    const std::string got = ByOwnDigits(value);
    if (got != expected && ++differences_ <= 10)
      ADD_FAILURE() << std::hexfloat << value << ": to_chars " << expected << ", ours " << got;
    if (std::isfinite(value)) {
      // Read back with std::from_chars, which rounds correctly everywhere; the Windows C
      // runtime's strtod (under Wine) misses by one unit on some doubles near 1e-238.
      double read = 0;
      std::from_chars(got.data(), got.data() + got.size(), read);
      EXPECT_EQ(read, value) << got;
    }
  }
  ~Comparison() { EXPECT_EQ(differences_, 0); }

 private:
  int differences_ = 0;
};

TEST(NumberText, SameAsToCharsOnMomentsAndEdges) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  Comparison c;
  for (double v : {0.0, -0.0, kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
                   4.240612496379466, 2.0, 0.1, 0.001, 0.0001, 1e-5, 1e20, 1e21, 1e22, 1e23,
                   123456789012345683968.0, 9007199254740993.0, 5e-324,
                   std::numeric_limits<double>::min(), std::numeric_limits<double>::max()}) {
    c.Check(v);
    c.Check(-v);
  }
  // Every power of two and of ten with its neighbours: the interval that reads back as a
  // power of two is narrower below it, where the nearest decimal may fall outside.
  for (int k = -1074; k <= 1023; ++k) {
    const double p = std::ldexp(1.0, k);
    c.Check(p);
    c.Check(std::nextafter(p, 0.0));
    c.Check(std::nextafter(p, kInf));
  }
  for (int k = -323; k <= 308; ++k) {
    const double p = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
    c.Check(p);
    c.Check(std::nextafter(p, 0.0));
    c.Check(std::nextafter(p, kInf));
  }
}

TEST(NumberText, SameAsToCharsOnRandomDoubles) {
  Comparison c;
  std::mt19937_64 random(20261215);
  // Any bit pattern, and moments of every size as a recalculation and the unit conversions
  // give them (a product of decimal inputs: few digits, then scaled).
  std::uniform_real_distribution<double> exponent(-12.0, 24.0);
  for (int i = 0; i < 20000; ++i) {
    c.Check(std::bit_cast<double>(random()));
    const double moment = std::pow(10.0, exponent(random));
    c.Check(moment);
    c.Check(std::round(moment * 100) / 100);
    c.Check(moment * 0.45359237 / 16 * 9.80665 * 2.54);
    c.Check(moment / 9.80665);
  }
}

}  // namespace
}  // namespace kelvamor::cli

#endif
