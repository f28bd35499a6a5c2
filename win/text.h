// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts between their three forms: the tables' UTF-8, the controls' UTF-16 and
// the calculation's Windows-1252 bytes. The window is a Unicode program, so it reads every
// field as UTF-16 and hands the calculation the bytes the ANSI code page of a German Windows
// would give, whatever the code page of the machine it runs on. The conversions are
// frontend/text_encoding.h's, the same as the Qt window's and the page's; these only give
// them the Windows API's wchar_t.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kelvamor::win {

// Text in the system code page `codePage` (CP_ACP: the program file's name as the ANSI
// functions give it) to UTF-16.
std::wstring WideFromCodePage(UINT codePage, std::string_view text);

// UTF-8 (the layout's captions, the faults' messages) to UTF-16 and back; an invalid
// sequence or a lone surrogate becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view text);

// Windows-1252 bytes (the result texts) to UTF-16: "°" is B0, "€" 80.
std::wstring WideFrom1252(std::string_view bytes);

// UTF-16 (a field's text) to Windows-1252 bytes, one per character: a character the code
// page has no byte for becomes "?", as the system's conversion without best fit makes it,
// and so does an emoji (a surrogate pair) or a lone surrogate, once.
std::string Bytes1252(std::wstring_view text);

// The whole text of a window, fresh: WM_GETTEXTLENGTH, then WM_GETTEXT.
std::wstring TextOf(HWND window);

}  // namespace kelvamor::win
