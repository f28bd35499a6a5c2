// SPDX-License-Identifier: GPL-3.0-or-later
// Kelvamor: hinge and servo moments of a model aircraft control flap.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/startup.h"

namespace {

constexpr char kHelp[] =
    "usage: kelvamor [QT OPTIONS]\n"
    "       kelvamor --help | --version\n"
    "\n"
    "Opens the Kelvamor window: the hinge moment (Rudermoment) and the servo moment\n"
    "(Servomoment) of a model aircraft control flap, recalculated on every change of\n"
    "its eight fields. The window speaks German.\n"
    "\n"
    "F2, or a right click on the drawing, opens \"Servo und Anlenkung\": a servo's rated\n"
    "torque against the servo moment times a safety factor, and the servo arm's\n"
    "rotation that the flap's deflection needs.\n"
    "\n"
    "Qt options, for example:\n"
    "  -platform NAME              window system: xcb (X11), wayland, offscreen\n"
    "  -qwindowgeometry WxH+X+Y    size and position of the window\n"
    "  -display :N                 the X display (instead of DISPLAY)\n"
    "\n"
    "The display comes from DISPLAY (X11), WAYLAND_DISPLAY or QT_QPA_PLATFORM. Without a\n"
    "usable one, kelvamor says so in one line and exits with status 1; start it on a\n"
    "desktop, or on a virtual screen: xvfb-run -a kelvamor\n"
    "\n"
    "  -h, --help                  this text\n"
    "  --version                   the program's version\n"
    "\n"
    "Exit status: 0 once the window is closed; 1 when it cannot start (no display, a\n"
    "fault while the window is created) or when this text cannot be written.\n"
    "\n"
    "kelvamor-calc runs the same calculation without a window; see kelvamor-calc(1).\n";

// Writes `text` to standard output; 0, or 1 with a line on standard error when it could not
// be written whole (a full disk, a closed pipe).
int Print(const char* text) {
  if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "kelvamor: cannot write the output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own options, answered before Qt starts, so they need no display.
  // Everything else on the command line is Qt's (-platform, -qwindowgeometry, ...).
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Print(kHelp);
    if (arg == "--version") return Print("kelvamor " KELVAMOR_VERSION "\n");
  }
  return kelvamor::KelvamorMain(argc, argv);
}
