// SPDX-License-Identifier: GPL-3.0-or-later
// The setup sheet (frontend/setup_sheet.h) as JSON for the page (web/kelvamor_wasm.cpp's
// "sheet" call), which paints every page as an SVG of the paper's size, shape for shape
// (web/site/sheet.js). The shape is in web/site/view.schema.json ("sheetView").
#pragma once

#include <string>

#include "frontend/setup_sheet.h"

namespace kelvamor {

// {"title":"Einstellblatt – Segler 4 m","paper":"a4","width":210,"height":297,
//  "pages":[{"shapes":[{"ink":"text","colour":"#000000","weight":0.2,"points":[8,11.2],
//             "radius":0,"text":"Einstellblatt","size":2.6,"anchor":"start","bold":false},…]},…]}
// Millimetres to 1/100; texts as JSON strings, never markup.
std::string SetupSheetJson(const SetupSheet& sheet);

}  // namespace kelvamor
