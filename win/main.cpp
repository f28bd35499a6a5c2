// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor.exe: the hinge moment and the servo moment of a control flap, in one window.
#include <windows.h>

#include "win/startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return kelvamor::win::KelvamorMain(instance);
}
