// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check's own inputs, beside the eight fields: the servo's rated torque (with its
// unit), the safety factor, the servo's usable travel and the throw to the other side. One table of facts per input, as
// kFieldFacts is for the fields, and the strict reading of what the user typed.
//
// Unlike the eight fields, whose texts count as their bare digits when they are not numbers
// (the classic window's rule, kept as it is), these are read strictly: a text is a number as
// a whole, or a problem that the front-end names in words. They never raise a fault.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/messages.h"
#include "frontend/units.h"

namespace kelvamor {

enum class ServoInput { kTorque, kFactor, kTravel, kCounterThrow };
inline constexpr std::size_t kServoInputCount = 4;

struct ServoInputFacts {
  ServoInput input;
  std::string_view option;       // on the command line: "servo-torque"
  std::string_view key;          // in a model file: "torque"
  std::string_view defaultText;  // "" (no servo yet; as large as the deflection), "1.5"
  Msg name;                      // "Nennmoment"
  Msg description;               // for tooltips and screen readers
  // Where a window shows the input: its caption, the caption's access key, what follows
  // the input, and what an empty input shows.
  Msg caption;                   // "Servoweg ±"
  char accessKey;                // 'W'
  char englishAccessKey;         // 'T', in "Servo travel ±"
  std::string_view suffix;       // "°"
  Msg placeholder;               // "Datenblatt"
};

// In ServoInput order.
inline constexpr std::array<ServoInputFacts, kServoInputCount> kServoInputFacts = {{
    {ServoInput::kTorque, "servo-torque", "torque", "", "Nennmoment",
     "Nennmoment (Stellmoment) des Servos laut Datenblatt, bei der Spannung, mit der es "
     "betrieben wird",
     "Nennmoment", 'N', 'R', "", "Datenblatt"},
    {ServoInput::kFactor, "factor", "factor", "1.5", "Sicherheitsfaktor",
     "So viel mehr, als das Servomoment verlangt, soll das Servo mindestens leisten; "
     "üblich sind 1.3 bis 2",
     "Sicherheitsfaktor", 'S', 'S', "", {}},
    {ServoInput::kTravel, "servo-travel", "travel", "45", "Servoweg",
     "Nutzbarer Drehwinkel des Servos zu jeder Seite, in Grad", "Servoweg ±", 'W', 'T', "°", {}},
    {ServoInput::kCounterThrow, "counter-throw", "counter-throw", "", "Gegenausschlag",
     "Ausschlag der Klappe zur anderen Seite, in Grad ohne Vorzeichen; leer: so groß wie der "
     "Ausschlag. Bei differenzierten Querrudern der kleinere Ausschlag nach unten",
     "Gegenausschlag", 'G', 'C', "°", "wie Ausschlag"},
}};

constexpr const ServoInputFacts& FactsOf(ServoInput input) {
  return kServoInputFacts[static_cast<std::size_t>(input)];
}

// An input that may be left empty without a problem: the rated torque (no servo chosen yet)
// and the counter-throw (as large as the deflection).
constexpr bool MayStayEmpty(ServoInput input) {
  return input == ServoInput::kTorque || input == ServoInput::kCounterThrow;
}

// What the user typed for the servo check: the texts by ServoInput and the unit of the rated
// torque. An empty torque means no servo has been chosen yet: the check then shows what is
// needed, without a verdict. An empty counter-throw is as large as the deflection.
struct ServoSettings {
  std::array<std::string, kServoInputCount> texts = DefaultTexts();
  MomentUnit unit = MomentUnit::kNcm;
  // The linkage helper's lists of holes in the servo arm and the control horn, as typed
  // ("8 10 12 14"; frontend/hole_lists.h); both empty: no helper. Not in a model file yet.
  std::string armHoles;
  std::string hornHoles;

  const std::string& text(ServoInput input) const { return texts[static_cast<std::size_t>(input)]; }
  std::string& text(ServoInput input) { return texts[static_cast<std::size_t>(input)]; }
  bool operator==(const ServoSettings&) const = default;

  // The table's default texts, by ServoInput.
  static std::array<std::string, kServoInputCount> DefaultTexts() {
    std::array<std::string, kServoInputCount> texts;
    for (const ServoInputFacts& facts : kServoInputFacts) {
      texts[static_cast<std::size_t>(facts.input)] = facts.defaultText;
    }
    return texts;
  }
};

// Why a text is not a usable value.
enum class InputProblem {
  kNone,
  kEmpty,          // nothing typed
  kNotANumber,     // "abc", "3x", "1..5"
  kDecimalComma,   // "1,5": a German decimal comma where the program reads a point
  kTooLarge,       // beyond the double range, "1e999"
  kNegative,       // a rated torque below 0
  kNotPositive,    // a factor or a travel of 0 or less
  kAboveHalfTurn,  // a travel above 180°
  kQuarterTurn,    // a counter-throw of 90° or more
  kMissingUnit,    // a torque on the command line without its unit, "3"
  kUnknownUnit,    // "3kg", "3 in-oz"
};

struct ReadValue {
  double value = 0;  // meaningful when problem is kNone
  InputProblem problem = InputProblem::kNone;
  bool ok() const { return problem == InputProblem::kNone; }
};

// A decimal number as a whole, point as separator, blanks around it allowed: "1.5", " 45 ",
// "-2", ".5", "3e1". Gives kEmpty, kNotANumber, kDecimalComma or kTooLarge otherwise.
// Correctly rounded to the nearest double on every platform, whatever the C locale.
ReadValue ReadDecimal(std::string_view text);

// `text` without its leading and trailing blanks and with every decimal comma a point: the
// way to write it that a kDecimalComma problem suggests ("1,5" gives "1.5").
std::string WithDecimalPoints(std::string_view text);

// The text of `input` read and checked for its role: a rated torque of 0 or more, a factor
// above 0, a travel above 0 and at most 180 degrees, a counter-throw of 0 or more and below
// 90 degrees.
ReadValue ReadServoInput(ServoInput input, std::string_view text);

// A rated torque as the command line gives it, a number and a unit name with or without a
// blank between: "3kgcm", "29.4 Ncm", "3.5N.cm", "0.5Nm", "40 oz-in", "3 kgf·cm", "3KGCM".
// The unit is read by ParseMomentUnit, so it is written as --unit and a model file's "unit"
// are. `number` is the number's text, for ServoSettings; the problems are those of
// ReadDecimal, kMissingUnit ("3") and kUnknownUnit ("3kg"); "kgcm" alone is kEmpty.
struct TorqueWithUnit {
  std::string number;
  MomentUnit unit = MomentUnit::kNcm;
  InputProblem problem = InputProblem::kNone;
};
TorqueWithUnit ReadTorqueWithUnit(std::string_view text);

// The problem in words, for the input called `name` and the text typed:
// "Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)". Empty for kNone.
std::string ProblemText(std::string_view name, std::string_view text, InputProblem problem);

}  // namespace kelvamor
