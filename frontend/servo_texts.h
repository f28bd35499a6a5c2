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
  std::string rated;          // the rated torque given, "3 kg·cm"; "—" without one
  std::string required;       // servo moment x factor, "0.304 kg·cm"; "—" without a moment
  std::string margin;         // "9.87"; "—" when there is none
  std::string verdict;        // "reicht", "zu schwach", or empty without a verdict
  std::string verdictRule;    // the rule, with this case's numbers, for a tooltip
  std::string travel;         // "19.5°", "—" when unreachable or not computed
  std::string travelVerdict;  // "über dem Servoweg", "nicht erreichbar"; empty when within
  std::string travelRule;     // the formula with this case's numbers, and the neutral lever
  // What keeps a part of the check from an answer, one sentence each: an input's problem
  // ("Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)"), or no servo
  // moment ("Kein Servomoment: Eingabefehler").
  std::vector<std::string> notes;
};

// `settings` are those the report was made with (for quoting what was typed in a problem).
ServoTexts ServoTextsOf(const ServoReport& report, const ServoSettings& settings);

// "Das Hebelverhältnis gilt in Neutralstellung, wie beim Servomoment." and the like: the
// fixed explanations for the front-ends' labels.
inline constexpr std::string_view kNeutralLeverNote =
    "Das Hebelverhältnis gilt in Neutralstellung, wie beim Servomoment.";

}  // namespace kelvamor
