// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/recalculation.h"

#include "calc/faults.h"

namespace kelvamor {
// Runs the model once and turns either ending, results or an arithmetic fault, into an Outcome.
KELVAMOR_BEGIN_ARITHMETIC

Outcome Recalculate(CalcState& state, const FieldTexts& texts) {
  Outcome outcome;
  try {
    const MomentTexts texts_made = MomenteRechnen(state, texts);
    outcome.hinge = texts_made.hinge;
    outcome.servo = texts_made.servo;
  } catch (const Exception& fault) {
    // The class name can stay a bare view since ClassName returns string literals;
    // current_exception must be taken while the handler runs.
    outcome.fault = RecalculationFault{fault.ClassName(), FaultBoxText(fault.Message()),
                                       std::current_exception()};
    return outcome;
  }
  outcome.MR = state.MR;
  outcome.SR = state.SR;
  outcome.inputError = state.InputError;
  return outcome;
}

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
