// SPDX-License-Identifier: GPL-3.0-or-later
// CaptionLabel: a static text that takes the size of its caption and paints its own background.
//
// Setting a caption equal to the current one does nothing (no repaint, no new size). A new
// caption is stored, the label resizes to the caption drawn in its font on one line with
// tabs expanded, keeping its left and top edge, and repaints: first the whole rectangle in
// the colour of its background role, then the text in its WindowText colour. What a
// shrinking label gives up is repainted by its parent. It knows nothing of the calculation.
//
// A caption is shaped once: its size and its paint come from one text layout, made as
// QPainter::drawText lays out a line (the pixels are drawText's), and the caption shown
// before is kept laid out too, so that a digit typed and taken back again shapes nothing.
// A caption with a tab, a line break or a length variant takes drawText and
// QFontMetrics::size themselves.
//
// To accessibility tools it is static text: its accessible name, or the caption where none
// is set, and the caption as its text and value.
#pragma once

#include <QSize>
#include <QString>
#include <QTextLayout>
#include <QWidget>
#include <memory>

namespace kelvamor {

class CaptionLabel : public QWidget {
  Q_OBJECT

 public:
  explicit CaptionLabel(QWidget* parent = nullptr);
  ~CaptionLabel() override;

  const QString& caption() const { return caption_; }
  void setCaption(const QString& caption);

  // The size the caption needs in the current font.
  QSize captionSize() const { return shown_.size; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // A caption laid out in the label's font: its size and, for a caption without tabs or
  // line breaks, the line to paint (none: drawText paints it).
  struct Shaped {
    QString caption;
    QSize size;
    std::unique_ptr<QTextLayout> layout;
  };
  Shaped Shape(const QString& caption) const;
  // Makes `shaped` the one shown, keeps the one shown before, and takes its size.
  void Adopt(Shaped shaped);

  QString caption_;
  Shaped shown_;     // caption_
  Shaped previous_;  // the caption before it, in the same font
};

}  // namespace kelvamor
