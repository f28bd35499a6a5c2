// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/startup.h"

#include <exception>
#include <memory>

#include "calc/calc_state.h"
#include "calc/faults.h"
#include "calc/fp_environment.h"
#include "win/frame.h"

namespace kelvamor::win {

ShowMode StartupShowMode() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if (startup.dwFlags & STARTF_USESHOWWINDOW) return ShowModeFromCommand(startup.wShowWindow);
  return ShowMode::kNormal;
}

int RunMessageLoop(HWND main) {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);  // WM_QUIT
    if (got == -1) return 1;
    if (TranslateWindowKeys(main, message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

int KelvamorMain(HINSTANCE instance, WindowFactory create) {
  PrepareExtendedArithmetic();
  // The window scales its layout itself by the screen's resolution, so the system must not
  // stretch it as a bitmap.
  SetProcessDPIAware();
  AppTitle();  // derived once, now

  // The calculation's one record, for the life of the process; the window only refers to it.
  static CalcState state;

  std::unique_ptr<TKelvamor> window;
  try {
    window = create(instance, state);
  } catch (const std::exception& fault) {
    ShowStartupFault(StartupFaultText(fault, reinterpret_cast<const void*>(&CreateKelvamor)));
    return 1;
  } catch (...) {
    ShowStartupFault(StartupFaultText(Exception("Unbekannte Exception"),
                                      reinterpret_cast<const void*>(&CreateKelvamor)));
    return 1;
  }
  window->Show(StartupShowMode());
  // Closing the main window ends the loop with 0; nothing is asked.
  return RunMessageLoop(window->Handle());
}

}  // namespace kelvamor::win
