// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/text.h"

#include "frontend/windows1252.h"

namespace kelvamor::win {

std::wstring WideFromCodePage(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::wstring WideFrom1252(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // Every Windows-1252 byte stands for a code point of the Basic Multilingual Plane.
    out.push_back(static_cast<wchar_t>(FromWindows1252(static_cast<unsigned char>(c))));
  }
  return out;
}

std::string Bytes1252(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (const wchar_t c : text) {
    const auto byte = ToWindows1252(static_cast<char32_t>(c));  // a lone surrogate has none
    out.push_back(static_cast<char>(byte ? *byte : '?'));
  }
  return out;
}

std::wstring TextOf(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got));
  return text;
}

}  // namespace kelvamor::win
