// SPDX-License-Identifier: GPL-3.0-or-later
// CalcState: every value of a recalculation, kept for the life of the process.
//
// One record, zeroed at start, overwritten field by field by each recalculation in the
// order of its steps. A recalculation that faults keeps what it stored before the fault
// and leaves later fields as the previous recalculation left them. Only the hinge angle
// Phi carries meaning across recalculations: when the flap chord exceeds the surface
// chord it is not recomputed, and the last computed value (0 if none) is used.
#pragma once

#include "calc/bounded_text.h"

namespace kelvamor {

// A result text has at most this many characters.
inline constexpr std::size_t kResultTextLimit = 15;
using ResultTextBuffer = BoundedText<kResultTextLimit>;

struct CalcState {
  // Inputs: lengths in mm and the deflection in degrees as entered; after scaling TF,
  // TK and BK are in m and eta in rad.
  double Vm = 0;   // airspeed, m/s
  double TF = 0;   // chord of the whole surface
  double TK = 0;   // chord of the flap
  double BK = 0;   // span of the flap
  double eta = 0;  // flap deflection
  double Ca = 0;   // lift coefficient of the surface
  double SH = 0;   // servo arm, mm (only its ratio to RH matters)
  double RH = 0;   // control horn, mm

  double Lam = 0;  // flap chord / surface chord
  double Phi = 0;  // hinge angle: sin^2(Phi) = Lam
  double K1 = 0;   // 1 / (2 pi Lam^2)
  double A1 = 0;   // sqrt(Lam (1 - Lam)) (3 - 2 Lam)
  double B1 = 0;   // (3 - 4 Lam) Phi
  double CHa = 0;  // hinge-moment coefficient per unit lift coefficient
  double Q1 = 0;   // (1 - Lam) / Lam
  double P1 = 0;   // (4 / pi) sqrt(Q1^3)
  double D1 = 0;   // Phi - sqrt(Lam (1 - Lam))
  double CHe = 0;  // hinge-moment coefficient per radian of deflection
  double CH = 0;   // hinge-moment coefficient

  double MR = 0;  // hinge moment of the flap, N cm
  double SR = 0;  // moment at the servo, N cm

  bool InputError = false;  // flap chord larger than surface chord
  ResultTextBuffer ResultText;
};

}  // namespace kelvamor
