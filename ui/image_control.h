// SPDX-License-Identifier: GPL-3.0-or-later
// ImageControl: the picture control Image1, always the picture's own size (402 x 209
// device-independent pixels), drawing it unscaled from its top-left corner.
//
// When the diagram library is part of the build it shows kelvamor::RenderDiagram at the
// screen's device pixel ratio, so on a scaled screen the drawing grows with the fields that
// sit on it. Without it the control paints nothing and the window's silver shows through.
#pragma once

#include <QImage>
#include <QWidget>

namespace kelvamor {

class ImageControl : public QWidget {
 public:
  static constexpr int kWidth = 402;
  static constexpr int kHeight = 209;

  explicit ImageControl(QWidget* parent = nullptr);

  // Whether a drawing is available in this build.
  static bool HasPicture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;  // rendered once per device pixel ratio
};

}  // namespace kelvamor
