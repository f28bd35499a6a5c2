// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/servo_output.h"

#include <cmath>

#include "cli/number_text.h"
#include "frontend/display_texts.h"
#include "frontend/json_text.h"
#include "frontend/messages.h"

namespace kelvamor::cli {
namespace {

// "Servoweg = ...": the angle, with its verdict when it is one to be warned of, and the
// usable travel it was held against; for an unreachable deflection the two lengths
// compared (magnitudes: the sign only says to which side).
std::string TravelLine(const ServoReport& report, const ServoTexts& texts) {
  std::string line(Tr(Msg("Servoweg = ")));
  if (!report.travel) {
    // Only after a field that the recalculation could not read either; kept for the
    // lines' sake.
    return line.append(Tr(Msg("— (Ausschlag, Servohebel oder Ruderhorn nicht lesbar)"))) + "\n";
  }
  const LinkageTravel& travel = *report.travel;
  // There is no angle to show here, so the line returns early with the verdict and the two
  // lengths, without the usable travel.
  if (travel.verdict == TravelVerdict::kUnreachable) {
    return line + texts.travelVerdict +
           Tr(Msg(" (Ruderhorn × sin Ausschlag = {0} mm > Servohebel {1} mm)"),
              {PeopleNumber(std::fabs(travel.pushrod)), EchoNumber(std::fabs(travel.arm))}) +
           "\n";
  }
  line += texts.travel;
  if (!texts.travelVerdict.empty()) line += " " + texts.travelVerdict;
  return line + " (±" + EchoNumber(travel.usable) + "°)\n";
}

}  // namespace

// Builds the lines in a fixed order: largest load, Bedarf, verdict, Servoweg, notes. Bedarf and
// Servoweg are always written, with a dash when there is no value; the others appear only when the
// report has something for them.
std::string ServoLines(const ServoReport& report, const ServoTexts& texts) {
  std::string lines;
  if (report.load.peak) {
    lines.append(Tr(Msg("Größte Last = "))).append(texts.peak);
    lines.append(Tr(Msg(" (Hebel "))).append(texts.peakLever);
    if (!texts.neutralLever.empty())
      lines.append(Tr(Msg(", in Neutralstellung "))).append(texts.neutralLever);
    // Closes the bracket opened before the lever, whether or not the neutral position was added.
    lines += ")\n";
  }
  lines.append(Tr(Msg("Bedarf = ")));
  if (report.required) {
    lines.append(texts.required).append(Tr(Msg(" (größte Last × ")));
    // Three cases: the required torque with the factor it was multiplied by; no servo moment, with
    // the reason on this line; or a bare dash, where the moment exists and the notes below can
    // explain.
    lines += EchoNumber(report.input(ServoInput::kFactor).value) + ")\n";
  } else if (!report.servoMoment) {
    lines += "— (" + report.withoutMoment + ")\n";
  } else {
    lines += "—\n";
  }
  if (report.verdict) {
    lines += Tr(Msg("Servo = {0}, Reserve {1}: {2}"), {texts.rated, texts.margin, texts.verdict}) + "\n";
  }
  lines += TravelLine(report, texts);
  // Without a servo moment the Bedarf line says why; otherwise the notes say what else there
  // is: no largest load, and the reasons beside the verdict.
  if (report.servoMoment) {
    for (const std::string& note : texts.notes) lines.append(Tr(Msg("Hinweis: "))).append(note) += "\n";
  }
  return lines;
}

// Writes null for a missing value. JSON has no infinity, so one is written as the string "inf" or
// "-inf"; the test must come before AppendMomentNumber, which would write it without quotes.
void AppendJsonNumber(std::string& out, std::optional<double> value) {
  if (!value) {
    out.append("null");
  } else if (std::isinf(*value)) {
    out.append(*value > 0 ? "\"inf\"" : "\"-inf\"");
  } else {
    AppendMomentNumber(out, *value);
  }
}

// Appends only the value, so the caller writes the member's name first, as ModelJson does with
// "servo". After a fault in the recalculation the whole value is null.
void AppendJsonServo(std::string& out, const Outcome& outcome, const ServoReport& report,
                     const ServoTexts& texts) {
  if (outcome.fault) {
    out.append("null");
    return;
  }
  // An input that was not read successfully becomes null, so its `value` never reaches the output
  // as if it had been typed.
  const auto usable = [&](ServoInput input) -> std::optional<double> {
    const ReadValue& read = report.input(input);
    return read.ok() ? std::optional<double>(read.value) : std::nullopt;
  };
  out.append("{\"torque\":");
  AppendJsonNumber(out, usable(ServoInput::kTorque));
  out.append(",\"unit\":");
  AppendJsonString(out, InfoOf(report.unit).name);
  out.append(",\"factor\":");
  AppendJsonNumber(out, usable(ServoInput::kFactor));
  out.append(",\"peak\":");
  if (report.load.peak) {
    const LoadPoint& peak = *report.load.peak;
    out.append("{\"deflection\":");
    AppendJsonNumber(out, peak.deflection);
    out.append(",\"servo_moment\":");
    AppendJsonNumber(out, peak.servoMoment);
    out.append(",\"lever_ratio\":");
    AppendJsonNumber(out, peak.leverRatio);
    out.append(",\"hinge_moment\":");
    AppendJsonNumber(out, peak.hinge);
    out.push_back('}');
  } else {
    out.append("null");
  }
  // A pair of numbers, the two ends of the throw, `from` before `to`.
  out.append(",\"throw\":[");
  AppendJsonNumber(out, report.load.from);
  out.push_back(',');
  AppendJsonNumber(out, report.load.to);
  out.append("],\"required\":");
  AppendJsonNumber(out, report.required);
  out.append(",\"margin\":");
  AppendJsonNumber(out, report.margin);
  out.append(",\"verdict\":");
  if (report.verdict) {
    AppendJsonString(out, VerdictText(*report.verdict));
  } else {
    out.append("null");
  }
  out.append(",\"travel\":");
  if (report.travel) {
    const LinkageTravel& travel = *report.travel;
    out.append("{\"angle\":");
    // Null when unreachable, while "usable" and "verdict" are still written. Otherwise the angle
    // keeps its sign, unlike the one in AppendJsonLinkage.
    AppendJsonNumber(out, travel.verdict == TravelVerdict::kUnreachable
                              ? std::nullopt
                              : std::optional<double>(travel.angle));
    out.append(",\"usable\":");
    AppendJsonNumber(out, travel.usable);
    out.append(",\"verdict\":");
    AppendJsonString(out, VerdictText(travel.verdict));
    out.push_back('}');
  } else {
    out.append("null");
  }
  out.append(",\"notes\":[");
  for (std::size_t i = 0; i < texts.notes.size(); ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonString(out, texts.notes[i]);
  }
  out.append("]}");
}

// Starts with a comma because it continues a header line already begun. Only the required torque
// depends on `unit`; the peak moment's column name is fixed to ncm. The seven columns must match
// AppendServoCsv in number and order.
std::string ServoCsvHeader(MomentUnit unit) {
  return ",required_" + std::string(InfoOf(unit).name) +
         ",margin,verdict,travel_deg,travel_verdict,peak_deflection_deg,peak_servo_moment_ncm";
}

// Appends the seven fields under ServoCsvHeader, each led by its comma. Without a report seven
// commas leave them all empty, so the row keeps its width.
void AppendServoCsv(std::string& line, const ServoReport* report) {
  if (report == nullptr) {
    line.append(",,,,,,,");
    return;
  }
  line.push_back(',');
  // The comma is written in any case and only the value is conditional. A report with nothing but
  // a required torque of 2.5 gives ",2.5,,,,,,".
  if (report->required) AppendMomentNumber(line, *report->required);
  line.push_back(',');
  if (report->margin) AppendMomentNumber(line, *report->margin);
  line.push_back(',');
  // The verdict goes in without quotes, so its text must not contain a comma, or the later columns
  // would shift.
  if (report->verdict) line.append(VerdictText(*report->verdict));
  line.push_back(',');
  // An unreachable deflection leaves the angle empty, and the next column says why.
  if (report->travel && report->travel->verdict != TravelVerdict::kUnreachable)
    AppendMomentNumber(line, report->travel->angle);
  line.push_back(',');
  if (report->travel) line.append(VerdictText(report->travel->verdict));
  line.push_back(',');
  if (report->load.peak) AppendMomentNumber(line, report->load.peak->deflection);
  line.push_back(',');
  if (report->load.peak) AppendMomentNumber(line, report->load.peak->servoMoment);
}

}  // namespace kelvamor::cli
