// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/throw_load.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/calc_state.h"
#include "calc/faults.h"
#include "calc/feldwert.h"
#include "calc/recalculation.h"
#include "frontend/decimal_format.h"
#include "frontend/degrees.h"
#include "frontend/display_texts.h"

namespace kelvamor {
namespace {

constexpr double kRadiansPerDegree = 3.141592653589793 / 180;
// The search below stops where no position can load the servo more than this much (relative)
// beyond the largest load found; the positions it reports are then rounded to 1/1000 degree,
// which changes a smooth maximum's load by less than 1e-10 of it.
constexpr double kRelativeTolerance = 1e-12;
// No interval is split below this width, in degrees.
constexpr double kNarrowest = 1e-9;

// cos θ ÷ cos δ at `degrees` for the horn and arm given; NaN where the linkage cannot reach
// the position. At neutral it is 1 whatever the lengths, as the classic lever ratio holds.
double Kappa(double degrees, double horn, double arm) {
  const double sine = SinDegrees(degrees);
  const double q = sine == 0 ? 0 : horn * sine / arm;  // sin θ, as TravelFor has it
  if (!(std::fabs(q) <= 1)) return std::nan("");
  return std::sqrt(1 - q * q) / CosDegrees(degrees);
}

// A closed interval of reals, for the bounds of the search.
struct Range {
  double lo;
  double hi;
};
Range Hull(double a, double b) { return {std::min(a, b), std::max(a, b)}; }
Range Sum(Range a, Range b) { return {a.lo + b.lo, a.hi + b.hi}; }
Range Times(double k, Range a) { return k >= 0 ? Range{k * a.lo, k * a.hi} : Range{k * a.hi, k * a.lo}; }
Range Product(Range a, Range b) {
  const double p[] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
  return {*std::min_element(std::begin(p), std::end(p)), *std::max_element(std::begin(p), std::end(p))};
}

// The largest |S(x)| κ(x) over [from, to], where the classic servo moment S is affine in
// the deflection (it is: the hinge-moment coefficient is CHa Ca + CHe η) through (a, sa) and
// (b, sb), and κ is the linkage's correction for horn ÷ arm = rho.
//
// Interval branch and bound, so that no maximum between two probes can be missed: on an
// interval where x and S keep their signs, |S| is affine and κ monotone in |x|, so both
// factors and κ' = (1 − ρ²) sin δ ÷ (cos³δ κ) (per radian) have exact enclosures from the
// interval's ends. Where the enclosure of the derivative keeps one sign, the load is
// monotone and its maximum is an end. Elsewhere the mean-value bound F(m) + sup|F'| w/2
// shows whether the interval may still hold more than the best load found; it shrinks with
// the square of the width near a maximum, where F' passes through 0, so a few dozen
// intervals suffice. Intervals that may are halved, the others dropped.
class PeakSearch {
 public:
  PeakSearch(double a, double sa, double b, double sb, double horn, double arm)
      : a_(a), sa_(sa), slope_((sb - sa) / (b - a)), horn_(horn), arm_(arm),
        rho2_((horn / arm) * (horn / arm)) {}

  // The position of the largest load.
  double Run(double lo, double hi) {
    std::vector<double> cuts = {lo, hi};
    if (lo < 0 && hi > 0) cuts.push_back(0);  // κ turns there
    if (slope_ != 0) {
      const double root = a_ - sa_ / slope_;  // S changes sign there
      if (root > lo && root < hi) cuts.push_back(root);
    }
    std::sort(cuts.begin(), cuts.end());
    for (const double x : cuts) Consider(x);
    std::vector<Range> pending;
    for (std::size_t i = 1; i < cuts.size(); ++i) {
      if (cuts[i] > cuts[i - 1]) pending.push_back({cuts[i - 1], cuts[i]});
    }
    while (!pending.empty()) {
      const Range piece = pending.back();
      pending.pop_back();
      const Range slope = DerivativeOn(piece);
      if (slope.lo >= 0 || slope.hi <= 0) continue;  // monotone: its ends were considered
      // No bound at all only where κ is 0 at an end and |S| too: nothing to split for.
      if (std::isnan(slope.lo) || std::isnan(slope.hi)) continue;
      const double mid = piece.lo + (piece.hi - piece.lo) / 2;
      const double at_mid = Consider(mid);
      const double reach = std::max(-slope.lo, slope.hi) * (piece.hi - piece.lo) / 2;
      if (at_mid + reach <= best_ * (1 + kRelativeTolerance)) continue;
      if (piece.hi - piece.lo <= kNarrowest) continue;
      pending.push_back({piece.lo, mid});
      pending.push_back({mid, piece.hi});
    }
    return best_at_;
  }

 private:
  double S(double x) const { return sa_ + slope_ * (x - a_); }
  double Load(double x) const { return std::fabs(S(x)) * Kappa(x, horn_, arm_); }

  double Consider(double x) {
    const double load = Load(x);
    if (load > best_) {
      best_ = load;
      best_at_ = x;
    }
    return load;
  }

  // An enclosure of d|S κ|/dx (per degree) on `piece`, inside which x and S keep their signs.
  Range DerivativeOn(Range piece) const {
    const double mid = piece.lo + (piece.hi - piece.lo) / 2;
    const double sigma = S(mid) < 0 ? -1 : 1;
    const double side = mid < 0 ? -1 : 1;
    const Range kappa = Hull(Kappa(piece.lo, horn_, arm_), Kappa(piece.hi, horn_, arm_));
    const Range size = Hull(std::fabs(S(piece.lo)), std::fabs(S(piece.hi)));
    // |sin| ÷ cos³ grows with |x|.
    const auto sin_over_cos3 = [](double x) {
      const double c = CosDegrees(x);
      return std::fabs(SinDegrees(x)) / (c * c * c);
    };
    const Range shape = Hull(sin_over_cos3(piece.lo), sin_over_cos3(piece.hi));
    const Range inverse_kappa{1 / kappa.hi, 1 / kappa.lo};
    const Range kappa_slope = Times(side * (1 - rho2_) * kRadiansPerDegree,
                                    Product(shape, inverse_kappa));
    Range slope = Sum(Times(sigma * slope_, kappa), Product(size, kappa_slope));
    // Room for the rounding of the bounds themselves.
    const double pad = 1e-12 * (std::fabs(slope.lo) + std::fabs(slope.hi));
    slope.lo -= pad;
    slope.hi += pad;
    return slope;
  }

  double a_;
  double sa_;
  double slope_;
  double horn_;
  double arm_;
  double rho2_;
  double best_ = -1;
  double best_at_ = 0;
};

// One recalculation at a position: its load, or the fault, or an input error, or neither
// when the linkage cannot reach the position.
struct Probe {
  std::optional<LoadPoint> point;
  std::optional<RecalculationFault> fault;
  bool inputError = false;
  double classic = 0;  // the classic servo moment there, N·cm
};

Probe ProbeAt(const FieldTexts& texts, std::string_view deflection, double horn, double arm) {
  FieldTexts moved = texts;
  moved[static_cast<std::size_t>(Feld::Teta)] = deflection;
  CalcState state;
  const Outcome outcome = Recalculate(state, moved);
  Probe probe;
  if (outcome.fault) {
    probe.fault = outcome.fault;
    return probe;
  }
  if (outcome.inputError) {
    probe.inputError = true;
    return probe;
  }
  const double degrees = StoredFeldWert(deflection);  // read without fault above
  const double kappa = Kappa(degrees, horn, arm);
  if (std::isnan(kappa)) return probe;
  LoadPoint point;
  point.deflection = degrees;
  point.hinge = outcome.MR;
  point.servoMoment = outcome.SR * kappa;
  point.leverRatio = arm / horn * kappa;
  probe.point = point;
  probe.classic = outcome.SR;
  return probe;
}

}  // namespace

std::optional<double> StoredFieldValue(const FieldTexts& texts, Feld feld) {
  try {
    return StoredFeldWert(texts[static_cast<std::size_t>(feld)]);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::string PositionText(double degrees) { return FormatFixed(degrees, 3); }

std::optional<LoadPoint> LoadAt(const FieldTexts& texts, std::string_view deflection) {
  const std::optional<double> arm = StoredFieldValue(texts, Feld::TSH);
  const std::optional<double> horn = StoredFieldValue(texts, Feld::TRH);
  if (!arm || !horn) return std::nullopt;
  try {
    return ProbeAt(texts, deflection, *horn, *arm).point;
  } catch (const Exception&) {  // a position text beyond range
    return std::nullopt;
  }
}

ThrowLoad LoadOverThrow(const FieldTexts& texts, std::optional<double> counterThrow) {
  ThrowLoad load;
  const std::string_view typed = texts[static_cast<std::size_t>(Feld::Teta)];
  const std::optional<double> from = StoredFieldValue(texts, Feld::Teta);
  const std::optional<double> arm = StoredFieldValue(texts, Feld::TSH);
  const std::optional<double> horn = StoredFieldValue(texts, Feld::TRH);
  if (!from || !arm || !horn) {
    load.problem = ThrowProblem::kNoMoment;
    return load;
  }
  load.from = *from;
  const double counter = counterThrow ? *counterThrow : std::fabs(*from);
  load.to = std::signbit(*from) ? counter : -counter;

  const Probe at_from = ProbeAt(texts, typed, *horn, *arm);
  if (at_from.fault || at_from.inputError) {
    load.problem = ThrowProblem::kNoMoment;
    if (at_from.fault) load.faultText = at_from.fault->boxText;
    return load;
  }
  const double widest = std::max(std::fabs(load.from), std::fabs(load.to));
  if (widest >= 90) {
    load.problem = ThrowProblem::kQuarterTurn;
    return load;
  }
  if (std::isnan(Kappa(load.from, *horn, *arm)) || std::isnan(Kappa(load.to, *horn, *arm))) {
    load.problem = ThrowProblem::kUnreachable;
    return load;
  }
  if (load.to == load.from) {
    load.peak = at_from.point;
    return load;
  }
  const Probe at_to = ProbeAt(texts, EchoNumber(load.to), *horn, *arm);
  if (!at_to.point) {  // reachable, and without an input error at the other end either
    load.problem = at_to.fault ? ThrowProblem::kFault : ThrowProblem::kNoMoment;
    if (at_to.fault) load.faultText = at_to.fault->boxText;
    return load;
  }

  // The search runs on the classic servo moment's straight line through both ends; the
  // position it finds is then recalculated, rounded to 1/1000 degree either way.
  const Range throw_range = Hull(at_from.point->deflection, at_to.point->deflection);
  // An end's moment beyond the double range is the largest load already.
  double best = at_from.point->deflection;
  if (std::isfinite(at_from.classic) && std::isfinite(at_to.classic)) {
    PeakSearch search(at_from.point->deflection, at_from.classic, at_to.point->deflection,
                      at_to.classic, *horn, *arm);
    best = search.Run(throw_range.lo, throw_range.hi);
  }

  std::vector<LoadPoint> candidates = {*at_from.point, *at_to.point};
  if (best != at_from.point->deflection && best != at_to.point->deflection) {
    for (const double grid : {std::floor(best * 1000), std::ceil(best * 1000)}) {
      const std::string text = PositionText(grid / 1000);
      const double degrees = StoredFeldWert(text);
      if (degrees < throw_range.lo || degrees > throw_range.hi) continue;
      const Probe probe = ProbeAt(texts, text, *horn, *arm);
      if (probe.fault) {
        load.problem = ThrowProblem::kFault;
        load.faultText = probe.fault->boxText;
        return load;
      }
      if (probe.point) candidates.push_back(*probe.point);
    }
  }
  // The largest load; of equal ones the first, so the deflection typed wins a tie.
  const LoadPoint* peak = &candidates.front();
  for (const LoadPoint& point : candidates) {
    if (std::fabs(point.servoMoment) > std::fabs(peak->servoMoment)) peak = &point;
  }
  load.peak = *peak;
  return load;
}

}  // namespace kelvamor
