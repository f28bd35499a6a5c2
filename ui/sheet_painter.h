// SPDX-License-Identifier: GPL-3.0-or-later
// The setup sheet (frontend/setup_sheet.h) painted with Qt: every page shape for shape as the
// sheet lays it out, in millimetres on the paper, into a PDF (QPdfWriter) or onto a printer
// (QPrinter). It decides nothing of what the sheet says or where: kelvamor-calc's HTML and
// the page paint the same shapes.
#pragma once

#include <QString>

#include "frontend/setup_sheet.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace kelvamor {

// Paints `page` with `painter`, whose device has `dotsPerMm` (its resolution ÷ 25.4) and
// whose origin is the paper's top left corner. Texts are set in DejaVu Sans without kerning,
// the font and advances the sheet measured them in.
void PaintSheetPage(QPainter& painter, const SheetPage& page, double dotsPerMm);

// The sheet into a PDF at `path`, one page for each, on the sheet's paper; written whole or
// not at all (a failed write leaves no half file). False with `error` (Qt's words) when the
// file cannot be written.
bool WriteSheetPdf(const SetupSheet& sheet, const QString& path, QString& error);

// The sheet onto `printer`: its paper set to the sheet's, the whole sheet (the pages the
// print dialog chose are not asked for: a sheet is printed whole). False when the printer
// cannot start.
bool PrintSheet(const SetupSheet& sheet, QPrinter& printer);

}  // namespace kelvamor
