// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/chart_json.h"

#include "frontend/decimal_format.h"
#include "frontend/json_text.h"

namespace kelvamor {
namespace {

// To 1/100, without trailing zeros: "52", "130.25".
std::string Number(double value) {
  std::string text = FormatFixed(value + 0.0, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::string Colour(Rgb rgb) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
    text += kHex[part >> 4];
    text += kHex[part & 15];
  }
  return text;
}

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
  out += ",\"width\":" + Number(kChartWidth) + ",\"height\":" + Number(kChartHeight) +
         ",\"fontSize\":" + Number(kChartFontSize) + ",\"shapes\":[";
  bool first = true;
  for (const ChartShape& shape : ChartShapes(chart)) {
    if (!first) out += ',';
    first = false;
    out += '{';
    Member(out, "ink", InkName(shape.ink));
    out += ',';
    Member(out, "colour", Colour(shape.colour));
    out += ",\"weight\":" + Number(shape.weight) + ",\"points\":[";
    for (std::size_t i = 0; i < shape.points.size(); ++i) {
      if (i > 0) out += ',';
      out += Number(shape.points[i].x) + ',' + Number(shape.points[i].y);
    }
    out += "],\"radius\":" + Number(shape.radius) + ',';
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
