// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/hole_lists.h"

#include <algorithm>

#include "frontend/display_texts.h"
#include "frontend/messages.h"
#include "frontend/servo_inputs.h"
#include "frontend/terminal_text.h"

namespace kelvamor {
namespace {

// Compares the byte itself, so the locale plays no part and a byte of a multi-byte UTF-8 character
// is simply no digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the byte at `i` separates two entries: a blank, ";", or a comma that does not
// stand between two digits.
bool Separates(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (c == ' ' || c == '\t' || c == ';') return true;
  if (c != ',') return false;
  // The bounds tests make a comma at either end of the text a separator, as it lacks a digit on
  // one side.
  const bool digit_before = i > 0 && IsDigit(text[i - 1]);
  const bool digit_after = i + 1 < text.size() && IsDigit(text[i + 1]);
  return !(digit_before && digit_after);
}

// The entries of `text`, in order, none empty.
std::vector<std::string_view> Entries(std::string_view text) {
  std::vector<std::string_view> entries;
  std::size_t start = 0;
  // Runs one step past the last byte, so that the end of the text closes the final entry as a
  // separator would; the size test below must come before Separates, which indexes the text.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !Separates(text, i)) continue;
    // In "8, 10" the comma at 1 closes "8" and moves start to 2; the blank at 2 then finds i ==
    // start and adds nothing, and "10" starts at 3. The entries are views into the caller's text.
    if (i > start) entries.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return entries;
}

// Starts from a fresh list, so holes read before the problem are dropped and a failed list has no
// texts or values.
HoleList Problem(HoleProblem problem, std::string_view entry) {
  HoleList list;
  list.problem = problem;
  list.entry = entry;
  return list;
}

// "„8,5“", cut to 40 columns, controls escaped.
std::string Quoted(std::string_view entry) { return Tr(Msg("„{0}“"), {TerminalText(entry, 40)}); }

// `entry` with every comma made `with`: "8,5" gives "8.5" or "8, 5".
std::string CommasAs(std::string_view entry, std::string_view with) {
  std::string out;
  for (const char c : entry) {
    if (c == ',') {
      out.append(with);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

HoleList ReadHoles(std::string_view text) {
  HoleList list;
  for (const std::string_view entry : Entries(text)) {
    // Separates has split at the other commas, so one still inside an entry stands between two
    // digits.
    if (entry.find(',') != std::string_view::npos) {
      return Problem(HoleProblem::kAmbiguousComma, entry);
    }
    const ReadValue read = ReadDecimal(entry);
    // Asked before the general test below, so that "1e999" is named too large and not called no
    // number.
    if (read.problem == InputProblem::kTooLarge) return Problem(HoleProblem::kTooLarge, entry);
    if (!read.ok()) return Problem(HoleProblem::kNotANumber, entry);
    // Written as a negation so that a NaN would fail it too.
    if (!(read.value > 0)) return Problem(HoleProblem::kNotPositive, entry);
    if (read.value > kLongestHole) return Problem(HoleProblem::kTooLong, entry);
    // Compared by value and before the count, so repeating a known hole in a full list is no
    // problem; only a thirteenth distinct one is.
    if (std::find(list.values.begin(), list.values.end(), read.value) != list.values.end())
      continue;
    if (list.values.size() == kMostHoles) return Problem(HoleProblem::kTooMany, entry);
    // Both vectors grow together, which keeps texts[i] the text of values[i].
    list.texts.emplace_back(entry);
    list.values.push_back(read.value);
  }
  if (list.values.empty()) return Problem(HoleProblem::kEmpty, "");
  return list;
}

std::string_view HoleListName(HoleSide side) {
  return side == HoleSide::kArm ? Tr(Msg("Löcher am Servohebel")) : Tr(Msg("Löcher am Ruderhorn"));
}

std::string HoleProblemText(HoleSide side, const HoleList& list) {
  std::string text(HoleListName(side));
  text += ": ";
  const std::string quoted = Quoted(list.entry);
  switch (list.problem) {
    case HoleProblem::kNone:
      return {};
    case HoleProblem::kEmpty:
      return text + Tr(Msg("bitte die Abstände der Löcher von der Drehachse in mm eingeben, z. B. {0}"),
                       {side == HoleSide::kArm ? "8 10 12 14" : "12 15 18 21"});
    case HoleProblem::kNotANumber:
      return text + Tr(Msg("{0} ist keine Zahl (Löcher in mm, durch Leerzeichen getrennt)"), {quoted});
    case HoleProblem::kAmbiguousComma:
      // Shows both readings: "8,10,12" becomes "8.10.12" and "8, 10, 12".
      return text + Tr(Msg("{0} ist mehrdeutig – Dezimalstellen mit Punkt ({1}), Löcher mit "
                           "Leerzeichen, „;“ oder „, “ getrennt ({2})"),
                       {quoted, TerminalText(CommasAs(list.entry, "."), 40),
                        TerminalText(CommasAs(list.entry, ", "), 40)});
    case HoleProblem::kTooLarge:
      return text + Tr(Msg("{0} ist zu groß"), {quoted});
    case HoleProblem::kNotPositive:
      return text + Tr(Msg("{0} – ein Loch muss mehr als 0 mm von der Drehachse entfernt sein"), {quoted});
    case HoleProblem::kTooLong:
      return text + Tr(Msg("{0} – höchstens {1} mm"), {quoted, EchoNumber(kLongestHole)});
    case HoleProblem::kTooMany:
      // With 12 allowed this reads "das 13.", the point marking the German ordinal.
      return text + Tr(Msg("höchstens {0} verschiedene Löcher, {1} wäre das {2}."),
                       {std::to_string(kMostHoles), quoted, std::to_string(kMostHoles + 1)});
  }
  return text;
}

}  // namespace kelvamor
