// SPDX-License-Identifier: GPL-3.0-or-later
// Recalculate: one recalculation as every front-end sees it, and its one outcome.
//
// The window, the batch tool and the web page all call Recalculate and read an Outcome: the
// two label texts with the moments behind them, or the arithmetic fault that ended the
// recalculation, with its class name and the text its box shows. Underneath it is
// MomenteRechnen on the front-end's one CalcState, unchanged: a fault still ends it at the
// faulting operation and leaves what was stored before.
//
//   Outcome o = Recalculate(state, {"30", "170", "40", "450", "9", "0.9", "7.5", "16"});
//   o.hinge.view() == "  4.2 Ncm", o.servo.view() == "  2.0 Ncm", o.MR == 4.2406...
//   Recalculate(state, texts with TTF "")  ->  o.fault: "EZeroDivide",
//                                              "Gleitkommadivision durch Null."
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_state.h"
#include "calc/momente.h"

namespace kelvamor {

// The fault that ended a recalculation.
struct RecalculationFault {
  std::string_view className;  // "EZeroDivide", "EInvalidOp", "EOverflow"
  std::string boxText;         // the message as its box shows it, "." rule applied
  std::exception_ptr raised;   // the fault itself, for a front-end that passes it on
};

struct Outcome {
  // Without a fault: the label texts, "Eingabefehler" in both while inputError is set, and
  // the moments in N·cm as CalcState stored them (no moment to show with an input error).
  ResultTextBuffer hinge;  // after "Rudermoment ="
  ResultTextBuffer servo;  // after "Servomoment ="
  double MR = 0;
  double SR = 0;
  bool inputError = false;

  // With a fault, nothing above is set and the labels keep what they showed.
  std::optional<RecalculationFault> fault;
};

// MomenteRechnen on `state`; an arithmetic fault (kelvamor::Exception) becomes the outcome's
// fault. Anything else (std::bad_alloc) goes on to the caller.
KELVAMOR_BEGIN_ARITHMETIC
Outcome Recalculate(CalcState& state, const FieldTexts& texts);
KELVAMOR_END_ARITHMETIC

}  // namespace kelvamor
