// SPDX-License-Identifier: GPL-3.0-or-later
// CaptionLabel: a static text that takes the size of its caption and paints its own background.
//
// Setting a caption equal to the current one does nothing (no repaint, no new size). A new
// caption is stored, the label resizes to the caption drawn in its font on one line with
// tabs expanded, keeping its left and top edge, and repaints: first the whole rectangle in
// the colour of its background role, then the text in its WindowText colour. What a
// shrinking label gives up is repainted by its parent. It knows nothing of the calculation.
//
// To accessibility tools it is static text: its accessible name, or the caption where none
// is set, and the caption as its text and value.
#pragma once

#include <QString>
#include <QWidget>

namespace kelvamor {

class CaptionLabel : public QWidget {
  Q_OBJECT

 public:
  explicit CaptionLabel(QWidget* parent = nullptr);

  const QString& caption() const { return caption_; }
  void setCaption(const QString& caption);

  // The size the caption needs in the current font.
  QSize captionSize() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString caption_;
};

}  // namespace kelvamor
