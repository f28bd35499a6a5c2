// SPDX-License-Identifier: GPL-3.0-or-later
// A chart's description without a servo: nice scales, their labels, where the shapes fall
// on the picture, and the SVG with its text escaped.
#include "frontend/chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "frontend/chart_json.h"
#include "frontend/chart_svg.h"
#include "frontend/json_reader.h"

namespace kelvamor {
namespace {

// Follows a chart from its number range to the written output: a range becomes a scale, the scale
// an axis with labelled ticks, the chart a list of shapes, and the shapes SVG or JSON. The scale
// and axis tests use tables of ranges with the expected results. Sample() supplies one chart to
// the shape, SVG and JSON tests, and several expected counts, indexes and texts there follow from
// its contents, so a change to it has to be carried into those tests.
TEST(NiceScale, RoundsOutToOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double lo, hi;
    int count;
    double from, to, step;
    int decimals;
  };
  // The expected step is the smallest 1, 2 or 5 times a power of ten that is not below the width
  // divided by count; the ends then move out to multiples of it. For 0 to 0.203, 0.203 / 5 =
  // 0.0406 gives 0.05 and an upper end of 0.25. For 0 to 1234, 246.8 gives 500 and 1500, which is
  // three steps, so count is a guide and not the number of steps.
  const Case cases[] = {
      // lo      hi     count  from   to     step   decimals
      {0,       0.203,  5,     0,     0.25,  0.05,  2},
      {-9,      9,      5,     -10,   10,    5,     0},
      {9,       -9,     5,     -10,   10,    5,     0},  // ends in any order
      {0,       47.3,   5,     0,     50,    10,    0},
      {0,       1.3335, 5,     0,     1.5,   0.5,   1},
      {0,       45,     5,     0,     50,    10,    0},
      {-25,     12,     5,     -30,   20,    10,    0},
      {0,       1,      5,     0,     1,     0.2,   1},  // exactly on steps: no extra step
      {0,       0.3,    5,     0,     0.3,   0.1,   1},  // 0.3 / 0.1 is 2.9999999999999996
      {0,       1.9e-4, 4,     0,     2e-4,  5e-5,  5},
      {0,       1234,   5,     0,     1500,  500,   0},
      {5,       5,      5,     4.4,   5.6,   0.2,   1},  // one value: a tenth of it around it
      {0,       0,      5,     0,     1,     0.2,   1},  // nothing: 0 to 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
    const NiceScale scale = NiceScaleFor(c.lo, c.hi, c.count);
    // The tolerance scales with the step, so the row with steps of 5e-5 is held as tightly as the
    // one with 500.
    EXPECT_NEAR(scale.from, c.from, 1e-12 * std::fabs(c.step));
    EXPECT_NEAR(scale.to, c.to, 1e-12 * std::fabs(c.step));
    EXPECT_DOUBLE_EQ(scale.step, c.step);
    EXPECT_EQ(scale.decimals, c.decimals);
    // No tolerance here: the data must not stick out of the scale even by a rounding error. min
    // and max are needed because one row gives its ends in reverse.
    EXPECT_LE(scale.from, std::min(c.lo, c.hi));
    EXPECT_GE(scale.to, std::max(c.lo, c.hi));
  }
}

// An infinite load (a load case whose Ca overflows, say) or a range wider than the largest
// double has no step: such an axis is the unit range, where the search for a step once
// multiplied by ten for ever.
TEST(NiceScaleFor, RangesWithoutAFiniteWidthGetTheUnitRange) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = std::numeric_limits<double>::max();
  // The rows fail in different ways: infinity minus infinity is NaN, comparisons with NaN are
  // false, and -kMax to kMax has two finite ends whose difference overflows to infinity. Checking
  // the ends alone would miss that last one.
  const double ranges[][2] = {
      {0, kInf}, {-kInf, 0}, {-kInf, kInf}, {kInf, kInf}, {0, std::nan("")}, {-kMax, kMax}};
  for (const auto& range : ranges) {
    SCOPED_TRACE(std::to_string(range[0]) + " to " + std::to_string(range[1]));
    const NiceScale scale = NiceScaleFor(range[0], range[1], 5);
    EXPECT_EQ(0, scale.from);
    EXPECT_EQ(1, scale.to);
    EXPECT_DOUBLE_EQ(0.2, scale.step);
    // Five steps of 0.2 make six ticks, 0 to 1 with both ends. Going through NiceAxis shows that
    // the ticks come to an end as well.
    EXPECT_EQ(6u, NiceAxis("Last", range[0], range[1], 5).ticks.size());
  }
}

TEST(NiceAxis, TicksAreLabelledLocaleFreeFromEndToEnd) {
  struct Case {
    double lo, hi;
    std::vector<std::string> labels;
  };
  // A step of 0.05 needs two decimals, yet its tick at 0.1 is labelled "0.1" and not "0.10". The
  // third row crosses zero in tenths, where doubles do not cancel exactly: -0.3 + 3 * 0.1 is about
  // 5.6e-17, but the label has to be "0".
  const Case cases[] = {
      {0, 0.203, {"0", "0.05", "0.1", "0.15", "0.2", "0.25"}},  // no trailing zeros
      {-9, 9, {"-10", "-5", "0", "5", "10"}},                       // never "-0"
      {-0.3, 0.2, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2"}},
      {0, 45, {"0", "10", "20", "30", "40", "50"}},
  };
  for (const Case& c : cases) {
    const ChartAxis axis = NiceAxis("Last [N·cm]", c.lo, c.hi, 5);
    EXPECT_EQ(axis.title, "Last [N·cm]");
    std::vector<std::string> labels;
    for (const ChartTick& tick : axis.ticks) labels.push_back(tick.label);
    EXPECT_EQ(labels, c.labels) << c.lo << " to " << c.hi;
    // front() and back() on an empty vector are undefined, so the test stops here first.
    ASSERT_FALSE(axis.ticks.empty());
    EXPECT_EQ(axis.ticks.front().value, axis.from);
    EXPECT_NEAR(axis.ticks.back().value, axis.to, 1e-12);
    for (const ChartTick& tick : axis.ticks) {
      // Reading the label back ties it to its tick: in the "C" locale, "0,05" with a comma would
      // be read as 0 and fail.
      EXPECT_NEAR(std::stod(tick.label), tick.value, 1e-12) << tick.label;
      // Only negative zero is refused; other negative ticks have the sign bit set too, but are not
      // equal to 0.
      EXPECT_FALSE(std::signbit(tick.value) && tick.value == 0);
    }
  }
}

// The quotes, angle brackets, ampersand and the control byte \x01 are there for the escaping
// tests. The axes round out to -10 to 10 in fives (five ticks) and 0 to 3 in ones (four ticks), so
// the level at 3 lies on the top edge of the plot.
Chart Sample() {
  Chart chart;
  chart.key = "throw";
  chart.title = "Last <über> den \"Ausschlag\" & mehr";
  chart.x = NiceAxis("Ausschlag [°]", -9, 9, 5);
  chart.y = NiceAxis("Last [N·cm]", 0, 3, 5);
  chart.series.push_back({ChartRole::kLoad, {{-9, 1}, {0, 1.5}, {9, 1.9}}});
  chart.levels.push_back({ChartRole::kRated, 3, "Nennmoment 3 N·cm"});
  chart.levels.push_back({ChartRole::kAllowed, 2, "÷ 1.5 = 2 N·cm"});
  chart.marks.push_back({ChartRole::kLoad, {9, 1.9}, "1.9 N·cm bei 9°"});
  chart.marks.push_back({ChartRole::kLimit, {5, 2}, "bis 5 m/s"});
  chart.summary = "Größte Last 1.9 N·cm bei 9° <b>\x01";
  return chart;
}

TEST(ChartShapes, DataFallsInsideThePlotAndLabelsInsideThePicture) {
  const Chart chart = Sample();
  const ChartFrame frame = PlotFrame();
  // Picture y grows downwards, so the low end of the y axis falls on the frame's bottom and the
  // high end on its top.
  EXPECT_EQ(ToPicture(chart, {chart.x.from, chart.y.from}), (ChartPoint{frame.left, frame.bottom}));
  EXPECT_EQ(ToPicture(chart, {chart.x.to, chart.y.to}), (ChartPoint{frame.right, frame.top}));

  const std::vector<ChartShape> shapes = ChartShapes(chart);
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes.front().ink, ChartInk::kArea);  // the ground first
  // For Sample() the count below comes to 3 + 5 + 4 + 2 + 2 = 16.
  std::size_t texts = 0;
  for (const ChartShape& shape : shapes) {
    for (const ChartPoint& p : shape.points) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, kChartWidth);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, kChartHeight);
    }
    if (shape.ink == ChartInk::kText) ++texts;
  }
  // The title, both axis titles, every tick label, both levels' and both marks' labels.
  EXPECT_EQ(texts, 3 + chart.x.ticks.size() + chart.y.ticks.size() + 2 + 2);

  // The curve's polyline holds the series' points, placed on the picture.
  const auto curve = std::find_if(shapes.begin(), shapes.end(), [](const ChartShape& s) {
    // Ink and weight together pick out the curve; find_if takes the first shape that has both.
    return s.ink == ChartInk::kLine && s.weight == 2;
  });
  ASSERT_NE(curve, shapes.end());
  ASSERT_EQ(curve->points.size(), 3u);
  EXPECT_EQ(curve->points[2], ToPicture(chart, {9, 1.9}));
}

// A reason in `without` takes the place of the drawing, so the axes can stay unset. The size is
// asserted before shapes 1 and 2 are read.
TEST(ChartShapes, AChartWithoutDrawingSaysWhy) {
  Chart chart;
  chart.title = "Last über den Ausschlag";
  chart.without = "Kein Diagramm: Eingabefehler";
  const std::vector<ChartShape> shapes = ChartShapes(chart);
  ASSERT_EQ(shapes.size(), 3u);  // ground, title, reason
  EXPECT_EQ(shapes[1].text, chart.title);
  EXPECT_EQ(shapes[2].text, chart.without);
}

TEST(XmlEscaped, MarkupAndControlsNeverReachTheDocument) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  // Text that already looks escaped is escaped again, "&amp;" to "&amp;amp;", so that a viewer
  // shows it as it was given. Of an escape sequence only the control byte goes; its printable rest
  // "[31m" stays. Each invalid byte gets its own U+FFFD, hence two for \xff\xfe. The NEL row is
  // split into two literals because "\x85b" would be read as one hex escape.
  const Case cases[] = {
      {"Nennmoment 3 kg·cm", "Nennmoment 3 kg·cm"},
      {"<b>&amp;</b>", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
      {"\"a\" 'b'", "&quot;a&quot; &apos;b&apos;"},
      {"a\x01\x1b[31mb", "a[31mb"},        // C0 controls dropped
      {"a\tb\nc", "a\tb\nc"},               // tab and line feed kept
      {"a\xc2\x85" "b\x7f", "ab"},          // NEL (C1) and DEL dropped
      {"\xff\xfe x", "\xef\xbf\xbd\xef\xbf\xbd x"},  // invalid UTF-8 as U+FFFD
      {"]]>", "]]&gt;"},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlEscaped(c.in), c.out) << c.in;
}

TEST(ChartSvg, TitleSummaryAndLabelsAreEscaped) {
  const std::string svg = ChartSvg(Sample());
  // rfind with position 0 can match only at the very start, so this is a "starts with" check.
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
  EXPECT_NE(svg.find("<title>Last &lt;über&gt; den &quot;Ausschlag&quot; &amp; mehr</title>"),
            std::string::npos);
  EXPECT_NE(svg.find("<desc>Größte Last 1.9 N·cm bei 9° &lt;b&gt;</desc>"), std::string::npos);
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  // XML 1.0 does not allow U+0001 even as a character reference, so it has to be dropped, not
  // escaped.
  EXPECT_EQ(svg.find('\x01'), std::string::npos);
  EXPECT_NE(svg.find(">Nennmoment 3 N·cm</text>"), std::string::npos);
  EXPECT_NE(svg.find("stroke-dasharray=\"6 4\""), std::string::npos);
  // Seven characters: the six of "</svg>" and the line feed.
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // Every element opened is closed: as many "<text" as "</text>".
  std::size_t opened = 0, closed = 0;
  // The slash keeps "</text>" from counting as an opening, and at + 1 moves the search past the
  // last match.
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) ++opened;
  for (std::size_t at = svg.find("</text>"); at != std::string::npos; at = svg.find("</text>", at + 1)) ++closed;
  EXPECT_EQ(opened, closed);
  // Rules out a match of zero with zero; the sample alone has 16 texts.
  EXPECT_GT(opened, 10u);
}

TEST(ServoChartsJson, EveryShapeAsTheLayoutHasIt) {
  ServoCharts charts;
  // One chart with a drawing and one with only a reason, so both forms pass through the writer.
  charts.overThrow = Sample();
  charts.overSpeed.key = "speed";
  charts.overSpeed.title = "Größte Last über die Geschwindigkeit";
  charts.overSpeed.without = "Kein Diagramm: Eingabefehler";
  charts.overSpeed.summary = charts.overSpeed.without;
  JsonReader reader;
  const std::optional<JsonValue> json = reader.Read(ServoChartsJson(charts));
  ASSERT_TRUE(json) << reader.Error();
  const JsonValue& list = (*json)["charts"];
  ASSERT_EQ(list.items.size(), 2u);
  const JsonValue& first = list.items[0];
  EXPECT_EQ(first["key"].text, "throw");
  EXPECT_EQ(first["title"].text, charts.overThrow.title);  // as it is: the page sets textContent
  // Unlike in the SVG, the markup and the \x01 must come back unchanged: JSON escapes the control
  // byte and the reader restores it.
  EXPECT_EQ(first["summary"].text, charts.overThrow.summary);
  EXPECT_EQ(first["width"].Number(), kChartWidth);
  const std::vector<ChartShape> shapes = ChartShapes(charts.overThrow);
  ASSERT_EQ(first["shapes"].items.size(), shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const JsonValue& shape = first["shapes"].items[i];
    EXPECT_EQ(shape["ink"].text, InkName(shapes[i].ink));
    EXPECT_EQ(shape["text"].text, shapes[i].text);
    EXPECT_EQ(shape["anchor"].text, AnchorName(shapes[i].anchor));
    // Points are written flat as x, y, x, y: point k is at 2k and 2k + 1, and the curve's three
    // points make six numbers.
    ASSERT_EQ(shape["points"].items.size(), 2 * shapes[i].points.size());
    for (std::size_t k = 0; k < shapes[i].points.size(); ++k) {
      // Half a hundredth leaves room for coordinates rounded to two decimals: 12.3456 written as
      // 12.35 is off by 0.0044.
      EXPECT_NEAR(shape["points"].items[2 * k].Number(), shapes[i].points[k].x, 0.005);
      EXPECT_NEAR(shape["points"].items[2 * k + 1].Number(), shapes[i].points[k].y, 0.005);
    }
  }
  EXPECT_EQ(list.items[1]["without"].text, "Kein Diagramm: Eingabefehler");
  EXPECT_EQ(list.items[1]["shapes"].items.size(), 3u);  // ground, title, reason
}

}  // namespace
}  // namespace kelvamor
