// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check in words, as every front-end shows it: the window's companion, the page's
// panel and model table, and the command line's plain output. German, UTF-8, numbers with
// three significant digits (PeopleNumber); full precision is the business of JSON and CSV.
#pragma once

#include <string>
#include <vector>

#include "frontend/servo_check.h"

namespace kelvamor {

struct ServoTexts {
  std::string peak;           // the largest load and where: "1.27 kg·cm bei 23.3°"; "—"
  std::string peakRule;       // how it is found, with this case's numbers, for a tooltip
  std::string peakLever;      // the lever ratio at the largest load, "0.425"; "" without one
  std::string neutralLever;   // arm ÷ horn, the classic lever at neutral, "0.556"; "" with a
                              // zero horn
  std::string rated;          // the rated torque given, "3 kg·cm"; "—" without one
  std::string required;       // largest load x factor, "0.304 kg·cm"; "—" without a load
  std::string margin;         // "9.87"; "—" when there is none
  std::string verdict;        // "reicht", "nicht erreichbar", "über dem Servoweg",
                              // "zu schwach", or empty without a verdict
  std::string verdictRule;    // the rule, with this case's numbers, for a tooltip
  std::string travel;         // "19.5°", "—" when unreachable or not computed
  std::string travelVerdict;  // "über dem Servoweg", "nicht erreichbar"; empty when within
  std::string travelRule;     // the formula with this case's numbers
  // What keeps a part of the check from an answer, one sentence each: an input's problem
  // ("Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)"), no servo
  // moment ("Kein Servomoment: Eingabefehler"), no largest load and why; then the reasons
  // against the servo beside the verdict's own ("Außerdem zu schwach: …").
  std::vector<std::string> notes;
};

// `settings` are those the report was made with (for quoting what was typed in a problem).
ServoTexts ServoTextsOf(const ServoReport& report, const ServoSettings& settings);

// A computed moment for people, three significant digits and the unit: "0.193 kg·cm".
std::string MomentWords(double value, MomentUnit unit);
// A flap's position, to a tenth of a degree where it has one: "9°", "23.3°", "-25°".
std::string PositionWords(double degrees);

// Why the check's figures differ from the main window's "Servomoment": the fixed
// explanation for the front-ends' labels, in German (Tr(Msg(kWorstPositionNote.data())) in
// the program's language).
inline constexpr std::string_view kWorstPositionNote =
    "Bedarf und Reserve gelten für die größte Last über den ganzen Ausschlag, mit dem "
    "Hebelverhältnis der Anlenkung an jeder Stellung; das Servomoment des Hauptfensters "
    "nimmt es in Neutralstellung.";

}  // namespace kelvamor
