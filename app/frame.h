// SPDX-License-Identifier: GPL-3.0-or-later
// The application frame: the application title and the report of a fault that ended a
// window's handler.
//
// The path of a fault: the window's change handler catches it at its boundary (Qt lets no
// exception through its event loop) and calls ReportFault, which releases a mouse grab and
// calls ShowFault, which makes the box text and calls FaultBox. Afterwards the handler simply
// has ended; the window goes on. Nothing here knows about the calculation.
#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>
#include <string>

#include "frontend/fault_description.h"

class QWidget;

namespace kelvamor {

// The title of a program file: its last path component, cut at the first ".", the first
// character in upper case and every other in lower case. ‹/opt/ABC.DEF.EXE› gives ‹Abc›, ‹wing.exe›
// ‹Wing›, ‹kelvamor› ‹Kelvamor›; a name that starts with "." gives an empty title.
QString AppTitleFromPath(const QString& programFile);

// The application title, derived once from this program's file name; the caption of every
// fault box. Needs the QApplication.
const QString& AppTitle();

// Reports a fault that interrupted the handling of an event of `window`: releases a mouse
// grab, then ShowFault. `window` is the box's owner when no window of the program is
// active (a fault from a paste by a menu of another program, say).
void ReportFault(QWidget* window, const std::exception& fault);

// The message with the "." rule of FaultBoxText, captioned AppTitle, in FaultBox over
// `owner` (or the active window).
void ShowFault(const std::exception& fault, QWidget* owner = nullptr);

// A modal box with the stop icon and one OK button, shown over the active window (or
// `owner` when none is active), so on its monitor. While it is open every other window of
// the program takes no input; afterwards the window that was active before is active
// again. Returns the button chosen.
QMessageBox::StandardButton FaultBox(const QString& text, const QString& caption,
                                     QWidget* owner = nullptr);

}  // namespace kelvamor
