// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_control.h"

#include <QPainter>

#if KELVAMOR_HAVE_DIAGRAM
#include "ui/diagram.h"
#endif

namespace kelvamor {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::NoFocus);
}

bool ImageControl::HasPicture() { return KELVAMOR_HAVE_DIAGRAM != 0; }

void ImageControl::paintEvent(QPaintEvent*) {
#if KELVAMOR_HAVE_DIAGRAM
  const qreal ratio = devicePixelRatioF();
  if (picture_.isNull() || picture_.devicePixelRatio() != ratio) picture_ = RenderDiagram(ratio);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
#endif
}

}  // namespace kelvamor
