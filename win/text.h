// SPDX-License-Identifier: GPL-3.0-or-later
// The window's texts between their three forms: the tables' UTF-8, the controls' UTF-16 and
// the calculation's Windows-1252 bytes. The window is a Unicode program, so it reads every
// field as UTF-16 and hands the calculation the bytes the ANSI code page of a German Windows
// would give, whatever the code page of the machine it runs on.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kelvamor::win {

// Text in the system code page `codePage` (CP_UTF8, CP_ACP, ...) to UTF-16.
std::wstring WideFromCodePage(UINT codePage, std::string_view text);

// UTF-8 (the layout's captions, the faults' messages) to UTF-16.
inline std::wstring Wide(std::string_view utf8) { return WideFromCodePage(CP_UTF8, utf8); }

// Windows-1252 bytes (the result texts) to UTF-16: "°" is B0, "€" 80.
std::wstring WideFrom1252(std::string_view bytes);

// UTF-16 (a field's text) to Windows-1252 bytes; a character the code page has no byte for
// becomes "?", as the system's conversion without best fit makes it.
std::string Bytes1252(std::wstring_view text);

// The whole text of a window, fresh: WM_GETTEXTLENGTH, then WM_GETTEXT.
std::wstring TextOf(HWND window);

}  // namespace kelvamor::win
