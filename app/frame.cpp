// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>


namespace kelvamor {

QString AppTitleFromPath(const QString& programFile) {
  QString name = programFile;
  // Windows paths use "\", ours "/": either ends a directory part.
  const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  if (slash >= 0) name = name.mid(slash + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.isEmpty()) return name;
  // A title begins with a capital: ‹wing› is shown as ‹Wing›, ‹ABC› as ‹Abc›. The first
  // character may be one UTF-16 unit or a surrogate pair.
  const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  return name.left(first).toUpper() + name.mid(first).toLower();
}

const QString& AppTitle() {
  static const QString title = AppTitleFromPath(QCoreApplication::applicationFilePath());
  return title;
}

void ReportFault(QWidget* window, const FaultBoxView& box) {
  // The counterpart of cancelling a mouse capture: a grab would keep the box from input.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  FaultBox(QString::fromStdString(box.text), QString::fromStdString(box.caption),
           window != nullptr ? window->window() : nullptr);
}

void ReportFault(QWidget* window, const std::exception& fault) {
  ReportFault(window, FaultBoxOf(fault, AppTitle().toStdString()));
}

FaultReport FrameFaultReport() {
  return FaultReport(static_cast<FaultReport::Show>(&ReportFault), AppTitle().toStdString());
}

QMessageBox::StandardButton FaultBox(const QString& text, const QString& caption,
                                     QWidget* owner) {
  QPointer<QWidget> active = QApplication::activeWindow();
  if (!active) active = owner;
  // Parented to the active window, the box opens centred over it, so on its monitor; being
  // application-modal it keeps input from every other window while it is open.
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, active);
  box.setWindowModality(Qt::ApplicationModal);
  const auto button = static_cast<QMessageBox::StandardButton>(box.exec());
  if (active) {
    active->activateWindow();
  }
  return button;
}

}  // namespace kelvamor
