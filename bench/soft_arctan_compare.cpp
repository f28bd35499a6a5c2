// SPDX-License-Identifier: GPL-3.0-or-later
// How often the integer arctangent (SoftExtended Arctan) and the x87 FPATAN differ, over
// the arguments the calculation forms: y = sqrt(Lam) / sqrt(1 - Lam) for chord ratios Lam.
// A measurement, not a test; it prints counts.
//
//   kelvamor_soft_arctan_compare [count]      (default 10,000,000 per part)
//
// Part 1 draws Lam uniformly from the doubles k * 2^-53 in (0, 1) and log-uniformly down
// to 2^-1074, and counts (a) extended results that differ, (b) stored hinge angles Phi
// that differ, (c) result texts that differ, with the window's default texts for the other
// fields and TK = Lam * TF. Part 2 types flap chords "0.001" .. "169.999" mm against the
// default surface chord "170" and runs the whole recalculation, so that (c) is exactly the
// label text a user would see.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calc/calc_state.h"
#include "calc/extended.h"
#include "calc/faults.h"
#include "calc/momente.h"
#include "calc/power_tables.h"
#include "calc/result_text.h"
#include "calc/soft_extended.h"
#include "frontend/fields.h"
#include "tests/calc/x87_conversions.h"

namespace kelvamor {
namespace {

using testing::Hardware;
using testing::Soft;

bool SameBits(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

Extended X(double stored) { return stored; }

// Steps 5 to 16 of MomenteRechnen (calc/momente.cpp) with a given hinge angle, for a state
// whose inputs, Lam and Phi are already stored.
MomentTexts Finish(CalcState s) {
  using namespace tables;
  const Extended lam = X(s.Lam);
  s.K1 = StoreDouble(Div(1.0L, Mul(Mul(kTwoPi, lam), lam)));
  const Extended lam_root = Sqrt(Mul(Sub(1.0L, lam), lam));
  s.A1 = StoreDouble(Mul(lam_root, Sub(3.0L, Mul(2.0L, lam))));
  s.B1 = StoreDouble(Mul(Sub(3.0L, Mul(4.0L, lam)), X(s.Phi)));
  s.CHa = StoreDouble(Mul(Mul(Sub(X(s.A1), X(s.B1)), X(s.K1)), 0.5L));
  s.Q1 = StoreDouble(Div(Sub(1.0L, lam), lam));
  const Extended q1 = X(s.Q1);
  s.P1 = StoreDouble(Mul(Sqrt(Mul(Mul(q1, q1), q1)), kFourOverPi));
  s.D1 = StoreDouble(Sub(X(s.Phi), lam_root));
  s.CHe = StoreDouble(Mul(Mul(X(s.P1), X(s.D1)), kPointSeven));
  const Extended lift_part = Mul(X(s.CHa), X(s.Ca));
  const Extended deflection_part = Mul(X(s.CHe), X(s.eta));
  s.CH = StoreDouble(Add(lift_part, deflection_part));
  Extended mr = X(s.CH);
  mr = Mul(mr, X(s.BK));
  mr = Mul(mr, X(s.TK));
  mr = Mul(mr, X(s.TK));
  mr = Mul(mr, X(s.Vm));
  mr = Mul(mr, X(s.Vm));
  mr = Mul(mr, 100.0L);
  mr = Div(mr, 16.0L);
  mr = Mul(mr, kGravity);
  s.MR = StoreDouble(mr);
  s.SR = StoreDouble(Div(Mul(X(s.MR), X(s.SH)), X(s.RH)));
  MomentTexts result;
  MakeResultText(s, s.MR);
  result.hinge = s.ResultText;
  MakeResultText(s, s.SR);
  result.servo = s.ResultText;
  return result;
}

bool SameTexts(const MomentTexts& a, const MomentTexts& b) {
  return a.hinge.view() == b.hinge.view() && a.servo.view() == b.servo.view();
}

struct Counts {
  long samples = 0;
  long faults = 0;
  long extended_apart = 0;
  long phi_apart = 0;
  long texts_compared = 0;
  long texts_apart = 0;
  long replica_mismatch = 0;  // Finish with FPATAN's Phi against MomenteRechnen (part 2)

  void Print(const char* name) const {
    std::printf("%s\n", name);
    std::printf("  samples                         %ld\n", samples);
    std::printf("  faults (Lam = 1: 1 / 0)         %ld\n", faults);
    std::printf("  (a) extended arctan differs     %ld  (%.4f %%)\n", extended_apart,
                100.0 * static_cast<double>(extended_apart) / static_cast<double>(samples));
    std::printf("  (b) stored Phi differs          %ld  (%.6f %%)\n", phi_apart,
                100.0 * static_cast<double>(phi_apart) / static_cast<double>(samples));
    std::printf("  (c) result texts differ         %ld of %ld recalculated\n", texts_apart,
                texts_compared);
    if (replica_mismatch != 0) std::printf("  replica mismatches              %ld\n", replica_mismatch);
  }
};

// The hinge angle both ways for a stored Lam; false when the calculation faults.
bool Angles(double lam, long double& hard, long double& soft) {
  try {
    const Extended y = Div(Sqrt(X(lam)), Sqrt(Sub(1.0L, X(lam))));
    hard = PartialArctan(y);
    soft = Hardware(Arctan(Soft(y)));
    return true;
  } catch (const Exception&) {
    return false;
  }
}

CalcState DefaultInputs() {
  CalcState s;
  MomenteRechnen(s, kDefaultFieldTexts);
  return s;
}

void UniformChordRatios(long count) {
  Counts c;
  std::mt19937_64 rng(0xA7A40001);
  const CalcState defaults = DefaultInputs();
  for (long i = 0; i < count; ++i) {
    std::uint64_t k = (rng() >> 11);
    double lam;
    if (i % 16 == 15) {  // log-uniform, down to the smallest subnormal
      const auto bits = (rng() % 0x3FF0000000000000) + 1;
      std::memcpy(&lam, &bits, 8);
    } else {
      if (k == 0) k = 1;
      lam = static_cast<double>(k) * 0x1p-53;  // exact
    }
    ++c.samples;
    long double hard, soft;
    if (!Angles(lam, hard, soft)) {
      ++c.faults;
      continue;
    }
    if (SameBits(hard, soft)) continue;
    ++c.extended_apart;
    double phi_hard, phi_soft;
    try {
      phi_hard = StoreDouble(hard);
      phi_soft = StoreDouble(soft);
    } catch (const Exception&) {
      continue;
    }
    if (std::memcmp(&phi_hard, &phi_soft, 8) == 0) continue;
    ++c.phi_apart;
    CalcState s = defaults;
    s.Lam = lam;
    s.TK = StoreDouble(Mul(X(lam), X(s.TF)));
    try {
      s.Phi = phi_hard;
      const MomentTexts a = Finish(s);
      s.Phi = phi_soft;
      const MomentTexts b = Finish(s);
      ++c.texts_compared;
      if (!SameTexts(a, b)) {
        ++c.texts_apart;
        std::printf("  Lam %a: \"%s\" \"%s\" / \"%s\" \"%s\"\n", lam, std::string(a.hinge.view()).c_str(),
                    std::string(a.servo.view()).c_str(), std::string(b.hinge.view()).c_str(),
                    std::string(b.servo.view()).c_str());
      }
    } catch (const Exception&) {
    }
  }
  c.Print("Part 1: Lam drawn from (0, 1), TK = Lam * TF, other fields at their defaults");
}

void TypedFlapChords(long count) {
  Counts c;
  std::mt19937_64 rng(0xA7A40002);
  FieldTexts texts = kDefaultFieldTexts;
  char tk[32];
  for (long i = 0; i < count; ++i) {
    // "0.001" .. "170.000" mm, the flap chord as typed with up to three decimals.
    const auto thousandths = static_cast<unsigned>(rng() % 170000) + 1;
    std::snprintf(tk, sizeof tk, "%u.%03u", thousandths / 1000, thousandths % 1000);
    texts[static_cast<std::size_t>(Feld::TTK)] = tk;
    ++c.samples;
    CalcState s;
    MomentTexts reference;
    try {
      reference = MomenteRechnen(s, texts);
    } catch (const Exception&) {
      ++c.faults;
      continue;
    }
    long double hard, soft;
    if (!Angles(s.Lam, hard, soft)) continue;
    CalcState replica = s;
    if (!SameTexts(reference, Finish(replica))) ++c.replica_mismatch;
    if (SameBits(hard, soft)) continue;
    ++c.extended_apart;
    const double phi_soft = StoreDouble(soft);
    if (std::memcmp(&phi_soft, &s.Phi, 8) == 0) continue;
    ++c.phi_apart;
    replica.Phi = phi_soft;
    ++c.texts_compared;
    const MomentTexts other = Finish(replica);
    if (!SameTexts(reference, other)) {
      ++c.texts_apart;
      std::printf("  TTK \"%s\": \"%s\" / \"%s\"\n", tk, std::string(reference.hinge.view()).c_str(),
                  std::string(other.hinge.view()).c_str());
    }
  }
  c.Print("Part 2: typed flap chords \"0.001\" .. \"170.000\" against TTF \"170\"");
}

}  // namespace
}  // namespace kelvamor

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 10000000;
  kelvamor::UniformChordRatios(count);
  kelvamor::TypedFlapChords(count);
  return 0;
}
