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

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kelvamor-screenshot FILE.png [FIELD=TEXT ...]\n");
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  QStringList edits;
  for (int i = 2; i < argc; ++i) edits << QString::fromLocal8Bit(argv[i]);
  int saved = 1;
  const auto create = [&](kelvamor::CalcState& state, kelvamor::HandlerGuard guard) {
    auto window = kelvamor::CreateKelvamor(state, std::move(guard));
    QWidget* shown = window.get();
    QTimer::singleShot(500, shown, [shown, edits] {
      for (const QString& edit : edits) {
        auto* field = shown->findChild<QLineEdit*>(edit.section(QLatin1Char('='), 0, 0));
        if (field == nullptr) continue;
        field->selectAll();
        field->insert(edit.section(QLatin1Char('='), 1));
      }
    });
    QTimer::singleShot(1000, shown, [shown, file, &saved] {
      // The screen's own pixels, frame included where a window manager draws one.
      const QRect frame = shown->frameGeometry();
      const QPixmap shot = shown->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                       frame.height());
      saved = shot.save(file) ? 0 : 1;
      shown->close();
    });
    return window;
  };
  const int code = kelvamor::KelvamorMain(argc, argv, create);
  return code != 0 ? code : saved;
}
