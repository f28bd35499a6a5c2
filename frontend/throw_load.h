// SPDX-License-Identifier: GPL-3.0-or-later
// The servo's load over the whole throw, and the position where it is largest.
//
// With a pushrod that keeps its direction, servo arm and control horn turn together as
//     horn × sin δ = arm × sin θ        (δ the flap's deflection, θ the servo arm's angle),
// and by virtual work the servo holds
//     M(δ) = H(δ) × arm × cos θ ÷ (horn × cos δ) = S(δ) × κ(δ),    κ(δ) = cos θ ÷ cos δ,
// with H(δ) the hinge moment and S(δ) = H(δ) × arm ÷ horn the classic servo moment of a
// recalculation with that deflection. At neutral κ = 1 and M is the classic "Servomoment".
// Away from neutral κ grows with |δ| when the arm is longer than the horn and shrinks when
// it is shorter: a glider's aileron with an 18 mm horn and a 10 mm arm loads its servo 28 %
// less at 25° than the neutral lever ratio says, an aerobatic one with a 16 mm horn and a
// 20 mm arm 8.5 % more at 35°.
//
// The throw runs from the deflection typed to the throw to the other side: as large as the
// deflection unless given (differential ailerons throw less downwards than upwards). The
// hinge moment is not symmetric (the lift coefficient's share does not change sign with the
// deflection), so the worst position may lie on either side, and inside the throw.
//
// Every position's moments come from Recalculate with that deflection's text on a state of
// its own, so at the deflection typed they are the classic ones, bit for bit, on every
// platform; the geometry uses only SinDegrees, CosDegrees and IEEE operations.
//
//   texts: "35" m/s, "220", "55", "600", "25"°, "1.0", arm "10", horn "18"
//   LoadOverThrow(texts, std::nullopt).peak  ->  deflection 25, servoMoment 12.4 N·cm,
//                                                leverRatio 0.398 (0.556 at neutral)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/momente.h"

namespace kelvamor {

// The servo's load at one position of the flap.
struct LoadPoint {
  double deflection = 0;   // degrees, as the recalculation read the position's text
  double hinge = 0;        // N·cm, the hinge moment there (Rudermoment)
  double servoMoment = 0;  // N·cm, what the servo holds there, signed as the hinge moment
  double leverRatio = 0;   // arm × cos θ ÷ (horn × cos δ): servoMoment ÷ hinge
  bool operator==(const LoadPoint&) const = default;
};

// Why a throw has no largest load.
enum class ThrowProblem {
  kNone,
  kNoMoment,     // the recalculation gives no moment: an input error or a fault
  kUnreachable,  // the linkage cannot give the throw: horn × sin δ longer than the arm
  kQuarterTurn,  // a throw of 90° or more: the horn would stand along the pushrod
  kFault,        // a recalculation at another position faulted (a moment beyond range)
};

struct ThrowLoad {
  double from = 0;  // the deflection typed, degrees
  double to = 0;    // the throw to the other side, signed opposite to `from`
  std::optional<LoadPoint> peak;  // the largest |servoMoment| over the throw
  ThrowProblem problem = ThrowProblem::kNone;
  std::string faultText;  // the fault's message, for kFault and a faulting kNoMoment
};

// The throw of `texts` (the eight field texts as the calculation reads them) from the
// deflection to `counterThrow` degrees on the other side (its magnitude; none: as large as
// the deflection), and its largest load.
ThrowLoad LoadOverThrow(const FieldTexts& texts, std::optional<double> counterThrow);

// The load with the deflection field holding `deflection`: one recalculation. None when it
// faults, reports an input error, or the linkage cannot reach the position.
std::optional<LoadPoint> LoadAt(const FieldTexts& texts, std::string_view deflection);

// A field's value as the recalculation reads and stores it ("7.5mm" is 75, as there), or
// none when reading it faults (a text beyond the extended range).
std::optional<double> StoredFieldValue(const FieldTexts& texts, Feld feld);

// The text a position is recalculated with: the degrees rounded to 1/1000 ("-12.345"),
// which FeldWert reads as the decimal it shows.
std::string PositionText(double degrees);

}  // namespace kelvamor
