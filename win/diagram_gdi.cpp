// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/diagram_gdi.h"

#include <array>
#include <cmath>
#include <vector>

namespace kelvamor::win {
namespace {

// The table's points name pixel centres; GDI's integer coordinates name pixels, so a point
// goes to its nearest pixel.
POINT ToGdi(DiagramPoint p) {
  return {static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
}

std::vector<POINT> ToGdi(const std::vector<DiagramPoint>& points) {
  std::vector<POINT> out;
  out.reserve(points.size());
  for (const DiagramPoint& p : points) out.push_back(ToGdi(p));
  return out;
}

// A geometric pen of `weight` pixels: round joins cover the corner pixel itself; a fine line
// ends square so that both end pixels are covered, heavier lines end round.
HPEN PenFor(DiagramColour colour, double weight) {
  LOGBRUSH brush{BS_SOLID, ColourRef(colour), 0};
  const DWORD ends = RoundEnds(weight) ? PS_ENDCAP_ROUND : PS_ENDCAP_SQUARE;
  const auto width = static_cast<DWORD>(std::lround(weight));
  if (width <= 1) return CreatePen(PS_SOLID, 1, ColourRef(colour));  // the exact 1-pixel line
  return ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends | PS_JOIN_ROUND, width, &brush, 0, nullptr);
}

class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

// An area; with `rim`, its outline is drawn 1 pixel wide in the same colour, so that every
// pixel the outline passes through is covered, down to the sharp tip of an arrowhead.
void FillPolygon(HDC dc, const std::vector<POINT>& outline, DiagramColour colour, bool rim) {
  Selected brush(dc, CreateSolidBrush(ColourRef(colour)));
  if (rim) {
    Selected pen(dc, CreatePen(PS_SOLID, 1, ColourRef(colour)));
    Polygon(dc, outline.data(), static_cast<int>(outline.size()));
  } else {
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, outline.data(), static_cast<int>(outline.size()));
    SelectObject(dc, previous);
  }
}

void Draw(HDC dc, const DiagramElement& el) {
  switch (el.ink) {
    case Ink::kFill:
      FillPolygon(dc, ToGdi(el.points), el.colour, false);
      break;
    case Ink::kSolid:
      FillPolygon(dc, ToGdi(el.points), el.colour, true);
      break;
    case Ink::kLine: {
      const std::vector<POINT> path = ToGdi(el.points);
      Selected pen(dc, PenFor(el.colour, el.weight));
      Polyline(dc, path.data(), static_cast<int>(path.size()));
      // A 1-pixel GDI line leaves out its last pixel; the table's lines cover both ends.
      if (std::lround(el.weight) <= 1 && !path.empty()) {
        SetPixelV(dc, path.back().x, path.back().y, ColourRef(el.colour));
      }
      break;
    }
    case Ink::kDots: {
      const HBRUSH brush = CreateSolidBrush(ColourRef(el.colour));
      for (const DiagramPoint c : DotCentres(el)) {
        // A kDotSize square centred on the dot: with the centre on a pixel, that pixel and
        // the one before it in each direction, as the Qt painter fills it.
        const POINT at = ToGdi(c);
        const auto half = static_cast<LONG>(kDotSize / 2);
        const RECT square{at.x - half, at.y - half, at.x - half + static_cast<LONG>(kDotSize),
                          at.y - half + static_cast<LONG>(kDotSize)};
        FillRect(dc, &square, brush);
      }
      DeleteObject(brush);
      break;
    }
    case Ink::kArrowhead: {
      const std::array<DiagramPoint, 3> corners = ArrowheadCorners(el);
      FillPolygon(dc, ToGdi(std::vector<DiagramPoint>(corners.begin(), corners.end())), el.colour,
                  true);
      break;
    }
    case Ink::kEllipse: {
      Selected brush(dc, CreateSolidBrush(ColourRef(el.colour)));
      Selected pen(dc, CreatePen(PS_SOLID, static_cast<int>(std::lround(el.weight)),
                                 ColourRef(DiagramColour::kBlack)));
      const DiagramPoint c = el.points[0];
      const double rx = el.size.width / 2;
      const double ry = el.size.height / 2;
      // GDI's box excludes its right and bottom edges.
      Ellipse(dc, static_cast<int>(std::lround(c.x - rx)), static_cast<int>(std::lround(c.y - ry)),
              static_cast<int>(std::lround(c.x + rx)) + 1, static_cast<int>(std::lround(c.y + ry)) + 1);
      break;
    }
  }
}

}  // namespace

COLORREF ColourRef(DiagramColour colour) {
  const Rgb rgb = RgbOf(colour);
  return RGB(rgb.red, rgb.green, rgb.blue);
}

void PaintDiagram(HDC dc) {
  const RECT all{0, 0, kDiagramWidth, kDiagramHeight};
  const HBRUSH ground = CreateSolidBrush(ColourRef(kDiagramGround));
  FillRect(dc, &all, ground);
  DeleteObject(ground);
  const int saved = SaveDC(dc);
  for (const DiagramElement& el : DiagramElements()) Draw(dc, el);
  RestoreDC(dc, saved);
}

HBITMAP CreateDiagramBitmap(HDC dc) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kDiagramWidth, kDiagramHeight);
  if (bitmap == nullptr) return nullptr;
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  PaintDiagram(memory);
  SelectObject(memory, previous);
  DeleteDC(memory);
  return bitmap;
}

}  // namespace kelvamor::win
