// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout (frontend/window_layout.h) and the fields' facts (frontend/fields.h) as
// one JSON document, from which the page builds its window. Toolkit-free and without I/O.
#pragma once

#include <string>

namespace kelvamor {

// The layout as a JSON object (UTF-8, two-space indented):
//   "window":  title, description, client and layout size, colour, font, the system colours
//   "picture": name, place and size of the drawing, its file and accessible texts
//   "fields":  keyed by component name ("TVm" … "TRH") in tab order: left, top, width,
//              height, opening text, unit, accessible name and description
//   "labels":  keyed by name in paint order: left, top, caption, bold, text colour (null for
//              the window's text colour), background ("window", "buttonFace", "light3d"),
//              and for the result labels their accessible name and description
// Colours are "#rrggbb".
std::string WindowLayoutJson();

}  // namespace kelvamor
