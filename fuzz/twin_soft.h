// SPDX-License-Identifier: GPL-3.0-or-later
// The soft build's recalculation as fuzz_twin's x87 source calls it. One source sees one
// Extended, so twin_soft.cpp, compiled against kelvamor_calc_soft_twin, passes it on under
// a name of its own; CalcState, FieldTexts and Outcome are the same types in both builds.
#pragma once

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "calc/recalculation.h"

namespace kelvamor::fuzz {

// kelvamor::Recalculate as computed with SoftExtended.
Outcome RecalculateOnSoft(CalcState& state, const FieldTexts& texts);

// kelvamor::MakeResultText as the soft build formats.
void MakeResultTextOnSoft(CalcState& state, double value);

}  // namespace kelvamor::fuzz
