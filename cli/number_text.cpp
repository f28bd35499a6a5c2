// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <version>

#include "frontend/decimal_format.h"

namespace kelvamor::cli {
namespace detail {
namespace {

// A positive finite double as decimal digits: value ~ 0.d1d2...dn x 10^(exponent + 1),
// that is d1.d2...dn x 10^exponent, with no trailing zero among the digits.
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

// The fewest significant digits that strtod reads back as `value` (positive, finite), and
// of those the decimal nearest to it. FormatExponent gives the nearest decimal of each
// length, as printf's %.*e would but whatever the locale; when that one falls just outside the interval that reads back as `value` (which
// is narrower below a power of two), its neighbour on the other side may still lie inside.
// Two neighbours cannot both lie inside without the nearest one between them.
Decimal ShortestDecimal(double value) {
  Decimal d;
  for (int digits = 1; digits <= 17; ++digits) {
    const std::string text = FormatExponent(value, digits - 1);
    d = ParseExponentForm(text.c_str());
    if (std::strtod(text.c_str(), nullptr) == value) break;
    if (digits == 17) break;  // 17 digits always read back; not reached
    const Decimal above = Step(d, true);
    if (ReadsBackAs(above, value)) {
      d = above;
      break;
    }
    const Decimal below = Step(d, false);
    if (ReadsBackAs(below, value)) {
      d = below;
      break;
    }
  }
  while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
  return d;
}

}  // namespace

void AppendShortestWithoutToChars(std::string& out, double value) {
  if (std::isnan(value)) {
    out.append(std::signbit(value) ? "-nan" : "nan");
    return;
  }
  if (std::signbit(value)) out.push_back('-');
  if (std::isinf(value)) {
    out.append("inf");
    return;
  }
  if (value == 0) {
    out.push_back('0');
    return;
  }
  const double magnitude = std::fabs(value);
  const Decimal d = ShortestDecimal(magnitude);
  const std::string_view digits(d.digits.data(), static_cast<std::size_t>(d.count));
  const int n = d.count;
  const int e = d.exponent;

  // The shorter of the two forms, the plain one on a tie: d.ddde+XX with at least two
  // exponent digits, or the digits around a decimal point.
  const int exponent_digits = std::abs(e) >= 100 ? 3 : 2;
  const int exponent_length = n + (n > 1 ? 1 : 0) + 2 + exponent_digits;
  const int plain_length = e >= n - 1 ? e + 1 : (e >= 0 ? n + 1 : n + 1 - e);
  if (exponent_length < plain_length) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits.substr(1));
    }
    out.push_back('e');
    out.push_back(e < 0 ? '-' : '+');
    if (std::abs(e) < 10) out.push_back('0');
    out.append(std::to_string(std::abs(e)));
  } else if (e >= n - 1) {
    // A whole number: all its digits, exactly as the double holds it (as to_chars writes
    // it), not the shortest digits padded with zeros. At most 309 digits.
    out.append(FormatFixed(magnitude, 0));
  } else if (e >= 0) {
    out.append(digits.substr(0, static_cast<std::size_t>(e + 1)));
    out.push_back('.');
    out.append(digits.substr(static_cast<std::size_t>(e + 1)));
  } else {
    out.append("0.");
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out.append(digits);
  }
}

}  // namespace detail

void AppendMomentNumber(std::string& out, double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  // The longest shortest form is 24 characters: "-2.2250738585072014e-308"; a whole number
  // in plain form at most 22 ("-123456789012345683968").
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
#else
  // A standard library without std::to_chars for double (Emscripten's libc++).
  detail::AppendShortestWithoutToChars(out, value);
#endif
}

}  // namespace kelvamor::cli
