// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/input_units.h"

#include <algorithm>

namespace kelvamor {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal as digits x 10^exponent, without leading zeros: "1.5" is {"15", -1}, "0" is {"", 0}.
struct Decimal {
  bool negative = false;
  std::string digits;
  long exponent = 0;
};

// A text that ReadDecimal accepted: [+-] digits [. digits] [e [+-] digits], blanks around.
// The exponent is bounded as ReadDecimal bounds it, far beyond any double.
Decimal ParseDecimal(std::string_view text) {
  text = Trimmed(text);
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) d.digits.push_back(text[i]);
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      d.digits.push_back(text[i]);
      --d.exponent;
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long exponent = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    d.exponent += negative ? -exponent : exponent;
  }
  d.digits.erase(0, std::min(d.digits.find_first_not_of('0'), d.digits.size()));
  return d;
}

// `digits` x `factor`, schoolbook from the last digit.
std::string Multiplied(const std::string& digits, unsigned factor) {
  std::string out;
  unsigned long carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const unsigned long product = static_cast<unsigned long>(*it - '0') * factor + carry;
    out.push_back(static_cast<char>('0' + product % 10));
    carry = product / 10;
  }
  for (; carry > 0; carry /= 10) out.push_back(static_cast<char>('0' + carry % 10));
  std::reverse(out.begin(), out.end());
  out.erase(0, std::min(out.find_first_not_of('0'), out.size()));
  return out;
}

constexpr std::size_t kRoundedDigits = 15;

// `d` divided by `divisor`, exactly when the quotient ends within kRoundedDigits + 1
// significant digits, else rounded half up to kRoundedDigits; `exact` says which.
Decimal Divided(const Decimal& d, unsigned divisor, bool& exact) {
  Decimal q;
  q.negative = d.negative;
  q.exponent = d.exponent;
  unsigned long remainder = 0;
  std::size_t i = 0;
  std::size_t significant = 0;
  // Every digit of the dividend, then zeros (each one more place behind the point) until
  // nothing remains or one digit more than is kept has been found.
  while (i < d.digits.size() || (remainder != 0 && significant <= kRoundedDigits)) {
    const unsigned digit = i < d.digits.size() ? static_cast<unsigned>(d.digits[i] - '0') : 0;
    if (i >= d.digits.size()) --q.exponent;
    ++i;
    remainder = remainder * 10 + digit;
    const auto next = static_cast<char>('0' + remainder / divisor);
    remainder %= divisor;
    if (next != '0' || !q.digits.empty()) {
      q.digits.push_back(next);
      ++significant;
    }
  }
  exact = remainder == 0 && significant <= kRoundedDigits;
  if (significant > kRoundedDigits) {
    // Round the digits beyond the kept ones away; a cut-off digit of 5 or more, or any
    // remainder behind it, rounds up only from 5 (half up).
    const std::size_t cut = q.digits.size() - (significant - kRoundedDigits);
    const bool up = q.digits[cut] >= '5';
    q.exponent += static_cast<long>(q.digits.size() - cut);
    q.digits.resize(cut);
    if (up) {
      std::size_t k = q.digits.size();
      while (k > 0 && q.digits[k - 1] == '9') q.digits[--k] = '0';
      if (k == 0) {
        q.digits.insert(q.digits.begin(), '1');
      } else {
        ++q.digits[k - 1];
      }
    }
    exact = false;
  }
  return q;
}

// "38.1", "-0.5", "2500", "0.000127", "1.5e40": plain from 1e-20 up to 21 digits before
// the point, else with the exponent a field reads.
std::string Text(Decimal d) {
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const long size = static_cast<long>(d.digits.size());
  const long before = size + d.exponent;  // digits before the point
  if (before > 21 || before < -20) {
    out += d.digits.substr(0, 1);
    if (size > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    return out + "e" + std::to_string(before - 1);
  }
  if (d.exponent >= 0) return out + d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
  if (before > 0) {
    const auto point = static_cast<std::size_t>(before);
    return out + d.digits.substr(0, point) + "." + d.digits.substr(point);
  }
  return out + "0." + std::string(static_cast<std::size_t>(-before), '0') + d.digits;
}

}  // namespace

ConvertedInput ConvertInput(std::string_view text, InputUnit unit) {
  ConvertedInput converted;
  converted.problem = ReadDecimal(text).problem;
  // Beyond a double's range is no problem for decimal digits.
  if (converted.problem == InputProblem::kTooLarge) converted.problem = InputProblem::kNone;
  if (converted.problem != InputProblem::kNone) return converted;
  Decimal d = ParseDecimal(text);
  switch (unit) {
    case InputUnit::kMillimetre:
    case InputUnit::kMetrePerSecond:
      break;
    case InputUnit::kInch:  // 25.4 mm
      d.digits = Multiplied(d.digits, 254);
      d.exponent -= 1;
      break;
    case InputUnit::kMph:  // 1609.344 m / 3600 s = 0.44704 m/s
      d.digits = Multiplied(d.digits, 44704);
      d.exponent -= 5;
      break;
    case InputUnit::kKmh:  // 1000 m / 3600 s = 5/18 m/s
      d.digits = Multiplied(d.digits, 5);
      d = Divided(d, 18, converted.exact);
      break;
  }
  converted.value = Text(d);
  return converted;
}

ConversionView PresentConversion(std::string_view text, InputUnit unit) {
  ConversionView view;
  const ConvertedInput converted = ConvertInput(text, unit);
  if (converted.problem == InputProblem::kEmpty) return view;
  if (converted.problem != InputProblem::kNone) {
    view.marked = true;
    view.note = ProblemText(Tr(Msg("Umrechnen")), text, converted.problem);
    return view;
  }
  const InputUnitFacts& facts = FactsOf(unit);
  view.result = std::string(Trimmed(text)) + " " + std::string(facts.symbol) +
                (converted.exact ? " = " : " ≈ ") + converted.value + " " +
                std::string(facts.fieldUnit);
  return view;
}

}  // namespace kelvamor
