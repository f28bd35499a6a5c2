// SPDX-License-Identifier: GPL-3.0-or-later
// The servo's two charts: what they cover, the largest load they mark against the search
// over the throw, and the two limits against recalculations at them and just beyond.
#include "frontend/servo_charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calc/calc_state.h"
#include "calc/recalculation.h"
#include "frontend/decimal_format.h"
#include "frontend/fields.h"
#include "frontend/throw_load.h"
#include "tests/frontend/servo_settings.h"

namespace kelvamor {
namespace {

using kelvamor::testing::Settings;

// speed, chord, flap chord, flap span, deflection, Ca, servo arm, horn
FieldTexts Texts(std::string_view deflection, std::string_view arm, std::string_view horn,
                 std::string_view speed = "35", std::string_view chord = "220",
                 std::string_view flap = "55", std::string_view span = "600",
                 std::string_view ca = "1.0") {
  return {speed, chord, flap, span, deflection, ca, arm, horn};
}

struct Charted {
  ServoReport report;
  ServoCharts charts;
};

Charted Chart(const FieldTexts& texts, const ServoSettings& settings) {
  CalcState state;
  const Outcome outcome = Recalculate(state, texts);
  Charted c;
  c.report = CheckServo(outcome, texts, settings);
  c.charts = MakeServoCharts(c.report, texts, settings);
  return c;
}

FieldTexts WithField(const FieldTexts& texts, Feld feld, std::string_view text) {
  FieldTexts moved = texts;
  moved[static_cast<std::size_t>(feld)] = text;
  return moved;
}

// The check with the speed field at `speed`, as a user typing it would get.
ServoReport CheckAtSpeed(const FieldTexts& texts, const ServoSettings& settings, double speed) {
  const std::string text = SpeedText(speed);
  const FieldTexts moved = WithField(texts, Feld::TVm, text);
  CalcState state;
  return CheckServo(Recalculate(state, moved), moved, settings);
}

// The check with the deflection at `degrees` (side of the sign) and the throw as wide on the
// other side, or the counter-throw typed where that is smaller.
ServoReport CheckAtThrow(const FieldTexts& texts, ServoSettings settings, double degrees,
                         std::optional<double> counter) {
  const std::string deflection = PositionText(degrees);
  settings.text(ServoInput::kCounterThrow) =
      PositionText(counter ? std::min(*counter, std::fabs(degrees)) : std::fabs(degrees));
  const FieldTexts moved = WithField(texts, Feld::Teta, deflection);
  CalcState state;
  return CheckServo(Recalculate(state, moved), moved, settings);
}

std::optional<double> CounterThrowOf(const ServoSettings& settings) {
  const ReadValue counter =
      ReadServoInput(ServoInput::kCounterThrow, settings.text(ServoInput::kCounterThrow));
  return counter.ok() ? std::optional<double>(counter.value) : std::nullopt;
}

bool TooWeak(const ServoReport& report) {
  return std::find(report.reasons.begin(), report.reasons.end(), ServoVerdict::kTooWeak) !=
         report.reasons.end();
}

// A step of 1, 2 or 5 times a power of ten.
bool NiceStep(double step) {
  const double mantissa = step / std::pow(10, std::floor(std::log10(step) + 1e-9));
  for (const double nice : {1.0, 2.0, 5.0, 10.0}) {
    if (std::fabs(mantissa - nice) < 1e-9) return true;
  }
  return false;
}

// The axis covers every point of every series and every level, its ticks are nice steps from
// end to end, and its title names the unit.
void ExpectCovers(const ::kelvamor::Chart& chart, std::string_view xTitle, std::string_view yTitle) {
  EXPECT_EQ(chart.x.title, xTitle);
  EXPECT_EQ(chart.y.title, yTitle);
  for (const ChartAxis* axis : {&chart.x, &chart.y}) {
    ASSERT_GE(axis->ticks.size(), 3u);
    EXPECT_EQ(axis->ticks.front().value, axis->from);
    EXPECT_NEAR(axis->ticks.back().value, axis->to, 1e-9 * (axis->to - axis->from));
    const double step = axis->ticks[1].value - axis->ticks[0].value;
    EXPECT_TRUE(NiceStep(step)) << step;
    for (const ChartTick& tick : axis->ticks) EXPECT_FALSE(tick.label.empty());
  }
  ASSERT_EQ(chart.series.size(), 1u);
  for (const ChartPoint& p : chart.series.front().points) {
    EXPECT_GE(p.x, chart.x.from);
    EXPECT_LE(p.x, chart.x.to);
    EXPECT_GE(p.y, chart.y.from);
    EXPECT_LE(p.y, chart.y.to);
  }
  for (const ChartLevel& level : chart.levels) EXPECT_LE(level.y, chart.y.to);
  for (const ChartMark& mark : chart.marks) {
    EXPECT_GE(mark.at.x, chart.x.from);
    EXPECT_LE(mark.at.x, chart.x.to);
  }
}

const ChartMark* MarkOf(const ::kelvamor::Chart& chart, ChartRole role) {
  for (const ChartMark& mark : chart.marks) {
    if (mark.role == role) return &mark;
  }
  return nullptr;
}

// The glider's aileron (arm shorter than the horn: the load falls towards the ends), the
// aerobatic one (arm longer: it grows), a differential throw, the other side, and the
// window's opening texts.
struct Case {
  const char* what;
  FieldTexts texts;
  ServoSettings settings;
};
std::vector<Case> Cases() {
  return {
      {"glider, 1 kg·cm", Texts("25", "10", "18"), Settings("1", MomentUnit::kKgcm)},
      {"aerobatic, 15 kg·cm", Texts("35", "20", "16", "45", "260", "70", "600"),
       Settings("15", MomentUnit::kKgcm, "1.5", "60")},
      {"differential, 40 N·cm", Texts("20", "12", "14"), Settings("40", MomentUnit::kNcm, "1.3", "45", "8")},
      {"upwards, 60 oz·in", Texts("-18", "12", "14"), Settings("60", MomentUnit::kOzin, "2")},
      {"opening texts, 3 kg·cm", kDefaultFieldTexts, Settings("3", MomentUnit::kKgcm)},
  };
}

TEST(ServoCharts, LoadOverThrowCoversTheThrowAndMarksTheLargestLoad) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const Charted charted = Chart(c.texts, c.settings);
    const ::kelvamor::Chart& chart = charted.charts.overThrow;
    ASSERT_TRUE(chart.Drawn()) << chart.without;
    EXPECT_EQ(chart.key, "throw");
    const std::string unit(InfoOf(c.settings.unit).symbol);
    ExpectCovers(chart, "Ausschlag [°]", "Last [" + unit + "]");
    EXPECT_LE(chart.x.from, std::min(charted.report.load.from, charted.report.load.to));
    EXPECT_GE(chart.x.to, std::max(charted.report.load.from, charted.report.load.to));
    const std::vector<ChartPoint>& curve = chart.series.front().points;
    EXPECT_GE(curve.size(), kThrowSamples);
    EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end(),
                               [](ChartPoint a, ChartPoint b) { return a.x < b.x; }));

    // The mark is LoadOverThrow's own peak, and no sample lies above it.
    const ThrowLoad load = LoadOverThrow(c.texts, CounterThrowOf(c.settings));
    ASSERT_TRUE(load.peak);
    const ChartMark* peak = MarkOf(chart, ChartRole::kLoad);
    ASSERT_NE(peak, nullptr);
    EXPECT_EQ(peak->at.x, load.peak->deflection);
    EXPECT_EQ(peak->at.y, ConvertMoment(std::fabs(load.peak->servoMoment), c.settings.unit));
    for (const ChartPoint& p : curve) EXPECT_LE(p.y, peak->at.y * (1 + 1e-12));
    // Every sample is a recalculation at its position.
    const ChartPoint middle = curve[curve.size() / 2];
    const std::optional<LoadPoint> at = LoadAt(c.texts, PositionText(middle.x));
    ASSERT_TRUE(at);
    EXPECT_EQ(middle.y, ConvertMoment(std::fabs(at->servoMoment), c.settings.unit));

    // Rated torque and rated ÷ factor as lines, labelled with their unit.
    ASSERT_EQ(chart.levels.size(), 2u);
    EXPECT_EQ(chart.levels[0].role, ChartRole::kRated);
    EXPECT_EQ(chart.levels[0].label, "Nennmoment " + c.settings.text(ServoInput::kTorque) + " " + unit);
    EXPECT_EQ(chart.levels[1].role, ChartRole::kAllowed);
    EXPECT_DOUBLE_EQ(chart.levels[1].y, charted.report.input(ServoInput::kTorque).value /
                                            charted.report.input(ServoInput::kFactor).value);
    EXPECT_NE(chart.summary.find("Größte Last " + peak->label), std::string::npos) << chart.summary;
  }
}

TEST(ServoCharts, CrossingsOfRatedOverFactorLieOnTheCurve) {
  // The aerobatic aileron at 15 kg·cm: the allowed 10 kg·cm is reached on both sides.
  const Case c = Cases()[1];
  const Charted charted = Chart(c.texts, c.settings);
  const ::kelvamor::Chart& chart = charted.charts.overThrow;
  std::vector<const ChartMark*> crossings;
  for (const ChartMark& mark : chart.marks) {
    if (mark.role == ChartRole::kAllowed) crossings.push_back(&mark);
  }
  ASSERT_EQ(crossings.size(), 2u) << chart.summary;
  for (const ChartMark* crossing : crossings) {
    EXPECT_DOUBLE_EQ(crossing->at.y, 10);
    // Just inside the crossing the load is below rated ÷ factor, just outside above.
    const double side = crossing->at.x < 0 ? -1 : 1;
    const auto load = [&](double degrees) {
      return ConvertMoment(std::fabs(LoadAt(c.texts, PositionText(degrees))->servoMoment),
                           MomentUnit::kKgcm);
    };
    EXPECT_LT(load(crossing->at.x - side * 0.2), 10);
    EXPECT_GT(load(crossing->at.x + side * 0.2), 10);
  }
  EXPECT_NE(chart.summary.find("Last erreicht Nennmoment ÷ Faktor bei "), std::string::npos);
}

TEST(ServoCharts, LimitSpeedIsWhereTheLoadTimesFactorIsTheRatedTorque) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const Charted charted = Chart(c.texts, c.settings);
    ASSERT_TRUE(charted.charts.limitSpeed);
    const double limit = *charted.charts.limitSpeed;
    ASSERT_TRUE(std::isfinite(limit) && limit > 0);
    const double factor = charted.report.input(ServoInput::kFactor).value;
    const double rated = charted.report.input(ServoInput::kTorque).value *
                         InfoOf(c.settings.unit).ncm_per_unit;

    // A recalculation at the limit: load × factor is the rated torque.
    const ServoReport at = CheckAtSpeed(c.texts, c.settings, limit);
    ASSERT_TRUE(at.load.peak);
    EXPECT_NEAR(std::fabs(at.load.peak->servoMoment) * factor / rated, 1, 1e-12);
    // Just above it the servo is too weak, just below not.
    EXPECT_TRUE(TooWeak(CheckAtSpeed(c.texts, c.settings, limit * (1 + 1e-9))));
    EXPECT_FALSE(TooWeak(CheckAtSpeed(c.texts, c.settings, limit * (1 - 1e-9))));

    // The speed chart marks it, says it, and runs from 0 past the speed typed.
    const ::kelvamor::Chart& chart = charted.charts.overSpeed;
    ASSERT_TRUE(chart.Drawn()) << chart.without;
    ExpectCovers(chart, "Geschwindigkeit [m/s]",
                 "Last [" + std::string(InfoOf(c.settings.unit).symbol) + "]");
    EXPECT_EQ(chart.x.from, 0);
    const double typed = std::stod(std::string(c.texts[0]));
    EXPECT_GE(chart.x.to, 1.5 * typed);
    const ChartMark* mark = MarkOf(chart, ChartRole::kLimit);
    if (limit <= chart.x.to) {
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->at.x, limit);
    } else {
      EXPECT_EQ(mark, nullptr);
    }
    const std::string words = "reicht bis " + FormatFixed(std::floor(limit * 10) / 10, 1);
    EXPECT_EQ(charted.charts.limitSpeedText.rfind(words.substr(0, words.size() - 2), 0), 0u)
        << charted.charts.limitSpeedText;
    EXPECT_NE(charted.charts.limitSpeedText.find(" m/s bei vollem Ausschlag"), std::string::npos);
    EXPECT_NE(chart.summary.find(charted.charts.limitSpeedText), std::string::npos);
    // Its curve grows with the square of the speed: at the speed typed, the check's load.
    const ChartMark* typedMark = MarkOf(chart, ChartRole::kLoad);
    ASSERT_NE(typedMark, nullptr);
    EXPECT_EQ(typedMark->at.x, typed);
    EXPECT_EQ(typedMark->at.y,
              ConvertMoment(std::fabs(charted.report.load.peak->servoMoment), c.settings.unit));
    for (const ChartPoint& p : chart.series.front().points) {
      EXPECT_NEAR(p.y, typedMark->at.y * (p.x / typed) * (p.x / typed), 1e-9 * typedMark->at.y);
    }
  }
}

TEST(ServoCharts, HeldThrowHoldsAndOneThousandthMoreDoesNot) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const Charted charted = Chart(c.texts, c.settings);
    ASSERT_TRUE(charted.charts.heldThrow);
    const HeldThrow& held = *charted.charts.heldThrow;
    ASSERT_TRUE(held.degrees);
    const double side = std::signbit(charted.report.load.from) ? -1 : 1;
    const std::optional<double> counter = CounterThrowOf(c.settings);

    const ServoReport at = CheckAtThrow(c.texts, c.settings, side * *held.degrees, counter);
    ASSERT_TRUE(at.required);
    EXPECT_FALSE(TooWeak(at));
    // One thousandth more is too much for the servo, or beyond the linkage's reach.
    const ServoReport beyond =
        CheckAtThrow(c.texts, c.settings, side * (*held.degrees + 0.001), counter);
    if (held.linkageLimit) {
      EXPECT_EQ(beyond.load.problem, ThrowProblem::kUnreachable);
    } else {
      EXPECT_TRUE(TooWeak(beyond));
    }

    // As text, rounded down to a tenth, at the speed typed.
    const std::string tenths = FormatGeneral(std::floor(*held.degrees * 10 + 1e-9) / 10, 15);
    EXPECT_EQ(charted.charts.heldThrowText,
              "hält " + tenths + "° bei " + std::string(c.texts[0]) + " m/s" +
                  (held.linkageLimit ? ", weiter reicht die Anlenkung nicht" : ""));
    EXPECT_NE(charted.charts.overThrow.summary.find(charted.charts.heldThrowText), std::string::npos);
  }
}

TEST(ServoCharts, HeldThrowEndsWhereTheLinkageEnds) {
  // A strong servo on the opening texts' 16 mm horn and 7.5 mm arm: the horn's travel
  // outruns the arm at asin(7.5 ÷ 16) = 27.953°, long before the servo gives up.
  const Charted charted = Chart(kDefaultFieldTexts, Settings("30", MomentUnit::kKgcm));
  ASSERT_TRUE(charted.charts.heldThrow && charted.charts.heldThrow->degrees);
  EXPECT_TRUE(charted.charts.heldThrow->linkageLimit);
  EXPECT_NEAR(*charted.charts.heldThrow->degrees, 27.953, 0.001);
  EXPECT_EQ(charted.charts.heldThrowText, "hält 27.9° bei 30 m/s, weiter reicht die Anlenkung nicht");
}

TEST(ServoCharts, HeldThrowNoneWhereEvenTheFlapAtRestIsTooMuch) {
  // 0.01 N·cm cannot hold the Ca share of the hinge moment at neutral.
  const Charted charted = Chart(kDefaultFieldTexts, Settings("0.01", MomentUnit::kNcm));
  ASSERT_TRUE(charted.charts.heldThrow);
  EXPECT_FALSE(charted.charts.heldThrow->degrees);
  EXPECT_EQ(charted.charts.heldThrowText, "hält keinen Ausschlag bei 30 m/s");
}

TEST(ServoCharts, WithoutTorqueOnlyTheCurves) {
  const Charted charted = Chart(kDefaultFieldTexts, Settings("", MomentUnit::kNcm));
  for (const ::kelvamor::Chart* chart : {&charted.charts.overThrow, &charted.charts.overSpeed}) {
    ASSERT_TRUE(chart->Drawn());
    EXPECT_TRUE(chart->levels.empty());
    EXPECT_EQ(MarkOf(*chart, ChartRole::kAllowed), nullptr);
    EXPECT_EQ(MarkOf(*chart, ChartRole::kLimit), nullptr);
    EXPECT_NE(MarkOf(*chart, ChartRole::kLoad), nullptr);
    EXPECT_EQ(chart->y.title, "Last [N·cm]");
    EXPECT_EQ(chart->summary.find("Nennmoment"), std::string::npos) << chart->summary;
  }
  EXPECT_FALSE(charted.charts.limitSpeed);
  EXPECT_FALSE(charted.charts.heldThrow);
  EXPECT_EQ(charted.charts.limitSpeedText, "");
  EXPECT_EQ(charted.charts.heldThrowText, "");
  EXPECT_EQ(charted.charts.overThrow.summary, "Größte Last 1.89 N·cm bei 9° (Ausschlag 9° bis -9°)");
}

TEST(ServoCharts, NoLoadAtAnySpeed) {
  // Ca 0 and the flap at rest: no hinge moment, however fast.
  const FieldTexts texts = Texts("0", "10", "18", "35", "220", "55", "600", "0");
  const Charted charted = Chart(texts, Settings("1", MomentUnit::kKgcm));
  ASSERT_TRUE(charted.charts.limitSpeed);
  EXPECT_EQ(*charted.charts.limitSpeed, std::numeric_limits<double>::infinity());
  EXPECT_EQ(charted.charts.limitSpeedText, "reicht bei jeder Geschwindigkeit");
  EXPECT_TRUE(charted.charts.overSpeed.Drawn());
  EXPECT_EQ(MarkOf(charted.charts.overSpeed, ChartRole::kLimit), nullptr);
}

TEST(ServoCharts, NoChartWithoutAMomentOrAReachableThrow) {
  struct NoChart {
    const char* what;
    FieldTexts texts;
    std::string_view without;
  };
  const NoChart cases[] = {
      {"flap chord above the chord", Texts("25", "10", "18", "35", "220", "250"),
       "Kein Diagramm: Eingabefehler"},
      {"an emptied chord", Texts("25", "10", "18", "35", ""),
       "Kein Diagramm: Gleitkommadivision durch Null."},
      {"a horn the arm cannot follow", Texts("30", "7.5", "20"),
       "Kein Diagramm: der Servohebel erreicht den Ausschlag nicht"},
  };
  for (const NoChart& c : cases) {
    SCOPED_TRACE(c.what);
    const Charted charted = Chart(c.texts, Settings("3", MomentUnit::kKgcm));
    for (const ::kelvamor::Chart* chart : {&charted.charts.overThrow, &charted.charts.overSpeed}) {
      EXPECT_FALSE(chart->Drawn());
      EXPECT_EQ(chart->without, c.without);
      EXPECT_EQ(chart->summary, c.without);
      EXPECT_TRUE(chart->series.empty());
      EXPECT_TRUE(chart->marks.empty());
    }
    EXPECT_FALSE(charted.charts.limitSpeed);
    EXPECT_FALSE(charted.charts.heldThrow);
  }
}

}  // namespace
}  // namespace kelvamor
