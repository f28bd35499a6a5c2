// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <version>

#include "frontend/decimal_format.h"
#include "frontend/shortest_decimal.h"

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

// The shortest decimal of `magnitude` (frontend/shortest_decimal.h) as digits.
Decimal DigitsOf(double magnitude) {
  const DecimalDigits shortest = ShortestDecimal(magnitude);
  std::array<char, 20> reversed;
  int n = 0;
  for (std::uint64_t rest = shortest.significand; rest != 0; rest /= 10) {
    reversed[static_cast<std::size_t>(n++)] = static_cast<char>('0' + rest % 10);
  }
  Decimal d;
  for (int i = 0; i < n; ++i) {
    d.digits[static_cast<std::size_t>(i)] = reversed[static_cast<std::size_t>(n - 1 - i)];
  }
  d.count = n;
  d.exponent = shortest.exponent + n - 1;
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
  const Decimal d = DigitsOf(magnitude);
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
