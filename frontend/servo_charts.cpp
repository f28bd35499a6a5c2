// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/servo_charts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calc_state.h"
#include "calc/faults.h"
#include "calc/feldwert.h"
#include "frontend/decimal_format.h"
#include "frontend/display_texts.h"
#include "frontend/messages.h"
#include "frontend/servo_texts.h"
#include "frontend/throw_load.h"
#include "frontend/units.h"

namespace kelvamor {
namespace {

constexpr int kTickCount = 5;
// A limit speed from one load is checked by a recalculation there, and corrected once when
// the two disagree by more than this (relative).
constexpr double kLimitTolerance = 1e-12;
// The speed chart runs from 0 to 1.5 times the speed typed, or a little beyond the limit
// where that is further, but to no more than three times the speed typed.
constexpr double kSpeedSpan = 1.5;
constexpr double kBeyondLimit = 1.15;
constexpr double kWidestSpan = 3;
// Where the speed typed is 0, loads are scaled from this speed, m/s.
constexpr double kReferenceSpeed = 10;
// The throw's search runs in thousandths of a degree, below a quarter turn.
constexpr long kWidestThrow = 89999;

FieldTexts With(const FieldTexts& texts, Feld feld, std::string_view text) {
  FieldTexts moved = texts;
  moved[static_cast<std::size_t>(feld)] = text;
  return moved;
}

// The rated torque ÷ factor, without the zeros PeopleNumber keeps: "2", "1.33".
std::string Short(double value, MomentUnit unit) {
  return FormatGeneral(value, 3) + " " + std::string(InfoOf(unit).symbol);
}
// A limit, rounded down to a tenth so that it never promises more than was found: 41.27
// is "41.2", 41.0 "41"; from 10000 on three significant digits.
std::string Down(double value) {
  if (value >= 10000) return PeopleNumber(value);
  std::string text = FormatFixed(std::floor(value * 10) / 10, 1);
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

// |largest load over the throw| in N·cm with the speed field holding `speed`; none when the
// throw has none there (a fault beyond the double range).
std::optional<double> FullThrowLoad(const FieldTexts& texts, double speed,
                                    std::optional<double> counterThrow) {
  const std::string text = SpeedText(speed);
  const ThrowLoad load = LoadOverThrow(With(texts, Feld::TVm, text), counterThrow);
  if (!load.peak) return std::nullopt;
  return std::fabs(load.peak->servoMoment);
}

std::optional<double> CounterThrow(const ServoReport& report) {
  const ReadValue& counter = report.input(ServoInput::kCounterThrow);
  return counter.ok() ? std::optional<double>(counter.value) : std::nullopt;
}

// What a throw's lack of a largest load says, after "Kein Diagramm: ".
std::string WhyNoChart(const ServoReport& report) {
  switch (report.load.problem) {
    case ThrowProblem::kNoMoment:
      return report.withoutMoment.empty() ? std::string(Tr(Msg("kein Servomoment")))
                                          : report.withoutMoment;
    case ThrowProblem::kUnreachable:
      return std::string(Tr(Msg("der Servohebel erreicht den Ausschlag nicht")));
    case ThrowProblem::kQuarterTurn:
      return std::string(Tr(Msg("Ausschlag von 90° oder mehr")));
    case ThrowProblem::kFault:
      return report.load.faultText;
    case ThrowProblem::kNone:
      break;
  }
  return std::string(Tr(Msg("keine größte Last")));
}

// The rated torque and the rated torque ÷ factor in N·cm, when both can be read.
struct Rating {
  std::optional<double> rated;    // N·cm
  std::optional<double> allowed;  // N·cm
  double factor = 0;
};
Rating RatingOf(const ServoReport& report) {
  Rating rating;
  const ReadValue& torque = report.input(ServoInput::kTorque);
  const ReadValue& factor = report.input(ServoInput::kFactor);
  if (!torque.ok()) return rating;
  rating.rated = torque.value * InfoOf(report.unit).ncm_per_unit;
  if (factor.ok()) {
    rating.factor = factor.value;
    rating.allowed = *rating.rated / factor.value;
  }
  return rating;
}

void AddLevels(Chart& chart, const ServoReport& report) {
  const ReadValue& torque = report.input(ServoInput::kTorque);
  if (!torque.ok()) return;
  chart.levels.push_back({ChartRole::kRated, torque.value,
                          Tr(Msg("Nennmoment {0}"), {EchoNumber(torque.value) + " " +
                                                    std::string(InfoOf(report.unit).symbol)})});
  const ReadValue& factor = report.input(ServoInput::kFactor);
  if (!factor.ok()) return;
  chart.levels.push_back({ChartRole::kAllowed, torque.value / factor.value,
                          Tr(Msg("Nennmoment ÷ {0} = {1}"),
                             {EchoNumber(factor.value), Short(torque.value / factor.value, report.unit)})});
}

std::string RatingSummary(const ServoReport& report) {
  const ReadValue& torque = report.input(ServoInput::kTorque);
  if (!torque.ok()) return {};
  std::string text = Tr(Msg("; Nennmoment {0}"),
                        {EchoNumber(torque.value) + " " + std::string(InfoOf(report.unit).symbol)});
  const ReadValue& factor = report.input(ServoInput::kFactor);
  if (factor.ok()) {
    text += Tr(Msg(", ÷ Sicherheitsfaktor {0} = {1}"),
               {EchoNumber(factor.value), Short(torque.value / factor.value, report.unit)});
  }
  return text;
}

// The y axis from 0 over the curve and the reference lines.
ChartAxis LoadAxis(const Chart& chart, MomentUnit unit) {
  double top = 0;
  for (const ChartSeries& series : chart.series) {
    for (const ChartPoint& p : series.points) top = std::max(top, p.y);
  }
  for (const ChartLevel& level : chart.levels) top = std::max(top, level.y);
  return NiceAxis(Tr(Msg("Last [{0}]"), {InfoOf(unit).symbol}), 0, top * 1.05, kTickCount);
}

// The points in order of x, one per x: the later of equal ones is dropped.
void Tidy(std::vector<ChartPoint>& points) {
  std::stable_sort(points.begin(), points.end(),
                   [](ChartPoint a, ChartPoint b) { return a.x < b.x; });
  points.erase(std::unique(points.begin(), points.end(),
                           [](ChartPoint a, ChartPoint b) { return a.x == b.x; }),
               points.end());
}

// Where the polyline crosses height `level`, linearly between its points; a point on the
// level counts once.
std::vector<double> Crossings(const std::vector<ChartPoint>& points, double level) {
  std::vector<double> at;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double a = points[i - 1].y - level;
    const double b = points[i].y - level;
    if (a == 0 && i == 1) at.push_back(points[0].x);
    if (b == 0) {
      at.push_back(points[i].x);
    } else if ((a < 0 && b > 0) || (a > 0 && b < 0)) {
      at.push_back(points[i - 1].x + (points[i].x - points[i - 1].x) * a / (a - b));
    }
  }
  return at;
}

std::optional<double> LimitSpeed(const ServoReport& report, const FieldTexts& texts,
                                 const Rating& rating) {
  if (!rating.allowed || !report.load.peak) return std::nullopt;
  const std::optional<double> typed = StoredFieldValue(texts, Feld::TVm);
  if (!typed) return std::nullopt;
  const std::optional<double> counter = CounterThrow(report);
  // The load at the speed typed is the check's own; at a speed of 0 there is none to scale.
  double speed = std::fabs(*typed);
  std::optional<double> load = std::fabs(report.load.peak->servoMoment);
  if (speed == 0) {
    speed = kReferenceSpeed;
    load = FullThrowLoad(texts, speed, counter);
  }
  if (!load) return std::nullopt;
  if (*load == 0) return std::numeric_limits<double>::infinity();
  double limit = speed * std::sqrt(*rating.allowed / *load);
  if (limit == 0 || !std::isfinite(limit)) return limit;
  const std::optional<double> there = FullThrowLoad(texts, limit, counter);
  if (there && *there > 0 && std::fabs(*there / *rating.allowed - 1) > kLimitTolerance) {
    limit *= std::sqrt(*rating.allowed / *there);
  }
  return limit;
}

// The check with the deflection `thousandths` on `side` and the throw as wide to the other
// side (or the counter-throw, where smaller): whether it holds, and whether it failed for the
// linkage.
struct ThrowTrial {
  bool holds = false;
  bool unreachable = false;
};
ThrowTrial TryThrow(long thousandths, double side, const FieldTexts& texts,
                    const ServoSettings& settings, const ServoReport& report) {
  const double throwDegrees = static_cast<double>(thousandths) / 1000;
  const std::string deflection = PositionText(side * throwDegrees);
  ServoSettings tried = settings;
  const std::optional<double> counter = CounterThrow(report);
  tried.text(ServoInput::kCounterThrow) =
      PositionText(counter ? std::min(*counter, throwDegrees) : throwDegrees);
  const FieldTexts moved = With(texts, Feld::Teta, deflection);
  CalcState state;
  const Outcome outcome = Recalculate(state, moved);
  const ServoReport check = CheckServo(outcome, moved, tried);
  ThrowTrial trial;
  trial.unreachable = check.load.problem == ThrowProblem::kUnreachable;
  trial.holds = check.required &&
                std::find(check.reasons.begin(), check.reasons.end(), ServoVerdict::kTooWeak) ==
                    check.reasons.end();
  return trial;
}

std::optional<HeldThrow> HeldThrowOf(const ServoReport& report, const FieldTexts& texts,
                                     const ServoSettings& settings, const Rating& rating) {
  if (!rating.allowed || !report.load.peak) return std::nullopt;
  const double side = std::signbit(report.load.from) ? -1 : 1;
  HeldThrow held;
  if (!TryThrow(0, side, texts, settings, report).holds) return held;
  long lo = 0;  // holds
  long hi = kWidestThrow;
  ThrowTrial atHi = TryThrow(hi, side, texts, settings, report);
  if (atHi.holds) {
    held.degrees = static_cast<double>(hi) / 1000;
    return held;
  }
  while (hi - lo > 1) {
    const long mid = lo + (hi - lo) / 2;
    const ThrowTrial trial = TryThrow(mid, side, texts, settings, report);
    if (trial.holds) {
      lo = mid;
    } else {
      hi = mid;
      atHi = trial;
    }
  }
  held.degrees = static_cast<double>(lo) / 1000;
  held.linkageLimit = atHi.unreachable;
  return held;
}

// A chart that cannot be drawn: its title and why, also for a screen reader.
Chart Without(Chart chart, const ServoReport& report) {
  chart.without = Tr(Msg("Kein Diagramm: {0}"), {WhyNoChart(report)});
  chart.summary = chart.without;
  return chart;
}

Chart ThrowChart(const ServoReport& report, const FieldTexts& texts, const Rating& rating,
                 const std::string& heldText) {
  Chart chart;
  chart.key = "throw";
  chart.title = Tr(Msg("Last über den Ausschlag"));
  if (!report.load.peak) return Without(std::move(chart), report);
  const MomentUnit unit = report.unit;
  const double lo = std::min(report.load.from, report.load.to);
  const double hi = std::max(report.load.from, report.load.to);
  ChartSeries curve;
  for (std::size_t i = 0; i < kThrowSamples; ++i) {
    const double at = lo + (hi - lo) * static_cast<double>(i) / (kThrowSamples - 1);
    const std::optional<LoadPoint> point = LoadAt(texts, PositionText(at));
    if (point) curve.points.push_back({point->deflection, ConvertMoment(std::fabs(point->servoMoment), unit)});
  }
  const LoadPoint& peak = *report.load.peak;
  const ChartPoint top = {peak.deflection, ConvertMoment(std::fabs(peak.servoMoment), unit)};
  curve.points.insert(curve.points.begin(), top);  // the peak wins over a sample at its place
  Tidy(curve.points);

  chart.x = NiceAxis(std::string(Tr(Msg("Ausschlag [°]"))), lo, hi, kTickCount);
  AddLevels(chart, report);
  chart.series.push_back(std::move(curve));
  chart.y = LoadAxis(chart, unit);
  chart.marks.push_back(
      {ChartRole::kLoad, top, Tr(Msg("{0} bei {1}"), {MomentWords(top.y, unit), PositionWords(top.x)})});

  chart.summary = Tr(Msg("Größte Last {0} bei {1} (Ausschlag {2} bis {3})"),
                     {MomentWords(top.y, unit), PositionWords(top.x),
                      PositionWords(report.load.from), PositionWords(report.load.to)}) +
                  RatingSummary(report);
  if (rating.allowed) {
    const double allowed = ConvertMoment(*rating.allowed, unit);
    const std::vector<double> crossings = Crossings(chart.series.front().points, allowed);
    std::string where;
    for (const double x : crossings) {
      chart.marks.push_back({ChartRole::kAllowed, {x, allowed}, PositionWords(x)});
      if (!where.empty()) where.append(Tr(Msg(" und ")));
      where += PositionWords(x);
    }
    if (!where.empty()) chart.summary += Tr(Msg("; Last erreicht Nennmoment ÷ Faktor bei {0}"), {where});
  }
  if (!heldText.empty()) chart.summary += "; " + heldText;
  return chart;
}

Chart SpeedChart(const ServoReport& report, const FieldTexts& texts,
                 const std::optional<double>& limit, const ServoCharts& charts) {
  Chart chart;
  chart.key = "speed";
  chart.title = Tr(Msg("Größte Last über die Geschwindigkeit"));
  if (!report.load.peak) return Without(std::move(chart), report);
  const MomentUnit unit = report.unit;
  const std::optional<double> counter = CounterThrow(report);
  const double typed = std::fabs(StoredFieldValue(texts, Feld::TVm).value_or(0));
  double end = typed * kSpeedSpan;
  if (limit && std::isfinite(*limit)) end = std::max(end, *limit * kBeyondLimit);
  if (typed > 0) end = std::min(end, typed * kWidestSpan);
  if (!(end > 0)) end = kReferenceSpeed;
  chart.x = NiceAxis(std::string(Tr(Msg("Geschwindigkeit [m/s]"))), 0, end, kTickCount);

  ChartSeries curve;
  const double typedLoad = ConvertMoment(std::fabs(report.load.peak->servoMoment), unit);
  curve.points.push_back({typed, typedLoad});  // the check's own load, exactly
  for (std::size_t i = 0; i < kSpeedSamples; ++i) {
    const double speed = chart.x.to * static_cast<double>(i) / (kSpeedSamples - 1);
    const std::optional<double> load = FullThrowLoad(texts, speed, counter);
    if (!load) break;  // beyond the double range from here on
    curve.points.push_back({speed, ConvertMoment(*load, unit)});
  }
  const bool limitShown = limit && std::isfinite(*limit) && *limit <= chart.x.to;
  if (limitShown) {
    if (const std::optional<double> load = FullThrowLoad(texts, *limit, counter)) {
      curve.points.push_back({*limit, ConvertMoment(*load, unit)});
    }
  }
  Tidy(curve.points);
  AddLevels(chart, report);
  chart.series.push_back(std::move(curve));
  chart.y = LoadAxis(chart, unit);

  const std::string speedWords = Tr(Msg(" bei {0} m/s"), {EchoNumber(typed)});
  chart.marks.push_back({ChartRole::kLoad, {typed, typedLoad}, MomentWords(typedLoad, unit) + speedWords});
  if (limitShown) {
    const ReadValue& torque = report.input(ServoInput::kTorque);
    const ReadValue& factor = report.input(ServoInput::kFactor);
    chart.marks.push_back({ChartRole::kLimit, {*limit, torque.value / factor.value},
                           Tr(Msg("bis {0} m/s"), {Down(*limit)})});
  }
  chart.summary = Tr(Msg("Größte Last bei vollem Ausschlag {0}"), {MomentWords(typedLoad, unit)}) +
                  speedWords + RatingSummary(report);
  if (!charts.limitSpeedText.empty()) chart.summary += "; " + charts.limitSpeedText;
  if (!charts.heldThrowText.empty()) chart.summary += "; " + charts.heldThrowText;
  return chart;
}

}  // namespace

std::string SpeedText(double metresPerSecond) { return FormatFixed(metresPerSecond, 15); }

ServoCharts MakeServoCharts(const ServoReport& report, const FieldTexts& texts,
                            const ServoSettings& settings) {
  ServoCharts charts;
  const Rating rating = RatingOf(report);
  charts.limitSpeed = LimitSpeed(report, texts, rating);
  charts.heldThrow = HeldThrowOf(report, texts, settings, rating);
  if (charts.limitSpeed) {
    charts.limitSpeedText = std::isinf(*charts.limitSpeed)
                                ? std::string(Tr(Msg("reicht bei jeder Geschwindigkeit")))
                                : Tr(Msg("reicht bis {0} m/s bei vollem Ausschlag"),
                                     {Down(*charts.limitSpeed)});
  }
  if (charts.heldThrow) {
    const std::string speed = Tr(Msg(" bei {0} m/s"),
                                 {EchoNumber(std::fabs(StoredFieldValue(texts, Feld::TVm).value_or(0)))});
    if (!charts.heldThrow->degrees) {
      charts.heldThrowText = Tr(Msg("hält keinen Ausschlag{0}"), {speed});
    } else {
      // Down to a tenth, as the limit speed.
      const double tenths = std::floor(*charts.heldThrow->degrees * 10 + 1e-9) / 10;
      charts.heldThrowText = Tr(Msg("hält {0}°{1}"), {FormatGeneral(tenths, 15), speed});
      if (charts.heldThrow->linkageLimit)
        charts.heldThrowText += Tr(Msg(", weiter reicht die Anlenkung nicht"));
    }
  }
  charts.overThrow = ThrowChart(report, texts, rating, charts.heldThrowText);
  charts.overSpeed = SpeedChart(report, texts, charts.limitSpeed, charts);
  return charts;
}

ServoCharts MakeServoCharts(const Outcome& outcome, const FieldTexts& texts,
                            const ServoSettings& settings) {
  return MakeServoCharts(CheckServo(outcome, texts, settings), texts, settings);
}

}  // namespace kelvamor
