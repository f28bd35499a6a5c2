// SPDX-License-Identifier: GPL-3.0-or-later
// MomenteRechnen: one recalculation, from the eight field texts to the two result texts.
//
// The model: the hinge-moment coefficient of a plain flap from its chord ratio, the
// lift coefficient of the surface and the deflection, times the dynamic pressure
// (air density 9.81/8 kg/m^3), the flap area and the flap chord, in N cm; the servo
// moment is that times servo arm / control horn.
//
// Every formula is evaluated left to right in x87 extended precision and rounded to
// double once, when it is stored in CalcState. The first arithmetic fault (EZeroDivide,
// EInvalidOp, EOverflow) ends the recalculation and propagates unchanged; what was
// stored before it stays stored. Nothing is caught here.
#pragma once

#include <array>
#include <string_view>

#include "calc/calc_state.h"
#include "calc/extended.h"

namespace kelvamor {

// The eight input fields, in the order in which they are read and converted.
enum class Feld { TVm, TTF, TTK, TBK, Teta, TCa, TSH, TRH };
inline constexpr std::size_t kFeldCount = 8;

using FieldTexts = std::array<std::string_view, kFeldCount>;

struct MomentTexts {
  ResultTextBuffer hinge;  // after "Rudermoment ="
  ResultTextBuffer servo;  // after "Servomoment ="
};

// Recalculates `state` from `texts` (8-bit field texts, indexed by Feld) and returns the
// hinge-moment and servo-moment texts. With the default texts they are "  4.2 Ncm" and
// "  2.0 Ncm"; with a flap chord above the surface chord both are "Eingabefehler".
KELVAMOR_BEGIN_ARITHMETIC
MomentTexts MomenteRechnen(CalcState& state, const FieldTexts& texts);

#if !KELVAMOR_SOFT_EXTENDED
// The x87 build computes the formulas without checking each operation and looks at the
// unit's fault flags once; when one is raised, it runs them again with every operation
// checked (momente.cpp). This is MomenteRechnen taking the checked way throughout, for the
// tests that compare the two ways: the same texts, values and faults.
MomentTexts MomenteRechnenCheckingEachStep(CalcState& state, const FieldTexts& texts);
#endif
KELVAMOR_END_ARITHMETIC

}  // namespace kelvamor
