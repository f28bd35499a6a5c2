// SPDX-License-Identifier: GPL-3.0-or-later
// The start of Qt's window system without its abort: when Qt finds no display or no usable
// platform plugin it reports a fatal message and aborts the process. While a
// PlatformStartGuard lives, Qt's messages are held back instead; a fatal one ends the process
// with one line that says what is wrong and how to get a display, and exit status 1. When
// the guard ends without a fatal message, the held messages go out as they would have.
//
// It knows nothing of the window or the calculation; it only watches the start of the
// QApplication.
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace kelvamor {

// What the start of the window system had to go on.
struct PlatformStart {
  QString platform;        // -platform or QT_QPA_PLATFORM; empty for Qt's own choice
  QString display;         // DISPLAY; empty when unset
  QString waylandDisplay;  // WAYLAND_DISPLAY; empty when unset
  std::vector<QString> messages;  // what Qt said on the way, fatal message last
};

// The one line for a start that found no usable platform, without a line feed, e.g.
// "kelvamor: no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start it on a desktop,
// or on a virtual screen: xvfb-run -a kelvamor".
QString NoPlatformLine(const PlatformStart& start);

class PlatformStartGuard {
 public:
  // `argc` and `argv` as QApplication will get them (for -platform).
  PlatformStartGuard(int argc, char** argv);
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace kelvamor
