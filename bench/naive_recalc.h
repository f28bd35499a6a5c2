// SPDX-License-Identifier: GPL-3.0-or-later
// The recalculation as it would be written without care for the last bit: strtod,
// double arithmetic with std::sqrt and std::atan, and snprintf("%5.1f") for the texts.
//
// A yardstick for the benchmarks only; its results agree with MomenteRechnen on the
// default texts but not in general (no extended precision, no faults).
#pragma once

#include <array>

namespace kelvamor::bench {

struct NaiveState {
  double Vm = 0, TF = 0, TK = 0, BK = 0, eta = 0, Ca = 0, SH = 0, RH = 0;
  double Lam = 0, Phi = 0, K1 = 0, A1 = 0, B1 = 0, CHa = 0;
  double Q1 = 0, P1 = 0, D1 = 0, CHe = 0, CH = 0, MR = 0, SR = 0;
  bool InputError = false;
  char hinge[16] = {};
  char servo[16] = {};
};

// Null-terminated field texts in the order TVm, TTF, TTK, TBK, Teta, TCa, TSH, TRH.
using NaiveTexts = std::array<const char*, 8>;

// Recalculates `s` and writes the two result texts ("  4.2 Ncm") into s.hinge and s.servo.
void NaiveRecalc(NaiveState& s, const NaiveTexts& texts);

}  // namespace kelvamor::bench
