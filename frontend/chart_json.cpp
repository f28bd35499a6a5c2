// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/chart_json.h"

#include "frontend/json_text.h"

namespace kelvamor {
namespace {

// Appends one chart to `out` as a JSON object, its shapes in the order ChartShapes returns them,
// which is the paint order. A chart without a drawing takes the same path: its `shapes` then hold
// the title and the reason as texts.
void WriteChart(std::string& out, const Chart& chart) {
  out += '{';
  AppendJsonMember(out, "key", chart.key);
  out += ',';
  AppendJsonMember(out, "title", chart.title);
  out += ',';
  AppendJsonMember(out, "summary", chart.summary);
  out += ',';
  AppendJsonMember(out, "without", chart.without);
  out += ",\"width\":" + PictureNumber(kChartWidth) + ",\"height\":" + PictureNumber(kChartHeight) +
         ",\"fontSize\":" + PictureNumber(kChartFontSize) + ",\"shapes\":[";
  bool first = true;
  // Each shape carries the same members whatever its ink, so a dot still has "text" and a text
  // still has "radius".
  for (const ChartShape& shape : ChartShapes(chart)) {
    if (!first) out += ',';
    first = false;
    out += '{';
    AppendJsonMember(out, "ink", InkName(shape.ink));
    out += ',';
    AppendJsonMember(out, "colour", ColourText(shape.colour));
    out += ",\"weight\":" + PictureNumber(shape.weight) + ",\"points\":[";
    // The points go out as one flat list, x and y in turn: (52, 222) and (60, 210) become
    // 52,222,60,210, so point i sits at 2i and 2i+1.
    for (std::size_t i = 0; i < shape.points.size(); ++i) {
      if (i > 0) out += ',';
      out += PictureNumber(shape.points[i].x) + ',' + PictureNumber(shape.points[i].y);
    }
    out += "],\"radius\":" + PictureNumber(shape.radius) + ',';
    AppendJsonMember(out, "text", shape.text);
    out += ',';
    AppendJsonMember(out, "anchor", AnchorName(shape.anchor));
    // The std::string is needed because two string literals cannot be joined with +.
    out += std::string(",\"bold\":") + (shape.bold ? "true" : "false") + '}';
  }
  out += "]}";
}

}  // namespace

std::string ServoChartsJson(const ServoCharts& charts) {
  std::string out = "{\"charts\":[";
  WriteChart(out, charts.overThrow);
  out += ',';
  WriteChart(out, charts.overSpeed);
  out += "]}";
  return out;
}

}  // namespace kelvamor
