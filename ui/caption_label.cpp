// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_label.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <utility>

#include "ui/static_text_accessible.h"

namespace kelvamor {
namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

// The caption as the label's value, for a screen reader.
QString CaptionOf(const CaptionLabel& label) { return label.caption(); }

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) {
  InstallStaticTextAccessible<CaptionLabel, &CaptionOf>();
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
  const QString old = std::exchange(caption_, caption);
  resize(captionSize());  // the position, and so the left edge, stays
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
  painter.drawText(rect(), kTextFlags, caption_);
}

void CaptionLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) resize(captionSize());
  QWidget::changeEvent(event);
}

}  // namespace kelvamor
