// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/feldwert.h"

#include <cstdint>

#include "calc/zehnerpotenz.h"

namespace kelvamor {
namespace {

// Exponent digits are accumulated until the value reaches this bound and then held
// there (value * 10 + 9 stays below 2^63). Such an exponent lies far past the
// Zehnerpotenz limit whatever the count of fraction digits of a text that fits in
// memory, so e - k keeps its side of the limit and cannot overflow.
constexpr std::int64_t kExponentCeiling = std::int64_t{1} << 59;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return text_[pos_]; }
  void Skip() { ++pos_; }
  bool SkipIf(char c) {
    if (AtEnd() || Peek() != c) return false;
    ++pos_;
    return true;
  }

  // Takes a run of digits into the mantissa; returns how many there were.
  std::size_t TakeDigits(Extended& mantissa) {
    const std::size_t start = pos_;
    while (!AtEnd() && IsDigit(Peek())) {
      mantissa = Mul(mantissa, 10.0L);
      mantissa = Add(mantissa, static_cast<Extended>(Peek() - '0'));
      ++pos_;
    }
    return pos_ - start;
  }

  // The exponent part after the letter: optional sign, at least one digit, then the end.
  // Returns false when it does not have that form.
  bool TakeExponent(std::int64_t& exponent) {
    const bool negative = SkipIf('-');
    if (!negative) SkipIf('+');
    if (AtEnd()) return false;
    std::int64_t value = 0;
    while (!AtEnd() && IsDigit(Peek())) {
      value = value >= kExponentCeiling ? kExponentCeiling : value * 10 + (Peek() - '0');
      ++pos_;
    }
    if (!AtEnd()) return false;  // no digit at all, or something after the digits
    exponent = negative ? -value : value;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

Extended FeldWert(std::string_view text) {
  Scanner scan(text);
  Extended mantissa = 0.0L;

  while (scan.SkipIf(' ')) {
  }
  const bool negative = scan.SkipIf('-');
  if (!negative) scan.SkipIf('+');
  if (scan.AtEnd()) return mantissa;  // empty, blanks, or a lone sign: 0

  scan.TakeDigits(mantissa);
  std::int64_t fraction_digits = 0;
  if (scan.SkipIf('.')) fraction_digits = static_cast<std::int64_t>(scan.TakeDigits(mantissa));

  std::int64_t exponent = 0;
  if (!scan.AtEnd()) {
    const char letter = scan.Peek();
    if (letter != 'E' && letter != 'e') return mantissa;  // not a number: the bare digits
    scan.Skip();
    if (!scan.TakeExponent(exponent)) return mantissa;
  }

  const Extended value = Zehnerpotenz(mantissa, exponent - fraction_digits);
  return negative ? -value : value;
}

}  // namespace kelvamor
