// SPDX-License-Identifier: GPL-3.0-or-later
// How often the integer arctangent (SoftExtended Arctan) and the x87 FPATAN differ, over
// the arguments the calculation forms: y = sqrt(Lam) / sqrt(1 - Lam) for chord ratios Lam.
// A measurement, not a test; it prints counts.
//
//   kelvamor_soft_arctan_compare [count]      (default 10,000,000 per part)
//
// Every sample is a recalculation with the window's default texts but for the flap chord
// TTK: on the x87 unit, and where the two arctangents of its Lam differ, on the soft twin of
// the calculation too (kelvamor_calc_soft_twin). It counts (a) extended arctangents that
// differ, (b) stored hinge angles Phi that differ, (c) label texts that differ, exactly as a
// user would see them. Measurement 1 draws Lam uniformly from the doubles k * 2^-53 in (0, 1) and
// log-uniformly down to 2^-1074, and types TTK as Lam * 170 mm to 17 significant digits (so
// the recalculation's Lam is the drawn one to a few units in its last place, for all but
// the subnormal ones). Measurement 2 types flap chords "0.001" .. "170.000" mm against the default
// surface chord "170".
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "bench/twin_soft_calls.h"
#include "calc/calc_state.h"
#include "calc/extended.h"
#include "calc/faults.h"
#include "calc/fp_environment.h"
#include "calc/momente.h"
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
  long angle_mismatch = 0;  // a stored Phi that is not the angle computed here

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
    if (angle_mismatch != 0) std::printf("  angle mismatches                %ld\n", angle_mismatch);
  }
};

// The hinge angle both ways for a stored Lam, as step 4 of MomenteRechnen forms it; false
// when that faults.
bool Angles(double lam, long double& hard, long double& soft) {
  try {
    const Extended y = Div(Sqrt(ExtendedOf(lam)), Sqrt(Sub(1.0L, ExtendedOf(lam))));
    hard = PartialArctan(y);
    soft = Hardware(Arctan(Soft(y)));
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, 8) == 0; }

// The recalculation of `texts` on `state`; false when it faults.
template <class Recalculation>
bool Run(Recalculation recalculate, CalcState& state, const FieldTexts& texts, MomentTexts& result) {
  try {
    result = recalculate(state, texts);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// One sample: the default texts with this flap chord, on the x87 unit, and on the soft twin
// where the two arctangents of its Lam differ.
void Sample(const FieldTexts& texts, Counts& c) {
  ++c.samples;
  CalcState hard_state;
  MomentTexts hard_texts;
  const bool hard_done = Run(MomenteRechnen, hard_state, texts, hard_texts);
  long double hard, soft;
  if (hard_state.InputError || !Angles(hard_state.Lam, hard, soft)) {
    ++c.faults;
    return;
  }
  if (SameBits(hard, soft)) return;
  ++c.extended_apart;
  CalcState soft_state;
  MomentTexts soft_texts;
  const bool soft_done = Run(bench::MomenteRechnenOnSoft, soft_state, texts, soft_texts);
  try {
    if (!SameDouble(hard_state.Phi, StoreDouble(hard)) || !SameDouble(soft_state.Phi, StoreDouble(soft))) {
      ++c.angle_mismatch;
    }
  } catch (const Exception&) {
    ++c.angle_mismatch;
  }
  if (SameDouble(hard_state.Phi, soft_state.Phi)) return;
  ++c.phi_apart;
  if (!hard_done || !soft_done) return;
  ++c.texts_compared;
  if (!SameTexts(hard_texts, soft_texts)) {
    ++c.texts_apart;
    std::printf("  TTK \"%s\": \"%s\" \"%s\" / \"%s\" \"%s\"\n",
                std::string(texts[static_cast<std::size_t>(Feld::TTK)]).c_str(),
                hard_texts.hinge.str().c_str(), hard_texts.servo.str().c_str(),
                soft_texts.hinge.str().c_str(), soft_texts.servo.str().c_str());
  }
}

void UniformChordRatios(long count) {
  Counts c;
  std::mt19937_64 rng(0xA7A40001);
  FieldTexts texts = kDefaultFieldTexts;
  char tk[48];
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
    std::snprintf(tk, sizeof tk, "%.17g", lam * 170.0);
    texts[static_cast<std::size_t>(Feld::TTK)] = tk;
    Sample(texts, c);
  }
  c.Print("Measurement 1: Lam drawn from (0, 1), TTK = Lam * 170 mm, other fields at their defaults");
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
    Sample(texts, c);
  }
  c.Print("Measurement 2: typed flap chords \"0.001\" .. \"170.000\" against TTF \"170\"");
}

}  // namespace
}  // namespace kelvamor

int main(int argc, char** argv) {
  kelvamor::PrepareExtendedArithmetic();  // the x87 side as the programs compute it
  const long count = argc > 1 ? std::atol(argv[1]) : 10000000;
  kelvamor::UniformChordRatios(count);
  kelvamor::TypedFlapChords(count);
  return 0;
}
