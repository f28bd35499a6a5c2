// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/servo_inputs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "frontend/text_encoding.h"

namespace kelvamor {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The decimal syntax: [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits]. For a
// match, `scale` is a rough decimal exponent of the value (digits before the point plus
// the exponent), which tells a value too large from one too small for a double.
bool IsDecimal(std::string_view text, long& scale) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t whole = 0;
  std::size_t leading_zeros = 0;
  bool significant = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++whole) {
    if (text[i] != '0') significant = true;
    if (!significant) ++leading_zeros;
  }
  std::size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i) ++fraction;
  }
  if (whole + fraction == 0) return false;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t first = i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (i == first) return false;
    if (negative) exponent = -exponent;
  }
  scale = static_cast<long>(whole - leading_zeros) + exponent;
  return i == text.size();
}

// The double nearest to a text that IsDecimal accepted, or nothing when it is beyond the
// double range. std::from_chars where the library has it for doubles (it ignores the
// locale); elsewhere, in the browser, strtod: its C library (musl) rounds correctly as well
// and reads the point whatever the locale, and it costs the page nothing, where a stream
// would bring in all of iostreams.
std::optional<double> Convert(std::string_view text, long scale) {
  const bool negative = text.front() == '-';
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  double value = 0;
  bool in_range = true;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  in_range = error == std::errc();
#else
  const std::string terminated(text);
  errno = 0;
  value = std::strtod(terminated.c_str(), nullptr);
  in_range = errno != ERANGE;
#endif
  if (!in_range) {
    if (scale > 0) return std::nullopt;
    value = 0;  // below the smallest double: as good as zero for a torque or an angle
  }
  return negative ? -value : value;
}

// At most 40 characters of what was typed, for quoting it in a message: a control character
// as "?", and so each invalid UTF-8 sequence (a command line may hold any bytes).
std::string Excerpt(std::string_view text) {
  constexpr std::size_t kLimit = 40;
  std::string excerpt;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters++ == kLimit) return excerpt + "…";
    const Decoded one = DecodeUtf8(text);
    if (!one.valid || IsControl(one.code)) {
      excerpt.push_back('?');
    } else {
      excerpt.append(text.substr(0, one.length));
    }
    text.remove_prefix(one.length);
  }
  return excerpt;
}

// The bytes a unit's name may start with: a letter, or any byte of a character beyond
// ASCII ("·", "⋅").
bool StartsUnit(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}

// The bytes that may end a rated torque as its unit's name: those, blanks and the
// separators ".", "-" and "*".
bool IsUnitByte(char c) { return StartsUnit(c) || IsBlank(c) || c == '.' || c == '-' || c == '*'; }

}  // namespace

std::string WithDecimalPoints(std::string_view text) {
  std::string fixed(Trimmed(text));
  std::replace(fixed.begin(), fixed.end(), ',', '.');
  return fixed;
}

ReadValue ReadDecimal(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return {0, InputProblem::kEmpty};
  long scale = 0;
  if (!IsDecimal(text, scale)) {
    long ignored = 0;
    if (text.find(',') != std::string_view::npos && IsDecimal(WithDecimalPoints(text), ignored)) {
      return {0, InputProblem::kDecimalComma};
    }
    return {0, InputProblem::kNotANumber};
  }
  const std::optional<double> value = Convert(text, scale);
  if (!value) return {0, InputProblem::kTooLarge};
  return {*value, InputProblem::kNone};
}

ReadValue ReadServoInput(ServoInput input, std::string_view text) {
  ReadValue read = ReadDecimal(text);
  if (!read.ok()) return read;
  switch (input) {
    case ServoInput::kTorque:
      if (read.value < 0) read.problem = InputProblem::kNegative;
      // "-0" is no servo with a sign: its margin and every figure of it read 0, not -0.
      if (read.value == 0) read.value = 0.0;
      break;
    case ServoInput::kFactor:
      if (!(read.value > 0)) read.problem = InputProblem::kNotPositive;
      break;
    case ServoInput::kTravel:
      if (!(read.value > 0)) {
        read.problem = InputProblem::kNotPositive;
      } else if (read.value > 180) {
        read.problem = InputProblem::kAboveHalfTurn;
      }
      break;
    case ServoInput::kCounterThrow:
      if (read.value < 0) {
        read.problem = InputProblem::kNegative;
      } else if (read.value >= 90) {
        read.problem = InputProblem::kQuarterTurn;
      }
      if (read.value == 0) read.value = 0.0;
      break;
  }
  return read;
}

TorqueWithUnit ReadTorqueWithUnit(std::string_view text) {
  text = Trimmed(text);
  // The unit is the run of unit bytes at the end, from the first byte that can start a name.
  // No unit's name holds a digit and a number ends in a digit or its point, so "3.5N.cm"
  // is 3.5 N·cm, "5.N.cm" 5 N·cm and "1e-3 N-m" 0.001 N·m.
  std::size_t unit_start = text.size();
  while (unit_start > 0 && IsUnitByte(text[unit_start - 1])) --unit_start;
  while (unit_start < text.size() && !StartsUnit(text[unit_start])) ++unit_start;
  TorqueWithUnit torque;
  torque.number = std::string(Trimmed(text.substr(0, unit_start)));
  const std::string_view unit_text = text.substr(unit_start);
  const ReadValue number = ReadDecimal(torque.number);
  if (!number.ok() && !(number.problem == InputProblem::kEmpty && !unit_text.empty())) {
    torque.problem = number.problem;
  } else if (unit_text.empty()) {
    torque.problem = InputProblem::kMissingUnit;
  } else if (const std::optional<MomentUnit> unit = ParseMomentUnit(unit_text)) {
    torque.unit = *unit;
    torque.problem = number.problem;  // "kgcm" alone: the number is missing
  } else {
    torque.problem = torque.number.empty() ? InputProblem::kNotANumber : InputProblem::kUnknownUnit;
  }
  return torque;
}

std::string ProblemText(std::string_view name, std::string_view text, InputProblem problem) {
  const std::string quoted = Tr(Msg("„{0}“"), {Excerpt(Trimmed(text))});
  const std::string units = MomentUnitNames(Tr(Msg(" oder ")));
  std::string message(name);
  message += ": ";
  switch (problem) {
    case InputProblem::kNone:
      return {};
    case InputProblem::kEmpty:
      return message.append(Tr(Msg("bitte eine Zahl eingeben")));
    case InputProblem::kNotANumber:
      return message + Tr(Msg("{0} ist keine Zahl"), {quoted});
    case InputProblem::kDecimalComma:
      return message + Tr(Msg("{0} – bitte mit Dezimalpunkt schreiben ({1})"),
                          {quoted, Excerpt(WithDecimalPoints(text))});
    case InputProblem::kTooLarge:
      return message + Tr(Msg("{0} ist zu groß"), {quoted});
    case InputProblem::kNegative:
      return message.append(Tr(Msg("darf nicht negativ sein")));
    case InputProblem::kNotPositive:
      return message.append(Tr(Msg("muss größer als 0 sein")));
    case InputProblem::kAboveHalfTurn:
      return message.append(Tr(Msg("höchstens 180°")));
    case InputProblem::kQuarterTurn:
      return message.append(Tr(Msg("muss kleiner als 90° sein")));
    case InputProblem::kMissingUnit:
      return message + Tr(Msg("{0} ohne Einheit ({1})"), {quoted, units});
    case InputProblem::kUnknownUnit:
      return message + Tr(Msg("{0}: unbekannte Einheit ({1})"), {quoted, units});
  }
  return message;
}

}  // namespace kelvamor
