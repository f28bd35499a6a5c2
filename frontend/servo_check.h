// SPDX-License-Identifier: GPL-3.0-or-later
// From a moment to a servo: the servo check and the linkage travel, computed around a
// recalculation without changing it.
//
// The servo check compares the servo's rated torque with the servo moment times a safety
// factor: it is enough ("reicht") when
//     rated torque >= |servo moment| x factor,
// and the margin is rated torque / |servo moment|. The sign of a moment only says in which
// direction the flap pushes; the servo must hold it either way.
//
// The linkage travel is the rotation of the servo arm that the flap's deflection needs, with
// a straight pushrod between servo arm and control horn, both at right angles to it in
// neutral:  theta = asin(horn x sin(deflection) / arm). It cannot be reached when
// horn x |sin(deflection)| is longer than the arm ("nicht erreichbar"), and it is beyond the
// servo's usable travel when |theta| is above it ("über dem Servoweg"). The lever ratio is
// taken at neutral, as the servo moment takes it.
//
// Everything here is plain double arithmetic on the values the recalculation stored, so the
// moments and their texts stay exactly as the window shows them. A problem with an input of
// the check is reported in words, never as a fault.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/servo_inputs.h"
#include "frontend/units.h"

namespace kelvamor {

enum class ServoVerdict { kSufficient, kTooWeak };
enum class TravelVerdict { kWithin, kBeyondTravel, kUnreachable };

// The words scripts can rely on.
inline constexpr std::string_view kSufficientText = "reicht";
inline constexpr std::string_view kTooWeakText = "zu schwach";
inline constexpr std::string_view kWithinTravelText = "im Servoweg";
inline constexpr std::string_view kBeyondTravelText = "über dem Servoweg";
inline constexpr std::string_view kUnreachableText = "nicht erreichbar";

struct LinkageTravel {
  double deflection = 0;  // degrees
  double arm = 0;         // mm
  double horn = 0;        // mm
  TravelVerdict verdict = TravelVerdict::kWithin;
  double angle = 0;    // theta in degrees, signed as the deflection; 0 when unreachable
  double pushrod = 0;  // horn x sin(deflection), mm: how far the pushrod must move
  double usable = 0;   // the usable travel, degrees to either side
};

// "im Servoweg", "über dem Servoweg" or "nicht erreichbar".
std::string_view VerdictText(TravelVerdict verdict);
// "reicht" or "zu schwach".
std::string_view VerdictText(ServoVerdict verdict);

// The linkage travel from the deflection (degrees) and the lengths of servo arm and control
// horn (mm), against a usable travel of `usable` degrees. No rotation is needed when
// horn x sin(deflection) is 0 (whatever the arm); a zero arm cannot move the pushrod
// otherwise, and neither can a non-finite value.
LinkageTravel TravelFor(double deflection, double arm, double horn, double usable);

// Everything the check found, in one shape for every front-end.
struct ServoReport {
  // Each input of the check as read, by ServoInput. An empty torque is no problem here: it
  // means that no servo was given (torqueGiven is false).
  std::array<ReadValue, kServoInputCount> inputs;
  bool torqueGiven = false;
  MomentUnit unit = MomentUnit::kNcm;  // of the rated torque, and of `required`

  // The servo moment the check is about, in N·cm; none after an input error or a fault,
  // and then why: "Eingabefehler", or the fault's message ("Gleitkommadivision durch Null.").
  std::optional<double> servoMoment;
  std::string withoutMoment;
  // |servo moment| x factor in `unit`; needs the servo moment and the factor.
  std::optional<double> required;
  // rated torque / |servo moment|; needs both, and a servo moment other than 0.
  std::optional<double> margin;
  // Needs the required moment and a rated torque.
  std::optional<ServoVerdict> verdict;

  // The deflection, arm and horn as the recalculation reads them, and the usable travel;
  // none when one of them could not be read.
  std::optional<LinkageTravel> travel;

  const ReadValue& input(ServoInput which) const {
    return inputs[static_cast<std::size_t>(which)];
  }
};

// The check for the recalculation that gave `outcome` from `texts`, with `settings`.
ServoReport CheckServo(const Outcome& outcome, const FieldTexts& texts,
                       const ServoSettings& settings);

}  // namespace kelvamor
