// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-screenshot FILE.bmp: opens the window as kelvamor.exe does, lets it paint, and
// saves what the screen shows of it, frame included, as a 24-bit BMP. For the README's
// picture of the program under Wine.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calc/calc_state.h"
#include "win/frame.h"
#include "win/main_window.h"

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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: kelvamor-screenshot FILE.bmp\n", stderr);
    return 2;
  }
  SetProcessDPIAware();
  kelvamor::CalcState state;
  try {
    kelvamor::win::TKelvamor window(GetModuleHandleW(nullptr), state);
    window.Show(kelvamor::ShowMode::kNormal);
    SetForegroundWindow(window.Handle());
    Pump(1500);
    RECT area{};
    GetWindowRect(window.Handle(), &area);
    HDC screen = GetDC(nullptr);
    const bool saved = SaveBmp(argv[1], screen, area);
    ReleaseDC(nullptr, screen);
    if (!saved) {
      std::fputs("kelvamor-screenshot: cannot write the picture\n", stderr);
      return 1;
    }
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "kelvamor-screenshot: %s\n", fault.what());
    return 1;
  }
  return 0;
}
