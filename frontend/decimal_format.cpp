// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/decimal_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kelvamor {
namespace {

// A natural number in base 10^9, least significant limb first, large enough for every
// finite double scaled to an integer: 2^1024 has 309 decimal digits, and the largest
// subnormal significand times 5^1074 (the value 2^-1022 written without a point) 767.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t value) {
    do {
      limbs_[count_++] = static_cast<std::uint32_t>(value % kBase);
      value /= kBase;
    } while (value != 0);
  }

  // 2^30 and 5^13 are the largest powers below 2^31: a limb times one of them plus a
  // carry stays below 2^62.
  void MultiplyByPowerOfTwo(int exponent) {
    for (; exponent >= 30; exponent -= 30) Multiply(std::uint32_t{1} << 30);
    if (exponent > 0) Multiply(std::uint32_t{1} << exponent);
  }
  void MultiplyByPowerOfFive(int exponent) {
    static constexpr std::array<std::uint32_t, 14> kPowersOfFive = {
        1,       5,        25,        125,        625,         3125,        15625,
        78125,   390625,   1953125,   9765625,    48828125,    244140625,   1220703125};
    for (; exponent >= 13; exponent -= 13) Multiply(kPowersOfFive[13]);
    if (exponent > 0) Multiply(kPowersOfFive[static_cast<std::size_t>(exponent)]);
  }

  // The decimal digits, the first one not 0.
  std::string Digits() const {
    std::string digits = std::to_string(limbs_[count_ - 1]);
    for (std::size_t i = count_ - 1; i-- > 0;) {
      char limb[9];
      std::uint32_t rest = limbs_[i];
      for (int k = 8; k >= 0; --k, rest /= 10) limb[k] = static_cast<char>('0' + rest % 10);
      digits.append(limb, sizeof limb);
    }
    return digits;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_[count_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  std::array<std::uint32_t, 90> limbs_{};  // 767 digits need 86
  std::size_t count_ = 0;
};

// A finite positive double exactly: value = digits x 10^exponent, the digits without
// leading or trailing zeros. 0.375 is {"375", -3}, 1e22 is {"1", 22}.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;

  // The decimal exponent of the first digit: 2 for 375.
  int Leading() const { return exponent + static_cast<int>(digits.size()) - 1; }
};

ExactDecimal ExactDecimalOf(double magnitude) {
  std::uint64_t bits;  // std::bit_cast is missing from the page's library
  std::memcpy(&bits, &magnitude, sizeof bits);
  const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int binary = -1074;  // value = significand x 2^binary
  if (biased != 0) {
    significand |= std::uint64_t{1} << 52;
    binary = biased - 1075;
  }
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  binary += zeros;

  BigDecimal scaled(significand);
  ExactDecimal exact;
  if (binary >= 0) {
    scaled.MultiplyByPowerOfTwo(binary);
  } else {  // m / 2^k = m x 5^k / 10^k
    scaled.MultiplyByPowerOfFive(-binary);
    exact.exponent = binary;
  }
  exact.digits = scaled.Digits();
  const std::size_t last = exact.digits.find_last_not_of('0');
  exact.exponent += static_cast<int>(exact.digits.size() - 1 - last);
  exact.digits.resize(last + 1);
  return exact;
}

// `exact` rounded to a whole multiple of 10^unit, ties to even: the multiple's decimal
// digits, "0" for none. RoundedTo({"375", -3}, -2) is "38" (0.38), ({"125", -3}, -2) "12".
std::string RoundedTo(const ExactDecimal& exact, int unit) {
  std::string kept = exact.digits;
  if (unit <= exact.exponent) {
    kept.append(static_cast<std::size_t>(exact.exponent - unit), '0');
    return kept;
  }
  const auto dropped = static_cast<std::size_t>(unit - exact.exponent);
  if (dropped > kept.size()) return "0";  // below a tenth of the unit
  const std::size_t keep = kept.size() - dropped;
  const char first = kept[keep];
  // The digits have no trailing zero: more of them after the first dropped one are more
  // than nothing.
  const bool beyondHalf = keep + 1 < kept.size();
  kept.resize(keep);
  const bool odd = !kept.empty() && (kept.back() - '0') % 2 == 1;
  if (first > '5' || (first == '5' && (beyondHalf || odd))) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  return kept.empty() ? "0" : kept;
}

// `exact` to `digits` significant digits: the digits and the exponent of the first one,
// one more if the rounding carried into a new decade (9.996 to three digits is 1.00e+01).
struct Significant {
  std::string digits;
  int leading = 0;
};

Significant SignificantOf(const ExactDecimal& exact, int digits) {
  Significant rounded{RoundedTo(exact, exact.Leading() - digits + 1), exact.Leading()};
  if (rounded.digits.size() > static_cast<std::size_t>(digits)) {
    rounded.digits.pop_back();  // 999.6 -> "1000": a zero more than asked for
    ++rounded.leading;
  }
  return rounded;
}

// What all three write instead of digits: the sign, and "inf" or "nan".
bool AppendSpecial(std::string& out, double value) {
  if (std::signbit(value)) out.push_back('-');
  if (std::isnan(value)) {
    out.append("nan");
    return true;
  }
  if (std::isinf(value)) {
    out.append("inf");
    return true;
  }
  return false;
}

void AppendExponentForm(std::string& out, std::string_view digits, int precision, int leading) {
  out.push_back(digits[0]);
  if (precision > 0) {
    out.push_back('.');
    out.append(digits.substr(1));
  }
  out.push_back('e');
  out.push_back(leading < 0 ? '-' : '+');
  const int magnitude = leading < 0 ? -leading : leading;
  if (magnitude < 10) out.push_back('0');
  out.append(std::to_string(magnitude));
}

void AppendFixedForm(std::string& out, std::string whole, int precision) {
  // `whole` holds the value in units of 10^-precision.
  const auto fraction = static_cast<std::size_t>(precision);
  if (whole.size() <= fraction) whole.insert(0, fraction + 1 - whole.size(), '0');
  out.append(whole, 0, whole.size() - fraction);
  if (precision > 0) {
    out.push_back('.');
    out.append(whole, whole.size() - fraction, fraction);
  }
}

// The fraction's trailing zeros, and a point left without digits, removed (%g).
void TrimFraction(std::string& text, std::size_t from) {
  const std::size_t point = text.find('.', from);
  if (point == std::string::npos) return;
  std::size_t end = text.find('e', point);
  if (end == std::string::npos) end = text.size();
  std::size_t keep = end;
  while (keep > point + 1 && text[keep - 1] == '0') --keep;
  if (keep == point + 1) keep = point;
  text.erase(keep, end - keep);
}

}  // namespace

std::string FormatExponent(double value, int precision) {
  std::string text;
  if (AppendSpecial(text, value)) return text;
  if (value == 0) {
    AppendExponentForm(text, std::string(static_cast<std::size_t>(precision) + 1, '0'),
                       precision, 0);
    return text;
  }
  const Significant rounded = SignificantOf(ExactDecimalOf(std::fabs(value)), precision + 1);
  AppendExponentForm(text, rounded.digits, precision, rounded.leading);
  return text;
}

std::string FormatFixed(double value, int precision) {
  std::string text;
  if (AppendSpecial(text, value)) return text;
  if (value == 0) {
    AppendFixedForm(text, "0", precision);
    return text;
  }
  AppendFixedForm(text, RoundedTo(ExactDecimalOf(std::fabs(value)), -precision), precision);
  return text;
}

std::string FormatGeneral(double value, int precision) {
  const int digits = std::max(precision, 1);
  std::string text;
  if (AppendSpecial(text, value)) return text;
  const std::size_t start = text.size();
  if (value == 0) {
    text.push_back('0');
    return text;
  }
  const Significant rounded = SignificantOf(ExactDecimalOf(std::fabs(value)), digits);
  if (rounded.leading >= -4 && rounded.leading < digits) {
    // The digits are the value in units of 10^-fraction. printf rounds the value itself
    // to that unit, which after a carry (9.996 is 10.0) is ten times the one the digits
    // were rounded to; both give the same power of ten.
    AppendFixedForm(text, rounded.digits, digits - 1 - rounded.leading);
  } else {
    AppendExponentForm(text, rounded.digits, digits - 1, rounded.leading);
  }
  TrimFraction(text, start);
  return text;
}

int DecimalExponent(double value, int digits) {
  return SignificantOf(ExactDecimalOf(std::fabs(value)), digits).leading;
}

}  // namespace kelvamor
