// SPDX-License-Identifier: GPL-3.0-or-later
// The classic window's own words in the program's language (frontend/messages.h): the
// static labels' captions, the window's and the drawing's descriptions, the companion's
// name where the window names it, and the fault box's message. In German they are the
// layout table's texts (frontend/window_layout.h) and the calculation's messages byte for
// byte; the numbers and symbols of the other captions ("4.2 Ncm", "Ca :", "°") read the same
// in every language.
#pragma once

#include <string>
#include <string_view>

#include "frontend/window_layout.h"

namespace kelvamor {

// "Rudermoment =" or "Hinge moment ="; the caption itself for a label without words.
std::string_view LabelCaption(const LabelLayout& label);

std::string_view WindowDescription();        // kWindowDescription's words
std::string_view PictureAccessibleName();     // "Zeichnung"
std::string_view PictureAccessibleDescription();

// The companion as the classic window names it: "Servo und Anlenkung".
std::string_view CompanionName();
// The window's menu entry and key for it: "Servo und Anlenkung …".
std::string_view CompanionAction();
// What the window's description adds for screen readers: ". F2 öffnet „Servo und
// Anlenkung“."
std::string_view CompanionKeyNote();

// A fault's message (calc/faults.h), with or without the fault box's ".":
// "Gleitkommaüberlauf." or "Floating-point overflow."; a message the catalogue does not
// know, as it is.
std::string FaultWords(std::string_view message);

// The label text of the calculation ("  4.2 Ncm", "Eingabefehler") as the window shows it:
// the same but for "Eingabefehler", which has its words.
std::string ResultCaptionWords(std::string caption);

}  // namespace kelvamor
