// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/diagram_shapes.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace kelvamor {
namespace {

using Points = std::vector<DiagramPoint>;

Points Join(std::initializer_list<Points> parts) {
  Points out;
  for (const Points& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Points Reversed(Points p) { return Points(p.rbegin(), p.rend()); }

// One side of an airfoil section: from the nose, round at first, up (or down) to the crest at
// crestY, level from crestFromX to crestToX, then easing off in a straight-ending sweep to end.
// Example: Contour({4, 144}, 133, 43, 112, {195, 140}) is the upper side of the root section.
Points Contour(DiagramPoint nose, double crestY, double crestFromX, double crestToX,
               DiagramPoint end) {
  Points out;
  const double noseLength = crestFromX - nose.x;
  const double noseRise = crestY - nose.y;
  constexpr int kNoseSteps = 12;
  for (int i = 0; i <= kNoseSteps; ++i) {
    const double t = (std::numbers::pi / 2) * i / kNoseSteps;  // quarter ellipse: round nose
    out.push_back({nose.x + noseLength * (1 - std::cos(t)), nose.y + noseRise * std::sin(t)});
  }
  constexpr int kTailSteps = 16;
  const double tailLength = end.x - crestToX;
  const double tailDrop = end.y - crestY;
  for (int i = 0; i <= kTailSteps; ++i) {
    const double s = static_cast<double>(i) / kTailSteps;  // level at the crest, straight at the end
    out.push_back({crestToX + tailLength * s, crestY + tailDrop * s * s});
  }
  return out;
}

// Quadratic curve from a through the point via (reached halfway) to b.
Points CurveThrough(DiagramPoint a, DiagramPoint via, DiagramPoint b) {
  const DiagramPoint control = 2 * via - (a + b) / 2;
  Points out;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
  }
  return out;
}

DiagramElement Area(std::string_view what, DiagramColour colour, Points outline) {
  return {what, Ink::kFill, colour, 0, std::move(outline)};
}
DiagramElement Solid(std::string_view what, Points outline) {
  return {what, Ink::kSolid, DiagramColour::kBlack, 0, std::move(outline)};
}
DiagramElement Line(std::string_view what, double weight, Points path) {
  return {what, Ink::kLine, DiagramColour::kBlack, weight, std::move(path)};
}
DiagramElement Dots(std::string_view what, Points path) {
  return {what, Ink::kDots, DiagramColour::kBlack, kFine, std::move(path)};
}
DiagramElement Arrowhead(std::string_view what, DiagramPoint tip, DiagramPoint from) {
  return {what, Ink::kArrowhead, DiagramColour::kBlack, 0, {tip, from}};
}
DiagramElement Ellipse(std::string_view what, DiagramColour fill, DiagramPoint centre,
                       DiagramSize size) {
  return {what, Ink::kEllipse, fill, kFine, {centre}, size};
}

// Dimension line with an arrowhead at each end, tips on the ends.
void Dimension(std::vector<DiagramElement>& out, std::string_view what, DiagramPoint a,
               DiagramPoint b) {
  out.push_back(Line(what, kFine, {a, b}));
  out.push_back(Arrowhead(what, a, b));
  out.push_back(Arrowhead(what, b, a));
}

std::vector<DiagramElement> BuildElements() {
  // Corners shared by several elements.
  const DiagramPoint nose{4, 144};            // leading edge meets the root section
  const DiagramPoint leadingEdgeTop{173, 0};  // leading edge leaves the picture
  const DiagramPoint trailingEdgeRight{401, 24};
  const DiagramPoint wedgePoint{368, 57};  // outboard trailing edge meets the flap-end section
  const DiagramPoint hingeTop{294, 52};
  const DiagramPoint hingeFoot{197, 139};  // hinge line meets the hinge circle
  const DiagramPoint hingeCentre{194, 145};
  const DiagramPoint flapSideTop{296, 53};
  const DiagramPoint flapSideBottom{360, 78};  // outboard corner of the flap's trailing edge
  const DiagramPoint flapTip{258, 163};        // trailing-edge point of the flap root section
  const DiagramPoint flapRootUpper{197, 141};
  const DiagramPoint flapRootLower{194, 152};
  const DiagramPoint flapRootLowerEnd{255, 162};
  const DiagramPoint wedgeLower{316, 61};  // on the flap's side edge

  const Points rootUpper = Contour(nose, 133, 43, 112, {195, 140});
  const Points rootLower = Contour(nose, 156, 44, 111, {194, 150});
  const DiagramPoint sectionNose{110, 55};
  const Points sectionUpper = Contour(sectionNose, 46, 167, 198, {291, 51});
  const Points sectionLower = Contour(sectionNose, 69, 159, 187, {276, 64});

  // The surface runs out of the picture at the top and at the right; its outline goes a few
  // pixels beyond so that the edge rows are covered.
  const DiagramPoint beyondTop{173 + 169.0 / 144 * 3, -3};  // leading edge carried on to y -3
  const DiagramPoint beyondTopRight{406, -3};
  const DiagramPoint beyondRight{406, 19};  // outboard trailing edge carried on to x 406

  const DiagramPoint arcStart{297, 146};
  const DiagramPoint arcMiddle{295, 158};
  const DiagramPoint arcEnd{289, 168};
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
  std::vector<DiagramElement> e = {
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

}  // namespace

const std::vector<DiagramElement>& DiagramElements() {
  static const std::vector<DiagramElement> elements = BuildElements();
  return elements;
}

std::array<DiagramPoint, 3> ArrowheadCorners(const DiagramElement& arrowhead) {
  const DiagramPoint tip = arrowhead.points[0];
  const DiagramPoint back = arrowhead.points[1] - tip;
  const DiagramPoint u = back / std::hypot(back.x, back.y);
  const DiagramPoint n{-u.y, u.x};
  const DiagramPoint base = tip + u * kArrowLength;
  return {tip, base + n * kArrowHalfWidth, base - n * kArrowHalfWidth};
}

std::vector<DiagramPoint> DotCentres(const DiagramElement& dots) {
  std::vector<DiagramPoint> out;
  double untilNext = 0;  // the pitch runs on across corners
  for (std::size_t i = 1; i < dots.points.size(); ++i) {
    const DiagramPoint a = dots.points[i - 1];
    const DiagramPoint d = dots.points[i] - a;
    const double length = std::hypot(d.x, d.y);
    double at = untilNext;
    for (; at <= length; at += kDotPitch) out.push_back(a + d * (at / length));
    untilNext = at - length;
  }
  return out;
}

}  // namespace kelvamor
