#include "ui/diagram.h"

#include <QColor>
#include <cmath>

namespace kelvamor {

// First cut: the silver ground only; the elements follow.
QImage RenderDiagram(qreal devicePixelRatio) {
  const int w = static_cast<int>(std::lround(kDiagramWidth * devicePixelRatio));
  const int h = static_cast<int>(std::lround(kDiagramHeight * devicePixelRatio));
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(DiagramRgb(DiagramColour::kSilver)));
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

}  // namespace kelvamor
