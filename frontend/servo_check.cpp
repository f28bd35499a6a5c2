// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/servo_check.h"

#include <cmath>

#include "calc/faults.h"
#include "calc/feldwert.h"
#include "frontend/degrees.h"

namespace kelvamor {
namespace {

// A field's value as the recalculation reads and stores it ("7.5mm" is 75, as there), or
// nothing when reading it faults (a text beyond the extended range).
std::optional<double> FieldValue(const FieldTexts& texts, Feld feld) {
  // Only the calculation's own Exception becomes an empty result; std::bad_alloc, for one, passes
  // through to the caller.
  try {
    return StoreDouble(FeldWert(texts[static_cast<std::size_t>(feld)]));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::string_view VerdictText(TravelVerdict verdict) {
  switch (verdict) {
    case TravelVerdict::kWithin: return kWithinTravelText;
    case TravelVerdict::kBeyondTravel: return kBeyondTravelText;
    case TravelVerdict::kUnreachable: return kUnreachableText;
  }
  return {};
}

std::string_view VerdictText(ServoVerdict verdict) {
  return verdict == ServoVerdict::kSufficient ? kSufficientText : kTooWeakText;
}

LinkageTravel TravelFor(double deflection, double arm, double horn, double usable) {
  LinkageTravel travel{deflection, arm, horn};
  travel.usable = usable;
  const double sine = SinDegrees(deflection);
  // The test also keeps an infinite horn from giving inf x 0, which is NaN.
  travel.pushrod = sine == 0 ? 0 : horn * sine;  // a flap at rest needs no travel, any horn
  // Leaves before the division, where a zero arm would give 0 / 0. The defaults stand: angle 0,
  // within travel.
  if (travel.pushrod == 0) return travel;
  const double ratio = travel.pushrod / arm;  // inf for a zero arm, NaN for inf / inf
  // Written as a negation because every comparison with NaN is false; `> 1` would let NaN through
  // to the arcsine.
  if (!(std::fabs(ratio) <= 1)) {
    travel.verdict = TravelVerdict::kUnreachable;
    return travel;
  }
  // Deflection 30°, horn 12 mm, arm 10 mm: pushrod 6 mm, ratio 0.6, angle about 36.9°. That is
  // beyond a usable 35° but within 45°.
  travel.angle = AsinDegrees(ratio);
  if (std::fabs(travel.angle) > usable) travel.verdict = TravelVerdict::kBeyondTravel;
  return travel;
}

ServoReport CheckServo(const Outcome& outcome, const FieldTexts& texts,
                       const ServoSettings& settings) {
  ServoReport report;
  report.unit = settings.unit;
  for (const ServoInputFacts& facts : kServoInputFacts) {
    report.inputs[static_cast<std::size_t>(facts.input)] =
        ReadServoInput(facts.input, settings.text(facts.input));
  }
  const ReadValue& torque = report.input(ServoInput::kTorque);
  // A torque that is present but unreadable still counts as given, so it is marked as a problem.
  report.torqueGiven = torque.problem != InputProblem::kEmpty;

  if (outcome.fault) {
    report.withoutMoment = outcome.fault->boxText;
  } else if (outcome.inputError) {
    report.withoutMoment = outcome.servo.view();  // "Eingabefehler"
  } else {
    report.servoMoment = outcome.SR;
  }
  const ReadValue& factor = report.input(ServoInput::kFactor);
  if (report.servoMoment && factor.ok()) {
    const double load = std::fabs(*report.servoMoment);
    // For -2 N·cm, factor 1.5 and a rated 3 N·cm, 3 are required, the margin is 1.5 and the
    // verdict is sufficient, as equality is enough.
    report.required = ConvertMoment(load * factor.value, settings.unit);
    if (torque.ok()) {
      // The load is in N·cm, so the torque is converted to it first. A zero load has no margin but
      // still gets a verdict.
      if (load != 0) report.margin = torque.value * InfoOf(settings.unit).ncm_per_unit / load;
      report.verdict = torque.value >= *report.required ? ServoVerdict::kSufficient
                                                        : ServoVerdict::kTooWeak;
    }
  }

  const ReadValue& usable = report.input(ServoInput::kTravel);
  const std::optional<double> deflection = FieldValue(texts, Feld::Teta);
  const std::optional<double> arm = FieldValue(texts, Feld::TSH);
  const std::optional<double> horn = FieldValue(texts, Feld::TRH);
  // Independent of the servo moment, so a fault or input error there does not by itself suppress
  // the travel.
  if (usable.ok() && deflection && arm && horn) {
    report.travel = TravelFor(*deflection, *arm, *horn, usable.value);
  }
  return report;
}

}  // namespace kelvamor
