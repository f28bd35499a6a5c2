// SPDX-License-Identifier: GPL-3.0-or-later
// StaticTextAccessible: what a screen reader gets from a label that shows a value: its
// accessible name (the label's text where none is set), its description, and the text it
// shows as its value and through a read-only text interface. The main window's result labels
// and the companion's values use it, so "Servomoment" is read with "  2.0 Ncm" and "Bedarf"
// with "0.304 kg·cm".
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

namespace kelvamor {

class StaticTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit StaticTextAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? shown() : name;
      }
      case QAccessible::Value:
        return shown();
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
    return shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(shown().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 protected:
  // The text the label shows now.
  virtual QString shown() const = 0;
};

// Makes every widget of class `Label` a StaticTextAccessible whose value is `Shown(label)`;
// the first call installs the factory, later ones do nothing.
template <typename Label, auto Shown>
void InstallStaticTextAccessible() {
  class Accessible : public StaticTextAccessible {
   public:
    explicit Accessible(Label* label) : StaticTextAccessible(label) {}

   protected:
    QString shown() const override { return Shown(*static_cast<const Label*>(object())); }
  };
  static const bool installed = [] {
    QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
      if (object == nullptr || !object->isWidgetType() ||
          className != QLatin1String(Label::staticMetaObject.className())) {
        return nullptr;
      }
      return new Accessible(static_cast<Label*>(object));
    });
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace kelvamor
