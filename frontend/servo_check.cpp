// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/servo_check.h"

#include <cmath>

#include "calc/faults.h"
#include "calc/feldwert.h"
#include "frontend/degrees.h"
#include "frontend/messages.h"

namespace kelvamor {
std::string_view VerdictText(TravelVerdict verdict) {
  switch (verdict) {
    case TravelVerdict::kWithin: return kWithinTravelText;
    case TravelVerdict::kBeyondTravel: return kBeyondTravelText;
    case TravelVerdict::kUnreachable: return kUnreachableText;
  }
  // Reached only by a value outside the enumerators; the switch has no default, and the caller
  // gets an empty view.
  return {};
}

std::string_view VerdictText(ServoVerdict verdict) {
  switch (verdict) {
    case ServoVerdict::kSufficient: return kSufficientText;
    case ServoVerdict::kUnreachable: return kUnreachableText;
    case ServoVerdict::kBeyondTravel: return kBeyondTravelText;
    case ServoVerdict::kTooWeak: return kTooWeakText;
  }
  return {};
}

namespace {
// Matches by content against the fixed German texts, so a text added there needs its own branch
// here. The last return serves kUnreachableText and whatever matched nothing, an empty view
// included.
Msg WordsOf(std::string_view text) {
  if (text == kSufficientText) return "reicht";
  if (text == kTooWeakText) return "zu schwach";
  if (text == kWithinTravelText) return "im Servoweg";
  if (text == kBeyondTravelText) return "über dem Servoweg";
  return "nicht erreichbar";
}
}  // namespace

std::string_view VerdictWords(TravelVerdict verdict) { return WordsOf(VerdictText(verdict)); }
std::string_view VerdictWords(ServoVerdict verdict) { return WordsOf(VerdictText(verdict)); }

// With deflection 30, arm 10 and horn 15 the pushrod moves 7.5, the ratio is 0.75 and the angle
// about 48.6 degrees: beyond a usable travel of 45, within one of 50.
LinkageTravel TravelFor(double deflection, double arm, double horn, double usable) {
  LinkageTravel travel{deflection, arm, horn};
  travel.usable = usable;
  const double sine = SinDegrees(deflection);
  // Without the test for 0, an infinite horn times 0 would be NaN and would end as unreachable.
  travel.pushrod = sine == 0 ? 0 : horn * sine;  // a flap at rest needs no travel, any horn
  // Leaving before the division keeps a zero arm from giving 0 / 0; verdict and angle stay at
  // kWithin and 0.
  if (travel.pushrod == 0) return travel;
  const double ratio = travel.pushrod / arm;  // inf for a zero arm, NaN for inf / inf
  // Written as a negation because NaN fails every comparison: it lands here together with ratios
  // beyond ±1, before the arcsine sees it.
  if (!(std::fabs(ratio) <= 1)) {
    travel.verdict = TravelVerdict::kUnreachable;
    return travel;
  }
  travel.angle = AsinDegrees(ratio);
  if (std::fabs(travel.angle) > usable) travel.verdict = TravelVerdict::kBeyondTravel;
  return travel;
}

namespace {

// The end of the throw that asks more of the linkage: one that cannot be reached, else the
// larger angle; of equal ones the deflection typed.
const LinkageTravel& Worse(const LinkageTravel& typed, const LinkageTravel& other) {
  // Reachability must be settled before the angles are compared, since an unreachable end keeps
  // angle 0 and would lose to the other end.
  if (typed.verdict == TravelVerdict::kUnreachable) return typed;
  if (other.verdict == TravelVerdict::kUnreachable) return other;
  return std::fabs(other.angle) > std::fabs(typed.angle) ? other : typed;
}

}  // namespace

ServoReport CheckServo(const Outcome& outcome, const FieldTexts& texts,
                       const ServoSettings& settings) {
  ServoReport report;
  report.unit = settings.unit;
  for (const ServoInputFacts& facts : kServoInputFacts) {
    report.inputs[static_cast<std::size_t>(facts.input)] =
        ReadServoInput(facts.input, settings.text(facts.input));
  }
  const ReadValue& torque = report.input(ServoInput::kTorque);
  // A torque that is typed but unreadable still counts as given, though no verdict follows from
  // it.
  report.torqueGiven = torque.problem != InputProblem::kEmpty;
  const ReadValue& counter = report.input(ServoInput::kCounterThrow);
  // An empty counter-throw is as large as the deflection; one that cannot be read is named
  // in the notes, and the throw then runs as if it were empty.
  const std::optional<double> counter_throw =
      counter.ok() ? std::optional<double>(counter.value) : std::nullopt;

  if (outcome.fault) {
    report.withoutMoment = outcome.fault->boxText;
    report.load.problem = ThrowProblem::kNoMoment;
  } else if (outcome.inputError) {
    // The label's "Eingabefehler", in the words of the program's language.
    const Msg input_error = "Eingabefehler";
    report.withoutMoment = outcome.servo.view() == input_error.German()
                               ? std::string(Tr(input_error))
                               : std::string(outcome.servo.view());
    report.load.problem = ThrowProblem::kNoMoment;
  } else {
    // Set even when the throw has no largest load, so a report can carry this moment without
    // `required`.
    report.servoMoment = outcome.SR;
    report.load = LoadOverThrow(texts, counter_throw);
  }
  const ReadValue& factor = report.input(ServoInput::kFactor);
  if (report.load.peak && factor.ok()) {
    const double load = std::fabs(report.load.peak->servoMoment);
    report.required = ConvertMoment(load * factor.value, settings.unit);
    // A load of 0 leaves the margin empty instead of infinite; `required` is then 0.
    if (torque.ok() && load != 0)
      report.margin = torque.value * InfoOf(settings.unit).ncm_per_unit / load;
  }

  const ReadValue& usable = report.input(ServoInput::kTravel);
  const std::optional<double> deflection = StoredFieldValue(texts, Feld::Teta);
  const std::optional<double> arm = StoredFieldValue(texts, Feld::TSH);
  const std::optional<double> horn = StoredFieldValue(texts, Feld::TRH);
  if (usable.ok() && deflection && arm && horn) {
    const double other = counter_throw ? *counter_throw : std::fabs(*deflection);
    const LinkageTravel typed = TravelFor(*deflection, *arm, *horn, usable.value);
    // The opposite end takes the other sign: a deflection of -20 with no counter-throw is checked
    // at -20 and +20, with a counter-throw of 15 at -20 and +15.
    const LinkageTravel opposite =
        TravelFor(std::signbit(*deflection) ? other : -other, *arm, *horn, usable.value);
    report.travel = Worse(typed, opposite);
  }

  // Without a readable torque both reasons and verdict stay empty, even if the linkage fails;
  // `travel` still tells that.
  if (torque.ok()) {
    if (report.travel && report.travel->verdict == TravelVerdict::kUnreachable)
      report.reasons.push_back(ServoVerdict::kUnreachable);
    if (report.travel && report.travel->verdict == TravelVerdict::kBeyondTravel)
      report.reasons.push_back(ServoVerdict::kBeyondTravel);
    // Equality holds: 75 against a load of 50 times 1.5 is enough. TryThrow looks for this reason
    // in the list, so it must be added even after a linkage reason.
    if (report.required && torque.value < *report.required)
      report.reasons.push_back(ServoVerdict::kTooWeak);
    if (!report.reasons.empty()) {
      // Relies on the pushes above running in ServoVerdict order.
      report.verdict = report.reasons.front();
    } else if (report.required && report.travel) {
      // A missing travel or required moment leaves the verdict empty rather than sufficient.
      report.verdict = ServoVerdict::kSufficient;
    }
  }
  return report;
}

}  // namespace kelvamor
