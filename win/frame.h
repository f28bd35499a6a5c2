// SPDX-License-Identifier: GPL-3.0-or-later
// The application frame of the Windows program: the application title and the report of a
// fault that ended a window's handler.
//
// The path of a fault: the presenter says which box a change ends in (an arithmetic fault of
// its recalculation), or the window procedure catches what ends the handling of a message at
// its boundary (nothing may leave a window procedure: the system's dispatch cannot unwind
// through it) and has it described by FaultBoxOf. Either way ReportFault cancels a mouse
// capture and calls FaultBox. Afterwards the message simply has been handled; the window
// goes on. Nothing here knows about the calculation.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

#include "frontend/presenter.h"

namespace kelvamor::win {

// The title of a program file as the classic runtime derives it: its last path component,
// cut at the first ".", the first character in upper case and every other in lower case by
// the ANSI code page's rules. ‹C:\Programme\ABC.DEF.EXE› gives ‹Abc›, ‹wing.exe› ‹Wing›.
std::string AppTitleFromPath(std::string_view programFile);

// The application title, derived once from this program's file name (GetModuleFileNameA,
// OEM to ANSI), as UTF-16: the caption of every fault box.
const std::wstring& AppTitle();

// Shows a message box; MessageBoxW unless a test puts a function of its own in its place.
using MessageBoxFunction = int (*)(HWND owner, const std::wstring& text,
                                   const std::wstring& caption, UINT flags);

// Puts `show` in place of MessageBoxW for every box of the program (nullptr: MessageBoxW
// again); returns the function it replaces.
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction show);

// Shows `box` for a fault that interrupted the handling of a message of `window`: a window
// holding the mouse capture is sent WM_CANCELMODE, then FaultBox with the box's text and
// caption over the main window.
void ReportFault(HWND window, const FaultBoxView& box);

// The same for an exception, described by FaultBoxOf and captioned AppTitle.
void ReportFault(HWND window, const std::exception& fault);

// A modal box with the stop icon and one OK button (flags MB_OK | MB_ICONERROR, 0x10). While
// it is open every visible top-level window of this thread is disabled, so no field can
// change and no second box arise; afterwards they are enabled again and the window that was
// active before is active again. Returns the button chosen.
int FaultBox(const std::wstring& text, const std::wstring& caption, HWND owner);

// The text of the start-up fault box: "Exception <class> in Modul <module> bei <address>.\n
// <message>" with "." after a non-empty message that does not end in one. `code` is an
// address in the code that was running when the fault arose; its module and the offset
// from the module's load address, as eight hexadecimal digits, are given.
std::wstring StartupFaultText(const std::exception& fault, const void* code);

// The start-up fault box: no owner, caption "Anwendungsfehler", flags 0x2010 (OK, the stop
// icon, modal for the whole task).
void ShowStartupFault(const std::wstring& text);

}  // namespace kelvamor::win
