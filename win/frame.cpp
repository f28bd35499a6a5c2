// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/frame.h"

#include <array>
#include <cstdio>
#include <vector>

#include "calc/faults.h"
#include "frontend/fault_description.h"
#include "win/text.h"

namespace kelvamor::win {
namespace {

// Boxes go out through g_messageBox, which starts at this MessageBoxW wrapper until
// SetMessageBoxFunction swaps it. A fault in a window's handler passes through ReportFault to
// FaultBox, which disables the thread's windows around the call. A start-up fault is worded by
// StartupFaultText and shown by ShowStartupFault without those steps.
int SystemMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                     UINT flags) {
  return MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

MessageBoxFunction g_messageBox = &SystemMessageBox;

struct DisabledWindows {
  std::vector<HWND> windows;
};

// Records just the windows it disables itself, so that FaultBox enables exactly these again and a
// window disabled beforehand stays disabled.
BOOL CALLBACK DisableOne(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window)) {
    reinterpret_cast<DisabledWindows*>(list)->windows.push_back(window);
    EnableWindow(window, FALSE);
  }
  return TRUE;
}

}  // namespace

std::string AppTitleFromPath(std::string_view programFile) {
  std::string name(programFile);
  const auto slash = name.find_last_of('\\');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // The first dot counts, not the last: "ABC.DEF.EXE" is cut to "ABC", and a name that begins with
  // a dot becomes empty.
  const auto dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  if (name.empty()) return name;
  // By the ANSI code page's rules: in Windows-1252 "Ä" and "ä" are a pair, as "A" and "a".
  CharUpperBuffA(name.data(), 1);
  if (name.size() > 1) CharLowerBuffA(name.data() + 1, static_cast<DWORD>(name.size() - 1));
  return name;
}

const std::wstring& AppTitle() {
  static const std::wstring title = [] {
    std::array<char, 256> path{};
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path cut to fit gives n = 256, so the index is held at 255; on failure n is 0 and the
    // title ends up empty.
    path[std::min<std::size_t>(n, path.size() - 1)] = '\0';
    OemToCharA(path.data(), path.data());  // the classic runtime's conversion, in place
    return WideFromCodePage(CP_ACP, AppTitleFromPath(path.data()));
  }();
  return title;
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction show) {
  const MessageBoxFunction previous = g_messageBox;
  // Null is replaced here, so calls through g_messageBox need no check.
  g_messageBox = show != nullptr ? show : &SystemMessageBox;
  return previous;
}

void ReportFault(HWND window, const FaultBoxView& box) {
  // A window that holds the mouse capture would keep the box from the mouse.
  if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
  FaultBox(Wide(box.text), Wide(box.caption),
           window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr);
}

void ReportFault(HWND window, const std::exception& fault) {
  ReportFault(window, FaultBoxOf(fault, Utf8(AppTitle())));
}

int FaultBox(const std::wstring& text, const std::wstring& caption, HWND owner) {
  // Read before the windows are disabled and the box takes the activation.
  HWND active = GetActiveWindow();
  DisabledWindows disabled;
  EnumThreadWindows(GetCurrentThreadId(), &DisableOne, reinterpret_cast<LPARAM>(&disabled));
  // Owned by the main window, the system places the box over it, so on its monitor.
  const int button = g_messageBox(owner, text, caption, MB_OK | MB_ICONERROR);
  // The windows are enabled before the activation is handed back. The box runs a message loop in
  // which a window can be destroyed, hence IsWindow.
  for (HWND window : disabled.windows) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
  return button;
}

std::wstring StartupFaultText(const std::exception& fault, const void* code) {
  std::wstring module = L"?";
  // If no module is found, the text keeps "?" and this plain address.
  auto offset = reinterpret_cast<std::uintptr_t>(code);
  HMODULE handle = nullptr;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(code), &handle)) {
    std::array<wchar_t, MAX_PATH> path{};
    const DWORD n = GetModuleFileNameW(handle, path.data(), static_cast<DWORD>(path.size()));
    module.assign(path.data(), std::min<std::size_t>(n, path.size()));
    const auto slash = module.find_last_of(L"\\/");
    if (slash != std::wstring::npos) module.erase(0, slash + 1);
    // A module handle is its load address: code at 0x00401234 in a module loaded at 0x00400000
    // gives 00001234.
    offset -= reinterpret_cast<std::uintptr_t>(handle);
  }
  const FaultDescription description = DescribeFault(fault);
  std::array<wchar_t, 16> address{};
  std::swprintf(address.data(), address.size(), L"%08llX",
                static_cast<unsigned long long>(offset));
  return L"Exception " + Wide(description.className) + L" in Modul " + module + L" bei " +
         address.data() + L".\n" + Wide(StartupFaultBoxText(description.message));
}

void ShowStartupFault(const std::wstring& text) {
  // Without an owner, MB_TASKMODAL has the system disable the thread's top-level windows.
  g_messageBox(nullptr, text, L"Anwendungsfehler", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace kelvamor::win
