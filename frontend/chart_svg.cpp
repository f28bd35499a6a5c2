// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/chart_svg.h"

#include "frontend/text_encoding.h"

namespace kelvamor {
namespace {


// Joins points as "52,222 60,210". An empty `out` marks the first point, which works because each
// point appends at least its comma.
std::string Points(const std::vector<ChartPoint>& points) {
  std::string out;
  for (const ChartPoint& p : points) {
    if (!out.empty()) out += ' ';
    out += PictureNumber(p.x) + ',' + PictureNumber(p.y);
  }
  return out;
}

// Turns one shape into one SVG element on its own line. Dots, rings and texts read points.front(),
// so they need at least one point; an empty list is harmless only for areas and lines. Only the
// shape's text goes through XmlEscaped, as the other values are numbers, colours and fixed names.
std::string Shape(const ChartShape& shape) {
  const std::string colour = ColourText(shape.colour);
  switch (shape.ink) {
    case ChartInk::kArea:
      return "<polygon points=\"" + Points(shape.points) + "\" fill=\"" + colour + "\"/>\n";
    case ChartInk::kLine:
    case ChartInk::kDashed:
      return "<polyline points=\"" + Points(shape.points) + "\" fill=\"none\" stroke=\"" + colour +
             "\" stroke-width=\"" + PictureNumber(shape.weight) + "\" stroke-linejoin=\"round\"" +
             (shape.ink == ChartInk::kDashed ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
    case ChartInk::kDot:
    case ChartInk::kRing: {
      const ChartPoint c = shape.points.front();
      std::string out = "<circle cx=\"" + PictureNumber(c.x) + "\" cy=\"" + PictureNumber(c.y) + "\" r=\"" +
                        PictureNumber(shape.radius) + "\"";
      if (shape.ink == ChartInk::kDot) return out + " fill=\"" + colour + "\"/>\n";
      // The white fill covers whatever was painted earlier under the ring, such as the curve it
      // marks.
      return out + " fill=\"#ffffff\" stroke=\"" + colour + "\" stroke-width=\"" +
             PictureNumber(shape.weight) + "\"/>\n";
    }
    case ChartInk::kText: {
      const ChartPoint at = shape.points.front();
      return "<text x=\"" + PictureNumber(at.x) + "\" y=\"" + PictureNumber(at.y) + "\" text-anchor=\"" +
             std::string(AnchorName(shape.anchor)) + "\" fill=\"" + colour + "\"" +
             (shape.bold ? " font-weight=\"bold\"" : "") + ">" + XmlEscaped(shape.text) +
             "</text>\n";
    }
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return {};
}

}  // namespace

// Works in one pass over the code points and never rescans its output, so "&lt;" in the input
// becomes "&amp;lt;" and shows as typed. Escaping a text twice would therefore show the entities
// to the reader.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded d = DecodeUtf8(text);
    // An invalid sequence becomes U+FFFD and still passes through the checks below. The loop ends
    // only because `d.length` is taken off the front each time, so it must be at least 1 for
    // invalid bytes too.
    const char32_t code = d.valid ? d.code : kReplacementCharacter;
    text.remove_prefix(d.length);
    switch (code) {
      // `continue` goes on with the while loop, past the control check and the append below.
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      case '\'': out += "&apos;"; continue;
      default: break;
    }
    // XML 1.0 holds no C0 control but tab, line feed and carriage return, and no
    // U+FFFE/U+FFFF; the C1 controls and DEL it holds, but a reader would not want them.
    const bool control = (code < 0x20 && code != '\t' && code != '\n') ||
                         (code >= 0x7F && code <= 0x9F) || code == 0xFFFE || code == 0xFFFF;
    if (!control) AppendUtf8(out, code);
  }
  return out;
}

std::string ChartSvg(const Chart& chart) {
  const std::string w = PictureNumber(kChartWidth);
  const std::string h = PictureNumber(kChartHeight);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
      "\" viewBox=\"0 0 " + w + ' ' + h + "\" role=\"img\" font-family=\"sans-serif\" font-size=\"" +
      PictureNumber(kChartFontSize) + "\">\n";
  svg += "<title>" + XmlEscaped(chart.title) + "</title>\n";
  svg += "<desc>" + XmlEscaped(chart.summary) + "</desc>\n";
  // SVG paints later elements over earlier ones, so the list's back-to-front order must be kept.
  for (const ChartShape& shape : ChartShapes(chart)) svg += Shape(shape);
  svg += "</svg>\n";
  return svg;
}

}  // namespace kelvamor
