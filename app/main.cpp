// SPDX-License-Identifier: GPL-3.0-or-later
// Kelvamor: hinge and servo moments of a model aircraft control flap.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "frontend/messages.h"
#include "frontend/terminal_text.h"

namespace {

constexpr char kHelp[] =
    "usage: kelvamor [--language L] [QT OPTIONS]\n"
    "       kelvamor --help | --version\n"
    "\n"
    "Opens the Kelvamor window: the hinge moment (Rudermoment) and the servo moment\n"
    "(Servomoment) of a model aircraft control flap, recalculated on every change of\n"
    "its eight fields. The window speaks German; --language en, or English chosen in\n"
    "its companion, makes it speak English.\n"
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
    "  --language L                de (Deutsch, the default) or en (English): the words\n"
    "                              of the window and its companion, over the one chosen\n"
    "                              in the companion; the locale never chooses it\n"
    "  -h, --help                  this text\n"
    "  --version                   the program's version\n"
    "\n"
    "Exit status: 0 once the window is closed; 1 when it cannot start (no display, a\n"
    "fault while the window is created) or when this text cannot be written; 2 for a\n"
    "language that is not offered.\n"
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

// --language L or --language=L, refused with one line and status 2 when L is not offered.
int Refuse(std::string_view what) {
  std::fprintf(stderr, "kelvamor: %s\n", std::string(what).c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own options, answered before Qt starts, so they need no display.
  // Everything else on the command line is Qt's (-platform, -qwindowgeometry, ...), and
  // goes on to it without --language.
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Print(kHelp);
    if (arg == "--version") return Print("kelvamor " KELVAMOR_VERSION "\n");
    if (arg == "--language" || arg.starts_with("--language=")) {
      std::string_view code;
      if (arg == "--language") {
        if (i + 1 == argc) {
          return Refuse("option --language needs a language: " + kelvamor::LanguageChoices());
        }
        code = argv[++i];
      } else {
        code = arg.substr(arg.find('=') + 1);
      }
      const std::optional<kelvamor::Language> language = kelvamor::LanguageOfCode(code);
      if (!language) {
        return Refuse("--language '" + kelvamor::TerminalText(code, 40) +
                      "' is not offered: " + kelvamor::LanguageChoices());
      }
      kelvamor::ChooseLanguage(*language);
      continue;
    }
    rest.push_back(argv[i]);
  }
  int count = static_cast<int>(rest.size());
  rest.push_back(nullptr);
  return kelvamor::KelvamorMain(count, rest.data());
}
