// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/linkage_output.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cli/excerpt.h"
#include "cli/servo_output.h"
#include "frontend/json_text.h"
#include "frontend/messages.h"
#include "frontend/terminal_text.h"

namespace kelvamor::cli {
namespace {

// The most columns a cell takes: the program's words and numbers, a length as typed.
constexpr std::size_t kCellColumns = 60;

// Replaces each comma of `text` with `with` and copies every other character unchanged.
// HoleListError calls it twice on one entry to spell out both readings: "8,10" becomes "8.10" with
// a point and "8, 10" with ", ".
std::string WithCommasAs(std::string_view text, std::string_view with) {
  std::string out;
  for (const char c : text) {
    if (c == ',') {
      out.append(with);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Appends the values as a JSON array without blanks; an empty vector gives "[]". The numbers go
// through AppendJsonNumber, so they are written the same way as the lengths of the pairs.
void AppendNumbers(std::string& out, const std::vector<double>& values) {
  out.push_back('[');
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonNumber(out, values[i]);
  }
  out.push_back(']');
}

}  // namespace

// Compares `option` with what HoleOption gives for both sides, so the names are spelled in one
// place only. The name is expected without its leading dashes: "arm-holes" matches, "--arm-holes"
// gives nullopt.
std::optional<HoleSide> HoleSideOfOption(std::string_view option) {
  for (const HoleSide side : {HoleSide::kArm, HoleSide::kHorn}) {
    if (HoleOption(side) == option) return side;
  }
  return std::nullopt;
}

std::string_view HoleOption(HoleSide side) {
  return side == HoleSide::kArm ? "arm-holes" : "horn-holes";
}

// Reads `text` with ReadHoles and turns the problem it reports into a message. An empty result
// means the list is good, so a caller can test for that alone.
std::string HoleListError(HoleSide side, std::string_view text) {
  const HoleList list = ReadHoles(text);
  const std::string option = "--" + std::string(HoleOption(side));
  // The excerpt is quoted for the message; the suggestions for an ambiguous comma use the bare
  // `list.entry`, because they are meant to be typed as shown.
  const std::string entry = QuotedExcerpt(list.entry);
  switch (list.problem) {
    case HoleProblem::kNone:
      return {};
    case HoleProblem::kEmpty:
      return option + " needs the holes' distances from the axis in mm, e.g. '" +
             (side == HoleSide::kArm ? "8 10 12 14" : "12 15 18 21") + "'";
    case HoleProblem::kNotANumber:
      return option + " " + entry + " is not a number (holes in mm, separated by blanks)";
    case HoleProblem::kAmbiguousComma:
      return option + " " + entry + " is ambiguous: write decimals with a point (" +
             WithCommasAs(list.entry, ".") + ") and separate holes with blanks, ';' or ', ' (" +
             WithCommasAs(list.entry, ", ") + ")";
    case HoleProblem::kTooLarge:
      return option + " " + entry + " is too large";
    case HoleProblem::kNotPositive:
      return option + " " + entry + " must be above 0";
    case HoleProblem::kTooLong:
      return option + " " + entry + " is longer than 1000 mm";
    case HoleProblem::kTooMany:
      return option + " takes at most " + std::to_string(kMostHoles) + " different holes; " +
             entry + " would be the " + std::to_string(kMostHoles + 1) + "th";
  }
  // Reached only with a problem that has no case above. A new HoleProblem needs its own case to
  // get a message that quotes the entry.
  return option + " is not usable";
}

// Turns each row's cells into terminal text, lets TerminalColumns align them under the titles,
// then adds the notes.
std::string LinkageTableText(const LinkageView& view) {
  std::vector<std::array<std::string, kLinkageColumnCount>> rows;
  for (const LinkageRow& row : view.rows) {
    std::array<std::string, kLinkageColumnCount> cells;
    for (std::size_t c = 0; c < kLinkageColumnCount; ++c)
      cells[c] = TerminalText(row.cells[c].text, kCellColumns);
    rows.push_back(std::move(cells));
  }
  std::string text;
  // Without pairs both the heading and the column titles are left out, but the notes still follow,
  // so the text can consist of notes alone.
  if (!rows.empty()) {
    text.append(Tr(Msg("Lochpaare, das beste zuerst:"))).append("\n");
    text += TerminalColumns(kLinkageColumnTitles, rows);
  }
  for (const std::string& note : view.notes)
    text.append(Tr(Msg("Hinweis: "))).append(TerminalText(note, 4000)) += "\n";
  return text;
}

// Takes the figures from `pairs` and only the notes from `view`, so scripts get numbers rather
// than the table's formatted cells.
void AppendJsonLinkage(std::string& out, const LinkagePairs& pairs, const LinkageView& view) {
  out.append("{\"arm_holes\":");
  AppendNumbers(out, pairs.arm.values);
  out.append(",\"horn_holes\":");
  AppendNumbers(out, pairs.horn.values);
  out.append(",\"pairs\":[");
  for (std::size_t i = 0; i < pairs.pairs.size(); ++i) {
    const LinkagePair& pair = pairs.pairs[i];
    const ServoReport& report = pair.report;
    if (i > 0) out.push_back(',');
    out.append("{\"rank\":");
    // The rank is the position in the list, counted from 1. It is right only while `pairs.pairs`
    // is sorted with the best pair first.
    AppendJsonNumber(out, static_cast<double>(i + 1));
    out.append(",\"arm\":");
    AppendJsonNumber(out, pair.arm);
    out.append(",\"horn\":");
    AppendJsonNumber(out, pair.horn);
    out.append(",\"travel\":");
    if (report.travel) {
      // An unreachable pair keeps its "travel" object, with "angle" null and the verdict giving
      // the reason. The whole member is null only when no travel was computed.
      const bool unreachable = report.travel->verdict == TravelVerdict::kUnreachable;
      out.append("{\"angle\":");
      AppendJsonNumber(
          out, unreachable ? std::nullopt : std::optional<double>(std::fabs(report.travel->angle)));
      out.append(",\"verdict\":");
      AppendJsonString(out, VerdictText(report.travel->verdict));
      out.push_back('}');
    } else {
      out.append("null");
    }
    out.append(",\"peak\":");
    if (report.load.peak) {
      out.append("{\"deflection\":");
      AppendJsonNumber(out, report.load.peak->deflection);
      out.append(",\"servo_moment\":");
      // Written as a magnitude, like the angle above: -17.5 becomes 17.5. AppendJsonServo keeps
      // the sign of both.
      AppendJsonNumber(out, std::fabs(report.load.peak->servoMoment));
      out.push_back('}');
    } else {
      out.append("null");
    }
    out.append(",\"required\":");
    AppendJsonNumber(out, report.required);
    out.append(",\"verdict\":");
    if (report.verdict) {
      AppendJsonString(out, VerdictText(*report.verdict));
    } else {
      out.append("null");
    }
    out.push_back('}');
  }
  out.append("],\"notes\":[");
  for (std::size_t i = 0; i < view.notes.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonString(out, view.notes[i]);
  }
  out.append("]}");
}

}  // namespace kelvamor::cli
