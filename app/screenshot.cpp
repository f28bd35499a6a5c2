// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-screenshot [--servo] [--model MODEL.json] FILE.png [FIELD=TEXT ...]: starts the
// window as the program
// does, waits until it is on the screen and saves what the screen shows of it. Each
// FIELD=TEXT (TVm=45, TCa='0.9 ') first replaces that field's text as a paste would.
// --servo opens the companion "Servo und Anlenkung" first, as F2 does; its inputs are named
// torque, factor, travel and counter-throw, and unit=kgcm chooses the unit of the rated
// torque; a checkable button or a tab widget is named as well (chartsToggle=1 shows the
// companion's charts, servoCharts=1 its second tab). The picture then holds both windows as
// the screen shows them, on a plain grey ground between.
// Run it under Xvfb for the README pictures:
//   xvfb-run -a -s '-screen 0 640x480x24' build/ui/app/kelvamor-screenshot docs/screenshot.png
//   xvfb-run -a -s '-screen 0 1024x600x24' build/ui/app/kelvamor-screenshot --servo
//     docs/servo-dialog.png torque=3 unit=kgcm     (one line)
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "frontend/units.h"

namespace {

// What to do once the window is on the screen: the factory below is a plain function.
QString g_file;
QStringList g_edits;
bool g_servo = false;
int g_saved = 1;

// The unit box named `name` set to the unit called `value` ("kgcm"); false if there is none.
bool ChooseUnit(QWidget& window, const QString& name, const QString& value) {
  auto* box = window.findChild<QComboBox*>(name);
  const auto unit = kelvamor::ParseMomentUnit(value.toStdString());
  if (box == nullptr || !unit) return false;
  // The choices hold the units' names, as a model file writes them.
  box->setCurrentIndex(box->findData(QString::fromStdString(std::string(kelvamor::InfoOf(*unit).name))));
  return true;
}

// What the screen shows of `windows`, each at its place, on grey where none of them is.
QImage Photograph(const QList<QWidget*>& windows) {
  QRect area;
  for (const QWidget* w : windows) area |= w->frameGeometry();
  QImage picture(area.size(), QImage::Format_RGB32);
  picture.fill(QColor(96, 96, 96));
  QPainter painter(&picture);
  for (QWidget* w : windows) {
    const QRect frame = w->frameGeometry();
    const QPixmap shot =
        w->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    painter.drawPixmap(frame.topLeft() - area.topLeft(), shot);
  }
  return picture;
}

std::unique_ptr<QWidget> CreateAndPhotograph(kelvamor::CalcState& state) {
  auto window = kelvamor::CreateKelvamor(state);
  QWidget* shown = window.get();
  QTimer::singleShot(500, shown, [shown] {
    if (g_servo) {
      if (auto* open = shown->findChild<QAction*>(QStringLiteral("servoAction"))) open->trigger();
    }
    for (const QString& edit : g_edits) {
      const QString name = edit.section(QLatin1Char('='), 0, 0);
      const QString value = edit.section(QLatin1Char('='), 1);
      auto* field = shown->findChild<QLineEdit*>(name);
      if (field == nullptr) {
        // A button that stays pressed (chartsToggle=1), a tab to show (servoCharts=1).
        if (auto* button = shown->findChild<QAbstractButton*>(name); button && button->isCheckable()) {
          button->setChecked(value != QStringLiteral("0"));
        } else if (auto* tabs = shown->findChild<QTabWidget*>(name)) {
          tabs->setCurrentIndex(value.toInt());
        } else if (!ChooseUnit(*shown, name, value)) {
          std::fprintf(stderr, "no field %s\n", qPrintable(name));
        }
        continue;
      }
      field->selectAll();
      field->insert(value);
    }
  });
  QTimer::singleShot(1000, shown, [shown] {
    // The screen's own pixels, frame included where a window manager draws one.
    QList<QWidget*> windows{shown};
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != shown && w->isVisible() && w->parentWidget() == shown) windows << w;
    }
    g_saved = Photograph(windows).save(g_file) ? 0 : 1;
    shown->close();
  });
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  if (argc > first && std::strcmp(argv[first], "--servo") == 0) g_servo = true, ++first;
  const char* model = nullptr;
  if (argc > first + 1 && std::strcmp(argv[first], "--model") == 0) model = argv[first + 1], first += 2;
  if (argc <= first) {
    std::fprintf(stderr,
                 "usage: kelvamor-screenshot [--servo] [--model MODEL.json] FILE.png [FIELD=TEXT ...]\n");
    return 2;
  }
  // The remembered model of this run: MODEL.json or an empty one, so that neither the
  // user's model nor the first start's companion gets into the picture.
  QTemporaryDir remembered;
  const QString store = remembered.filePath(QStringLiteral("model.json"));
  QByteArray bytes = R"({"kelvamor": "model", "version": 1, "name": "", "surfaces": []})";
  if (model != nullptr) {
    QFile in(QString::fromLocal8Bit(model));
    if (!in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", model);
      return 2;
    }
    bytes = in.readAll();
  }
  if (QFile out(store); !remembered.isValid() || !out.open(QIODevice::WriteOnly) ||
                        out.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write the remembered model\n");
    return 2;
  }
  qputenv("KELVAMOR_MODEL_FILE", store.toLocal8Bit());
  g_file = QString::fromLocal8Bit(argv[first]);
  for (int i = first + 1; i < argc; ++i) g_edits << QString::fromLocal8Bit(argv[i]);
  const int code = kelvamor::KelvamorMain(argc, argv, CreateAndPhotograph);
  return code != 0 ? code : g_saved;
}
