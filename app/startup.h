// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and end of the program: the main sequence, the show command, and the box for a
// fault that happens before the window runs.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <exception>
#include <memory>

#include "calc/calc_state.h"
#include "frontend/messages.h"
#include "frontend/show_command.h"
#include "ui/main_window.h"

namespace kelvamor {

// Makes the main window on the program's one CalcState.
using MainWindowFactory = std::unique_ptr<QWidget> (*)(CalcState& state);

// The real one: a TKelvamor that reports its faults by ReportFault. When no model is
// remembered yet (ModelStore::Exists), it opens the companion with "Das ganze Modell" once
// the window runs.
std::unique_ptr<QWidget> CreateKelvamor(CalcState& state);

// The main sequence: prepares the calculation's arithmetic (PrepareExtendedArithmetic),
// creates the application, sets its icon and desktop entry, loads Qt's German texts,
// derives AppTitle, has `create` make the main window, shows it and runs the event loop.
// Returns the exit code: 0 once the main window is closed; 1 after a fault during start-up,
// which it shows in the "Anwendungsfehler" box first. Without a usable display or platform
// plugin it ends the process with one line and 1 (PlatformStartGuard).
int KelvamorMain(int argc, char** argv, MainWindowFactory create = CreateKelvamor);

// The language --language chose; KelvamorMain then takes it over the one the companion
// remembers (ui/language_setting.h). Without either the windows are German, whatever the
// locale.
void ChooseLanguage(Language language);

// The application's icon, 32 x 32 pixels in 16 colours, the one the desktop entry names;
// every window of the program shows it. Needs the QApplication.
QIcon ApplicationIcon();

// Installs Qt's own German translations (context menus, box buttons); false if they are
// not installed, in which case Qt's English texts show. Only for German: in English Qt's
// own texts are the ones.
bool LoadGermanQtTexts();

// The text of the start-up fault box: "Exception <class> in Modul <module> bei <address>.\n
// <message>" with "." after a non-empty message that does not end in one. `code` is an
// address in the code that was running when the fault arose.
QString StartupFaultText(const std::exception& fault, const void* code);

// Shows the start-up fault box: no owner, caption "Anwendungsfehler", stop icon, OK.
void ShowStartupFault(const QString& text);

// ShowMode and ShowModeFromCommand: frontend/show_command.h.

// The show command this process was started with, if its platform passes one.
ShowMode StartupShowMode();

}  // namespace kelvamor
