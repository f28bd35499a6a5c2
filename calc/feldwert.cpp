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

// The digit's value when c is a digit, or something above 9 (as an unsigned difference).
unsigned DigitValue(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// What the scan of a whole text found besides its mantissa digits.
struct ScanResult {
  bool number = false;  // the whole text has the syntax of a number
  bool negative = false;
  std::int64_t scale = 0;  // e - k: the power of ten to apply to the mantissa
};

// The one scan of a field text: hands every mantissa digit, in order, to `take` and says
// whether the text is a number as a whole. When it is not, the digits handed over are
// exactly those before the first character that does not fit. One pass over the
// characters with a pointer, every step a compare with the end and one with the character
// (this runs eight times a recalculation).
template <typename TakeDigit>
ScanResult ScanFieldText(std::string_view text, TakeDigit&& take) {
  const char* p = text.data();
  const char* const end = p + text.size();
  ScanResult result;

  while (p != end && *p == ' ') ++p;
  if (p != end && *p == '-') {
    result.negative = true;
    ++p;
  } else if (p != end && *p == '+') {
    ++p;
  }
  if (p == end) return result;  // empty, blanks, or a lone sign

  while (p != end && DigitValue(*p) <= 9) take(*p++);
  std::int64_t fraction_digits = 0;
  if (p != end && *p == '.') {
    const char* const first = ++p;
    while (p != end && DigitValue(*p) <= 9) take(*p++);
    fraction_digits = p - first;
  }

  std::int64_t exponent = 0;
  if (p != end) {
    // The exponent part after the letter: optional sign, at least one digit, then the end.
    if (*p != 'E' && *p != 'e') return result;
    ++p;
    bool exponent_negative = false;
    if (p != end && *p == '-') {
      exponent_negative = true;
      ++p;
    } else if (p != end && *p == '+') {
      ++p;
    }
    if (p == end || DigitValue(*p) > 9) return result;  // no digit at all
    std::int64_t value = 0;
    while (p != end && DigitValue(*p) <= 9) {
      value = value >= kExponentCeiling ? kExponentCeiling : value * 10 + DigitValue(*p);
      ++p;
    }
    if (p != end) return result;  // something after the digits
    exponent = exponent_negative ? -value : value;
  }
  result.number = true;
  result.scale = exponent - fraction_digits;
  return result;
}

// M := M * 10, M := M + d, each rounded: the digits after the first twenty or so, out of
// the way of the common short texts.
[[gnu::noinline]] Extended TakeRoundedDigit(Extended mantissa, char digit) {
  mantissa = Mul(mantissa, ExtendedOfInteger(10));
  return Add(mantissa, ExtendedOfDigit(digit - '0'));
}

}  // namespace

Extended FeldWert(std::string_view text) {
#if !KELVAMOR_SOFT_EXTENDED
  // The everyday field, up to 18 digits and nothing else ("30", "170"): the integer, which
  // is what the scan below gives it (below 10^18 it never leaves the 64-bit integer). On
  // the x87 unit this takes 15-20 ns off a recalculation (six of the eight opening texts);
  // on SoftExtended it measured slower, the texts with a point being scanned twice.
  if (text.size() - 1 < 18) {
    std::uint64_t digits_only = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
      const unsigned d = DigitValue(text[i]);
      if (d > 9) break;
      digits_only = digits_only * 10 + d;
    }
    if (i == text.size()) return ExtendedOfUint64(digits_only);
  }
#endif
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
    mantissa = TakeRoundedDigit(mantissa, digit);
  });
  if (!rounding) mantissa = ExtendedOfUint64(whole);
  if (!scan.number) return mantissa;  // not a number: the bare digits, no sign, no point

  const Extended value = scan.scale == 0 ? mantissa : Zehnerpotenz(mantissa, scan.scale);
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
