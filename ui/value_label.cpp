// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/value_label.h"

#include "ui/static_text_accessible.h"

namespace kelvamor {
namespace {

class ValueLabelAccessible : public StaticTextAccessible {
 public:
  explicit ValueLabelAccessible(ValueLabel* label) : StaticTextAccessible(label) {}

 protected:
  QString shown() const override { return static_cast<const ValueLabel*>(object())->text(); }
};

QAccessibleInterface* ValueLabelAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(ValueLabel::staticMetaObject.className()) && object != nullptr &&
      object->isWidgetType()) {
    return new ValueLabelAccessible(static_cast<ValueLabel*>(object));
  }
  return nullptr;
}

}  // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(&ValueLabelAccessibleFactory);
    return true;
  }();
  (void)factoryInstalled;
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ValueLabel::setValue(const QString& value) {
  const QString old = text();
  if (old == value) return;
  setText(value);
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent update(this, 0, old, value);
    QAccessible::updateAccessibility(&update);
  }
}

}  // namespace kelvamor
