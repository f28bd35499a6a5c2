// SPDX-License-Identifier: GPL-3.0-or-later
// A chart of one quantity over another, described once without a toolkit: its title, two
// axes with their titles, units and ticks, the curves as polylines in data coordinates,
// horizontal reference lines and marked points, each with its label, and a German summary
// of what it shows for screen readers. What a servo's charts hold is frontend/servo_charts.h;
// this file knows nothing of servos.
//
// ChartShapes lays a chart out once as a list of plain shapes on a picture of kChartWidth x
// kChartHeight pixels (lines, dots, rings and texts with their anchor and colour), and every
// painter draws that list as it is: SVG for kelvamor-calc --plot (frontend/chart_svg.h), the
// page's DOM (web/site/servo-panel.js) and Qt's painter in the companion (ui/chart_widget.h).
//
//   NiceScaleFor(0, 0.203, 5)  ->  from 0, to 0.25, step 0.05, labels "0", "0.05", ... "0.25"
//   NiceScaleFor(-9, 9, 5)     ->  from -10, to 10, step 5
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/diagram_shapes.h"

namespace kelvamor {

struct ChartPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(ChartPoint, ChartPoint) = default;
};

struct ChartTick {
  double value = 0;
  std::string label;  // locale-free, no more decimals than the step needs: "0.05", "-10"
  bool operator==(const ChartTick&) const = default;
};

struct ChartAxis {
  std::string title;  // with its unit: "Ausschlag [°]"
  double from = 0;    // the axis' ends, at ticks
  double to = 1;
  std::vector<ChartTick> ticks;  // from `from` to `to`, one step apart
  bool operator==(const ChartAxis&) const = default;
};

// What a curve, a line or a mark stands for; it decides how every painter draws it.
enum class ChartRole : std::uint8_t {
  kLoad,      // the curve, and its largest value as a dot
  kRated,     // the servo's rated torque
  kAllowed,   // rated torque ÷ safety factor, and where the curve crosses it (rings)
  kLimit,     // the limit found: the speed up to which the servo holds
};

struct ChartSeries {
  ChartRole role = ChartRole::kLoad;
  std::vector<ChartPoint> points;  // data coordinates, x ascending
  bool operator==(const ChartSeries&) const = default;
};

// A horizontal line across the plot at `y`, labelled in the legend at the top right.
struct ChartLevel {
  ChartRole role = ChartRole::kRated;
  double y = 0;
  std::string label;  // "Nennmoment 3 kg·cm"
  bool operator==(const ChartLevel&) const = default;
};

// A marked point: kLoad as a dot (the largest load), kAllowed as a ring (a crossing), kLimit
// as a ring with a vertical line down to the x axis.
struct ChartMark {
  ChartRole role = ChartRole::kLoad;
  ChartPoint at;
  std::string label;  // "0.203 kg·cm bei 9°"
  bool operator==(const ChartMark&) const = default;
};

struct Chart {
  std::string key;    // "throw", "speed": how the page and the tests name it
  std::string title;  // "Last über den Ausschlag"
  // Why there is no chart ("Kein Diagramm: Eingabefehler"); when set, the chart holds
  // nothing else but its key and title, and a painter shows this sentence instead.
  std::string without;
  ChartAxis x;
  ChartAxis y;
  std::vector<ChartSeries> series;
  std::vector<ChartLevel> levels;
  std::vector<ChartMark> marks;
  // What the chart says, in one German line for screen readers and as its caption:
  // "Größte Last 0.203 kg·cm bei 9°; Nennmoment 3 kg·cm; hält 18.5° bei 30 m/s".
  std::string summary;
  bool operator==(const Chart&) const = default;

  bool Drawn() const { return without.empty(); }
};

// A range cut into 1, 2 or 5 times a power of ten: the smallest such step that gives at most
// `count` steps from lo to hi, and the ends rounded out to it. An empty range (lo == hi)
// becomes one step around its value; the range's ends need not be ordered. `decimals` is how
// many the step needs: 0 for 5, 2 for 0.05.
struct NiceScale {
  double from = 0;
  double to = 1;
  double step = 1;
  int decimals = 0;
};
NiceScale NiceScaleFor(double lo, double hi, int count);

// An axis over the nice scale of [lo, hi], its ticks labelled with FormatFixed to the
// scale's decimals without trailing zeros: "0", "0.05", "0.1", "-10"; never "-0".
ChartAxis NiceAxis(std::string title, double lo, double hi, int count);

// The picture every painter draws a chart on, in pixels, x to the right and y down.
inline constexpr double kChartWidth = 440;
inline constexpr double kChartHeight = 260;
inline constexpr double kChartFontSize = 11;  // pixels; the title's bold

// The plot's rectangle inside the picture, where the axes' ranges go.
struct ChartFrame {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
ChartFrame PlotFrame();

// A data point's place on the picture.
ChartPoint ToPicture(const Chart& chart, ChartPoint data);

enum class ChartInk : std::uint8_t {
  kArea,    // filled polygon through `points`, no outline
  kLine,    // polyline of `weight`
  kDashed,  // polyline of `weight`, dashed 6 on, 4 off
  kDot,     // filled circle of `radius` around points[0]
  kRing,    // circle of `radius` around points[0], `weight` wide, filled white
  kText,    // `text` with its baseline starting, centred or ending at points[0]
};
enum class TextAnchor : std::uint8_t { kStart, kMiddle, kEnd };

struct ChartShape {
  ChartInk ink = ChartInk::kLine;
  Rgb colour;
  double weight = 1;
  std::vector<ChartPoint> points;  // picture coordinates
  double radius = 0;
  std::string text;  // UTF-8, as it is: a painter escapes it for its medium
  TextAnchor anchor = TextAnchor::kStart;
  bool bold = false;
  bool operator==(const ChartShape&) const = default;
};

// The chart laid out on kChartWidth x kChartHeight, back to front: the white ground, the
// title, the grid, the axes with their ticks and titles, the reference lines with their
// legend, the curves, and the marks with their labels. A chart without a drawing gives its title and its reason.
std::vector<ChartShape> ChartShapes(const Chart& chart);

// A picture coordinate as the SVG and the page's JSON write it: to 1/100 pixel, without
// trailing zeros, never "-0": 52 is "52", 130.254 "130.25", -4.5 "-4.5".
std::string PictureNumber(double value);
// A colour as SVG and CSS write it: {0, 100, 0} is "#006400".
std::string ColourText(Rgb rgb);

// "start", "middle", "end": SVG's text-anchor values, which the page's JSON uses too.
std::string_view AnchorName(TextAnchor anchor);
// "area", "line", "dashed", "dot", "ring", "text".
std::string_view InkName(ChartInk ink);

}  // namespace kelvamor
