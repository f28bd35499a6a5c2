// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/value_label.h"

#include "ui/static_text_accessible.h"

namespace kelvamor {
namespace {

// Shows a value as selectable plain text and reports each change to screen readers, whose
// accessible object reads it through TextOf.
QString TextOf(const ValueLabel& label) { return label.text(); }

}  // namespace

ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) {
  InstallStaticTextAccessible<ValueLabel, &TextOf>();
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ValueLabel::setValue(const QString& value) {
  const QString old = text();
  if (old == value) return;
  setText(value);
  if (QAccessible::isActive()) {
    // Sent after setText, so a reader that queries the label on this event already gets the new
    // text.
    QAccessibleTextUpdateEvent update(this, 0, old, value);
    QAccessible::updateAccessibility(&update);
  }
}

}  // namespace kelvamor
