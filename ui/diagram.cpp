// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/diagram.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>
#include <array>
#include <cmath>
#include <vector>

namespace kelvamor {
namespace {

QPointF ToQt(DiagramPoint p) { return {p.x, p.y}; }

QColor ColourOf(DiagramColour c) { return QColor::fromRgb(DiagramRgb(c)); }

QPolygonF ToQt(const std::vector<DiagramPoint>& points) {
  QPolygonF poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const DiagramPoint& p : points) poly.append(ToQt(p));
  return poly;
}

QPen PenFor(const DiagramElement& el) {
  QPen pen(ColourOf(el.colour), el.weight);
  // Round joins cover the corner pixel itself, also at the sharp tip of an arrowhead.
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(RoundEnds(el.weight) ? Qt::RoundCap : Qt::SquareCap);
  return pen;
}

void DrawDots(QPainter& p, const DiagramElement& el) {
  const QColor colour = ColourOf(el.colour);
  for (const DiagramPoint c : DotCentres(el)) {
    p.fillRect(QRectF(c.x - kDotSize / 2, c.y - kDotSize / 2, kDotSize, kDotSize), colour);
  }
}

// A black area together with a half-pixel rim: every pixel the outline passes through is
// covered, down to the sharp tip of an arrowhead, at any device pixel ratio.
void FillWithRim(QPainter& p, const QPolygonF& outline, const QColor& colour) {
  QPainterPath area;
  area.addPolygon(outline);
  area.closeSubpath();
  QPainterPathStroker rim;
  rim.setWidth(kRimWidth);
  rim.setJoinStyle(Qt::RoundJoin);
  p.fillPath(area, colour);
  p.fillPath(rim.createStroke(area), colour);
}

void Draw(QPainter& p, const DiagramElement& el) {
  const QColor colour = ColourOf(el.colour);
  switch (el.ink) {
    case Ink::kFill:
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawPolygon(ToQt(el.points));
      break;
    case Ink::kSolid:
      FillWithRim(p, ToQt(el.points), colour);
      break;
    case Ink::kLine:
      p.setPen(PenFor(el));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(ToQt(el.points));
      break;
    case Ink::kDots:
      DrawDots(p, el);
      break;
    case Ink::kArrowhead: {
      const std::array<DiagramPoint, 3> corners = ArrowheadCorners(el);
      FillWithRim(p, ToQt(std::vector<DiagramPoint>(corners.begin(), corners.end())), colour);
      break;
    }
    case Ink::kEllipse: {
      QPen outline(ColourOf(DiagramColour::kBlack), el.weight);
      p.setPen(outline);
      p.setBrush(colour);
      p.drawEllipse(ToQt(el.points[0]), el.size.width / 2, el.size.height / 2);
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
  for (const DiagramElement& el : DiagramElements()) Draw(p, el);
  p.end();

  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

}  // namespace kelvamor
