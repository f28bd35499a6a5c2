// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-screenshot FILE.png [FIELD=TEXT ...]: starts the window as the program does,
// waits until it is on the screen and saves what the screen shows of it. Each FIELD=TEXT
// (TVm=45, TCa='0.9 ') first replaces that field's text as a paste would. Run it under Xvfb
// for the README pictures:
//   xvfb-run -a -s '-screen 0 640x480x24' build/ui/app/kelvamor-screenshot docs/screenshot.png
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "app/startup.h"

namespace {

// What to do once the window is on the screen: the factory below is a plain function.
QString g_file;
QStringList g_edits;
int g_saved = 1;

std::unique_ptr<QWidget> CreateAndPhotograph(kelvamor::CalcState& state) {
  auto window = kelvamor::CreateKelvamor(state);
  QWidget* shown = window.get();
  QTimer::singleShot(500, shown, [shown] {
    for (const QString& edit : g_edits) {
      auto* field = shown->findChild<QLineEdit*>(edit.section(QLatin1Char('='), 0, 0));
      if (field == nullptr) continue;
      field->selectAll();
      field->insert(edit.section(QLatin1Char('='), 1));
    }
  });
  QTimer::singleShot(1000, shown, [shown] {
    // The screen's own pixels, frame included where a window manager draws one.
    const QRect frame = shown->frameGeometry();
    const QPixmap shot =
        shown->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    g_saved = shot.save(g_file) ? 0 : 1;
    shown->close();
  });
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kelvamor-screenshot FILE.png [FIELD=TEXT ...]\n");
    return 2;
  }
  g_file = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) g_edits << QString::fromLocal8Bit(argv[i]);
  const int code = kelvamor::KelvamorMain(argc, argv, CreateAndPhotograph);
  return code != 0 ? code : g_saved;
}
