// SPDX-License-Identifier: GPL-3.0-or-later
// BoxCloser: watches for the modal message box a test provokes, notes what it shows and
// presses its OK button, so no test ever waits on a box.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace kelvamor::testing {

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
  QPointer<QWidget> parent;
};

class BoxCloser : public QObject {
 public:
  // `whileOpen` runs with the box still open, before OK is pressed.
  explicit BoxCloser(std::function<void(QMessageBox*)> whileOpen = {})
      : whileOpen_(std::move(whileOpen)) {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(5);
  }
  std::vector<SeenBox> seen;

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box == last_) return;
    last_ = box;
    seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                    box->windowModality(), box->parentWidget()});
    if (whileOpen_) whileOpen_(box);
    box->button(QMessageBox::Ok)->click();
  }
  std::function<void(QMessageBox*)> whileOpen_;
  QTimer timer_;
  QPointer<QMessageBox> last_;
};

}  // namespace kelvamor::testing
