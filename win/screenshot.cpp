// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-screenshot [--fault | --servo] FILE.bmp [INPUT=TEXT...]: opens the window as
// kelvamor.exe does, lets it paint, and saves what the screen shows of it, frame included, as
// a 24-bit BMP. With --fault the surface chord is cleared first and the picture shows the
// fault box over the window; the box is then closed. With --servo F2 opens the companion
// beside the window, each INPUT=TEXT is typed into it (torque=3, factor, travel,
// counter-throw, armHoles and hornHoles; unit=kgcm chooses the unit by its name, charts=1
// presses "Diagramme"), and the picture shows both windows. For the README's pictures of the
// program under Wine.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "calc/calc_state.h"
#include "calc/fp_environment.h"
#include "win/frame.h"
#include "win/main_window.h"
#include "win/text.h"

namespace {

void Pump(DWORD milliseconds) {
  const DWORD until = GetTickCount() + milliseconds;
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

bool SaveBmp(const wchar_t* path, HDC screen, const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageBytes;
  FILE* out = _wfopen(path, L"wb");
  bool ok = out != nullptr;
  if (ok) {
    ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
         std::fwrite(bits, imageBytes, 1, out) == 1;
    ok = std::fclose(out) == 0 && ok;
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return ok;
}

HWND g_companion = nullptr;

// The area of `window`, of the companion when it is open, and, if there is one, of the box
// over them.
RECT AreaOf(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  if (g_companion != nullptr && IsWindowVisible(g_companion)) {
    RECT companion{};
    GetWindowRect(g_companion, &companion);
    UnionRect(&area, &area, &companion);
  }
  if (HWND box = FindWindowW(L"#32770", nullptr)) {
    RECT boxArea{};
    GetWindowRect(box, &boxArea);
    UnionRect(&area, &area, &boxArea);
  }
  return area;
}

const wchar_t* g_path = nullptr;
HWND g_window = nullptr;
bool g_saved = false;

// Runs inside the box's own message loop: takes the picture, then presses OK.
void CALLBACK TakeWithBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = FindWindowW(L"#32770", nullptr);
  if (box == nullptr) return;  // not open yet
  KillTimer(nullptr, timer);
  const DWORD until = GetTickCount() + 500;
  while (static_cast<LONG>(until - GetTickCount()) > 0) {  // let the box paint
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(10);
  }
  HDC screen = GetDC(nullptr);
  g_saved = SaveBmp(g_path, screen, AreaOf(g_window));
  ReleaseDC(nullptr, screen);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  kelvamor::PrepareExtendedArithmetic();
  const bool fault = argc == 3 && std::wcscmp(argv[1], L"--fault") == 0;
  const bool servo = argc >= 3 && std::wcscmp(argv[1], L"--servo") == 0;
  if (argc != 2 && !fault && !servo) {
    std::fputs("usage: kelvamor-screenshot [--fault | --servo] FILE.bmp [INPUT=TEXT...]\n", stderr);
    return 2;
  }
  g_path = argv[argc == 2 ? 1 : 2];
  SetProcessDPIAware();
  kelvamor::CalcState state;
  try {
    kelvamor::win::TKelvamor window(GetModuleHandleW(nullptr), state);
    window.Show(kelvamor::ShowMode::kNormal);
    SetForegroundWindow(window.Handle());
    Pump(1500);
    g_window = window.Handle();
    if (servo) {
      window.OpenServoWindow();
      kelvamor::win::ServoWindow& companion = *window.Companion();
      g_companion = companion.Handle();
      const kelvamor::ServoPanelView& panel = window.View().servoPanel;
      for (int i = 3; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const auto equals = argument.find(L'=');
        const std::string key = kelvamor::win::Utf8(argument.substr(0, equals));
        const std::wstring text = equals == std::wstring::npos ? L"" : argument.substr(equals + 1);
        bool known = false;
        if (key == "unit") {
          for (std::size_t item = 0; item < panel.units.size(); ++item) {
            if (kelvamor::win::Wide(panel.units[item].name) != text) continue;
            // As a user chooses it: the list's selection and its notification.
            SendMessageW(companion.Unit(), CB_SETCURSEL, item, 0);
            SendMessageW(g_companion, WM_COMMAND,
                         MAKEWPARAM(GetDlgCtrlID(companion.Unit()), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(companion.Unit()));
            known = true;
          }
        }
        if (key == "charts") {  // charts=1: "Diagramme" pressed
          SendMessageW(companion.ChartsToggle(), BM_CLICK, 0, 0);
          known = true;
        }
        for (const kelvamor::HoleInputView& input : panel.linkage.inputs) {
          if (input.key != key) continue;
          HWND edit = companion.HoleInput(
              static_cast<kelvamor::HoleSide>(&input - panel.linkage.inputs.data()));
          SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
          SendMessageW(edit, EM_SETSEL, text.size(), text.size());
          known = true;
        }
        for (const kelvamor::ServoInputView& input : panel.inputs) {
          if (input.key != key) continue;
          HWND edit = companion.Input(static_cast<kelvamor::ServoInput>(&input - panel.inputs.data()));
          SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
          SendMessageW(edit, EM_SETSEL, text.size(), text.size());
          known = true;
        }
        if (!known) {
          std::fprintf(stderr, "kelvamor-screenshot: unknown input %s\n", key.c_str());
          return 2;
        }
      }
      Pump(1000);
      HDC screen = GetDC(nullptr);
      g_saved = SaveBmp(g_path, screen, AreaOf(g_window));
      ReleaseDC(nullptr, screen);
    } else if (fault) {
      SetTimer(nullptr, 0, 100, &TakeWithBox);
      HWND chord = window.Field(kelvamor::Feld::TTF);
      SetFocus(chord);
      SendMessageW(chord, EM_SETSEL, 0, -1);
      SendMessageW(chord, WM_CLEAR, 0, 0);  // an empty surface chord: division by zero
    } else {
      HDC screen = GetDC(nullptr);
      g_saved = SaveBmp(g_path, screen, AreaOf(g_window));
      ReleaseDC(nullptr, screen);
    }
    if (!g_saved) {
      std::fputs("kelvamor-screenshot: cannot write the picture\n", stderr);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kelvamor-screenshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
