// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/chart_json.h"

#include "frontend/json_text.h"

namespace kelvamor {
namespace {


void Member(std::string& out, std::string_view key, std::string_view text) {
  AppendJsonString(out, key);
  out += ':';
  AppendJsonString(out, text);
}

void WriteChart(std::string& out, const Chart& chart) {
  out += '{';
  Member(out, "key", chart.key);
  out += ',';
  Member(out, "title", chart.title);
  out += ',';
  Member(out, "summary", chart.summary);
  out += ',';
  Member(out, "without", chart.without);
  out += ",\"width\":" + PictureNumber(kChartWidth) + ",\"height\":" + PictureNumber(kChartHeight) +
         ",\"fontSize\":" + PictureNumber(kChartFontSize) + ",\"shapes\":[";
  bool first = true;
  for (const ChartShape& shape : ChartShapes(chart)) {
    if (!first) out += ',';
    first = false;
    out += '{';
    Member(out, "ink", InkName(shape.ink));
    out += ',';
    Member(out, "colour", ColourText(shape.colour));
    out += ",\"weight\":" + PictureNumber(shape.weight) + ",\"points\":[";
    for (std::size_t i = 0; i < shape.points.size(); ++i) {
      if (i > 0) out += ',';
      out += PictureNumber(shape.points[i].x) + ',' + PictureNumber(shape.points[i].y);
    }
    out += "],\"radius\":" + PictureNumber(shape.radius) + ',';
    Member(out, "text", shape.text);
    out += ',';
    Member(out, "anchor", AnchorName(shape.anchor));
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
