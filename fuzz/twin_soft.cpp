// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled with KELVAMOR_SOFT_EXTENDED=1: the names below are the on_soft functions.
#include "fuzz/twin_soft.h"

#include "calc/result_text.h"

#if !KELVAMOR_SOFT_EXTENDED
#error "twin_soft.cpp belongs to the soft build of the calculation"
#endif

namespace kelvamor::fuzz {

Outcome RecalculateOnSoft(CalcState& state, const FieldTexts& texts) {
  return Recalculate(state, texts);
}

void MakeResultTextOnSoft(CalcState& state, double value) { MakeResultText(state, value); }

}  // namespace kelvamor::fuzz
