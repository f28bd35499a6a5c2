// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-screenshot FILE.png: starts the window as the program does, waits until it is on
// the screen and saves what the screen shows of it. Run it under Xvfb for the README picture:
//   xvfb-run -a -s '-screen 0 640x480x24' build/ui/app/kelvamor-screenshot docs/screenshot.png
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "app/startup.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kelvamor-screenshot FILE.png\n");
    return 2;
  }
  const QString file = QString::fromLocal8Bit(argv[1]);
  int saved = 1;
  const auto create = [&](kelvamor::CalcState& state, kelvamor::HandlerGuard guard) {
    auto window = kelvamor::CreateKelvamor(state, std::move(guard));
    QWidget* shown = window.get();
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
