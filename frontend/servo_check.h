// SPDX-License-Identifier: GPL-3.0-or-later
// From a moment to a servo: the servo check and the linkage travel, computed around a
// recalculation without changing it.
//
// The servo holds the largest load over the whole throw (frontend/throw_load.h): the
// classic servo moment corrected for the linkage's geometry at each position, from the
// deflection typed to the throw to the other side. The check compares the servo's rated
// torque with that load times a safety factor:
//     rated torque >= |largest load| x factor,
// and the margin is rated torque / |largest load|. The sign of a moment only says in which
// direction the flap pushes; the servo must hold it either way.
//
// The linkage travel is the rotation of the servo arm that each end of the throw needs,
// with a pushrod between servo arm and control horn, both at right angles to it in neutral:
// theta = asin(horn x sin(deflection) / arm). It cannot be reached when horn x |sin| is
// longer than the arm ("nicht erreichbar"), and it is beyond the servo's usable travel when
// |theta| is above it ("über dem Servoweg"). The check reports the end that needs more.
//
// One verdict: the servo "reicht" only when the torque holds at the worst position and the
// linkage reaches both ends within the usable travel. Otherwise the verdict is the first
// reason of "nicht erreichbar", "über dem Servoweg", "zu schwach"; the others are kept too.
//
// The moments come from recalculations, so they stay exactly as the window shows them; the
// geometry is plain double arithmetic, the same bits on every platform. A problem with an
// input of the check is reported in words, never as a fault.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/servo_inputs.h"
#include "frontend/throw_load.h"
#include "frontend/units.h"

namespace kelvamor {

// The servo's verdict; the failing ones in the order in which they are named.
enum class ServoVerdict { kSufficient, kUnreachable, kBeyondTravel, kTooWeak };
enum class TravelVerdict { kWithin, kBeyondTravel, kUnreachable };

// The words scripts can rely on: the same in every language (VerdictWords says them to
// people).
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
// "reicht", "nicht erreichbar", "über dem Servoweg" or "zu schwach".
std::string_view VerdictText(ServoVerdict verdict);
// The same words in the program's language, for people: "sufficient", "out of reach", ...
std::string_view VerdictWords(TravelVerdict verdict);
std::string_view VerdictWords(ServoVerdict verdict);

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

  // The classic servo moment, in N·cm; none after an input error or a fault, and then why:
  // "Eingabefehler", or the fault's message ("Gleitkommadivision durch Null.").
  std::optional<double> servoMoment;
  std::string withoutMoment;
  // The load over the throw, with its largest load (`load.peak`) or why there is none.
  ThrowLoad load;
  // |largest load| x factor in `unit`; needs the largest load and the factor.
  std::optional<double> required;
  // rated torque / |largest load|; needs both, and a load other than 0.
  std::optional<double> margin;
  // Needs a rated torque, and either a failing reason or the required moment and the travel.
  std::optional<ServoVerdict> verdict;
  // Every reason that fails, in ServoVerdict order; the verdict is the first.
  std::vector<ServoVerdict> reasons;

  // The travel of the end of the throw that needs more (an unreachable one first), from the
  // deflection, arm and horn as the recalculation reads them and the usable travel; none
  // when one of them could not be read.
  std::optional<LinkageTravel> travel;

  const ReadValue& input(ServoInput which) const {
    return inputs[static_cast<std::size_t>(which)];
  }
};

// The check for the recalculation that gave `outcome` from `texts`, with `settings`.
ServoReport CheckServo(const Outcome& outcome, const FieldTexts& texts,
                       const ServoSettings& settings);

}  // namespace kelvamor
