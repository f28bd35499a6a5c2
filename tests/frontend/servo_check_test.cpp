// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check and the linkage travel: worked examples by hand, the edges, and the words
// the front-ends show.
#include "frontend/servo_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frontend/fields.h"
#include "frontend/servo_texts.h"
#include "tests/frontend/servo_settings.h"
#include "tests/calc/recalc_helpers.h"

namespace kelvamor {
namespace {

using kelvamor::testing::Settings;
using kelvamor::testing::With;

// The window's opening texts give MR = 4.2355 N·cm and SR = 1.9854069099638245 N·cm. The
// throw of ±9° loads the servo most at +9°, where the 16 mm horn on the 7.5 mm arm turns it
// by θ = asin(16 × sin 9° ÷ 7.5) = 19.4951°: SR × cos θ ÷ cos 9° = 1.98541 × 0.942670 ÷
// 0.987688 = 1.89491 N·cm.
constexpr double kOpeningSR = 1.9854069099638245;
constexpr double kOpeningPeak = 1.8949126879594245;

struct Checked {
  Outcome outcome;
  ServoReport report;
  ServoTexts texts;
};

Checked Check(const ServoSettings& settings, const FieldTexts& texts = kDefaultFieldTexts) {
  CalcState state;
  Checked checked;
  checked.outcome = Recalculate(state, texts);
  checked.report = CheckServo(checked.outcome, texts, settings);
  checked.texts = ServoTextsOf(checked.report, settings);
  return checked;
}

// By hand, with the largest load P = 1.89491 N·cm and 1 kg·cm = 9.80665 N·cm, 1 oz·in =
// 0.706155 N·cm, 1 lb·in = 11.29848 N·cm:
//   needed = P x factor / (N·cm per unit), margin = torque x (N·cm per unit) / P.
struct ServoCase {
  const char* torque;
  MomentUnit unit;
  const char* factor;
  const char* required;
  const char* margin;
  const char* verdict;
};
const ServoCase kServoCases[] = {
    // 2.84237 / 9.80665 = 0.28984; 29.41995 / 1.89491 = 15.526
    {"3", MomentUnit::kKgcm, "1.5", "0.290 kg·cm", "15.5", "reicht"},
    // 1.96133 / 1.89491 = 1.03505, and yet 0.2 kg·cm < 0.290 kg·cm
    {"0.2", MomentUnit::kKgcm, "1.5", "0.290 kg·cm", "1.04", "zu schwach"},
    {"2.5", MomentUnit::kNcm, "1.5", "2.84 N·cm", "1.32", "zu schwach"},
    {"3", MomentUnit::kNcm, "1.5", "2.84 N·cm", "1.58", "reicht"},
    {"0.03", MomentUnit::kNm, "1.5", "0.0284 N·m", "1.58", "reicht"},
    // 2.84237 / 0.706155 = 4.0251; 3.53078 / 1.89491 = 1.8633
    {"5", MomentUnit::kOzin, "1.5", "4.03 oz·in", "1.86", "reicht"},
    // 2.84237 / 11.29848 = 0.25157 > 0.25; 2.82462 / 1.89491 = 1.4906
    {"0.25", MomentUnit::kLbin, "1.5", "0.252 lb·in", "1.49", "zu schwach"},
    // factor 2: 3.78983 / 11.29848 = 0.33543 > 0.3
    {"0.3", MomentUnit::kLbin, "2", "0.335 lb·in", "1.79", "zu schwach"},
    // A rated torque of 0 holds nothing.
    {"0", MomentUnit::kNcm, "1.5", "2.84 N·cm", "0", "zu schwach"},
    // Blanks around a number are fine.
    {" 3 ", MomentUnit::kKgcm, " 1.5 ", "0.290 kg·cm", "15.5", "reicht"},
};

TEST(ServoCheck, WorkedExamples) {
  for (const ServoCase& c : kServoCases) {
    SCOPED_TRACE(std::string(c.torque) + " " + std::string(InfoOf(c.unit).name) + " x" + c.factor);
    const Checked checked = Check(Settings(c.torque, c.unit, c.factor));
    EXPECT_EQ(c.required, checked.texts.required);
    EXPECT_EQ(c.margin, checked.texts.margin);
    EXPECT_EQ(c.verdict, checked.texts.verdict);
    EXPECT_TRUE(checked.texts.notes.empty()) << checked.texts.notes.front();
  }
}

TEST(ServoCheck, FullPrecisionBehindTheTexts) {
  const Checked checked = Check(Settings("3", MomentUnit::kKgcm));
  ASSERT_TRUE(checked.report.servoMoment);
  EXPECT_EQ(kOpeningSR, *checked.report.servoMoment);
  ASSERT_TRUE(checked.report.load.peak);
  EXPECT_EQ(9, checked.report.load.peak->deflection);
  EXPECT_EQ(kOpeningPeak, checked.report.load.peak->servoMoment);
  EXPECT_EQ(kOpeningPeak * 1.5 / 9.80665, *checked.report.required);
  EXPECT_EQ(3 * 9.80665 / kOpeningPeak, *checked.report.margin);
  EXPECT_EQ(ServoVerdict::kSufficient, *checked.report.verdict);
}

// The rule is "rated >= needed", with nothing rounded: a torque equal to the largest load
// (factor 1) is enough, the next double below it is not.
TEST(ServoCheck, TheBoundaryBelongsToReicht) {
  EXPECT_EQ("reicht", Check(Settings("1.8949126879594245", MomentUnit::kNcm, "1")).texts.verdict);
  EXPECT_EQ("zu schwach",
            Check(Settings("1.8949126879594243", MomentUnit::kNcm, "1")).texts.verdict);
}

TEST(ServoCheck, ASignedMomentIsHeldEitherWay) {
  // Ca and deflection both negative: the mirror of the opening texts, the worst at -9° with
  // -1.89491 N·cm; needed 1.5 x 1.89491 = 2.84237 N·cm.
  const Checked negative = Check(Settings("3", MomentUnit::kNcm),
                                 With({{Feld::Teta, "-9"}, {Feld::TCa, "-0.9"}}));
  ASSERT_LT(*negative.report.servoMoment, 0);
  EXPECT_EQ(-kOpeningPeak, negative.report.load.peak->servoMoment);
  EXPECT_EQ("2.84 N·cm", negative.texts.required);
  EXPECT_EQ("reicht", negative.texts.verdict);
}

// One verdict: "reicht" only when the torque holds and the linkage gives the whole throw;
// else the first reason, and the others in the notes.
TEST(ServoCheck, OneVerdictNamesTheFirstReason) {
  const struct {
    const char* what;
    ServoSettings settings;
    FieldTexts texts;
    const char* verdict;
    std::vector<ServoVerdict> reasons;
  } cases[] = {
      {"a 100 mm horn on a 5 mm arm at 30°", Settings("3", MomentUnit::kKgcm),
       With({{Feld::TRH, "100"}, {Feld::TSH, "5"}, {Feld::Teta, "30"}}), "nicht erreichbar",
       {ServoVerdict::kUnreachable}},
      {"±10° of travel, 19.5° needed", Settings("3", MomentUnit::kKgcm, "1.5", "10"),
       kDefaultFieldTexts, "über dem Servoweg", {ServoVerdict::kBeyondTravel}},
      {"beyond the travel and too weak", Settings("0.1", MomentUnit::kKgcm, "1.5", "10"),
       kDefaultFieldTexts, "über dem Servoweg",
       {ServoVerdict::kBeyondTravel, ServoVerdict::kTooWeak}},
      // 16 mm × sin 20° ÷ 7.5 mm: θ = 46.9°
      {"only the counter-throw beyond", Settings("3", MomentUnit::kKgcm, "1.5", "45", "20"),
       kDefaultFieldTexts, "über dem Servoweg", {ServoVerdict::kBeyondTravel}},
      {"too weak alone", Settings("0.1", MomentUnit::kKgcm), kDefaultFieldTexts, "zu schwach",
       {ServoVerdict::kTooWeak}},
      // 16 mm × sin 30° = 8 mm, more than the 7.5 mm arm gives
      {"only the counter-throw unreachable", Settings("3", MomentUnit::kKgcm, "1.5", "45", "30"),
       kDefaultFieldTexts, "nicht erreichbar", {ServoVerdict::kUnreachable}},
      {"enough", Settings("3", MomentUnit::kKgcm), kDefaultFieldTexts, "reicht", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Checked checked = Check(c.settings, c.texts);
    EXPECT_EQ(c.verdict, checked.texts.verdict);
    EXPECT_EQ(c.reasons, checked.report.reasons);
  }
  const Checked both = Check(Settings("0.1", MomentUnit::kKgcm, "1.5", "10"));
  ASSERT_EQ(1u, both.texts.notes.size());
  EXPECT_EQ("Außerdem zu schwach: 0.193 kg·cm × 1.5 = 0.290 kg·cm > 0.1 kg·cm",
            both.texts.notes[0]);
  const Checked unreachable =
      Check(Settings("3", MomentUnit::kKgcm),
            With({{Feld::TRH, "100"}, {Feld::TSH, "5"}, {Feld::Teta, "30"}}));
  EXPECT_EQ("—", unreachable.texts.required);
  ASSERT_EQ(1u, unreachable.texts.notes.size());
  EXPECT_EQ("Keine größte Last: der Servohebel erreicht den Ausschlag nicht",
            unreachable.texts.notes[0]);
}

TEST(ServoCheck, ZeroServoMoment) {
  // Speed 0: nothing to hold. Any torque, 0 included, is enough; the margin has no number.
  for (const char* torque : {"0", "3"}) {
    const Checked checked = Check(Settings(torque, MomentUnit::kNcm), With({{Feld::TVm, "0"}}));
    EXPECT_EQ("0 N·cm", checked.texts.required);
    EXPECT_EQ("—", checked.texts.margin);
    EXPECT_FALSE(checked.report.margin);
    EXPECT_EQ("reicht", checked.texts.verdict) << torque;
  }
}

TEST(ServoCheck, WithoutATorqueOnlyWhatIsNeeded) {
  const Checked checked = Check(Settings("", MomentUnit::kKgcm));
  EXPECT_FALSE(checked.report.torqueGiven);
  EXPECT_EQ("0.193 kg·cm bei 9°", checked.texts.peak);
  EXPECT_EQ("0.290 kg·cm", checked.texts.required);
  EXPECT_EQ("—", checked.texts.rated);
  EXPECT_EQ("—", checked.texts.margin);
  EXPECT_EQ("", checked.texts.verdict);
  EXPECT_TRUE(checked.texts.notes.empty());
}

TEST(ServoCheck, NoServoMomentNoCheckButTheTravel) {
  const struct {
    Feld feld;
    const char* text;
    const char* note;
  } cases[] = {
      {Feld::TTK, "200", "Kein Servomoment: Eingabefehler"},
      {Feld::TTF, "", "Kein Servomoment: Gleitkommadivision durch Null."},
      {Feld::TRH, "", "Kein Servomoment: Gleitkommadivision durch Null."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const Checked checked = Check(Settings("3", MomentUnit::kKgcm), With({{c.feld, c.text}}));
    EXPECT_FALSE(checked.report.required);
    EXPECT_FALSE(checked.report.verdict);
    EXPECT_EQ("—", checked.texts.required);
    EXPECT_EQ("", checked.texts.verdict);
    ASSERT_EQ(1u, checked.texts.notes.size());
    EXPECT_EQ(c.note, checked.texts.notes[0]);
    EXPECT_TRUE(checked.report.travel);  // geometry needs no moment
  }
}

// What the user typed into the check's own inputs is never a fault: each problem is one
// note, and only the parts that need that input go without an answer.
TEST(ServoCheck, InputsThatAreNotNumbersGiveNotes) {
  const struct {
    ServoSettings settings;
    const char* note;
    // Still answered:
    bool required;
    bool verdict;
    bool travel;
  } cases[] = {
      {Settings("3x", MomentUnit::kKgcm), "Nennmoment: „3x“ ist keine Zahl", true, false, true},
      {Settings("-1", MomentUnit::kKgcm), "Nennmoment: darf nicht negativ sein", true, false,
       true},
      {Settings("3", MomentUnit::kKgcm, "1,5"),
       "Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)", false, false, true},
      {Settings("3", MomentUnit::kKgcm, ""), "Sicherheitsfaktor: bitte eine Zahl eingeben", false,
       false, true},
      {Settings("3", MomentUnit::kKgcm, "0"), "Sicherheitsfaktor: muss größer als 0 sein", false,
       false, true},
      // Without the usable travel the linkage is unchecked: no "reicht".
      {Settings("3", MomentUnit::kKgcm, "1.5", "0"), "Servoweg: muss größer als 0 sein", true,
       false, false},
      {Settings("3", MomentUnit::kKgcm, "1.5", "200"), "Servoweg: höchstens 180°", true, false,
       false},
      {Settings("3", MomentUnit::kKgcm, "1.5", "1e999"), "Servoweg: „1e999“ ist zu groß", true,
       false, false},
      // A counter-throw that cannot be read leaves the throw symmetric, and says so.
      {Settings("3", MomentUnit::kKgcm, "1.5", "45", "1,5"),
       "Gegenausschlag: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)", true, true, true},
      {Settings("3", MomentUnit::kKgcm, "1.5", "45", "90"),
       "Gegenausschlag: muss kleiner als 90° sein", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    const Checked checked = Check(c.settings);
    ASSERT_EQ(1u, checked.texts.notes.size());
    EXPECT_EQ(c.note, checked.texts.notes[0]);
    EXPECT_EQ(c.required, checked.report.required.has_value());
    EXPECT_EQ(c.verdict, checked.report.verdict.has_value());
    EXPECT_EQ(c.travel, checked.report.travel.has_value());
  }
}

TEST(ServoCheck, TheRuleWithThisCasesNumbers) {
  EXPECT_EQ(
      "Reicht, wenn das Nennmoment mindestens größte Last × Sicherheitsfaktor ist und der "
      "Servoweg beide Ausschläge erreicht: 0.193 kg·cm × 1.5 = 0.290 kg·cm ≤ 3 kg·cm. "
      "Reserve = Nennmoment ÷ größte Last.",
      Check(Settings("3", MomentUnit::kKgcm)).texts.verdictRule);
  EXPECT_EQ(
      "Reicht, wenn das Nennmoment mindestens größte Last × Sicherheitsfaktor ist und der "
      "Servoweg beide Ausschläge erreicht: 1.89 N·cm × 1.5 = 2.84 N·cm > 2.5 N·cm. "
      "Reserve = Nennmoment ÷ größte Last.",
      Check(Settings("2.5", MomentUnit::kNcm)).texts.verdictRule);
  EXPECT_EQ(
      "Größte Last des Servos über den ganzen Ausschlag: Servomoment × cos θ ÷ cos Ausschlag "
      "an jeder Stellung, mit sin θ = Ruderhorn × sin Ausschlag ÷ Servohebel. Von 9° bis -9°: "
      "1.89 N·cm bei 9°, Hebelverhältnis 0.447 (in Neutralstellung 0.469). " +
          std::string(kWorstPositionNote),
      Check(Settings("", MomentUnit::kNcm)).texts.peakRule);
}

// theta = asin(horn x sin(deflection) / arm), by hand:
//   9°, 16 mm, 7.5 mm: 16 x 0.156434 = 2.50295 mm, / 7.5 = 0.333727, asin = 19.4951°.
struct TravelCase {
  double deflection, arm, horn, usable;
  double angle;  // degrees; meaningless when unreachable
  TravelVerdict verdict;
};
constexpr double kInf = std::numeric_limits<double>::infinity();
const TravelCase kTravelCases[] = {
    {9, 7.5, 16, 45, 19.495137471552823, TravelVerdict::kWithin},
    {9, 7.5, 16, 19, 19.495137471552823, TravelVerdict::kBeyondTravel},
    {0, 7.5, 16, 45, 0, TravelVerdict::kWithin},
    {30, 10, 10, 45, 30, TravelVerdict::kWithin},  // equal levers: the servo turns as the flap
    {30, 10, 10, 29, 30, TravelVerdict::kBeyondTravel},
    {-30, 10, 10, 45, -30, TravelVerdict::kWithin},
    {-90, 10, 5, 45, -30, TravelVerdict::kWithin},  // asin(-1/2)
    {90, 7.5, 7.5, 45, 90, TravelVerdict::kBeyondTravel},  // the arm stands along the pushrod
    {90, 7.5, 7.5, 90, 90, TravelVerdict::kWithin},
    {90, 7.5, 16, 45, 0, TravelVerdict::kUnreachable},  // 16 mm of pushrod from a 7.5 mm arm
    {9, 0, 16, 45, 0, TravelVerdict::kUnreachable},     // a zero arm moves nothing
    {0, 0, 16, 45, 0, TravelVerdict::kWithin},          // ... and nothing is asked of it
    {9, 7.5, 0, 45, 0, TravelVerdict::kWithin},         // a zero horn needs no travel
    {180, 7.5, 16, 45, 0, TravelVerdict::kWithin},      // sin 180° is 0 exactly
    {kInf, 7.5, 16, 45, 0, TravelVerdict::kUnreachable},
    {9, kInf, 16, 45, 0, TravelVerdict::kWithin},
    {9, 7.5, kInf, 45, 0, TravelVerdict::kUnreachable},
    {0, 7.5, kInf, 45, 0, TravelVerdict::kWithin},
};

TEST(LinkageTravel, WorkedExamples) {
  for (const TravelCase& c : kTravelCases) {
    SCOPED_TRACE(::testing::Message() << c.deflection << "° arm " << c.arm << " horn "
                                      << c.horn << " ±" << c.usable);
    const LinkageTravel travel = TravelFor(c.deflection, c.arm, c.horn, c.usable);
    EXPECT_EQ(c.verdict, travel.verdict);
    if (c.verdict != TravelVerdict::kUnreachable) EXPECT_NEAR(c.angle, travel.angle, 1e-12);
  }
}

TEST(LinkageTravel, WordsAndRule) {
  const Checked within = Check(Settings("", MomentUnit::kNcm));
  EXPECT_EQ("19.5°", within.texts.travel);
  EXPECT_EQ("", within.texts.travelVerdict);
  EXPECT_EQ(
      "Servoweg θ = asin(Ruderhorn × sin Ausschlag ÷ Servohebel) = asin(16 mm × sin 9° ÷ 7.5 mm) "
      "= 19.5°, innerhalb ±45°",
      within.texts.travelRule);

  const Checked beyond = Check(Settings("", MomentUnit::kNcm, "1.5", "15"));
  EXPECT_EQ("19.5°", beyond.texts.travel);
  EXPECT_EQ("über dem Servoweg", beyond.texts.travelVerdict);

  const Checked unreachable = Check(Settings("", MomentUnit::kNcm), With({{Feld::Teta, "90"}}));
  EXPECT_EQ("—", unreachable.texts.travel);
  EXPECT_EQ("nicht erreichbar", unreachable.texts.travelVerdict);
  EXPECT_EQ(
      "Servoweg θ = asin(Ruderhorn × sin Ausschlag ÷ Servohebel). Nicht erreichbar: "
      "Ruderhorn × sin Ausschlag = 16 mm × sin 90° = 16.0 mm ist länger als der Servohebel "
      "(7.5 mm)",
      unreachable.texts.travelRule);
}

// The travel reads the fields as the recalculation does: "7.5mm" is 75 mm there, and so here.
TEST(LinkageTravel, FieldsReadAsTheRecalculationReadsThem) {
  const Checked checked = Check(Settings("", MomentUnit::kNcm), With({{Feld::TSH, "7.5mm"}}));
  ASSERT_TRUE(checked.report.travel);
  EXPECT_EQ(75, checked.report.travel->arm);
  // A deflection text whose reading faults leaves no travel, and says so.
  const Checked fault = Check(Settings("", MomentUnit::kNcm), With({{Feld::Teta, "1e5000"}}));
  EXPECT_FALSE(fault.report.travel);
  EXPECT_EQ("Kein Servoweg: Ausschlag, Servohebel oder Ruderhorn nicht lesbar", fault.texts.notes.back());
}

}  // namespace
}  // namespace kelvamor
