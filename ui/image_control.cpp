// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_control.h"

#include <QPainter>

#include "ui/diagram.h"

namespace kelvamor {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
  setFixedSize(kDiagramWidth, kDiagramHeight);
  // Neither Tab nor a click takes the keyboard focus to the picture.
  setFocusPolicy(Qt::NoFocus);
}

void ImageControl::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  // Null until the first paint; later paints reuse the picture unless the ratio changed, say from
  // 1 to 2 on another screen.
  if (picture_.isNull() || picture_.devicePixelRatio() != ratio) picture_ = RenderDiagram(ratio);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace kelvamor
