// SPDX-License-Identifier: GPL-3.0-or-later
// The application frame: the application title and the report of a fault that ended a
// window's handler.
//
// The path of a fault: the presenter says which box a change ends in (an arithmetic fault of
// its recalculation), or the window's handler catches what ends it at its boundary (Qt lets
// no exception through its event loop; only too little memory can) and has it described
// by FaultBoxOf. Either way the window calls ReportFault with the box, which releases a
// mouse grab and calls FaultBox. Afterwards the handler simply has ended; the window goes
// on. Nothing here knows about the calculation.
#pragma once

#include <QMessageBox>
#include <QString>
#include <exception>
#include <string>

#include "frontend/presenter.h"
#include "ui/main_window.h"

class QWidget;

namespace kelvamor {

// The title of a program file: its last path component, cut at the first ".", the first
// character in upper case and every other in lower case. ‹/opt/ABC.DEF.EXE› gives ‹Abc›, ‹wing.exe›
// ‹Wing›, ‹kelvamor› ‹Kelvamor›; a name that starts with "." gives an empty title.
QString AppTitleFromPath(const QString& programFile);

// The application title, derived once from this program's file name; the caption of every
// fault box. Needs the QApplication.
const QString& AppTitle();

// Shows `box` for a fault that interrupted the handling of an event of `window`: releases a
// mouse grab, then FaultBox with the box's text and caption. `window` is the box's owner
// when no window of the program is active (a fault from a paste by a menu of another
// program, say).
void ReportFault(QWidget* window, const FaultBoxView& box);

// The same for an exception, described by FaultBoxOf and captioned AppTitle.
void ReportFault(QWidget* window, const std::exception& fault);

// How the program's windows show their boxes: ReportFault, captioned AppTitle.
FaultReport FrameFaultReport();

// A modal box with the stop icon and one OK button, shown over the active window (or
// `owner` when none is active), so on its monitor. While it is open every other window of
// the program takes no input; afterwards the window that was active before is active
// again. Returns the button chosen.
QMessageBox::StandardButton FaultBox(const QString& text, const QString& caption,
                                     QWidget* owner = nullptr);

}  // namespace kelvamor
