// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check's two charts (frontend/chart.h), for every front-end alike: the servo's
// load over the flap's throw, and the largest load over the throw against airspeed, each
// with the rated torque and the rated torque ÷ safety factor as lines; and the two limits
// they show, in numbers and in words.
//
// The load over the throw is sampled at kThrowSamples positions from one end of the throw to
// the other, each one recalculation (LoadAt), with the largest load of LoadOverThrow among
// them and marked; where it crosses rated ÷ factor is marked as well.
//
// The hinge moment is the dynamic pressure times the rest, so every load grows with the
// square of the airspeed. The speed up to which the servo holds at full throw is therefore
// not searched: from the largest load L at the speed typed V,
//     V_limit = V × sqrt(rated torque ÷ (factor × L)),
// checked by a recalculation at V_limit and corrected once from that load where the two
// differ by more than 1e-12 (the largest load's position is rounded to 1/1000 degree).
//
// The throw the servo holds at the speed typed is the largest deflection t on the side typed
// (to 1/1000 degree) whose throw, from t to as much to the other side (the counter-throw
// where it is smaller), the check finds strong enough (CheckServo not "zu schwach"). A wider
// throw holds every narrower one inside it, so its largest load never falls as t grows, and
// a bisection on t finds the limit; a throw the linkage cannot reach does not hold either.
//
// Without a rated torque the charts show the curves alone; without a moment (an input
// error, a fault) or a throw the linkage cannot give, there is no chart and a short reason.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/chart.h"
#include "frontend/servo_check.h"
#include "frontend/servo_inputs.h"

namespace kelvamor {

// What shows and hides the charts where they are not always in sight (the companion), in
// German: Tr(Msg(kServoChartsCaption.data())) in the program's language.
inline constexpr std::string_view kServoChartsCaption = "Diagramme";
inline constexpr std::string_view kServoChartsDescription =
    "Last des Servos über den Ausschlag und über die Geschwindigkeit, mit Nennmoment und "
    "Nennmoment ÷ Sicherheitsfaktor";

inline constexpr std::size_t kThrowSamples = 81;
inline constexpr std::size_t kSpeedSamples = 41;

// The largest throw the servo holds at the speed typed.
struct HeldThrow {
  // Degrees, on the side of the deflection typed (its magnitude, a multiple of 1/1000); none
  // when not even the flap at rest holds.
  std::optional<double> degrees;
  // One thousandth of a degree more is a throw the linkage cannot give (rather than one the
  // servo is too weak for).
  bool linkageLimit = false;
};

struct ServoCharts {
  Chart overThrow;  // key "throw"
  Chart overSpeed;  // key "speed"
  // The speed (m/s) at which the largest load over the throw × factor is the rated torque;
  // +inf when the load is 0 at every speed; none without a rated torque, a factor or a load.
  std::optional<double> limitSpeed;
  // None without a rated torque, a factor or a load.
  std::optional<HeldThrow> heldThrow;
  // "reicht bis 41.2 m/s bei vollem Ausschlag", "hält 18.5° bei 30 m/s"; empty with none.
  std::string limitSpeedText;
  std::string heldThrowText;
};

// The charts for the check `report` of the recalculation of `texts` (8-bit field texts, as
// the recalculation read them) with `settings`.
ServoCharts MakeServoCharts(const ServoReport& report, const FieldTexts& texts,
                            const ServoSettings& settings);
// The same, checking first.
ServoCharts MakeServoCharts(const Outcome& outcome, const FieldTexts& texts,
                            const ServoSettings& settings);

// The text a speed is recalculated with: fixed-point to 1e-15 m/s ("41.234567890123454"),
// close enough that the load it gives is the speed's within 1e-15 relative.
std::string SpeedText(double metresPerSecond);

}  // namespace kelvamor
