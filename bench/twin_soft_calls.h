// SPDX-License-Identifier: GPL-3.0-or-later
// The soft twin's recalculation (kelvamor_calc_soft_twin) for an x87 source. One source sees
// one Extended, so twin_soft_calls.cpp, compiled against the twin, passes it on under a name
// of its own; CalcState, FieldTexts and MomentTexts are the same types in both builds.
#pragma once

#include "calc/calc_state.h"
#include "calc/momente.h"

namespace kelvamor::bench {

// kelvamor::MomenteRechnen computed with SoftExtended.
MomentTexts MomenteRechnenOnSoft(CalcState& state, const FieldTexts& texts);

}  // namespace kelvamor::bench
