// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagram.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace kelvamor {
namespace {

// Every coordinate below is a pixel of the picture at ratio 1 (kDiagramWidth x kDiagramHeight),
// x to the right and y down; a point names the centre of its pixel, so a line "at y 36" covers
// row 36 and a fill or outline through (109, 113) and (119, 113) covers columns 109 to 119
// inclusive.

enum class Ink {
  kFill,       // polygon area, no outline
  kSolid,      // polygon area with a half-pixel rim of the same colour: edge pixels included
  kLine,       // polyline of the given weight
  kDots,       // dotted polyline
  kArrowhead,  // filled triangle, tip on points[0], pointing away from points[1]
  kEllipse,    // centred on points[0], size in pixels, filled, outlined in black
};

struct Element {
  const char* what;  // for the reader; nothing looks at it
  Ink ink;
  DiagramColour colour;
  qreal weight;  // line weight in pixels (kLine, kEllipse outline); unused otherwise
  std::vector<QPointF> points;
  QSizeF size = {};  // kEllipse only
};

constexpr qreal kHeavy = 3;
constexpr qreal kMedium = 2;
constexpr qreal kFine = 1;

// Arrowheads: tip on the line they point at, about 7 long and 8 wide once outlined.
constexpr qreal kArrowLength = 6;
constexpr qreal kArrowHalfWidth = 3.5;

// Dots of a dotted line: 2 x 2 pixels, one every 4 pixels along the line.
constexpr qreal kDotSize = 2;
constexpr qreal kDotPitch = 4;

using Points = std::vector<QPointF>;

Points Join(std::initializer_list<Points> parts) {
  Points out;
  for (const Points& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Points Reversed(Points p) { return Points(p.rbegin(), p.rend()); }

// One side of an airfoil section: from the nose, round at first, up (or down) to the crest at
// crestY, level from crestFromX to crestToX, then easing off in a straight-ending sweep to end.
// Example: Contour({4, 144}, 133, 43, 112, {195, 140}) is the upper side of the root section.
Points Contour(QPointF nose, qreal crestY, qreal crestFromX, qreal crestToX, QPointF end) {
  Points out;
  const qreal noseLength = crestFromX - nose.x();
  const qreal noseRise = crestY - nose.y();
  constexpr int kNoseSteps = 12;
  for (int i = 0; i <= kNoseSteps; ++i) {
    const qreal t = (std::numbers::pi / 2) * i / kNoseSteps;  // quarter ellipse: round nose
    out.emplace_back(nose.x() + noseLength * (1 - std::cos(t)), nose.y() + noseRise * std::sin(t));
  }
  constexpr int kTailSteps = 16;
  const qreal tailLength = end.x() - crestToX;
  const qreal tailDrop = end.y() - crestY;
  for (int i = 0; i <= kTailSteps; ++i) {
    const qreal s = static_cast<qreal>(i) / kTailSteps;  // level at the crest, straight at the end
    out.emplace_back(crestToX + tailLength * s, crestY + tailDrop * s * s);
  }
  return out;
}

// Quadratic curve from a through the point via (reached halfway) to b.
Points CurveThrough(QPointF a, QPointF via, QPointF b) {
  const QPointF control = 2 * via - (a + b) / 2;
  Points out;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const qreal t = static_cast<qreal>(i) / kSteps;
    out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
  }
  return out;
}

Element Area(const char* what, DiagramColour colour, Points outline) {
  return {what, Ink::kFill, colour, 0, std::move(outline)};
}
Element Solid(const char* what, Points outline) {
  return {what, Ink::kSolid, DiagramColour::kBlack, 0, std::move(outline)};
}
Element Line(const char* what, qreal weight, Points path) {
  return {what, Ink::kLine, DiagramColour::kBlack, weight, std::move(path)};
}
Element Dots(const char* what, Points path) {
  return {what, Ink::kDots, DiagramColour::kBlack, kFine, std::move(path)};
}
Element Arrowhead(const char* what, QPointF tip, QPointF from) {
  return {what, Ink::kArrowhead, DiagramColour::kBlack, 0, {tip, from}};
}
Element Ellipse(const char* what, DiagramColour fill, QPointF centre, QSizeF size) {
  return {what, Ink::kEllipse, fill, kFine, {centre}, size};
}

// Dimension line with an arrowhead at each end, tips on the ends.
void Dimension(std::vector<Element>& out, const char* what, QPointF a, QPointF b) {
  out.push_back(Line(what, kFine, {a, b}));
  out.push_back(Arrowhead(what, a, b));
  out.push_back(Arrowhead(what, b, a));
}

// The drawing, back to front.
std::vector<Element> DiagramElements() {
  // Corners shared by several elements.
  const QPointF nose{4, 144};            // leading edge meets the root section
  const QPointF leadingEdgeTop{173, 0};  // leading edge leaves the picture
  const QPointF trailingEdgeRight{401, 24};
  const QPointF wedgePoint{368, 57};  // outboard trailing edge meets the flap-end section
  const QPointF hingeTop{294, 52};
  const QPointF hingeFoot{197, 139};  // hinge line meets the hinge circle
  const QPointF hingeCentre{194, 145};
  const QPointF flapSideTop{296, 53};
  const QPointF flapSideBottom{360, 78};  // outboard corner of the flap's trailing edge
  const QPointF flapTip{258, 163};        // trailing-edge point of the flap root section
  const QPointF flapRootUpper{197, 141};
  const QPointF flapRootLower{194, 152};
  const QPointF flapRootLowerEnd{255, 162};
  const QPointF wedgeLower{316, 61};  // on the flap's side edge

  const Points rootUpper = Contour(nose, 133, 43, 112, {195, 140});
  const Points rootLower = Contour(nose, 156, 44, 111, {194, 150});
  const QPointF sectionNose{110, 55};
  const Points sectionUpper = Contour(sectionNose, 46, 167, 198, {291, 51});
  const Points sectionLower = Contour(sectionNose, 69, 159, 187, {276, 64});

  // The surface runs out of the picture at the top and at the right; its outline goes a few
  // pixels beyond so that the edge rows are covered.
  const QPointF beyondTop{173 + 169.0 / 144 * 3, -3};  // leading edge carried on to y -3
  const QPointF beyondTopRight{406, -3};
  const QPointF beyondRight{406, 19};  // outboard trailing edge carried on to x 406

  const QPointF arcStart{297, 146};
  const QPointF arcMiddle{295, 158};
  const QPointF arcEnd{289, 168};
  const Points arc = CurveThrough(arcStart, arcMiddle, arcEnd);

  // The levers, clockwise from the top. Servo arm: the bar is 2 wide at its top (117, 92) and
  // 5 wide at y 103, then flares into a foot x 109 to 119 on rows 113 to 115.
  const Points servoArm = {{116, 92},  {117, 92},  {118, 103}, {119, 113},
                           {119, 115}, {109, 115}, {109, 113}, {114, 103}};
  // Control horn: the bar is 2 wide at its top (223, 82) and 5 wide at y 111, then flares into a
  // foot x 211 to 221 that crosses the hinge line and ends on the flap at y 129.
  const Points controlHorn = {{222, 82},  {223, 82},  {220, 111}, {221, 121}, {221, 124},
                              {220, 129}, {213, 129}, {211, 124}, {211, 121}, {216, 111}};

  using C = DiagramColour;
  std::vector<Element> e = {
      // Areas.
      Area("surface, root section and flap-end wedge", C::kCyan,
           Join({{nose, leadingEdgeTop, beyondTop, beyondTopRight, beyondRight, trailingEdgeRight,
                  wedgePoint, wedgeLower, hingeTop, hingeFoot, hingeCentre},
                 Reversed(rootLower)})),
      Area("flap face", C::kYellow,
           {hingeTop, flapSideTop, flapSideBottom, flapTip, flapRootUpper, hingeFoot}),
      Area("flap root section", C::kYellow,
           {flapRootUpper, flapTip, flapRootLowerEnd, flapRootLower}),

      // Outlines of the surface.
      Line("root section, upper contour", kMedium, rootUpper),
      Line("root section, lower contour", kMedium, rootLower),
      Line("leading edge", kHeavy, {nose, leadingEdgeTop}),
      Line("outboard trailing edge", kHeavy, {trailingEdgeRight, wedgePoint}),
      Line("flap-end wedge, upper side", kMedium, {hingeTop, wedgePoint}),
      Line("flap-end wedge, lower side", kMedium, {wedgeLower, wedgePoint}),
      Line("hinge line", kHeavy, {hingeTop, hingeFoot}),

      // Outlines of the flap.
      Line("flap side edge", kHeavy, {flapSideTop, flapSideBottom}),
      Line("flap trailing edge", kHeavy, {flapSideBottom, flapTip}),
      Line("flap root section, upper contour", kHeavy, {flapRootUpper, flapTip}),
      Line("flap root section, lower contour", kHeavy, {flapRootLower, flapRootLowerEnd, flapTip}),
      Ellipse("hinge circle", C::kYellow, hingeCentre, {12, 10}),  // 13 x 11 with its outline

      // Hidden and reference lines.
      Dots("flap-end section, upper contour", sectionUpper),
      Dots("flap-end section, lower contour", sectionLower),
      Dots("undeflected chord line", {{11, 145}, {301, 145}}),
      Dots("deflected chord line", {{198, 147}, flapTip, {286, 173}}),

      // Deflection angle: arc between the chord lines, leader out to the angle field.
      Line("deflection angle arc", kFine, arc),
      Arrowhead("deflection angle, at the undeflected chord", arcStart, arc[2]),
      Arrowhead("deflection angle, at the deflected chord", arcEnd, arc[arc.size() - 3]),
      Line("deflection angle leader", kFine, {arcMiddle, {322, 168}}),

      // Flap span: extension lines from the trailing-edge corners.
      Line("flap span, outboard extension", kFine, {{362, 79}, {389, 91}}),
      Line("flap span, inboard extension", kFine, {{261, 165}, {289, 178}}),

      // Flight direction: head with its tip at (2, 74), shaft rows 73 to 76.
      Solid("flight direction, head", {{2, 74}, {18, 67}, {18, 82}}),
      Solid("flight direction, shaft", {{18, 73}, {67, 73}, {67, 76}, {18, 76}}),

      // Linkage: servo arm on the surface, control horn across the hinge, pushrod between.
      Solid("servo arm", servoArm),
      Line("servo arm leader", kFine, {{104, 103}, {114, 103}}),
      Solid("control horn", controlHorn),
      Line("pushrod", kMedium, {{117, 92}, {224, 83}}),

      // Double rule above the results.
      Line("separator, upper", kFine, {{58, 203}, {343, 203}}),
      Line("separator, lower", kFine, {{58, 206}, {343, 206}}),
  };
  Dimension(e, "surface chord", {132, 36}, {389, 36});
  Dimension(e, "flap chord", {250, 92}, {309, 118});
  Dimension(e, "flap span", {289, 177}, {390, 92});
  return e;
}

QPen PenFor(const Element& el) {
  QPen pen(QColor::fromRgb(DiagramRgb(el.colour)), el.weight);
  // Round joins cover the corner pixel itself, also at the sharp tip of an arrowhead.
  pen.setJoinStyle(Qt::RoundJoin);
  // A fine line covers both of its end pixels; heavier lines end round.
  pen.setCapStyle(el.weight >= kMedium ? Qt::RoundCap : Qt::SquareCap);
  return pen;
}

void DrawDots(QPainter& p, const Element& el) {
  const QColor colour = QColor::fromRgb(DiagramRgb(el.colour));
  qreal untilNext = 0;  // the pitch runs on across corners
  for (std::size_t i = 1; i < el.points.size(); ++i) {
    const QPointF a = el.points[i - 1];
    const QPointF d = el.points[i] - a;
    const qreal length = std::hypot(d.x(), d.y());
    qreal at = untilNext;
    for (; at <= length; at += kDotPitch) {
      const QPointF c = a + d * (at / length);
      p.fillRect(QRectF(c.x() - kDotSize / 2, c.y() - kDotSize / 2, kDotSize, kDotSize), colour);
    }
    untilNext = at - length;
  }
}

// A black area together with a half-pixel rim: every pixel the outline passes through is
// covered, down to the sharp tip of an arrowhead, at any device pixel ratio.
void FillWithRim(QPainter& p, const QPolygonF& outline, const QColor& colour) {
  QPainterPath area;
  area.addPolygon(outline);
  area.closeSubpath();
  QPainterPathStroker rim;
  rim.setWidth(kFine);
  rim.setJoinStyle(Qt::RoundJoin);
  p.fillPath(area, colour);
  p.fillPath(rim.createStroke(area), colour);
}

void DrawArrowhead(QPainter& p, const Element& el) {
  const QPointF tip = el.points[0];
  const QPointF back = el.points[1] - tip;
  const QPointF u = back / std::hypot(back.x(), back.y());
  const QPointF n(-u.y(), u.x());
  const QPointF base = tip + u * kArrowLength;
  FillWithRim(p, {tip, base + n * kArrowHalfWidth, base - n * kArrowHalfWidth},
              QColor::fromRgb(DiagramRgb(el.colour)));
}

void Draw(QPainter& p, const Element& el) {
  const QColor colour = QColor::fromRgb(DiagramRgb(el.colour));
  const QPolygonF poly(QList<QPointF>(el.points.begin(), el.points.end()));
  switch (el.ink) {
    case Ink::kFill:
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(poly);
      break;
    case Ink::kSolid:
      FillWithRim(p, poly, colour);
      break;
    case Ink::kLine:
      p.setPen(PenFor(el));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(poly);
      break;
    case Ink::kDots:
      DrawDots(p, el);
      break;
    case Ink::kArrowhead:
      DrawArrowhead(p, el);
      break;
    case Ink::kEllipse: {
      QPen outline(QColor::fromRgb(DiagramRgb(DiagramColour::kBlack)), el.weight);
      p.setPen(outline);
      p.setBrush(colour);
      p.drawEllipse(el.points[0], el.size.width() / 2, el.size.height() / 2);
      break;
    }
  }
}

}  // namespace

QImage RenderDiagram(qreal devicePixelRatio) {
  const int w = static_cast<int>(std::lround(kDiagramWidth * devicePixelRatio));
  const int h = static_cast<int>(std::lround(kDiagramHeight * devicePixelRatio));
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(kWindowSilver);

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Scale first, then move the origin to the centre of pixel (0, 0).
  p.setTransform(QTransform::fromTranslate(0.5, 0.5) *
                 QTransform::fromScale(devicePixelRatio, devicePixelRatio));
  for (const Element& el : DiagramElements()) Draw(p, el);
  p.end();

  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

}  // namespace kelvamor
