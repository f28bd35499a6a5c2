// SPDX-License-Identifier: GPL-3.0-or-later
// How the main window is first shown, from the show command the process was started with
// (STARTUPINFO.wShowWindow on Windows). The Qt window and the Windows program both follow it.
#pragma once

namespace kelvamor {

enum class ShowMode { kNormal, kMaximized, kMinimizedNoActivate };

// Windows show commands (SW_*) to the mode; every other value shows the window as laid out.
constexpr ShowMode ShowModeFromCommand(int showCommand) {
  constexpr int kShowMaximized = 3;      // SW_SHOWMAXIMIZED
  constexpr int kShowMinNoActivate = 7;  // SW_SHOWMINNOACTIVE
  switch (showCommand) {
    case kShowMaximized:
      return ShowMode::kMaximized;
    case kShowMinNoActivate:
      return ShowMode::kMinimizedNoActivate;
    default:
      return ShowMode::kNormal;
  }
}

}  // namespace kelvamor
