// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/naive_recalc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace kelvamor::bench {
namespace {

// The error text takes 14 of the 16 bytes with its terminator; snprintf cuts a longer number
// short.
void WriteResult(const NaiveState& s, double value, char (&text)[16]) {
  if (s.InputError) {
    std::strcpy(text, "Eingabefehler");
  } else {
    std::snprintf(text, sizeof text, "%5.1f Ncm", value);
  }
}

}  // namespace

void NaiveRecalc(NaiveState& s, const NaiveTexts& texts) {
  // strtod without an end pointer turns empty or unreadable text into 0 and ignores trailing
  // characters.
  s.Vm = std::strtod(texts[0], nullptr);
  s.TF = std::strtod(texts[1], nullptr);
  s.TK = std::strtod(texts[2], nullptr);
  s.BK = std::strtod(texts[3], nullptr);
  s.eta = std::strtod(texts[4], nullptr);
  s.Ca = std::strtod(texts[5], nullptr);
  s.SH = std::strtod(texts[6], nullptr);
  s.RH = std::strtod(texts[7], nullptr);

  s.TF /= 1000;
  s.TK /= 1000;
  s.BK /= 1000;
  s.eta /= 57.3;

  s.Lam = s.TK / s.TF;
  s.InputError = false;
  if (s.Lam > 1) {
    s.InputError = true;
    // Keeps 1 - lam from going negative under the roots below; Phi keeps its earlier value.
    s.Lam = 1;
  } else {
    // Lam = 0.25 gives atan(0.5 / 0.866) = 0.5236; Lam = 1 divides by zero, and atan of infinity
    // gives pi / 2.
    s.Phi = std::atan(std::sqrt(s.Lam) / std::sqrt(1 - s.Lam));
  }
  const double lam = s.Lam;
  const double lam_root = std::sqrt((1 - lam) * lam);

  s.K1 = 1 / (2 * std::numbers::pi * lam * lam);
  s.A1 = lam_root * (3 - 2 * lam);
  s.B1 = (3 - 4 * lam) * s.Phi;
  s.CHa = (s.A1 - s.B1) * s.K1 * 0.5;

  s.Q1 = (1 - lam) / lam;
  s.P1 = std::sqrt(s.Q1 * s.Q1 * s.Q1) * (4 / std::numbers::pi);
  s.D1 = s.Phi - lam_root;
  s.CHe = s.P1 * s.D1 * 0.7;

  s.CH = s.CHa * s.Ca + s.CHe * s.eta;
  s.MR = s.CH * s.BK * s.TK * s.TK * s.Vm * s.Vm * 100 / 16 * 9.81;
  s.SR = s.MR * s.SH / s.RH;

  // After an input error both calls write the same error text, whatever MR and SR hold.
  WriteResult(s, s.MR, s.hinge);
  WriteResult(s, s.SR, s.servo);
}

}  // namespace kelvamor::bench
