// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/result_text.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/extended.h"
#include "calc/power_tables.h"
#include "calc/zehnerpotenz.h"

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC
namespace {

constexpr int kFieldWidth = 5;
// Beyond this decimal exponent the short scientific form is used (for doubles: from 2^120).
constexpr int kLargestFixedExponent = 35;
// Digits kept by the first rounding: the value times 10^17, below 1.6e18 (< 2^64).
constexpr int kScaledDecimals = 17;

// The decimal digits of v, most significant first, into buf; returns how many.
int Digits(std::uint64_t v, char (&buf)[20]) {
  char reversed[20];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int i = 0; i < n; ++i) buf[i] = reversed[n - 1 - i];
  return n;
}

// 10^n for n = 0 .. 19, from a table: the loop of multiplications it replaced was a chain
// of up to sixteen of them on every call.
constexpr auto kUnits = [] {
  std::array<std::uint64_t, 20> units{};
  std::uint64_t p = 1;
  for (std::uint64_t& unit : units) {
    unit = p;
    p *= 10;
  }
  return units;
}();
std::uint64_t PowerOfTen(int n) { return kUnits[static_cast<std::size_t>(n)]; }

// The characters of a text kept in two 64-bit words, character i in byte i, and their count
// in a register: for the result texts, which BoundedText::AssignPacked then writes with a
// single store (see there). Characters beyond Capacity (at most 16) are dropped, as
// BoundedText's push_back drops them.
template <std::size_t Capacity>
class PackedChars {
  static_assert(Capacity <= 16);

 public:
  void push_back(char c) {
    if (count_ >= Capacity) return;
    const std::uint64_t bits = std::uint64_t{static_cast<unsigned char>(c)} << (8 * (count_ & 7));
    if (count_ < 8) {
      low_ |= bits;
    } else {
      high_ |= bits;
    }
    ++count_;
  }
  void StoreTo(BoundedText<Capacity>& text) const { text.AssignPacked(low_, high_, count_); }

 private:
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
  std::size_t count_ = 0;
};

template <typename Text>
void Append(Text& text, std::string_view chars) {
  for (char c : chars) text.push_back(c);
}

// " 1.3E+0036": two significant digits of m * 10^(E-17), rounded half up.
template <typename Text>
void AppendShortScientific(Text& text, bool negative, std::uint64_t m, int E) {
  char digits[20];
  const int count = Digits(m, digits);
  int exponent = count - 1 + E - kScaledDecimals;
  int leading = (digits[0] - '0') * 10 + (digits[1] - '0');
  if (digits[2] >= '5') ++leading;  // half up: what follows the third digit only adds
  if (leading == 100) {
    leading = 10;
    ++exponent;
  }
  text.push_back(negative ? '-' : ' ');
  text.push_back(static_cast<char>('0' + leading / 10));
  text.push_back('.');
  text.push_back(static_cast<char>('0' + leading % 10));
  text.push_back('E');
  text.push_back('+');
  for (int div = 1000; div > 0; div /= 10) text.push_back(static_cast<char>('0' + exponent / div % 10));
}

// A finite moment as FormatMoment sees it: |value| ~ m * 10^(E - 17), m below 1.6e18.
struct ScaledMoment {
  bool negative;
  std::uint64_t m;
  int E;
};

// The value to 17 decimals of s in [1, 16): one rounded product, then to an integer, ties to
// even (the x87 default rounding; one FISTP, m < 1.6e18 fits the signed 64-bit range).
[[gnu::always_inline]] inline std::uint64_t SeventeenDecimals(Extended s) {
  return RoundToUint64(Mul(s, tables::kPowersOfTen[kScaledDecimals]));
}

// The general scaling, right for any magnitude; Scale takes it from 16 on.
[[gnu::noinline]] ScaledMoment ScaleDown(double value) {
  // Scale to a leading part s in [1, 16) with |value| ~ s * 10^E. 19728 / 65536 lies
  // just below log10(2), so k never overshoots.
  Extended s = Abs(ExtendedOf(value));
  int E = 0;
  if (s >= ExtendedOfInteger(10)) {
    for (;;) {
      const int k = BinaryExponent(s) * 19728 / 65536;
      if (k == 0) break;
      s = Zehnerpotenz(s, -k);
      E += k;
    }
  }
  return {std::signbit(value), SeventeenDecimals(s), E};
}

// kEveryday: the short ways for the everyday moment, below 16 (off only for the tests that
// compare them with the general way, FormatMomentTheGeneralWay).
template <bool kEveryday>
[[gnu::always_inline]] inline ScaledMoment Scale(double value) {
  // Below 16 nothing is scaled (from 10 to 16 the step below is 10^0), the everyday moment:
  // here the magnitude stays in a register, where the loop's call of Zehnerpotenz kept it
  // in memory.
  if constexpr (kEveryday) {
    const double magnitude = std::fabs(value);
    if (magnitude < 16) [[likely]] return {std::signbit(value), SeventeenDecimals(ExtendedOf(magnitude)), 0};
  }
  return ScaleDown(value);
}

// The tenths of the magnitude, rounded half up, for E <= 15.
template <bool kEveryday>
std::uint64_t Tenths(const ScaledMoment& v) {
  // Unscaled (below 16, the everyday moment) the unit is a constant, whose division the
  // compiler makes a multiplication; any other E divides at run time.
  if (kEveryday && v.E == 0) return (v.m + PowerOfTen(16) / 2) / PowerOfTen(16);
  const std::uint64_t unit = PowerOfTen(16 - v.E);
  return (v.m + unit / 2) / unit;
}

// FormatMoment's characters, appended to `text`.
template <bool kEveryday, typename Text>
void AppendMoment(Text& text, double value) {
  if (std::isinf(value)) {
    Append(text, value > 0 ? " +Inf" : " -Inf");
    return;
  }
  const ScaledMoment v = Scale<kEveryday>(value);
  if (v.E > kLargestFixedExponent) {
    AppendShortScientific(text, v.negative, v.m, v.E);
    return;
  }

  // Tenths of the magnitude, rounded half up; from 10^16 on m has no digit below them
  // and the missing low digits are zeros.
  char digits[20];
  int count;
  int zeros = 0;
  if (v.E <= 15) {
    count = Digits(Tenths<kEveryday>(v), digits);
  } else {
    count = Digits(v.m, digits);
    zeros = v.E - 16;
  }
  const int integer_digits = count + zeros - 1;  // all but the tenths

  const int length = (v.negative ? 1 : 0) + (integer_digits > 0 ? integer_digits : 1) + 2;
  for (int i = length; i < kFieldWidth; ++i) text.push_back(' ');
  if (v.negative) text.push_back('-');
  if (integer_digits == 0) text.push_back('0');
  for (int i = 0; i < count + zeros; ++i) {
    if (i == integer_digits) text.push_back('.');
    text.push_back(i < count ? digits[i] : '0');
  }
}

// The label of a finite moment below 10^15 whose text and unit fit the buffer (the number
// in at most eleven characters), the everyday case, built from its last character to its
// first in a 128-bit register: each character shifted in below the others, the digits
// straight from the tenths, no buffer of digits and no second pass. Returns false, having
// written nothing, for anything else. The same characters as AppendMoment and the unit.
bool PackShortLabel(double value, ResultTextBuffer& out) {
  if (!(std::fabs(value) < 1e15)) return false;  // also infinities
  const ScaledMoment v = Scale<true>(value);
  if (v.E > 15) return false;
  __extension__ typedef unsigned __int128 Chars;
  constexpr auto kUnit = [] {
    Chars unit = 0;
    for (std::size_t i = kUnitText.size(); i-- > 0;) unit = unit << 8 | static_cast<unsigned char>(kUnitText[i]);
    return unit;
  }();
  Chars chars = kUnit;
  std::size_t count = kUnitText.size();
  const auto put = [&](char c) {
    chars = chars << 8 | static_cast<unsigned char>(c);
    ++count;
  };
  std::uint64_t tenths = Tenths<true>(v);
  put(static_cast<char>('0' + tenths % 10));
  put('.');
  tenths /= 10;
  do {  // the integer digits, "0" for none
    put(static_cast<char>('0' + tenths % 10));
    tenths /= 10;
  } while (tenths != 0 && count < 16);
  if (tenths != 0) return false;
  if (v.negative) put('-');
  while (count < kUnitText.size() + kFieldWidth) put(' ');
  if (count > kResultTextLimit) return false;
  out.AssignPacked(static_cast<std::uint64_t>(chars), static_cast<std::uint64_t>(chars >> 64), count);
  return true;
}

}  // namespace

NumberText FormatMoment(double value) {
  NumberText text;
  AppendMoment<true>(text, value);
  return text;
}

NumberText FormatMomentTheGeneralWay(double value) {
  NumberText text;
  AppendMoment<false>(text, value);
  return text;
}

void MakeResultText(CalcState& state, double value) {
  // The moment's text and the unit, cut to the buffer's length (a moment's text of more
  // than eleven characters loses the unit, or part of it).
  if (!state.InputError && PackShortLabel(value, state.ResultText)) return;
  PackedChars<kResultTextLimit> text;
  if (state.InputError) {
    Append(text, kInputErrorText);
  } else {
    AppendMoment<true>(text, value);
    Append(text, kUnitText);
  }
  text.StoreTo(state.ResultText);
}

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
