// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor.exe: the hinge moment and the servo moment of a control flap, in one window.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>

#include "frontend/messages.h"
#include "frontend/terminal_text.h"
#include "win/startup.h"
#include "win/text.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // --language de or en: the words of the window and its companion, German without it. A
  // language that is not offered ends the start with one line on standard error and 2, as
  // the Linux window does.
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  for (int i = 1; args != nullptr && i < count; ++i) {
    const std::wstring arg = args[i];
    std::string code;
    if (arg == L"--language" && i + 1 < count) {
      code = kelvamor::win::Utf8(args[++i]);
    } else if (arg.rfind(L"--language=", 0) == 0) {
      code = kelvamor::win::Utf8(arg.substr(11));
    } else {
      continue;
    }
    const std::optional<kelvamor::Language> language = kelvamor::LanguageOfCode(code);
    if (!language) {
      LocalFree(args);
      std::fprintf(stderr, "kelvamor: --language '%s' is not offered: %s\n",
                   kelvamor::TerminalText(code, 40).c_str(), kelvamor::LanguageChoices().c_str());
      return 2;
    }
    kelvamor::SetLanguage(*language);
  }
  LocalFree(args);
  return kelvamor::win::KelvamorMain(instance);
}
