// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor_shortest_decimal_digest [COUNT]: ShortestDecimal of COUNT (default 10^7) random
// bit patterns, then 2000 random significands in every binade, then the 200,000 smallest
// subnormals, summed up in one line: how many values and a digest of their digits and
// exponents. scripts/web --test runs it under Node and natively and compares the two lines,
// so the WebAssembly build (its own 64-bit products, clang's code) is held to the native
// one over all doubles, not only over the moments kelvamor-calc prints.
//
// Where the library has std::to_chars for doubles, every value is also compared with it,
// and the program fails on the first difference: natively, a run with a large COUNT is the
// long form of tests/frontend/shortest_decimal_test.cpp.
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <version>

#include "frontend/shortest_decimal.h"

namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// The digits and exponent of std::to_chars's shortest exponent form "d.ddde+XX".
kelvamor::DecimalDigits ByToChars(double value) {
  char buffer[40];
  const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  kelvamor::DecimalDigits d;
  int fraction_digits = 0;
  bool fraction = false;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p == '.') {
      fraction = true;
    } else if (*p != '-') {
      d.significand = d.significand * 10 + static_cast<std::uint64_t>(*p - '0');
      fraction_digits += fraction ? 1 : 0;
    }
  }
  ++p;
  if (*p == '+') ++p;
  int exponent = 0;
  std::from_chars(p, end, exponent);
  d.exponent = exponent - fraction_digits;
  return d;
}
#endif

class Digest {
 public:
  bool Add(std::uint64_t bits) {
    const double value = __builtin_bit_cast(double, bits);
    if (!std::isfinite(value) || value == 0) return true;
    const kelvamor::DecimalDigits d = kelvamor::ShortestDecimal(value);
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const kelvamor::DecimalDigits expected = ByToChars(value);
    if (d != expected) {
      std::printf("bits %016" PRIx64 ": to_chars %" PRIu64 "e%d, ShortestDecimal %" PRIu64 "e%d\n", bits,
                  expected.significand, expected.exponent, d.significand, d.exponent);
      return false;
    }
#endif
    Mix(d.significand);
    Mix(static_cast<std::uint32_t>(d.exponent));
    ++count_;
    return true;
  }
  void Print() const { std::printf("%" PRIu64 " values, digest %016" PRIx64 "\n", count_, hash_); }

 private:
  // 64-bit FNV-1a over the bytes of each word.
  void Mix(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      hash_ = (hash_ ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3;
    }
  }
  std::uint64_t hash_ = 0xCBF29CE484222325;
  std::uint64_t count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
  Digest digest;
  std::mt19937_64 random(20270106);
  for (std::uint64_t i = 0; i < count; ++i) {
    if (!digest.Add(random())) return 1;
  }
  constexpr std::uint64_t kSignificand = (std::uint64_t{1} << 52) - 1;
  for (std::uint64_t exponent = 0; exponent <= 2046; ++exponent) {
    for (int i = 0; i < 2000; ++i) {
      if (!digest.Add(exponent << 52 | (random() & kSignificand))) return 1;
    }
  }
  for (std::uint64_t bits = 1; bits <= 200000; ++bits) {
    if (!digest.Add(bits)) return 1;
  }
  digest.Print();
  return 0;
}
