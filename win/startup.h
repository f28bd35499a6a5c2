// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and end of the Windows program: the main sequence, the show command and the
// message loop.
#pragma once

#include <windows.h>

#include "frontend/show_command.h"
#include "win/main_window.h"

namespace kelvamor::win {

// The main sequence: prepares the calculation's arithmetic (PrepareExtendedArithmetic;
// Windows starts a 64-bit process with a 53-bit significand), derives AppTitle, has `create`
// make the main window on the program's one CalcState, shows it by the start-up show command
// and runs the message loop. Returns the exit code: 0 once the main window is closed; 1
// after a fault during start-up, which it shows in the "Anwendungsfehler" box first.
int KelvamorMain(HINSTANCE instance, WindowFactory create = CreateKelvamor);

// The show command in this process's STARTUPINFO, as a mode; kNormal when it gives none.
ShowMode StartupShowMode();

// Takes messages from the thread's queue and dispatches them, F2 and the dialog keys of
// `main` and of its companion first (TranslateWindowKeys), until the quit message; returns
// its code.
int RunMessageLoop(HWND main);

}  // namespace kelvamor::win
