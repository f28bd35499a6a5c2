// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frontend/decimal_format.h"

namespace kelvamor {
namespace {

// The picture's margins around the plot: room for the title and the y axis' title above,
// the y ticks' labels to the left, the x ticks' labels and the x axis' title below.
constexpr double kLeft = 52;
constexpr double kTop = 40;
constexpr double kRight = kChartWidth - 16;
constexpr double kBottom = kChartHeight - 38;

constexpr double kTickLength = 4;
constexpr double kLineHeight = 14;  // from one baseline of kChartFontSize text to the next
// Half the width of a short label ("0.203 kg·cm bei 9°" is about 90 pixels): a label centred
// on a mark closer than this to a side of the plot is aligned to that side instead.
constexpr double kLabelHalfWidth = 50;
constexpr double kLegendSample = 20;  // the piece of a reference line beside its label

constexpr Rgb kInk = {0, 0, 0};
constexpr Rgb kGround = {255, 255, 255};
constexpr Rgb kGrid = {221, 221, 221};
constexpr Rgb kQuiet = {80, 80, 80};

struct RoleStyle {
  Rgb colour;
  double weight;
};

// Dark enough on white for small text, and told apart by their lightness as well: the curve
// navy, the rated torque red, the allowed load amber, the limit green.
RoleStyle StyleOf(ChartRole role) {
  switch (role) {
    case ChartRole::kLoad:
      return {{0, 0, 128}, 2};
    case ChartRole::kRated:
      return {{160, 0, 0}, 1.5};
    case ChartRole::kAllowed:
      return {{150, 90, 0}, 1.5};
    case ChartRole::kLimit:
      return {{0, 110, 0}, 1.5};
  }
  return {kInk, 1};
}

ChartShape Line(ChartInk ink, Rgb colour, double weight, std::vector<ChartPoint> points) {
  ChartShape shape;
  shape.ink = ink;
  shape.colour = colour;
  shape.weight = weight;
  shape.points = std::move(points);
  return shape;
}

ChartShape Text(std::string text, ChartPoint at, TextAnchor anchor, Rgb colour, bool bold = false) {
  ChartShape shape;
  shape.ink = ChartInk::kText;
  shape.colour = colour;
  shape.points = {at};
  shape.text = std::move(text);
  shape.anchor = anchor;
  shape.bold = bold;
  return shape;
}

ChartShape Circle(ChartInk ink, Rgb colour, ChartPoint at, double radius) {
  ChartShape shape = Line(ink, colour, 1.5, {at});
  shape.radius = radius;
  return shape;
}

// A label centred over or under x, kept inside the plot's sides.
std::pair<double, TextAnchor> LabelPlace(double x) {
  if (x > kRight - kLabelHalfWidth) return {x + 4, TextAnchor::kEnd};
  if (x < kLeft + kLabelHalfWidth) return {x - 4, TextAnchor::kStart};
  return {x, TextAnchor::kMiddle};
}

}  // namespace

NiceScale NiceScaleFor(double lo, double hi, int count) {
  // A range with no finite width (an infinite load, or a NaN) has no step to find: the
  // search below would multiply by ten for ever. Such a chart gets the unit range.
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) lo = 0, hi = 1;
  if (lo > hi) std::swap(lo, hi);
  if (!(hi > lo)) {  // one value: a step around it, or 0 to 1 for 0
    const double half = lo == 0 ? 0.5 : std::fabs(lo) / 10;
    lo = lo == 0 ? 0 : lo - half;
    hi = hi == 0 ? 1 : hi + half;
  }
  const double raw = (hi - lo) / std::max(count, 1);
  // The power of ten at or below the raw step, by whole multiplications so that every
  // platform finds the same one.
  double power = 1;
  int exponent = 0;
  while (power > raw) {
    power /= 10;
    --exponent;
  }
  while (power * 10 <= raw) {
    power *= 10;
    ++exponent;
  }
  NiceScale scale;
  scale.step = 10 * power;
  int stepExponent = exponent + 1;
  for (const double multiple : {1.0, 2.0, 5.0}) {
    if (multiple * power >= raw) {
      scale.step = multiple * power;
      stepExponent = exponent;
      break;
    }
  }
  scale.decimals = std::max(0, -stepExponent);
  // Ends at whole steps; a value a rounding error beyond a step stays on it.
  const double first = std::floor(lo / scale.step + 1e-9);
  const double last = std::ceil(hi / scale.step - 1e-9);
  scale.from = first * scale.step;
  scale.to = std::max(last, first + 1) * scale.step;
  return scale;
}

ChartAxis NiceAxis(std::string title, double lo, double hi, int count) {
  const NiceScale scale = NiceScaleFor(lo, hi, count);
  ChartAxis axis;
  axis.title = std::move(title);
  axis.from = scale.from;
  axis.to = scale.to;
  const auto first = static_cast<long long>(std::llround(scale.from / scale.step));
  const auto last = static_cast<long long>(std::llround(scale.to / scale.step));
  for (long long k = first; k <= last; ++k) {
    const double value = k == 0 ? 0.0 : static_cast<double>(k) * scale.step;
    std::string label = FormatFixed(value, scale.decimals);
    if (scale.decimals > 0) {
      while (label.back() == '0') label.pop_back();
      if (label.back() == '.') label.pop_back();
    }
    axis.ticks.push_back({value, std::move(label)});
  }
  return axis;
}

ChartFrame PlotFrame() { return {kLeft, kTop, kRight, kBottom}; }

ChartPoint ToPicture(const Chart& chart, ChartPoint data) {
  const double u = (data.x - chart.x.from) / (chart.x.to - chart.x.from);
  const double v = (data.y - chart.y.from) / (chart.y.to - chart.y.from);
  return {kLeft + u * (kRight - kLeft), kBottom - v * (kBottom - kTop)};
}

std::vector<ChartShape> ChartShapes(const Chart& chart) {
  std::vector<ChartShape> shapes;
  shapes.push_back(Line(ChartInk::kArea, kGround, 0,
                        {{0, 0}, {kChartWidth, 0}, {kChartWidth, kChartHeight}, {0, kChartHeight}}));
  shapes.push_back(Text(chart.title, {8, 16}, TextAnchor::kStart, kInk, true));
  if (!chart.Drawn()) {
    shapes.push_back(Text(chart.without, {kChartWidth / 2, kChartHeight / 2}, TextAnchor::kMiddle,
                          kQuiet));
    return shapes;
  }

  // The grid, then the axes over it with their ticks, labels and titles.
  for (const ChartTick& tick : chart.y.ticks) {
    const double y = ToPicture(chart, {chart.x.from, tick.value}).y;
    shapes.push_back(Line(ChartInk::kLine, kGrid, 1, {{kLeft, y}, {kRight, y}}));
  }
  for (const ChartTick& tick : chart.x.ticks) {
    const double x = ToPicture(chart, {tick.value, chart.y.from}).x;
    shapes.push_back(Line(ChartInk::kLine, kGrid, 1, {{x, kTop}, {x, kBottom}}));
  }
  shapes.push_back(Line(ChartInk::kLine, kInk, 1, {{kLeft, kTop}, {kLeft, kBottom}, {kRight, kBottom}}));
  for (const ChartTick& tick : chart.y.ticks) {
    const double y = ToPicture(chart, {chart.x.from, tick.value}).y;
    shapes.push_back(Line(ChartInk::kLine, kInk, 1, {{kLeft - kTickLength, y}, {kLeft, y}}));
    shapes.push_back(Text(tick.label, {kLeft - kTickLength - 2, y + 4}, TextAnchor::kEnd, kInk));
  }
  for (const ChartTick& tick : chart.x.ticks) {
    const double x = ToPicture(chart, {tick.value, chart.y.from}).x;
    shapes.push_back(Line(ChartInk::kLine, kInk, 1, {{x, kBottom}, {x, kBottom + kTickLength}}));
    shapes.push_back(Text(tick.label, {x, kBottom + kTickLength + 12}, TextAnchor::kMiddle, kInk));
  }
  shapes.push_back(Text(chart.y.title, {8, kTop - 10}, TextAnchor::kStart, kInk));
  shapes.push_back(Text(chart.x.title, {kRight, kBottom + kTickLength + 12 + kLineHeight},
                        TextAnchor::kEnd, kInk));

  // The reference lines across the plot; their labels go to a legend at the top right, one
  // line each with a piece of the dashed line after it, clear of the curve and its marks.
  double legend = 16;
  for (const ChartLevel& level : chart.levels) {
    const RoleStyle style = StyleOf(level.role);
    const double y = ToPicture(chart, {chart.x.from, level.y}).y;
    shapes.push_back(Line(ChartInk::kDashed, style.colour, style.weight, {{kLeft, y}, {kRight, y}}));
    shapes.push_back(Text(level.label, {kRight - kLegendSample - 6, legend}, TextAnchor::kEnd,
                          style.colour));
    shapes.push_back(Line(ChartInk::kDashed, style.colour, style.weight,
                          {{kRight - kLegendSample, legend - 4}, {kRight, legend - 4}}));
    legend += kLineHeight;
  }

  for (const ChartSeries& series : chart.series) {
    const RoleStyle style = StyleOf(series.role);
    std::vector<ChartPoint> points;
    points.reserve(series.points.size());
    for (const ChartPoint& p : series.points) points.push_back(ToPicture(chart, p));
    shapes.push_back(Line(ChartInk::kLine, style.colour, style.weight, std::move(points)));
  }

  for (const ChartMark& mark : chart.marks) {
    const RoleStyle style = StyleOf(mark.role);
    const ChartPoint at = ToPicture(chart, mark.at);
    const auto [x, anchor] = LabelPlace(at.x);
    switch (mark.role) {
      case ChartRole::kLoad: {
        shapes.push_back(Circle(ChartInk::kDot, style.colour, at, 3.5));
        // Above the dot and to its left, where a curve that rises towards its largest value
        // is lowest; to its right near the plot's left side, below it near the top.
        const double y = at.y - 8 < kTop + 10 ? at.y + 8 + 10 : at.y - 8;
        const bool right = at.x < kLeft + 2 * kLabelHalfWidth;
        shapes.push_back(Text(mark.label, {right ? at.x + 6 : at.x - 6, y},
                              right ? TextAnchor::kStart : TextAnchor::kEnd, style.colour, true));
        break;
      }
      case ChartRole::kRated:
      case ChartRole::kAllowed:
        shapes.push_back(Circle(ChartInk::kRing, style.colour, at, 4));
        shapes.push_back(Text(mark.label, {x, at.y + 8 + 10}, anchor, style.colour));
        break;
      case ChartRole::kLimit: {
        shapes.push_back(Line(ChartInk::kDashed, style.colour, style.weight, {at, {at.x, kBottom}}));
        shapes.push_back(Circle(ChartInk::kRing, style.colour, at, 4));
        const bool left = at.x > kRight - 2 * kLabelHalfWidth;
        shapes.push_back(Text(mark.label, {left ? at.x - 6 : at.x + 6, kBottom - 6},
                              left ? TextAnchor::kEnd : TextAnchor::kStart, style.colour, true));
        break;
      }
    }
  }
  return shapes;
}

std::string_view AnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::kStart:
      return "start";
    case TextAnchor::kMiddle:
      return "middle";
    case TextAnchor::kEnd:
      return "end";
  }
  return "start";
}

std::string_view InkName(ChartInk ink) {
  switch (ink) {
    case ChartInk::kArea:
      return "area";
    case ChartInk::kLine:
      return "line";
    case ChartInk::kDashed:
      return "dashed";
    case ChartInk::kDot:
      return "dot";
    case ChartInk::kRing:
      return "ring";
    case ChartInk::kText:
      return "text";
  }
  return "line";
}

std::string PictureNumber(double value) {
  std::string text = FormatFixed(value + 0.0, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string ColourText(Rgb rgb) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
    text += kHex[part >> 4];
    text += kHex[part & 15];
  }
  return text;
}

}  // namespace kelvamor
