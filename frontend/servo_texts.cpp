// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/servo_texts.h"

#include <cmath>

#include "frontend/decimal_format.h"
#include "frontend/display_texts.h"
#include "frontend/messages.h"

namespace kelvamor {
namespace {

// Turns a finished ServoReport into the sentences and figures the user reads. ServoTextsOf drives
// it: it fills the single values, has the rule builders write each formula with this case's
// numbers, then gathers the notes on what is missing or speaks against the servo. Computed figures
// go through PeopleNumber and typed ones through EchoNumber, so a reader can tell what was
// entered. The report's optionals decide what appears: an absent value becomes a dash, an empty
// string or a shorter sentence. The order matters in one place: the travel text must be set before
// the further reasons, which quote it.
constexpr std::string_view kNone = "—";

// A computed angle, three significant digits.
std::string Degrees(double value) { return PeopleNumber(value) + "°"; }

// arm ÷ horn, the lever at neutral; "" with a zero horn or without the lengths.
std::string NeutralLever(const ServoReport& report) {
  // The horn is the divisor below, so zero has to leave here; callers take the empty text as "no
  // ratio to show".
  if (!report.travel || report.travel->horn == 0) return {};
  return PeopleNumber(report.travel->arm / report.travel->horn);
}

// What the user typed, as short as it reads.
std::string TypedMoment(double value, MomentUnit unit) {
  return EchoNumber(value) + " " + std::string(InfoOf(unit).symbol);
}
std::string TypedDegrees(double value) { return EchoNumber(value) + "°"; }
std::string TypedLength(double value) { return EchoNumber(value) + " mm"; }

// The torque's comparison with this case's numbers: "1.27 kg·cm × 1.5 = 1.91 kg·cm ≤ 3
// kg·cm"; empty without a largest load.
std::string TorqueComparison(const ServoReport& report) {
  if (!report.load.peak || !report.required) return {};
  // The peak's moment carries a sign and is not yet in the report's unit, while `required` already
  // is; both steps are needed before the two can stand in one equation.
  const double load = ConvertMoment(std::fabs(report.load.peak->servoMoment), report.unit);
  std::string comparison = MomentWords(load, report.unit) + " × " +
                           EchoNumber(report.input(ServoInput::kFactor).value) + " = " +
                           MomentWords(*report.required, report.unit);
  const ReadValue& torque = report.input(ServoInput::kTorque);
  // Without a usable rated torque the text stops at the required moment: "1.27 kg·cm × 1.5 = 1.91
  // kg·cm".
  if (torque.ok()) {
    // Compares the unrounded values, and equality counts as enough. With 1.91 required and 3
    // rated, 3 < 1.91 is false, so the sign is "≤".
    comparison += torque.value < *report.required ? " > " : " ≤ ";
    comparison += TypedMoment(torque.value, report.unit);
  }
  return comparison;
}

std::string VerdictRule(const ServoReport& report) {
  std::string rule(
      Tr(Msg("Reicht, wenn das Nennmoment mindestens größte Last × Sicherheitsfaktor ist und der "
             "Servoweg beide Ausschläge erreicht")));
  const std::string comparison = TorqueComparison(report);
  // With no largest load the general rule stands alone; the sentence on the margin follows either
  // way.
  if (!comparison.empty()) rule += ": " + comparison;
  return rule.append(Tr(Msg(". Reserve = Nennmoment ÷ größte Last.")));
}

// The largest load and where: "1.27 kg·cm bei 23.3°".
std::string PeakText(const ServoReport& report, const LoadPoint& peak) {
  return Tr(Msg("{0} bei {1}"),
            {MomentWords(ConvertMoment(std::fabs(peak.servoMoment), report.unit), report.unit),
             PositionWords(peak.deflection)});
}

std::string PeakRule(const ServoReport& report) {
  std::string rule(
      Tr(Msg("Größte Last des Servos über den ganzen Ausschlag: Servomoment × cos θ ÷ cos Ausschlag "
             "an jeder Stellung, mit sin θ = Ruderhorn × sin Ausschlag ÷ Servohebel")));
  const ThrowLoad& load = report.load;
  if (load.peak) {
    const LoadPoint& peak = *load.peak;
    rule += Tr(Msg(". Von {0} bis {1}: {2}, Hebelverhältnis {3}"),
               {TypedDegrees(load.from), TypedDegrees(load.to), PeakText(report, peak),
                PeopleNumber(peak.leverRatio)});
    // The neutral ratio is added only where it exists, so a zero horn leaves no empty brackets.
    if (const std::string neutral = NeutralLever(report); !neutral.empty())
      rule += Tr(Msg(" (in Neutralstellung {0})"), {neutral});
  }
  // data() passes on no length, so the constant has to stay a whole string literal with its
  // terminating null, not a part of a longer one.
  return rule.append(". ").append(Tr(Msg(kWorstPositionNote.data())));
}

std::string TravelRule(const std::optional<LinkageTravel>& travel) {
  std::string rule(Tr(Msg("Servoweg θ = asin(Ruderhorn × sin Ausschlag ÷ Servohebel)")));
  if (travel) {
    const std::string horn_travel =
        TypedLength(travel->horn) + " × sin " + TypedDegrees(travel->deflection);
    // Here the arcsine would need an argument above 1, so the lengths are shown instead of an
    // angle. Horn 20 mm, deflection 45° and arm 12 mm give 20 × sin 45° = 14.1 mm, longer than the
    // arm.
    if (travel->verdict == TravelVerdict::kUnreachable) {
      rule += Tr(Msg(". Nicht erreichbar: Ruderhorn × sin Ausschlag = {0} = {1} mm ist länger als "
                     "der Servohebel ({2})"),
                 {horn_travel, PeopleNumber(travel->pushrod), TypedLength(travel->arm)});
    } else {
      // Horn 18 mm, deflection 20° and arm 10 mm give asin(6.16 ÷ 10), about 38°, which is within
      // a usable ±45°.
      rule += " = asin(" + horn_travel + " ÷ " + TypedLength(travel->arm) + ") = " +
              Degrees(travel->angle);
      rule += travel->verdict == TravelVerdict::kBeyondTravel ? Tr(Msg(", mehr als "))
                                                              : Tr(Msg(", innerhalb "));
      rule += "±" + TypedDegrees(travel->usable);
    }
  }
  return rule;
}

// Why there is no largest load, when there is a servo moment.
std::string WithoutPeak(const ThrowLoad& load) {
  switch (load.problem) {
    case ThrowProblem::kUnreachable:
      return std::string(Tr(Msg("Keine größte Last: der Servohebel erreicht den Ausschlag nicht")));
    case ThrowProblem::kQuarterTurn:
      return std::string(Tr(Msg("Keine größte Last: bei 90° Ausschlag oder mehr steht das "
                                "Ruderhorn längs der Schubstange")));
    case ThrowProblem::kFault:
      return Tr(Msg("Keine größte Last: {0}"), {load.faultText});
    // These two give no sentence: without a servo moment, ServoTextsOf adds its own note with the
    // reason.
    case ThrowProblem::kNone:
    case ThrowProblem::kNoMoment:
      break;
  }
  return {};
}

// A reason against the servo beside the verdict, in words with its numbers.
std::string FurtherReason(ServoVerdict reason, const ServoReport& report, const ServoTexts& texts) {
  switch (reason) {
    case ServoVerdict::kTooWeak:
      return Tr(Msg("Außerdem zu schwach: {0}"), {TorqueComparison(report)});
    case ServoVerdict::kBeyondTravel:
    case ServoVerdict::kUnreachable:
      // Reads `texts.travel`, so the caller must have filled it before; for an unreachable throw
      // it is the dash.
      return Tr(Msg("Außerdem {0}: Servoweg {1}"), {VerdictWords(reason), texts.travel});
    case ServoVerdict::kSufficient:
      break;
  }
  return {};
}

}  // namespace

// Converts nothing: `value` must already be in `unit`, whose symbol is merely appended.
std::string MomentWords(double value, MomentUnit unit) {
  return PeopleNumber(value) + " " + std::string(InfoOf(unit).symbol);
}

std::string PositionWords(double degrees) { return FormatGeneral(degrees, 3) + "°"; }

ServoTexts ServoTextsOf(const ServoReport& report, const ServoSettings& settings) {
  ServoTexts texts;
  const ReadValue& torque = report.input(ServoInput::kTorque);
  texts.peak = report.load.peak ? PeakText(report, *report.load.peak) : std::string(kNone);
  if (report.load.peak) texts.peakLever = PeopleNumber(report.load.peak->leverRatio);
  texts.neutralLever = NeutralLever(report);
  texts.peakRule = PeakRule(report);
  // An empty torque is a problem too (kEmpty), so an unchosen servo shows the dash just as an
  // unreadable one does.
  texts.rated = torque.ok() ? TypedMoment(torque.value, report.unit) : std::string(kNone);
  texts.required = report.required ? MomentWords(*report.required, report.unit) : std::string(kNone);
  texts.margin = report.margin ? PeopleNumber(*report.margin) : std::string(kNone);
  if (report.verdict) texts.verdict = VerdictWords(*report.verdict);
  texts.verdictRule = VerdictRule(report);

  // The dash stays for a missing travel and for an unreachable throw, whose case below sets only
  // the verdict.
  texts.travel = kNone;
  if (report.travel) {
    switch (report.travel->verdict) {
      case TravelVerdict::kWithin:
        texts.travel = Degrees(report.travel->angle);
        break;
      case TravelVerdict::kBeyondTravel:
        texts.travel = Degrees(report.travel->angle);
        texts.travelVerdict = VerdictWords(report.travel->verdict);
        break;
      case TravelVerdict::kUnreachable:
        texts.travelVerdict = VerdictWords(report.travel->verdict);
        break;
    }
  }
  texts.travelRule = TravelRule(report.travel);

  if (!report.servoMoment) texts.notes.push_back(Tr(Msg("Kein Servomoment: {0}"), {report.withoutMoment}));
  if (const std::string why = WithoutPeak(report.load); !why.empty()) texts.notes.push_back(why);
  // Starts at 1 because the first reason is the verdict's own, already in `texts.verdict`. An
  // empty list is skipped as well, since 1 < 0 is false.
  for (std::size_t i = 1; i < report.reasons.size(); ++i)
    texts.notes.push_back(FurtherReason(report.reasons[i], report, texts));
  for (const ServoInputFacts& facts : kServoInputFacts) {
    const ReadValue& read = report.input(facts.input);
    // Only emptiness is excused, and only for the torque and the counter-throw: a torque of "-3"
    // is still reported, as is an emptied factor.
    if (read.ok() || (read.problem == InputProblem::kEmpty && MayStayEmpty(facts.input))) continue;
    texts.notes.push_back(ProblemText(facts.name, settings.text(facts.input), read.problem));
  }
  // Asked only when the usable travel itself was readable; otherwise the loop above has already
  // named that input's problem, and a second note would blame the wrong fields.
  if (!report.travel && report.input(ServoInput::kTravel).ok())
    texts.notes.emplace_back(Tr(Msg("Kein Servoweg: Ausschlag, Servohebel oder Ruderhorn nicht lesbar")));
  return texts;
}

}  // namespace kelvamor
