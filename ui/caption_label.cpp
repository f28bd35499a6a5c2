#include "ui/caption_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace kelvamor {
namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;
}

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted below
  setFocusPolicy(Qt::NoFocus);
  // The text colour is WindowText whatever the background role; Qt would otherwise pair a
  // Button background with ButtonText.
  setForegroundRole(QPalette::WindowText);
  resize(captionSize());
}

QSize CaptionLabel::captionSize() const { return fontMetrics().size(kTextFlags, caption_); }

void CaptionLabel::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  setAccessibleName(caption_);
  resize(captionSize());  // the position, and so the left edge, stays
  update();
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(backgroundRole()));
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(rect(), kTextFlags, caption_);
}

void CaptionLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) resize(captionSize());
  QWidget::changeEvent(event);
}

}  // namespace kelvamor
