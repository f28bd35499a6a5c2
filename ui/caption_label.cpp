// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_label.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTextLine>
#include <QTextOption>
#include <cmath>
#include <utility>

#include "ui/static_text_accessible.h"

namespace kelvamor {
namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

// The caption as the label's value, for a screen reader.
QString CaptionOf(const CaptionLabel& label) { return label.caption(); }

// Whether drawText would lay out `caption` as it stands: one run of text on one line. A tab
// (expanded to its stop), a line break (a blank on a single line), an ampersand (counted for
// mnemonics) or the separator of length variants makes drawText change the text first.
bool PlainLine(const QString& caption) {
  if (caption.isEmpty()) return false;  // drawText's size of an empty text is the font's height
  for (const QChar c : caption) {
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'&' || c == u'\x9c') return false;
  }
  return true;
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) {
  InstallStaticTextAccessible<CaptionLabel, &CaptionOf>();
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted below
  setFocusPolicy(Qt::NoFocus);
  // The text colour is WindowText whatever the background role; Qt would otherwise pair a
  // Button background with ButtonText.
  setForegroundRole(QPalette::WindowText);
  shown_ = Shape(caption_);
  resize(shown_.size);
}

CaptionLabel::~CaptionLabel() = default;

CaptionLabel::Shaped CaptionLabel::Shape(const QString& caption) const {
  Shaped shaped{caption, {}, nullptr};
  if (!PlainLine(caption)) {
    shaped.size = fontMetrics().size(kTextFlags, caption);
    return shaped;
  }
  // What drawText does for one line at the top left: a layout in the widget's font, left to
  // right, as wide as it likes, the line at (0, 0); its size is the line's natural width by
  // its ascent and descent, each rounded up to whole pixels.
  auto layout = std::make_unique<QTextLayout>(caption, font(), this);
  QTextOption option;
  option.setTextDirection(layoutDirection());
  option.setAlignment(Qt::AlignLeft);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  const QRectF bounds(0, 0, line.naturalTextWidth(), line.ascent() + line.descent());
  layout->endLayout();
  shaped.size = bounds.toAlignedRect().size();
  shaped.layout = std::move(layout);
  return shaped;
}

void CaptionLabel::Adopt(Shaped shaped) {
  previous_ = std::exchange(shown_, std::move(shaped));
  // The same size leaves the geometry alone: a resize, even to the size it has, makes the
  // parent work out its opaque children again on the next paint.
  if (shown_.size != size()) resize(shown_.size);  // the position, and so the left edge, stays
}

void CaptionLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  const QString old = std::exchange(caption_, caption);
  Adopt(previous_.caption == caption ? std::move(previous_) : Shape(caption));
  update();
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent textUpdate(this, 0, old, caption_);
    QAccessible::updateAccessibility(&textUpdate);
    if (accessibleName().isEmpty()) {
      QAccessibleEvent nameChange(this, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&nameChange);
    }
  }
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(backgroundRole()));
  painter.setPen(palette().color(foregroundRole()));
  if (shown_.layout) {
    shown_.layout->draw(&painter, QPointF(0, 0));
  } else {
    painter.drawText(rect(), kTextFlags, caption_);
  }
}

void CaptionLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
    previous_ = Shaped{};
    Adopt(Shape(caption_));
    previous_ = Shaped{};
  }
  QWidget::changeEvent(event);
}

}  // namespace kelvamor
