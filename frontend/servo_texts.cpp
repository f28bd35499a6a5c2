// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/servo_texts.h"

#include <cmath>

#include "frontend/display_texts.h"

namespace kelvamor {
namespace {

// Puts a finished servo report into German display strings, calculating nothing itself except the
// load's unit conversion. ServoTextsOf fills the short figures, has VerdictRule and TravelRule
// write out the formulas with the case's numbers, and ends with notes on whatever kept a part from
// an answer. Typed values go through EchoNumber and computed ones through PeopleNumber. A missing
// figure becomes this dash, while a missing verdict stays an empty string.
constexpr std::string_view kNone = "—";

// A computed moment or angle, three significant digits.
std::string Moment(double value, MomentUnit unit) {
  return PeopleNumber(value) + " " + std::string(InfoOf(unit).symbol);
}
std::string Degrees(double value) { return PeopleNumber(value) + "°"; }

// What the user typed, as short as it reads.
std::string TypedMoment(double value, MomentUnit unit) {
  return EchoNumber(value) + " " + std::string(InfoOf(unit).symbol);
}
std::string TypedDegrees(double value) { return EchoNumber(value) + "°"; }
std::string TypedLength(double value) { return EchoNumber(value) + " mm"; }

std::string VerdictRule(const ServoReport& report) {
  std::string rule =
      "Reicht, wenn das Nennmoment mindestens Servomoment × Sicherheitsfaktor ist";
  if (report.servoMoment && report.required) {
    // The servo moment carries a sign, but the load is its size alone. It is converted here,
    // whereas the required moment is printed as already being in the report's unit.
    const double load = ConvertMoment(std::fabs(*report.servoMoment), report.unit);
    rule += ": " + Moment(load, report.unit) + " × " +
            EchoNumber(report.input(ServoInput::kFactor).value) + " = " +
            Moment(*report.required, report.unit);
    if (report.verdict) {
      // The sign follows the stored verdict, not the printed figures, so it stays right even when
      // rounding makes both sides look equal.
      rule += report.verdict == ServoVerdict::kSufficient ? " ≤ " : " > ";
      rule += TypedMoment(report.input(ServoInput::kTorque).value, report.unit);
    }
  }
  return rule + ". Reserve = Nennmoment ÷ Servomoment.";
}

std::string TravelRule(const std::optional<LinkageTravel>& travel) {
  std::string rule = "Servoweg θ = asin(Ruderhorn × sin Ausschlag ÷ Servohebel)";
  if (travel) {
    const std::string horn_travel =
        TypedLength(travel->horn) + " × sin " + TypedDegrees(travel->deflection);
    // Beyond the lever's length the asin has no value, so the lengths are compared instead of
    // printing an angle. Horn 20 mm at 30° gives 10 mm: too long for an 8 mm lever, but asin(10 ÷
    // 30) = 19.5° with a 30 mm one.
    if (travel->verdict == TravelVerdict::kUnreachable) {
      rule += ". Nicht erreichbar: Ruderhorn × sin Ausschlag = " + horn_travel + " = " +
              PeopleNumber(travel->pushrod) + " mm ist länger als der Servohebel (" +
              TypedLength(travel->arm) + ")";
    } else {
      rule += " = asin(" + horn_travel + " ÷ " + TypedLength(travel->arm) + ") = " +
              Degrees(travel->angle);
      rule += travel->verdict == TravelVerdict::kBeyondTravel ? ", mehr als " : ", innerhalb ";
      rule += "±" + TypedDegrees(travel->usable);
    }
  }
  return rule + ". " + std::string(kNeutralLeverNote);
}

}  // namespace

ServoTexts ServoTextsOf(const ServoReport& report, const ServoSettings& settings) {
  ServoTexts texts;
  const ReadValue& torque = report.input(ServoInput::kTorque);
  texts.rated = torque.ok() ? TypedMoment(torque.value, report.unit) : std::string(kNone);
  texts.required = report.required ? Moment(*report.required, report.unit) : std::string(kNone);
  texts.margin = report.margin ? PeopleNumber(*report.margin) : std::string(kNone);
  if (report.verdict) texts.verdict = VerdictText(*report.verdict);
  texts.verdictRule = VerdictRule(report);

  // The dash remains both without a travel result and for an unreachable deflection, which sets
  // only the verdict.
  texts.travel = kNone;
  if (report.travel) {
    switch (report.travel->verdict) {
      case TravelVerdict::kWithin:
        texts.travel = Degrees(report.travel->angle);
        break;
      case TravelVerdict::kBeyondTravel:
        texts.travel = Degrees(report.travel->angle);
        texts.travelVerdict = VerdictText(report.travel->verdict);
        break;
      case TravelVerdict::kUnreachable:
        texts.travelVerdict = VerdictText(report.travel->verdict);
        break;
    }
  }
  texts.travelRule = TravelRule(report.travel);

  if (!report.servoMoment) texts.notes.push_back("Kein Servomoment: " + report.withoutMoment);
  for (const ServoInputFacts& facts : kServoInputFacts) {
    const ReadValue& read = report.input(facts.input);
    // A torque not given means no servo is chosen yet, which is no problem to report; an empty
    // factor or travel does get its note.
    if (read.ok() || (facts.input == ServoInput::kTorque && !report.torqueGiven)) continue;
    texts.notes.push_back(ProblemText(facts.name, settings.text(facts.input), read.problem));
  }
  // An unreadable travel input already has its note from the loop, so this one is left for the
  // case where the other inputs are the cause.
  if (!report.travel && report.input(ServoInput::kTravel).ok())
    texts.notes.emplace_back("Kein Servoweg: Ausschlag, Servohebel oder Ruderhorn nicht lesbar");
  return texts;
}

}  // namespace kelvamor
