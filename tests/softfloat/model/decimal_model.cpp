// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/softfloat/model/decimal_model.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace kelvamor::softfloat {
namespace {

// A natural number in 32-bit limbs, least significant first; only what the powers of ten
// need: multiply by a small factor, and read a window of bits.
class BigNatural {
 public:
  // The vector starts with one limb and never shrinks, so BitWidth may call back() without testing
  // for an empty number.
  explicit BigNatural(std::uint32_t v) : limbs_{v} {}

  void MultiplyBy(std::uint32_t factor) {
    // A limb times the factor plus the carry is at most (2^32 - 1)^2 + 2^32 - 1 = 2^64 - 2^32, so
    // t cannot overflow and the next carry fits 32 bits again.
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    // Storing only a nonzero carry keeps the top limb nonzero, which BitWidth needs: a zero limb
    // on top would make its result too large.
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // 10^10 is held as the limbs 1410065408 and 2, so its width is 32 + 2 = 34.
  std::int64_t BitWidth() const {
    std::uint32_t top = limbs_.back();
    int width = 0;
    while (top != 0) {
      ++width;
      top >>= 1;
    }
    return static_cast<std::int64_t>(limbs_.size() - 1) * 32 + width;
  }

  bool Bit(std::int64_t i) const {
    const auto limb = static_cast<std::size_t>(i / 32);
    return limb < limbs_.size() && (limbs_[limb] >> (i % 32) & 1) != 0;
  }

  // Rounded once to a 64-bit significand, from its top 128 bits and a sticky bit.
  SoftExtended ToExtended() const {
    const std::int64_t width = BitWidth();
    // The number equals window * 2^low plus whatever lies below bit low. 10^39 has 130 bits, so
    // low is 2; up to 128 bits low is 0 and the window is exact.
    const std::int64_t low = width > 128 ? width - 128 : 0;
    Uint128 window = 0;
    for (std::int64_t i = width - 1; i >= low; --i) window = window << 1 | (Bit(i) ? 1 : 0);
    bool sticky = false;
    // One set bit below the window is enough to tell an exact tie from a value just above it, so
    // the search stops at the first.
    for (std::int64_t i = 0; i < low && !sticky; ++i) sticky = Bit(i);
    return RoundToExtended(false, window, low, sticky);
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

constexpr int kLargestPower = 4608;  // 10^(512 * 9)

struct PowerTables {
  std::array<SoftExtended, 32> units;       // 10^0 .. 10^31
  std::array<SoftExtended, 16> thirtytwos;  // 10^(32b), b = 1 .. 15 (index 0 unused)
  std::array<SoftExtended, 10> fivetwelves; // 10^(512c), c = 1 .. 9 (index 0 unused)

  // One exact power runs through all exponents and each entry is rounded from it separately, so no
  // entry inherits another's rounding error. 10^512 fails the n / 32 < 16 test and goes to
  // fivetwelves alone.
  PowerTables() {
    BigNatural power(1);
    for (int n = 0; n <= kLargestPower; ++n) {
      if (n < 32) units[static_cast<std::size_t>(n)] = power.ToExtended();
      if (n % 32 == 0 && n / 32 < 16) thirtytwos[static_cast<std::size_t>(n / 32)] = power.ToExtended();
      if (n % 512 == 0) fivetwelves[static_cast<std::size_t>(n / 512)] = power.ToExtended();
      power.MultiplyBy(10);
    }
  }
};

const PowerTables& Tables() {
  // Built on the first call and kept for the rest of the run; C++ makes this initialisation happen
  // once even with several threads.
  static const PowerTables tables;
  return tables;
}

}  // namespace

// Only the exponents that ScaleByPowerOfTen splits into have an entry: 31, 480 and 1024 are found,
// while 33 throws.
SoftExtended PowerOfTen(int n) {
  const PowerTables& t = Tables();
  if (n >= 0 && n < 32) return t.units[static_cast<std::size_t>(n)];
  if (n > 0 && n % 512 == 0 && n <= kLargestPower) return t.fivetwelves[static_cast<std::size_t>(n / 512)];
  if (n > 0 && n % 32 == 0 && n < 512) return t.thirtytwos[static_cast<std::size_t>(n / 32)];
  throw std::out_of_range("not a table power of ten");
}

SoftExtended ScaleByPowerOfTen(const SoftExtended& x, std::int64_t n) {
  if (n == 0) return x;
  // These two cuts come before the negation and the split. They keep -n from overflowing, and with
  // |n| at most 5119 they keep c at most 9, the last index of fivetwelves. The infinity is
  // positive even for a negative x.
  if (n >= kScalingLimit) return SoftExtended::Infinity();
  if (n <= -kScalingLimit) return SoftExtended::Zero();
  const std::int64_t magnitude = n < 0 ? -n : n;
  // For n = -1000 this gives a = 8, b = 15 and c = 1, since 8 + 480 + 512 = 1000; x is then
  // divided by 10^8, 10^480 and 10^512 in turn.
  const int a = static_cast<int>(magnitude % 32);
  const int b = static_cast<int>(magnitude / 32 % 16);
  const int c = static_cast<int>(magnitude / 512);
  auto apply = [n](const SoftExtended& v, int power) {
    // A negative power divides by the positive one, because 10^-a has no exact binary form while
    // 10^a is exact up to 10^27.
    return n > 0 ? Mul(v, PowerOfTen(power)) : Div(v, PowerOfTen(power));
  };
  // With a = 0 this step multiplies or divides by 1 and changes nothing, so it needs no test of
  // its own.
  SoftExtended r = apply(x, a);
  if (b > 0) r = apply(r, 32 * b);
  if (c > 0) r = apply(r, 512 * c);
  return r;
}

// The scan collects all digits into one integer mantissa and counts those after the point; the
// scaling comes once, at the end. "-12.5e1" leaves mantissa 125, one fraction digit and exponent
// 1, so n = 0 and the result is -125.
FieldValue ConvertFieldText(std::string_view text) {
  // Where the scan stands; kFailed keeps the mantissa as far as it got.
  enum class Scan { kLeading, kInteger, kFraction, kExponentLetter, kExponentSign,
                    kExponentDigits, kFailed };
  const SoftExtended ten = SoftExtended::FromInteger(10);
  SoftExtended mantissa = SoftExtended::Zero();
  bool negative = false;
  bool exponent_negative = false;
  bool sign_seen = false;
  std::int64_t fraction_digits = 0;
  // Exponent digits beyond this bound cannot change the outcome: e - k then lies beyond
  // the scaling limit whatever the count k of fraction digits (k < 10^15 for any text),
  // and e * 10 + 9 stays far inside 64 bits.
  constexpr std::int64_t kExponentBound = 100'000'000'000'000'000;
  std::int64_t exponent = 0;

  FieldValue result;
  try {
    Scan scan = Scan::kLeading;
    for (std::size_t i = 0; i < text.size() && scan != Scan::kFailed; ++i) {
      const char c = text[i];
      const bool digit = c >= '0' && c <= '9';
      const auto take_digit = [&] {
        // Exact while the mantissa fits 64 bits; beyond that both the product and the sum round,
        // so the result depends on this order of steps.
        mantissa = Mul(mantissa, ten);
        mantissa = Add(mantissa, SoftExtended::FromInteger(static_cast<std::uint64_t>(c - '0')));
      };
      switch (scan) {
        case Scan::kLeading:
          // Blanks may stand only before the sign: "- 5" fails at the blank, and so does a second
          // sign.
          if (c == ' ' && !sign_seen) break;
          if ((c == '-' || c == '+') && !sign_seen) {
            sign_seen = true;
            negative = c == '-';
            break;
          }
          // Any other character is judged as in the integer part, so ".5" and "e5" are accepted
          // with a mantissa that starts at zero.
          [[fallthrough]];
        case Scan::kInteger:
          if (digit) {
            take_digit();
            scan = Scan::kInteger;
          } else if (c == '.') {
            scan = Scan::kFraction;
          } else if (c == 'e' || c == 'E') {
            scan = Scan::kExponentLetter;
          } else {
            scan = Scan::kFailed;
          }
          break;
        case Scan::kFraction:
          if (digit) {
            take_digit();
            ++fraction_digits;
          } else if (c == 'e' || c == 'E') {
            scan = Scan::kExponentLetter;
          } else {
            scan = Scan::kFailed;
          }
          break;
        case Scan::kExponentLetter:
          if (c == '-' || c == '+') {
            exponent_negative = c == '-';
            scan = Scan::kExponentSign;
            break;
          }
          [[fallthrough]];
        case Scan::kExponentSign:
        case Scan::kExponentDigits:
          if (!digit) {
            scan = Scan::kFailed;
          } else {
            exponent = exponent * 10 + (c - '0');
            if (exponent > kExponentBound) exponent = kExponentBound;
            scan = Scan::kExponentDigits;
          }
          break;
        case Scan::kFailed:
          break;
      }
    }
    // A text that ends before a digit or point could come (nothing but blanks and a
    // sign), or in the middle of an exponent part, is no number either.
    const bool number = scan == Scan::kInteger || scan == Scan::kFraction ||
                        scan == Scan::kExponentDigits;
    // The sign, the point and the exponent are not applied here: "-1.5x" gives 15.
    if (!number) {
      result.value = mantissa;
      return result;
    }
    const std::int64_t n = (exponent_negative ? -exponent : exponent) - fraction_digits;
    SoftExtended v = ScaleByPowerOfTen(mantissa, n);
    // The mantissa is never negative during the scan, so the sign goes on last, also onto an
    // infinity from the scaling limit.
    result.value = negative ? v.Negated() : v;
  } catch (const OverflowFault&) {
    // The fault can come from taking in a digit or from the scaling; either way result.value has
    // not been assigned yet.
    result.overflow = true;
  }
  return result;
}

namespace {

std::string DecimalDigits(std::uint64_t v) {
  std::string s;
  // The loop body runs before the test so that 0 gives "0" and not an empty string.
  do {
    s.insert(s.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
  } while (v != 0);
  return s;
}

std::uint64_t TenTo(int n) {
  std::uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

std::string FormatMomentText(std::uint64_t double_bits) {
  const SoftExtended value = FromDoubleBits(double_bits);
  if (value.kind == SoftExtended::Kind::kInfinity) return value.negative ? " -Inf" : " +Inf";
  const bool negative = value.negative;

  // Scale to 1 <= s < 16 with |value| about s * 10^E; below 10 nothing is scaled.
  SoftExtended s = value;
  // Everything below works on the magnitude; the sign returns only as text, which is how a
  // negative zero keeps its minus.
  s.negative = false;
  int decimal_exponent = 0;
  if (!MagnitudeLess(s, SoftExtended::FromInteger(10))) {
    for (;;) {
      // 19728 / 65536 lies just under log10(2), so 10^k does not exceed s and s stays at least 1.
      // For 1000 the exponent 9 gives k = 2 and s = 10; then exponent 3 gives k = 0 and the loop
      // ends.
      const std::int64_t k = std::int64_t{s.exponent} * 19728 / 65536;
      if (k == 0) break;
      s = ScaleByPowerOfTen(s, -k);
      decimal_exponent += static_cast<int>(k);
    }
  }
  // With s below 16, m stays below 1.6 * 10^18 and fits 64 bits.
  const std::uint64_t m = RoundToInteger(Mul(s, PowerOfTen(17)));
  const std::string sign = negative ? "-" : "";

  // This branch starts at 2^120, about 1.329 * 10^36, where k is 36. There m has 18 digits, so the
  // power is 17 + 36 - 17 = 36 and the text " 1.3E+0036".
  if (decimal_exponent > 35) {
    // Two significant digits of m * 10^(E - 17), half up; 9.95 and above carry to 1.0.
    const std::string digits = DecimalDigits(m);
    int leading = (digits[0] - '0') * 10 + (digits[1] - '0');
    int power = static_cast<int>(digits.size()) - 1 + decimal_exponent - 17;
    if (digits[2] >= '5') ++leading;
    if (leading == 100) {
      leading = 10;
      ++power;
    }
    std::string text = negative ? "-" : " ";
    text += static_cast<char>('0' + leading / 10);
    text += '.';
    text += static_cast<char>('0' + leading % 10);
    text += "E+";
    const std::string p = DecimalDigits(static_cast<std::uint64_t>(power));
    // A double's decimal power has at most three digits, so the count of zeros cannot go negative.
    text += std::string(4 - p.size(), '0') + p;
    return text;
  }

  // Tenths: half up from the 17-decimal integer, or m followed by zeros from 10^16 on.
  std::string tenths;
  if (decimal_exponent <= 15) {
    const std::uint64_t unit = TenTo(16 - decimal_exponent);
    // For 4.25, m is 425 * 10^15 and unit 10^16; adding half a unit and dividing gives 43, shown
    // as "4.3".
    tenths = DecimalDigits((m + unit / 2) / unit);
  } else {
    tenths = DecimalDigits(m) + std::string(static_cast<std::size_t>(decimal_exponent - 16), '0');
  }
  // A single digit needs a zero in front so that the point has something before it: "4" becomes
  // "0.4".
  if (tenths.size() < 2) tenths.insert(0, "0");
  tenths.insert(tenths.size() - 1, ".");
  std::string text = sign + tenths;
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

std::string ResultLabelText(std::uint64_t double_bits, bool input_error) {
  // Returned before the bits are read, so a NaN causes no exception while the error is set.
  if (input_error) return "Eingabefehler";
  std::string label = FormatMomentText(double_bits).substr(0, 15);
  for (char c : std::string_view(" Ncm")) {
    // The unit may be cut in the middle: a 13-character number gets only " N".
    if (label.size() >= 15) break;
    label += c;
  }
  return label;
}

}  // namespace kelvamor::softfloat
