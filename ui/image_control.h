// SPDX-License-Identifier: GPL-3.0-or-later
// ImageControl: the picture control Image1, always the picture's own size (kDiagramWidth x
// kDiagramHeight device-independent pixels, from ui/diagram.h), drawing it unscaled from its
// top-left corner.
//
// It shows kelvamor::RenderDiagram at the screen's device pixel ratio, so on a scaled screen
// the drawing grows with the fields that sit on it.
#pragma once

#include <QImage>
#include <QWidget>

namespace kelvamor {

class ImageControl : public QWidget {
 public:
  explicit ImageControl(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;  // rendered once per device pixel ratio
};

}  // namespace kelvamor
