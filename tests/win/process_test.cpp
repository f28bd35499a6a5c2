// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor.exe as a process: the show command it is started with, and its exit code once
// its window is closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// kelvamor.exe beside this test program.
std::wstring ProgramPath() {
  std::array<wchar_t, MAX_PATH> path{};
  GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  std::wstring dir(path.data());
  // Cuts after the last separator: in "C:\t\a.exe" it is at index 4, so five characters, "C:\t\",
  // remain. With no separator, npos + 1 wraps to 0 and the bare file name is left.
  return dir.substr(0, dir.find_last_of(L"\\/") + 1) + L"kelvamor.exe";
}

// Carried through EnumWindows' LPARAM: the caller fills in `process`, and FindMain sets `window`
// on a match.
struct Found {
  DWORD process;
  HWND window;
};

// Returning FALSE ends the enumeration at the first match, TRUE goes on to the next window. A
// window that exists but is not yet visible is passed over, so the caller polls again.
BOOL CALLBACK FindMain(HWND window, LPARAM l) {
  auto* found = reinterpret_cast<Found*>(l);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  std::array<wchar_t, 32> cls{};
  GetClassNameW(window, cls.data(), static_cast<int>(cls.size()));
  if (process == found->process && std::wstring(cls.data()) == L"TKelvamor" &&
      IsWindowVisible(window)) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// The main window of `process` once it is shown; nullptr after 20 s.
HWND WaitForMainWindow(DWORD process) {
  for (int i = 0; i < 400; ++i) {
    Found found{process, nullptr};
    // The return value is no use here, since EnumWindows also returns FALSE when the callback
    // stops it; `found.window` tells the result.
    EnumWindows(&FindMain, reinterpret_cast<LPARAM>(&found));
    if (found.window != nullptr) return found.window;
    Sleep(50);
  }
  return nullptr;
}

TEST(Process, ShowsTheWindowByTheStartupShowCommandAndEndsWithZeroWhenItIsClosed) {
  struct Case {
    const char* name;
    bool useShowWindow;
    WORD show;
    bool maximised;
    bool minimised;
  };
  const Case cases[] = {
      {"default", false, 0, false, false},
      {"SW_SHOWMAXIMIZED", true, SW_SHOWMAXIMIZED, true, false},
      {"SW_SHOWMINNOACTIVE", true, SW_SHOWMINNOACTIVE, false, true},
      {"SW_SHOWMINIMIZED, shown as laid out", true, SW_SHOWMINIMIZED, false, false},
  };
  const std::wstring program = ProgramPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Windows ignores wShowWindow unless this flag is set, so the default case starts with no show
    // command at all.
    if (c.useShowWindow) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = c.show;
    }
    PROCESS_INFORMATION info{};
    // CreateProcessW may write to its command line, hence a mutable string; the quotes keep a path
    // with blanks as one argument.
    std::wstring commandLine = L"\"" + program + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &info))
        << "cannot start " << std::string(program.begin(), program.end());
    HWND main = WaitForMainWindow(info.dwProcessId);
    EXPECT_NE(main, nullptr);
    if (main != nullptr) {
      // These calls return any nonzero value for true, so they are compared with FALSE before
      // being matched to a bool.
      EXPECT_EQ(IsZoomed(main) != FALSE, c.maximised);
      EXPECT_EQ(IsIconic(main) != FALSE, c.minimised);
      PostMessageW(main, WM_CLOSE, 0, 0);  // the close box: nothing is asked
    }
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
    // Preset to a nonzero value, so that a failed query cannot pass for exit code 0.
    DWORD code = 99;
    GetExitCodeProcess(info.hProcess, &code);
    // Without a window no WM_CLOSE was posted, so the process may still be running. It is ended
    // after its code was read, so the 3 never reaches `code`.
    if (main == nullptr) TerminateProcess(info.hProcess, 3);
    EXPECT_EQ(code, 0u);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
}

}  // namespace
