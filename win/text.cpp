// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/text.h"

#include "frontend/text_encoding.h"

namespace kelvamor::win {
namespace {

// wchar_t holds UTF-16 units on Windows: the same text, seen as the other type.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is a UTF-16 unit on Windows");

// The view borrows the caller's characters and copies nothing, so it must not outlive them.
std::u16string_view Utf16Of(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// Copies the units into a new string, so callers can pass the temporary a conversion returns.
std::wstring WideOf(const std::u16string& text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

}  // namespace

std::wstring WideFromCodePage(UINT codePage, std::string_view text) {
  // MultiByteToWideChar treats a source length of 0 as an error, so empty text is answered here.
  if (text.empty()) return {};
  // The first call only measures. As the source length is explicit, n counts no terminator: "abc"
  // in a single-byte code page gives 3.
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()),
                                    nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::wstring Wide(std::string_view utf8) { return WideOf(Utf16FromUtf8(utf8)); }

std::string Utf8(std::wstring_view text) { return Utf8FromUtf16(Utf16Of(text)); }

std::wstring WideFrom1252(std::string_view bytes) { return WideOf(Utf16FromWindows1252(bytes)); }

std::string Bytes1252(std::wstring_view text) { return Windows1252FromUtf16(Utf16Of(text)); }

std::wstring TextOf(HWND window) {
  const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  // WM_GETTEXTLENGTH leaves out the terminator but WM_GETTEXT's size includes it: "12,5" reports 4
  // and needs 5.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                reinterpret_cast<LPARAM>(text.data()));
  // Cuts the terminator's place, and any excess where the reported length was larger than the text
  // copied.
  text.resize(static_cast<std::size_t>(got));
  return text;
}

}  // namespace kelvamor::win
