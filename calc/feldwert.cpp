// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/feldwert.h"

#include <cstdint>

#include "calc/zehnerpotenz.h"

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC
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

  // Hands a run of digits to `take`, one at a time; returns how many there were.
  template <typename TakeDigit>
  std::size_t TakeDigits(TakeDigit& take) {
    const std::size_t start = pos_;
    while (!AtEnd() && IsDigit(Peek())) {
      take(Peek());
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

// What the scan of a whole text found besides its mantissa digits.
struct ScanResult {
  bool number = false;  // the whole text has the syntax of a number
  bool negative = false;
  std::int64_t scale = 0;  // e - k: the power of ten to apply to the mantissa
};

// The one scan of a field text: hands every mantissa digit, in order, to `take` and says
// whether the text is a number as a whole. When it is not, the digits handed over are
// exactly those before the first character that does not fit.
template <typename TakeDigit>
ScanResult ScanFieldText(std::string_view text, TakeDigit&& take) {
  Scanner scan(text);
  ScanResult result;

  while (scan.SkipIf(' ')) {
  }
  result.negative = scan.SkipIf('-');
  if (!result.negative) scan.SkipIf('+');
  if (scan.AtEnd()) return result;  // empty, blanks, or a lone sign

  scan.TakeDigits(take);
  std::int64_t fraction_digits = 0;
  if (scan.SkipIf('.')) fraction_digits = static_cast<std::int64_t>(scan.TakeDigits(take));

  std::int64_t exponent = 0;
  if (!scan.AtEnd()) {
    const char letter = scan.Peek();
    if (letter != 'E' && letter != 'e') return result;
    scan.Skip();
    if (!scan.TakeExponent(exponent)) return result;
  }
  result.number = true;
  result.scale = exponent - fraction_digits;
  return result;
}

}  // namespace

Extended FeldWert(std::string_view text) {
  // M := M * 10, M := M + d rounds nothing while M * 10 + d is below 2^64: every such
  // integer is an extended value, so the two operations give it exactly. Until then M is
  // kept as an integer, which is the same value; from the first digit that could leave
  // the 64 bits on, the extended operations take over from that exact value and round
  // as they always did. Below kWholeLimit, M * 10 + 9 < 2^64.
  constexpr std::uint64_t kWholeLimit = ~std::uint64_t{0} / 10;
  std::uint64_t whole = 0;
  bool rounding = false;  // M lives in `mantissa` from now on
  Extended mantissa = ExtendedOfDigit(0);
  const ScanResult scan = ScanFieldText(text, [&](char digit) {
    if (!rounding) [[likely]] {
      if (whole < kWholeLimit) [[likely]] {
        whole = whole * 10 + static_cast<unsigned>(digit - '0');
        return;
      }
      mantissa = ExtendedOfUint64(whole);
      rounding = true;
    }
    mantissa = Mul(mantissa, ExtendedOfInteger(10));
    mantissa = Add(mantissa, ExtendedOfDigit(digit - '0'));
  });
  if (!rounding) mantissa = ExtendedOfUint64(whole);
  if (!scan.number) return mantissa;  // not a number: the bare digits, no sign, no point

  const Extended value = Zehnerpotenz(mantissa, scan.scale);
  return scan.negative ? -value : value;
}

FieldReading ReadingOf(std::string_view text) {
  FieldReading reading;
  const ScanResult scan = ScanFieldText(text, [&reading](char digit) {
    if (reading.digitCount == 0 && digit == '0') return;  // leading zeros add nothing
    if (reading.digits.size() < kReadingDigitLimit) reading.digits.push_back(digit);
    ++reading.digitCount;
  });
  reading.number = scan.number || text.empty();
  if (reading.digitCount == 0) reading.digits.push_back('0');  // it is still empty
  return reading;
}

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
