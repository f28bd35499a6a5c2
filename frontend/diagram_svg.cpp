// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/diagram_svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "frontend/diagram_shapes.h"

namespace kelvamor {
namespace {

// A pixel whose centre lies exactly on an edge of a shape: Qt's painter counts it inside when
// the edge is the shape's bottom or right edge and outside when it is the top or left edge (a
// line of weight 2 along y 133 covers rows 133 and 134); Chromium's rasterizer decides the
// other way round (row 133 only). Shifting the shapes by a little more than half a pixel right
// and down moves such centres to the painter's side of the edge. The extra shift is a power of
// two, so it adds no rounding of its own; measured against the painter, 1/128 pixel leaves the
// fewest pixels differing (1/256 and 3/256 leave more, no shift twelve times as many).
constexpr double kTieShift = 1.0 / 128;

// The shortest text that reads back as the same double: "36", "0.5", "174.25".
std::string Number(double v) {
  v += 0.0;  // -0 reads as 0
  std::array<char, 32> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

std::string Colour(DiagramColour c) {
  const Rgb rgb = RgbOf(c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return buf;
}

// A comment may not hold "--".
std::string Comment(std::string_view what) {
  std::string text(what);
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--")) {
    text.replace(at, 2, "- -");
  }
  return "<!-- " + text + " -->\n";
}

template <typename Range>
std::string PointList(const Range& points) {
  std::string out;
  for (const DiagramPoint& p : points) {
    if (!out.empty()) out += ' ';
    out += Number(p.x) + ',' + Number(p.y);
  }
  return out;
}

// An area with a rim of kRimWidth in its own colour: the stroke covers the pixels the outline
// passes through, as the painter's rim does.
template <typename Range>
std::string SolidPolygon(const Range& points, DiagramColour colour) {
  const std::string c = Colour(colour);
  return "<polygon points=\"" + PointList(points) + "\" fill=\"" + c + "\" stroke=\"" + c +
         "\" stroke-width=\"" + Number(kRimWidth) + "\" stroke-linejoin=\"round\"/>\n";
}

// A dot is a rectangle on whole pixels: the painter fills a kDotSize square around the dot's
// centre with its edges rounded to whole pixels (half up), so the SVG gives those rounded
// edges rather than the fractional square.
std::string DotRects(const DiagramElement& el) {
  std::string d;
  for (const DiagramPoint c : DotCentres(el)) {
    // Pixel coordinates (the centre of pixel (0, 0) at 0.5), rounded half up as the painter
    // rounds a filled rectangle.
    const double left = std::floor(c.x - kDotSize / 2 + 0.5 + 0.5);
    const double top = std::floor(c.y - kDotSize / 2 + 0.5 + 0.5);
    const double right = std::floor(c.x + kDotSize / 2 + 0.5 + 0.5);
    const double bottom = std::floor(c.y + kDotSize / 2 + 0.5 + 0.5);
    d += 'M' + Number(left) + ' ' + Number(top) + 'H' + Number(right) + 'V' + Number(bottom) +
         'H' + Number(left) + 'Z';
  }
  return "<path d=\"" + d + "\" fill=\"" + Colour(el.colour) + "\"/>\n";
}

// How far inside a fine line's band every pixel centre it covers lies, and outside it every
// centre it does not cover: 1/16 pixel, far more than a browser's rounding of edges.
constexpr double kBandMargin = 1.0 / 16;

// A coordinate in 1/64 pixel, cut towards zero, as the painter takes a line's ends.
std::int64_t Sixtyfourths(double v) { return static_cast<std::int64_t>(v * 64.0); }

// A line one pixel wide as the painter draws it at ratio 1: it steps along the major axis (x
// for a line that runs more across than up, y for a steeper one) one pixel at a time, and in
// each step takes the one pixel under the line, computed in fixed point: the ends in 1/64
// pixel, the minor coordinate and its increment per step in 1/65536 pixel. The minor
// coordinate is taken at the centre of the step's pixel where it grows, at the pixel's leading
// edge where it shrinks, and a line with square ends reaches half a pixel beyond both ends.
//
// The pixels of one segment are then exactly those whose centres lie in a band: one pixel
// thick along the minor axis, its top (left) edge outside and its bottom (right) edge inside,
// along the line the fixed-point steps follow, cut square at the first and the last step. The
// SVG draws that band as a parallelogram, so the page shows the painter's pixels at 1x and a
// sharp line at any zoom.
std::string FineLine(const DiagramElement& el) {
  std::string d;
  const std::size_t segments = el.points.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    // Device coordinates: the centre of pixel (0, 0) at 0.5.
    const DiagramPoint a = el.points[i] + DiagramPoint{0.5, 0.5};
    const DiagramPoint b = el.points[i + 1] + DiagramPoint{0.5, 0.5};
    std::int64_t u1 = Sixtyfourths(a.x), v1 = Sixtyfourths(a.y);  // major, minor
    std::int64_t u2 = Sixtyfourths(b.x), v2 = Sixtyfourths(b.y);
    const bool across = std::llabs(u2 - u1) >= std::llabs(v2 - v1);
    if (!across) {
      std::swap(u1, v1);
      std::swap(u2, v2);
    }
    if (u1 == u2) continue;  // shorter than 1/64 pixel: the painter draws nothing
    bool capBegin = i == 0;
    bool capEnd = i + 1 == segments;
    if (u1 > u2) {
      std::swap(u1, u2);
      std::swap(v1, v2);
      std::swap(capBegin, capEnd);
    }
    const std::int64_t step = (v2 - v1) * 65536 / (u2 - u1);  // cut towards zero
    std::int64_t minor = v1 * 1024;                            // 1/65536 pixel
    if (capBegin) {
      u1 -= 32;
      minor -= step >> 1;
    }
    if (capEnd) u2 += 32;
    const std::int64_t first = (u1 + 32) >> 6;
    const std::int64_t stop = (u2 + 32) >> 6;  // one past the last step
    if (first >= stop) continue;
    const std::int64_t at = step > 0 ? 32 : 0;
    minor += ((first * 64 + at - u1) * step) >> 6;
    // Step k takes the pixel with minor index floor(f_k), f_k = (minor + k * step) / 65536.
    // In device coordinates that pixel's centre lies at floor(f_k) + 0.5, and a band whose
    // lower edge runs through f_k + shift + 0.5 and whose upper edge lies one pixel above holds
    // it, and no other centre of the step, for any shift with frac(f_k) + shift within (0, 1).
    // The shift is chosen per run of steps so that every centre lies at least kBandMargin
    // inside its band and every other one as far outside, well clear of the browser's own
    // rounding of edges; where the fractions of a long segment spread too far for one shift,
    // a new run, and a new parallelogram, begins. The runs' shifts differ by less than a pixel.
    std::int64_t k = 0;
    const std::int64_t steps = stop - first;
    while (k < steps) {
      double low = 1, high = 0;  // the smallest and largest fraction of the run
      std::int64_t end = k;
      for (; end < steps; ++end) {
        const double f = static_cast<double>(minor + end * step) / 65536.0;
        const double frac = f - std::floor(f);
        const double newLow = std::min(low, frac);
        const double newHigh = std::max(high, frac);
        if (newHigh - newLow > 1 - 2 * kBandMargin) break;
        low = newLow;
        high = newHigh;
      }
      const double shift = (1 - low - high) / 2;  // frac + shift centred in (0, 1)
      // The band's lower edge (the larger minor coordinate) at the major coordinate `major`;
      // the centre of step j lies at first + j + 0.5.
      auto edge = [&](double major) {
        const double j = major - (static_cast<double>(first) + 0.5);
        return (static_cast<double>(minor) + j * static_cast<double>(step)) / 65536.0 + shift + 0.5;
      };
      const double from = static_cast<double>(first + k);
      const double to = static_cast<double>(first + end);
      const double corners[4][2] = {{from, edge(from) - 1}, {to, edge(to) - 1},
                                    {to, edge(to)}, {from, edge(from)}};
      for (int c = 0; c < 4; ++c) {
        const double x = across ? corners[c][0] : corners[c][1];
        const double y = across ? corners[c][1] : corners[c][0];
        d += (c == 0 ? 'M' : 'L') + Number(x) + ' ' + Number(y);
      }
      d += 'Z';
      k = end;
    }
  }
  return "<path d=\"" + d + "\" fill=\"" + Colour(el.colour) + "\"/>\n";
}

// Dots and fine lines are written in pixel coordinates (the centre of pixel (0, 0) at 0.5),
// every other shape in the table's own (that centre at 0).
bool OnPixelGrid(const DiagramElement& el) {
  return el.ink == Ink::kDots || (el.ink == Ink::kLine && el.weight <= kFine);
}

std::string Element(const DiagramElement& el) {
  switch (el.ink) {
    case Ink::kFill:
      return "<polygon points=\"" + PointList(el.points) + "\" fill=\"" + Colour(el.colour) +
             "\" fill-rule=\"evenodd\"/>\n";
    case Ink::kSolid:
      return SolidPolygon(el.points, el.colour);
    case Ink::kLine:
      if (el.weight <= kFine) return FineLine(el);
      return "<polyline points=\"" + PointList(el.points) + "\" fill=\"none\" stroke=\"" +
             Colour(el.colour) + "\" stroke-width=\"" + Number(el.weight) +
             "\" stroke-linecap=\"" + (RoundEnds(el.weight) ? "round" : "square") +
             "\" stroke-linejoin=\"round\"/>\n";
    case Ink::kDots:
      return DotRects(el);
    case Ink::kArrowhead:
      return SolidPolygon(ArrowheadCorners(el), el.colour);
    case Ink::kEllipse:
      return "<ellipse cx=\"" + Number(el.points[0].x) + "\" cy=\"" + Number(el.points[0].y) +
             "\" rx=\"" + Number(el.size.width / 2) + "\" ry=\"" + Number(el.size.height / 2) +
             "\" fill=\"" + Colour(el.colour) + "\" stroke=\"" + Colour(DiagramColour::kBlack) +
             "\" stroke-width=\"" + Number(el.weight) + "\"/>\n";
  }
  return "";
}

}  // namespace

std::string DiagramSvg() {
  const std::string w = Number(kDiagramWidth);
  const std::string h = Number(kDiagramHeight);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
      "\" viewBox=\"0 0 " + w + ' ' + h + "\" shape-rendering=\"crispEdges\">\n";
  svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Colour(kDiagramGround) +
         "\"/>\n";
  // Every point of the table names the centre of its pixel: shapes move by half a pixel, and
  // by kTieShift more. Dots and fine lines are given in pixel coordinates already.
  const std::string shift = Number(0.5 + kTieShift);
  const std::string group = "<g transform=\"translate(" + shift + ' ' + shift + ")\">\n";
  bool inGroup = false;
  for (const DiagramElement& el : DiagramElements()) {
    const bool shifted = !OnPixelGrid(el);
    if (shifted != inGroup) {
      svg += inGroup ? "</g>\n" : group;
      inGroup = shifted;
    }
    svg += Comment(el.what);
    svg += Element(el);
  }
  if (inGroup) svg += "</g>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace kelvamor
