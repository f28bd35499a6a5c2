// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/printf_shortest.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/decimal_format.h"

namespace kelvamor::bench {
namespace {

// d1.d2...dn x 10^exponent, with no trailing zero among the digits.
struct Decimal {
  std::array<char, 20> digits{};
  int count = 0;
  int exponent = 0;
};

// "d.ddde+XX" as printf's %e writes it, into digits and exponent.
Decimal ParseExponentForm(const char* text) {
  Decimal d;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits[static_cast<std::size_t>(d.count++)] = *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// Writes `d` in exponent form for strtod.
void WriteExponentForm(const Decimal& d, std::array<char, 40>& text) {
  std::size_t at = 0;
  text[at++] = d.digits[0];
  text[at++] = '.';
  for (int i = 1; i < d.count; ++i) text[at++] = d.digits[static_cast<std::size_t>(i)];
  std::snprintf(text.data() + at, text.size() - at, "e%d", d.exponent);
}

bool ReadsBackAs(const Decimal& d, double value) {
  std::array<char, 40> text;
  WriteExponentForm(d, text);
  return std::strtod(text.data(), nullptr) == value;
}

// `d` moved by one unit in its last digit, up or down, keeping its digit count.
Decimal Step(Decimal d, bool up) {
  int i = d.count - 1;
  if (up) {
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {  // 99..9 -> 100..0: one more power of ten
      d.digits[0] = '1';
      ++d.exponent;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  } else {
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '0') d.digits[static_cast<std::size_t>(i--)] = '9';
    --d.digits[static_cast<std::size_t>(i)];  // i >= 0: the digits are not all zero
    if (d.digits[0] == '0') {                 // 10..0 -> 09..9: one power of ten less
      for (int k = 0; k + 1 < d.count; ++k) d.digits[static_cast<std::size_t>(k)] = '9';
      d.digits[static_cast<std::size_t>(d.count - 1)] = '9';
      --d.exponent;
    }
  }
  return d;
}

}  // namespace

DecimalDigits PrintfShortestDecimal(double value) {
  const double magnitude = std::fabs(value);
  Decimal d;
  for (int digits = 1; digits <= 17; ++digits) {
    const std::string text = FormatExponent(magnitude, digits - 1);
    d = ParseExponentForm(text.c_str());
    if (std::strtod(text.c_str(), nullptr) == magnitude) break;
    if (digits == 17) break;  // 17 digits always read back; not reached
    const Decimal above = Step(d, true);
    if (ReadsBackAs(above, magnitude)) {
      d = above;
      break;
    }
    const Decimal below = Step(d, false);
    if (ReadsBackAs(below, magnitude)) {
      d = below;
      break;
    }
  }
  while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
  DecimalDigits result;
  for (int i = 0; i < d.count; ++i) {
    result.significand = result.significand * 10 + static_cast<std::uint64_t>(d.digits[static_cast<std::size_t>(i)] - '0');
  }
  result.exponent = d.exponent - (d.count - 1);
  return result;
}

}  // namespace kelvamor::bench
