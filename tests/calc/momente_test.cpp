// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/momente.h"

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "bits.h"
#include "recalc_helpers.h"
#include "frontend/fields.h"

namespace kelvamor {
namespace {

using testing::FaultOf;
using testing::kStoredDoubles;
using testing::SameBits;
using testing::With;

// Runs MomenteRechnen on field texts and holds its label texts, its stored doubles and its faults
// to worked examples, to a closed form and, in the x87 build, to MomenteRechnenCheckingEachStep.
// CalcState carries the results: a recalculation writes its values there one after another, so a
// fault leaves the earlier ones new and the later ones as they were. The hinge angle Phi outlives
// a recalculation that does not compute it, which is why tests either start from a fresh CalcState
// or depend on the order of their calls. Labels pairs the two texts so that one comparison covers
// both and a failure prints them.
struct Labels {
  std::string hinge, servo;
  friend bool operator==(const Labels&, const Labels&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Labels& l) {
    return os << "'" << l.hinge << "' / '" << l.servo << "'";
  }
};

// A fault passes through here as an exception and ends the test, so this is for texts that
// complete; texts meant to fault go through FaultOf.
Labels Recalculate(CalcState& state, const FieldTexts& texts) {
  const MomentTexts result = MomenteRechnen(state, texts);
  return {result.hinge.str(), result.servo.str()};
}

TEST(MomenteRechnen, LabelTextsOfWorkedExamples) {
  struct Case {
    const char* name;
    FieldTexts texts;
    Labels labels;
  };
  // The reading of the number decides two rows. "0.9 " counts as 9: lift gives 1.55 of the default
  // 4.24 Ncm and deflection 2.69, so ten times the lift makes 15.5 + 2.7 = 18.2. "0,9" stops at
  // the comma and counts as 0, hence the same labels as no lift. A negative infinite speed still
  // gives +Inf because the speed is squared.
  const Case cases[] = {
      {"defaults", kDefaultFieldTexts, {"  4.2 Ncm", "  2.0 Ncm"}},
      {"flap half the chord", With({{Feld::TTK, "85"}}), {" 18.2 Ncm", "  8.5 Ncm"}},
      {"flap wider than surface", With({{Feld::TTK, "200"}}), {"Eingabefehler", "Eingabefehler"}},
      {"no airspeed", With({{Feld::TVm, "0"}}), {"  0.0 Ncm", "  0.0 Ncm"}},
      {"negative span", With({{Feld::TBK, "-450"}}), {" -4.2 Ncm", " -2.0 Ncm"}},
      {"negative deflection", With({{Feld::Teta, "-9"}}), {" -1.1 Ncm", " -0.5 Ncm"}},
      {"both chords negative", With({{Feld::TTF, "-170"}, {Feld::TTK, "-40"}}), {"  4.2 Ncm", "  2.0 Ncm"}},
      {"no lift", With({{Feld::TCa, "0"}}), {"  2.7 Ncm", "  1.3 Ncm"}},
      {"tiny airspeed", With({{Feld::TVm, "1e-200"}}), {"  0.0 Ncm", "  0.0 Ncm"}},
      {"stray blank drops the point", With({{Feld::TCa, "0.9 "}}), {" 18.2 Ncm", "  8.5 Ncm"}},
      {"comma ends the number", With({{Feld::TCa, "0,9"}}), {"  2.7 Ncm", "  1.3 Ncm"}},
      {"infinite lift", With({{Feld::TCa, "1e5120"}}), {" +Inf Ncm", " +Inf Ncm"}},
      {"infinite negative speed", With({{Feld::TVm, "-1e5120"}}), {" +Inf Ncm", " +Inf Ncm"}},
  };
  // A fresh state for each case keeps the angle of one case from reaching the next.
  for (const auto& c : cases) {
    CalcState state;
    EXPECT_EQ(c.labels, Recalculate(state, c.texts)) << c.name;
    // ResultText keeps the servo label, not the hinge label, and on an input error it holds
    // "Eingabefehler" too.
    EXPECT_EQ(c.labels.servo, state.ResultText.str()) << c.name;
  }
}

// The stored values of the default texts against the closed form of the model, computed
// independently in double precision.
TEST(MomenteRechnen, DefaultValuesFollowTheClosedForm) {
  CalcState s;
  MomenteRechnen(s, kDefaultFieldTexts);

  // Flap chord over surface chord, 0.04 / 0.17 = 40 / 170, about 0.235.
  const double lam = 4.0 / 17.0;
  const double phi = std::asin(std::sqrt(lam));
  const double root = std::sqrt(lam * (1 - lam));
  // The two products are close, about 1.073 and 1.043, so their difference of 0.030 has lost a
  // digit or two of precision; the tolerance below has to leave room for that.
  const double cha = (root * (3 - 2 * lam) - (3 - 4 * lam) * phi) / (4 * std::numbers::pi * lam * lam);
  const double che = 0.7 * (4 / std::numbers::pi) * std::pow((1 - lam) / lam, 1.5) * (phi - root);
  // The calculation's degrees per radian are the rounded 57.3. The exact factor would differ by
  // about 7 parts in 100000, far outside the tolerance of 1e-12.
  const double eta = 9 / 57.3;
  const double ch = cha * 0.9 + che * eta;
  const double q = 30.0 * 30.0 * 9.81 / 16;
  // Chord and span are in metres and the factor 100 turns N·m into N·cm: ch is about 0.1066 and q
  // about 551.8, so 0.1066 * 551.8 * 0.072 gives 4.24.
  const double mr = ch * q * 0.45 * 0.04 * 0.04 * 100;

  const struct {
    const char* name;
    double actual, expected;
  } values[] = {
      {"Vm", s.Vm, 30},     {"TF", s.TF, 0.17},         {"TK", s.TK, 0.04},
      {"BK", s.BK, 0.45},   {"eta", s.eta, eta},        {"Ca", s.Ca, 0.9},
      {"SH", s.SH, 7.5},    {"RH", s.RH, 16},           {"Lam", s.Lam, lam},
      {"Phi", s.Phi, phi},  {"K1", s.K1, 1 / (2 * std::numbers::pi * lam * lam)},
      {"A1", s.A1, root * (3 - 2 * lam)},               {"B1", s.B1, (3 - 4 * lam) * phi},
      {"CHa", s.CHa, cha},  {"Q1", s.Q1, (1 - lam) / lam},
      {"P1", s.P1, 4 / std::numbers::pi * std::pow((1 - lam) / lam, 1.5)},
      {"D1", s.D1, phi - root},                         {"CHe", s.CHe, che},
      {"CH", s.CH, ch},     {"MR", s.MR, mr},           {"SR", s.SR, mr * 7.5 / 16},
  };
  // The tolerance is relative to the expected value, so a row expecting 0 would demand an exact 0.
  for (const auto& v : values) EXPECT_NEAR(v.expected, v.actual, 1e-12 * std::fabs(v.expected)) << v.name;
  EXPECT_FALSE(s.InputError);
  EXPECT_NEAR(4.24, s.MR, 0.005);
  EXPECT_NEAR(1.99, s.SR, 0.005);
  EXPECT_NEAR(18.2, [] { CalcState t; MomenteRechnen(t, With({{Feld::TTK, "85"}})); return t.MR; }(), 0.05);
  // Without deflection only the lift part of the moment is left, cha * 0.9, which is 1.55 of the
  // 4.24 Ncm.
  EXPECT_NEAR(1.55, [] { CalcState t; MomenteRechnen(t, With({{Feld::Teta, "0"}})); return t.MR; }(), 0.005);
}

// Marks a double that a recalculation has not written. Zero would not serve, because some cases
// store a genuine 0, such as the speed in the rows without airspeed.
constexpr double kSentinel = 12345.678;

// Each input that faults: the fault's class, and the first value the recalculation did not
// store. Every value before it is new, every value from it on keeps what was there.
TEST(MomenteRechnen, FaultsEndTheRecalculationWhereTheyOccur) {
  struct Case {
    const char* name;
    FieldTexts texts;
    const char* fault;
    const char* first_unstored;
  };
  // Where a row faults follows from the formulas. A flap chord of 170 makes Lam 1 and 1 - Lam a
  // zero divisor; -40 makes Lam negative under a root. A chord of 1e-320 gives a K1 near 1e643,
  // too large for a double. A span of 1e309 faults although 1e306 metres would fit, so the range
  // is checked before the scaling. "1e5000" faults as a text, while "1e5120" is read as infinity
  // and faults only where a later step has no valid result.
  const Case cases[] = {
      {"surface chord zero", With({{Feld::TTF, "0"}}), "EZeroDivide", "Lam"},
      {"both chords zero", With({{Feld::TTF, "0"}, {Feld::TTK, "0"}}), "EInvalidOp", "Lam"},
      {"surface chord emptied", With({{Feld::TTF, ""}}), "EZeroDivide", "Lam"},
      {"flap chord equals surface chord", With({{Feld::TTK, "170"}}), "EZeroDivide", "Phi"},
      {"chords of opposite signs", With({{Feld::TTK, "-40"}}), "EInvalidOp", "Phi"},
      {"surface chord negative", With({{Feld::TTF, "-170"}}), "EInvalidOp", "Phi"},
      {"flap chord zero", With({{Feld::TTK, "0"}}), "EZeroDivide", "K1"},
      {"flap chord tiny", With({{Feld::TTK, "1e-320"}}), "EOverflow", "K1"},
      {"horn zero", With({{Feld::TRH, "0"}}), "EZeroDivide", "SR"},
      {"horn underflows to zero", With({{Feld::TRH, "1e-5120"}}), "EZeroDivide", "SR"},
      {"horn zero, no airspeed", With({{Feld::TRH, "0"}, {Feld::TVm, "0"}}), "EInvalidOp", "SR"},
      {"horn emptied, no servo arm", With({{Feld::TRH, ""}, {Feld::TSH, "0"}}), "EInvalidOp", "SR"},
      {"speed text overflows", With({{Feld::TVm, "1e5000"}}), "EOverflow", "Vm"},
      {"span beyond double range", With({{Feld::TBK, "1e309"}}), "EOverflow", "BK"},
      {"hinge moment beyond double range", With({{Feld::TVm, "1e200"}}), "EOverflow", "MR"},
      {"infinite chords", With({{Feld::TTF, "1e5120"}, {Feld::TTK, "1e5120"}}), "EInvalidOp", "Lam"},
      {"infinite lift, infinite negative deflection",
       With({{Feld::TCa, "1e5120"}, {Feld::Teta, "-1e5120"}}), "EInvalidOp", "CH"},
      {"infinite lift, no airspeed", With({{Feld::TCa, "1e5120"}, {Feld::TVm, "0"}}), "EInvalidOp", "MR"},
      {"infinite lift, infinite horn", With({{Feld::TCa, "1e5120"}, {Feld::TRH, "1e5120"}}), "EInvalidOp", "SR"},
  };
  for (const auto& c : cases) {
    CalcState state;
    // Every stored double starts as the sentinel, so what still holds it after the fault was not
    // written.
    for (const auto& field : kStoredDoubles) state.*field.member = kSentinel;
    state.ResultText = ResultTextBuffer::Prefix("unchanged");

    EXPECT_EQ(c.fault, FaultOf(state, c.texts)) << c.name;
    bool stored = true;
    // This depends on kStoredDoubles listing the members in the order the recalculation stores
    // them; a member put elsewhere in that list would fail here. A misspelt first_unstored shows
    // as well, since stored then stays true and the untouched members fail the check.
    for (const auto& field : kStoredDoubles) {
      if (std::string_view(field.name) == c.first_unstored) stored = false;
      if (stored) {
        EXPECT_NE(kSentinel, state.*field.member) << c.name << ": " << field.name << " not stored";
      } else {
        EXPECT_EQ(kSentinel, state.*field.member) << c.name << ": " << field.name << " stored";
      }
    }
    // The text is written after the last value, so even a fault at SR leaves it alone.
    EXPECT_EQ("unchanged", state.ResultText.str()) << c.name;
  }
}

// With the flap wider than the surface, the hinge angle of the last recalculation that
// computed one is used: 0 at first (an invalid 0/0 with the horn emptied), afterwards
// the angle of the defaults (a division of a non-zero moment by zero).
TEST(MomenteRechnen, HingeAngleCarriesOverWhenNotComputed) {
  // 400 / 170 is about 2.35, a ratio above 1, for which no hinge angle is computed.
  const FieldTexts wide_flap = With({{Feld::TTK, "400"}});
  const FieldTexts wide_flap_no_horn = With({{Feld::TTK, "400"}, {Feld::TRH, ""}});

  CalcState first;
  EXPECT_EQ((Labels{"Eingabefehler", "Eingabefehler"}), Recalculate(first, wide_flap));
  EXPECT_TRUE(SameBits(0.0, first.Phi));
  EXPECT_TRUE(SameBits(0.0, first.MR));
  // The moment is still 0 with the angle 0, so the servo step divides 0 by the emptied horn's 0.
  EXPECT_EQ("EInvalidOp", FaultOf(first, wide_flap_no_horn));

  CalcState later;
  Recalculate(later, kDefaultFieldTexts);
  const double phi = later.Phi;
  EXPECT_EQ((Labels{"Eingabefehler", "Eingabefehler"}), Recalculate(later, wide_flap));
  EXPECT_TRUE(SameBits(phi, later.Phi));
  EXPECT_TRUE(later.InputError);
  // Lam is stored as 1 for the wide flap, not as 2.35.
  EXPECT_TRUE(SameBits(1.0, later.Lam));
  EXPECT_EQ(0.0, later.CHe);
  // With Lam at 1 the root in A1 vanishes and B1 is (3 - 4) * Phi, so A1 - B1 is Phi itself and
  // CHa is Phi / (4 pi), about 0.0403.
  EXPECT_NEAR(phi / (4 * std::numbers::pi), later.CHa, 1e-15);
  // The carried angle gives a moment other than 0, so the same empty horn now raises a division by
  // zero instead of an invalid operation.
  EXPECT_EQ("EZeroDivide", FaultOf(later, wide_flap_no_horn));

  // An infinite flap chord is wider than any surface: the moment is infinite with the
  // carried angle, and 0 x inf while no angle has been computed.
  const FieldTexts infinite_flap = With({{Feld::TTK, "1e5120"}});
  EXPECT_EQ((Labels{"Eingabefehler", "Eingabefehler"}), Recalculate(later, infinite_flap));
  EXPECT_TRUE(std::isinf(later.MR));
  CalcState fresh;
  EXPECT_EQ("EInvalidOp", FaultOf(fresh, infinite_flap));

  // A fault in the hinge angle's own step keeps the last angle too.
  EXPECT_EQ("EInvalidOp", FaultOf(later, With({{Feld::TTK, "-40"}})));
  // The angle has by now survived two faults and two input errors on this state.
  EXPECT_TRUE(SameBits(phi, later.Phi));
}

// A recalculation after faults gives exactly what it gives on a fresh state: nothing of
// a fault is left behind.
TEST(MomenteRechnen, FaultsLeaveNothingBehind) {
  CalcState fresh;
  const Labels expected = Recalculate(fresh, kDefaultFieldTexts);

  CalcState state;
  const FieldTexts faulting[] = {With({{Feld::TTF, ""}}), With({{Feld::TTF, "0"}, {Feld::TTK, "0"}}),
                                 With({{Feld::TVm, "1e200"}}), With({{Feld::TVm, "1e5000"}})};
  // Four faults in each of 50 rounds make 200. A single x87 register left behind per fault would
  // fill the stack of eight long before the end.
  for (int round = 0; round < 50; ++round) {
    for (const auto& texts : faulting) EXPECT_NE("", FaultOf(state, texts));
  }
  EXPECT_EQ(expected, Recalculate(state, kDefaultFieldTexts));
  for (const auto& field : kStoredDoubles) {
    EXPECT_TRUE(SameBits(fresh.*field.member, state.*field.member)) << field.name;
  }
}

// Emptying the surface chord, then typing 170 back one character at a time.
TEST(MomenteRechnen, RetypingTheSurfaceChord) {
  // An empty chord counts as 0 and divides by zero. "1" and "17" give ratios of 40 and 2.35, so
  // the flap is wider than the surface until "170" brings the ratio to 0.235.
  CalcState state;
  EXPECT_EQ("EZeroDivide", FaultOf(state, With({{Feld::TTF, ""}})));
  const Labels input_error{"Eingabefehler", "Eingabefehler"};
  EXPECT_EQ(input_error, Recalculate(state, With({{Feld::TTF, "1"}})));
  EXPECT_EQ(input_error, Recalculate(state, With({{Feld::TTF, "17"}})));
  EXPECT_EQ((Labels{"  4.2 Ncm", "  2.0 Ncm"}), Recalculate(state, With({{Feld::TTF, "170"}})));
}

#if !KELVAMOR_SOFT_EXTENDED
// What one recalculation leaves: the fault's class ("" when it completes), the texts, and
// the state.
struct Ending {
  std::string fault;
  Labels labels;
  CalcState state;
};

// Takes the state by value, so both ways can start from the same one and the caller's stays
// unchanged. The work is done on run.state, which keeps whatever was stored before a throw; the
// labels then stay empty.
template <typename Recalculation>
Ending EndingOn(CalcState state, const FieldTexts& texts, Recalculation recalculate) {
  Ending run{"", {}, state};
  try {
    const MomentTexts texts_made = recalculate(run.state, texts);
    run.labels = {texts_made.hinge.str(), texts_made.servo.str()};
  } catch (const Exception& fault) {
    run.fault = fault.ClassName();
  }
  return run;
}

::testing::AssertionResult SameEnding(const Ending& expected, const Ending& actual) {
  // The fault is compared first because it explains the rest: a run that faulted has no labels,
  // and its state stops at the faulting step.
  if (expected.fault != actual.fault) {
    return ::testing::AssertionFailure() << "fault '" << actual.fault << "', checked way '" << expected.fault << "'";
  }
  if (!(expected.labels == actual.labels)) {
    return ::testing::AssertionFailure() << "texts " << actual.labels << ", checked way " << expected.labels;
  }
  for (const auto& d : kStoredDoubles) {
    if (auto same = SameBits(expected.state.*d.member, actual.state.*d.member); !same) return same << " in " << d.name;
  }
  if (expected.state.InputError != actual.state.InputError) return ::testing::AssertionFailure() << "InputError differs";
  if (expected.state.ResultText.view() != actual.state.ResultText.view()) {
    return ::testing::AssertionFailure() << "ResultText '" << actual.state.ResultText.str() << "', checked way '"
                                         << expected.state.ResultText.str() << "'";
  }
  return ::testing::AssertionSuccess();
}

// The x87 build's formulas without a check after each operation, against the same with
// every check (the way it takes when a fault flag is raised): on texts that complete, on
// infinities and underflows that raise no fault, and on every fault of each kind at each
// step that can raise it, where the flagged way must hand over to the checked one and
// leave the state as it does. Each from a state of sentinels and from one of the defaults.
TEST(MomenteRechnen, FlaggedFormulasAgreeWithTheCheckedOnes) {
  // 2e4932, while the largest finite extended value is about 1.19e4932.
  const std::string huge_mantissa = "2" + std::string(4932, '0');
  // The servo row needs both its inputs: a speed of 1e153 keeps the hinge moment near 4.7e303,
  // within a double, and only the division by a horn of 1e-160 takes the servo moment to about
  // 3.5e464. At a speed of 1e-160 the moment is about 4.7e-323, a subnormal double that raises no
  // fault.
  const struct {
    const char* name;
    FieldTexts texts;
    const char* fault;  // as the checked way raises it
  } cases[] = {
      {"defaults", kDefaultFieldTexts, ""},
      {"flap half the chord", With({{Feld::TTK, "85"}}), ""},
      {"flap a hair below the chord", With({{Feld::TTK, "169.999"}}), ""},
      {"flap wider than surface", With({{Feld::TTK, "200"}}), ""},
      {"infinite flap chord", With({{Feld::TTK, "1e5120"}}), ""},
      {"both chords negative", With({{Feld::TTF, "-170"}, {Feld::TTK, "-40"}}), ""},
      {"negative span and deflection", With({{Feld::TBK, "-450"}, {Feld::Teta, "-9"}}), ""},
      {"no airspeed", With({{Feld::TVm, "0"}}), ""},
      {"subnormal moments", With({{Feld::TVm, "1e-160"}}), ""},
      {"moments underflow to zero", With({{Feld::TVm, "1e-200"}}), ""},
      {"infinite lift", With({{Feld::TCa, "1e5120"}}), ""},
      {"infinite negative speed", With({{Feld::TVm, "-1e5120"}}), ""},
      {"huge but finite moments", With({{Feld::TVm, "1e150"}}), ""},
      {"surface chord zero", With({{Feld::TTF, "0"}}), "EZeroDivide"},
      {"surface chord emptied", With({{Feld::TTF, ""}}), "EZeroDivide"},
      {"both chords zero", With({{Feld::TTF, "0"}, {Feld::TTK, "0"}}), "EInvalidOp"},
      {"infinite chords", With({{Feld::TTF, "1e5120"}, {Feld::TTK, "1e5120"}}), "EInvalidOp"},
      {"flap chord equals surface chord", With({{Feld::TTK, "170"}}), "EZeroDivide"},
      {"chords of opposite signs", With({{Feld::TTK, "-40"}}), "EInvalidOp"},
      {"flap chord zero", With({{Feld::TTK, "0"}}), "EZeroDivide"},
      {"flap chord tiny", With({{Feld::TTK, "1e-320"}}), "EOverflow"},
      {"infinite lift, infinite negative deflection", With({{Feld::TCa, "1e5120"}, {Feld::Teta, "-1e5120"}}),
       "EInvalidOp"},
      {"infinite lift, no airspeed", With({{Feld::TCa, "1e5120"}, {Feld::TVm, "0"}}), "EInvalidOp"},
      {"hinge moment beyond double range", With({{Feld::TVm, "1e200"}}), "EOverflow"},
      {"horn zero", With({{Feld::TRH, "0"}}), "EZeroDivide"},
      {"horn underflows to zero", With({{Feld::TRH, "1e-5120"}}), "EZeroDivide"},
      {"horn zero, no airspeed", With({{Feld::TRH, "0"}, {Feld::TVm, "0"}}), "EInvalidOp"},
      {"servo moment beyond double range", With({{Feld::TVm, "1e153"}, {Feld::TRH, "1e-160"}}), "EOverflow"},
      {"infinite lift, infinite horn", With({{Feld::TCa, "1e5120"}, {Feld::TRH, "1e5120"}}), "EInvalidOp"},
      {"speed text overflows", With({{Feld::TVm, "1e5000"}}), "EOverflow"},
      {"span beyond double range", With({{Feld::TBK, "1e309"}}), "EOverflow"},
      {"mantissa beyond the extended range", With({{Feld::TBK, huge_mantissa}}), "EOverflow"},
  };
  // From the sentinels a value stored too early or not at all stands out; from the defaults there
  // is a real angle to carry over.
  CalcState sentinels;
  for (const auto& d : kStoredDoubles) sentinels.*d.member = kSentinel;
  sentinels.ResultText = ResultTextBuffer::Prefix("unchanged");
  CalcState after_defaults;
  MomenteRechnen(after_defaults, kDefaultFieldTexts);
  for (const auto& c : cases) {
    for (const CalcState& start : {sentinels, after_defaults}) {
      const Ending checked = EndingOn(start, c.texts, MomenteRechnenCheckingEachStep);
      // Agreement proves little unless the checked way itself ends as the row says, so a wrong
      // ending stops the test here.
      ASSERT_EQ(c.fault, checked.fault) << c.name;
      EXPECT_TRUE(SameEnding(checked, EndingOn(start, c.texts, MomenteRechnen))) << c.name;
    }
  }
}

// The same over random everyday and odd texts in a row on one state each way, so that each
// recalculation starts from what the one before left, faults included.
TEST(MomenteRechnen, FlaggedFormulasAgreeWithTheCheckedOnesInARow) {
  // A fixed seed repeats the same texts on each run, so the number in a failure message leads back
  // to the same recalculation.
  std::mt19937 random(20270101);
  const char* const odd[] = {"0", "", "-1", "1e5120", "-1e5120", "1e-320", "1e300", "1e-300", "1e5000", "170"};
  std::uniform_int_distribution<int> digits(0, 999);
  // Twenty outcomes against ten odd texts: about half the fields get an odd text, the others a
  // number such as 437.2.
  std::uniform_int_distribution<int> pick(0, 19);
  CalcState flagged;
  CalcState checked;
  int faults = 0;
  for (int i = 0; i < 20000; ++i) {
    // Holds the strings until the end of the pass, so the entries of texts stay valid even if they
    // only refer to them.
    std::array<std::string, kFeldCount> owned;
    FieldTexts texts;
    for (std::size_t f = 0; f < kFeldCount; ++f) {
      const int choice = pick(random);
      if (choice < static_cast<int>(std::size(odd))) {
        owned[f] = odd[choice];
      } else {
        owned[f] = std::to_string(digits(random)) + "." + std::to_string(digits(random) % 10);
      }
      texts[f] = owned[f];
    }
    const Ending expected = EndingOn(checked, texts, MomenteRechnenCheckingEachStep);
    const Ending actual = EndingOn(flagged, texts, MomenteRechnen);
    ASSERT_TRUE(SameEnding(expected, actual)) << "recalculation " << i;
    // Each way goes on from its own ending. EndingOn worked on copies, so without these two lines
    // every pass would start from the same fresh state.
    checked = expected.state;
    flagged = actual.state;
    if (!expected.fault.empty()) ++faults;
  }
  // Guards the mix of texts: with hardly any faults, or hardly any completions, the comparison
  // would exercise only one of the two ways.
  EXPECT_GT(faults, 1000);  // both ways were taken often
  EXPECT_LT(faults, 19000);
}
#endif

TEST(MomenteRechnen, ThousandsOfCharactersPerField) {
  // The 3 stands at the 5001st decimal place, and 3e-5001 times 1e5002 is 30, the default speed. A
  // reader that gave up after a fixed number of digits or underflowed on the way would get 0.
  const std::string long_speed = "0." + std::string(5000, '0') + "3e5002";  // 30
  const std::string long_junk = "16" + std::string(5000, 'x');            // 16
  CalcState state;
  // Both long texts amount to the default values, so the labels must be those of the defaults.
  EXPECT_EQ((Labels{"  4.2 Ncm", "  2.0 Ncm"}),
            Recalculate(state, With({{Feld::TVm, long_speed}, {Feld::TRH, long_junk}})));
}

}  // namespace
}  // namespace kelvamor
