// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep.h"

#include <algorithm>

#include "calc/recalculation.h"
#include "cli/excerpt.h"
#include "cli/number_text.h"
#include "cli/servo_output.h"
#include "cli/stream_failure.h"
#include "frontend/fields.h"
#include "frontend/servo_check.h"

namespace kelvamor::cli {
namespace {

// A decimal as written: sign, digits before and after the point, the fraction without
// trailing zeros.
struct Decimal {
  // Kept apart from the digits because the whole part alone cannot carry it: -0.5 has the whole
  // part 0.
  bool negative = false;
  // Both views point into the text that was parsed, which must outlive the Decimal.
  std::string_view whole;
  std::string_view fraction;
};

bool AllDigits(std::string_view text) {
  // True for an empty text as well, which lets ParseDecimal take ".5" and "5."; it turns away a
  // number with neither part before it asks.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<Decimal> ParseDecimal(std::string_view text) {
  Decimal result;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    result.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Without a point the whole text is the whole part. A second point ends up in the fraction,
  // where AllDigits rejects it. "-2.50" becomes negative, whole "2", fraction "5".
  const std::size_t point = text.find('.');
  result.whole = text.substr(0, point);
  if (point != std::string_view::npos) result.fraction = text.substr(point + 1);
  if (result.whole.empty() && result.fraction.empty()) return std::nullopt;
  if (!AllDigits(result.whole) || !AllDigits(result.fraction)) return std::nullopt;
  // Trailing zeros do not change the value; kept, they would raise the common scale and
  // with it the digits of all three numbers (0:10:0.5000000000000000 is 0:10:0.5).
  const std::size_t last = result.fraction.find_last_not_of('0');
  result.fraction = result.fraction.substr(0, last == std::string_view::npos ? 0 : last + 1);
  return result;
}

// The count of digits of `decimal` written as a whole multiple of 10^-scale (scale >= its
// decimals), leading zeros not counted: 2.5 at scale 3 is 2500, 4 digits; 0.05 is 50, 2.
std::size_t DigitsAtScale(const Decimal& decimal, std::size_t scale) {
  // A nonzero whole part keeps its digits after the leading zeros and gains `scale` more: 007.5 at
  // scale 3 has 3 - 2 + 3 = 4. Otherwise only the fraction counts: 0.05 has its first nonzero
  // digit at index 1, so 3 - 1 = 2. Zero has no digits.
  const std::size_t whole = decimal.whole.find_first_not_of('0');
  if (whole != std::string_view::npos) return decimal.whole.size() - whole + scale;
  const std::size_t fraction = decimal.fraction.find_first_not_of('0');
  return fraction == std::string_view::npos ? 0 : scale - fraction;
}

// `decimal` as a whole multiple of 10^-scale; it has at most kSweepDigitLimit digits there.
std::int64_t Scaled(const Decimal& decimal, std::size_t scale) {
  // The digits run through as one number and are then padded up to the scale: -2.5 at scale 2 goes
  // 2, 25, 250 and is negated last. Signed overflow is undefined, so ParseSweepRange applies the
  // digit limit before it calls this.
  std::int64_t value = 0;
  for (const char digit : decimal.whole) value = value * 10 + (digit - '0');
  for (const char digit : decimal.fraction) value = value * 10 + (digit - '0');
  for (std::size_t i = decimal.fraction.size(); i < scale; ++i) value *= 10;
  return decimal.negative ? -value : value;
}

// A CSV field in double quotes, inner quotes doubled.
void AppendCsvQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

// The division drops a remainder, so TO is a row only when the steps meet it: 0:10:3 gives 10 / 3
// + 1 = 4 rows, 0, 3, 6 and 9. Needs a nonzero step that does not lead away from TO.
std::int64_t SweepRange::RowCount() const { return (to - from) / step + 1; }

std::string SweepRange::ValueText(std::int64_t row) const {
  // Each value is computed from its row number in whole units of 10^-scale, so no rounding error
  // builds up along the sweep.
  const std::int64_t value = from + row * step;
  // The magnitude as digits, at least scale + 1 of them so that there is a whole part.
  std::string digits = std::to_string(value < 0 ? -value : value);
  const auto fraction_digits = static_cast<std::size_t>(scale);
  // For 0:1:0.25 row 1 is 25 at scale 2; "25" is padded to "025", and the point after one digit
  // gives 0.25.
  if (digits.size() <= fraction_digits) digits.insert(0, fraction_digits + 1 - digits.size(), '0');
  const std::size_t point = digits.size() - fraction_digits;
  // Trailing zeros are cut, but not past the point: 50 at scale 2 is "050" and becomes 0.5, while
  // 100 becomes 1 with no point at all.
  std::size_t end = digits.size();
  while (end > point && digits[end - 1] == '0') --end;

  std::string text = value < 0 ? "-" : "";
  text.append(digits, 0, point);
  if (end > point) {
    text.push_back('.');
    text.append(digits, point, end - point);
  }
  return text;
}

std::optional<SweepRange> ParseSweepRange(std::string_view text, std::string& error) {
  const std::size_t first = text.find(':');
  // Exactly two colons are wanted. When the first is missing, `second` takes over its npos, so one
  // test covers none and one.
  const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos || text.find(':', second + 1) != std::string_view::npos) {
    error = "sweep range " + QuotedExcerpt(text) + " is not FROM:TO:STEP (e.g. 0:30:5)";
    return std::nullopt;
  }
  const std::string_view parts[3] = {
      text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
  constexpr const char* kRoles[3] = {"FROM", "TO", "STEP"};
  Decimal decimals[3];
  // The three numbers share the largest count of decimals as their scale, so 0:1:0.25 is held as
  // 0, 100 and 25 at scale 2. It is known only once all three are parsed, hence the second loop.
  std::size_t scale = 0;
  std::size_t scale_from = 0;  // the number with the most decimals
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<Decimal> decimal = ParseDecimal(parts[i]);
    if (!decimal) {
      error = "sweep range " + QuotedExcerpt(text) + ": " + QuotedExcerpt(parts[i]) +
              " is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)";
      return std::nullopt;
    }
    decimals[i] = *decimal;
    if (decimal->fraction.size() > scale) {
      scale = decimal->fraction.size();
      scale_from = i;
    }
  }
  std::int64_t values[3];
  for (std::size_t i = 0; i < 3; ++i) {
    // Counted on the text, before any arithmetic, so a number too long for the integer is refused
    // instead of overflowing.
    const std::size_t digits = DigitsAtScale(decimals[i], scale);
    if (digits > static_cast<std::size_t>(kSweepDigitLimit)) {
      // "TO '1' has 19 digits when written with the 18 decimals of STEP '0.000...1'"
      error = "sweep range " + QuotedExcerpt(text) + ": " + kRoles[i] + " " +
              QuotedExcerpt(parts[i]) + " has " + std::to_string(digits) + " digits";
      // Only a number padded with zeros needs the other one named; if it has the most decimals
      // itself, its digits are its own.
      if (decimals[i].fraction.size() < scale) {
        error += " when written with the " + std::to_string(scale) + " decimals of " +
                 kRoles[scale_from] + " " + QuotedExcerpt(parts[scale_from]);
      }
      error += "; at most " + std::to_string(kSweepDigitLimit);
      return std::nullopt;
    }
    values[i] = Scaled(decimals[i], scale);
  }

  SweepRange range{values[0], values[1], values[2], static_cast<int>(scale)};
  // The order of these tests matters: RowCount divides by the step, so zero must be gone first,
  // and the direction test then keeps the count from falling below 1. With FROM equal to TO either
  // sign passes and gives one row.
  if (range.step == 0) {
    error = "sweep range " + QuotedExcerpt(text) + ": STEP is 0";
    return std::nullopt;
  }
  if ((range.to > range.from && range.step < 0) || (range.to < range.from && range.step > 0)) {
    error = "sweep range " + QuotedExcerpt(text) + ": STEP " + QuotedExcerpt(parts[2]) +
            " leads away from TO " + QuotedExcerpt(parts[1]);
    return std::nullopt;
  }
  if (range.RowCount() > kSweepRowLimit) {
    error = "sweep range " + QuotedExcerpt(text) + " makes " + std::to_string(range.RowCount()) +
            " rows; at most " + std::to_string(kSweepRowLimit);
    return std::nullopt;
  }
  return range;
}

int RunSweep(const FieldTexts& texts, const SweepRequest& sweep, MomentUnit unit,
             std::ostream& out, const std::optional<ServoSettings>& servo) {
  const std::string_view unit_name = InfoOf(unit).name;
  std::string line;
  line.append(FactsOf(sweep.feld).option);
  for (const std::string_view column : {"Rudermoment_", "Servomoment_"}) {
    line.push_back(',');
    line.append(column);
    line.append(unit_name);
  }
  line.append(",Rudermoment_text,Servomoment_text,fault,message");
  if (servo) line.append(ServoCsvHeader(servo->unit));
  line.push_back('\n');
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  CheckWritten(out);

  // Declared outside the loop, so the rows are recalculated in order on the same state.
  CalcState state;
  // A copy, in which only the swept field is replaced from row to row; the other fields keep the
  // given texts.
  FieldTexts row_texts = texts;
  const auto swept = static_cast<std::size_t>(sweep.feld);
  const std::int64_t rows = sweep.range.RowCount();
  for (std::int64_t row = 0; row < rows; ++row) {
    const std::string value = sweep.range.ValueText(row);
    // The same text is the field's input and the row's first column, so the table shows exactly
    // what was recalculated.
    row_texts[swept] = value;
    line = value;
    const Outcome outcome = Recalculate(state, row_texts);
    if (outcome.fault) {
      // Five commas leave the two moments and their two texts empty and open the fault column. The
      // sweep goes on with the next row afterwards.
      line.append(",,,,,");
      line.append(outcome.fault->className);
      line.push_back(',');
      AppendCsvQuoted(line, outcome.fault->boxText);
      if (servo) AppendServoCsv(line, nullptr);
    } else {
      line.push_back(',');
      // An input error leaves the number fields empty, while the label texts are still written
      // below.
      if (!outcome.inputError) AppendMomentNumber(line, ConvertMoment(outcome.MR, unit));
      line.push_back(',');
      if (!outcome.inputError) AppendMomentNumber(line, ConvertMoment(outcome.SR, unit));
      line.push_back(',');
      AppendCsvQuoted(line, outcome.hinge.view());
      line.push_back(',');
      AppendCsvQuoted(line, outcome.servo.view());
      // Two commas for the empty fault and message; the servo columns bring their own leading
      // commas.
      line.append(",,");
      if (servo) {
        // The check gets the row's texts, not the original ones, so it sees the swept value.
        const ServoReport report = CheckServo(outcome, row_texts, *servo);
        AppendServoCsv(line, &report);
      }
    }
    line.push_back('\n');
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    CheckWritten(out);  // a table nobody can read is not worth finishing
  }
  // The last rows may still be in the buffer, where the check after each write could not notice a
  // failure.
  FlushChecked(out);
  // Faults are reported in their rows and do not change the status, unlike in RunSingle.
  return 0;
}

}  // namespace kelvamor::cli
