// SPDX-License-Identifier: GPL-3.0-or-later
// The setup sheet (frontend/setup_sheet.h) as one HTML file, for kelvamor-calc --sheet: every
// page an inline SVG of the paper's size in millimetres, and print CSS (@page with the
// paper's size and no margin, a page break after each page), so that a browser prints it as
// it is laid out, and its "Save as PDF" makes the PDF. The file is XHTML as well (every
// element closed, the SVG in its namespace), so an XML parser reads it whole.
// Toolkit-free and without I/O.
#pragma once

#include <string>

#include "frontend/setup_sheet.h"

namespace kelvamor {

// One page as an SVG element (no XML declaration): width and height in mm, viewBox in mm.
std::string SheetPageSvg(const SetupSheet& sheet, const SheetPage& page);

// The whole sheet as an HTML document (UTF-8), its title the sheet's.
std::string SetupSheetHtml(const SetupSheet& sheet);

}  // namespace kelvamor
