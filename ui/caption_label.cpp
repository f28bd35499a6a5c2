// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <utility>

namespace kelvamor {
namespace {
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs;

// A read-only text interface over the caption, so that a screen reader gets the label's
// text as well as its name.
class CaptionLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit CaptionLabelAccessible(CaptionLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? caption() : name;
      }
      case QAccessible::Value:
        return caption();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    return caption().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(caption().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  const QString& caption() const { return static_cast<const CaptionLabel*>(object())->caption(); }
};

QAccessibleInterface* CaptionLabelAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(CaptionLabel::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new CaptionLabelAccessible(static_cast<CaptionLabel*>(object));
  }
  return nullptr;
}

}  // namespace

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&CaptionLabelAccessibleFactory);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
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
