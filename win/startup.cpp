// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/startup.h"

#include <exception>
#include <memory>

#include "calc/calc_state.h"
#include "calc/faults.h"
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
    if (IsWindow(main) && IsDialogMessageW(main, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void LoadCalculationControlWord() {
#if defined(__x86_64__) || defined(__i386__)
  // The calculation computes in the x87 unit's extended format and checks its faults itself
  // (calc/extended.h): it needs the 64-bit significand, rounding to nearest and every
  // exception masked, 0x037F. Windows starts a 64-bit process with a 53-bit significand
  // (0x027F); which C runtime resets it is not ours to rely on.
  const unsigned short controlWord = 0x037F;
  __asm__ volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
#endif
}

int KelvamorMain(HINSTANCE instance, WindowFactory create) {
  LoadCalculationControlWord();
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
