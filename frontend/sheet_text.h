// SPDX-License-Identifier: GPL-3.0-or-later
// Text on the setup sheet (frontend/setup_sheet.h): how wide a line is on paper, cutting it
// to a box with "…", and wrapping it into lines. The sheet decides every line break and
// every cut here, once, so that the SVG, the PDF and the page break the same texts at the
// same places.
//
// Widths are those of DejaVu Sans (Book and Bold), the font every painter asks for first; a
// painter that falls back to Liberation Sans, Arial or Helvetica draws narrower, never wider.
// Characters beyond Latin-1 count one em (CJK, kana and Hangul are one em wide; most others
// less), combining marks nothing.
//
//   SheetTextWidth("Querruder", 2.3, false)  ->  11.85 (mm, at a 2.3 mm em: 5153 thousandths)
//   FitSheetText("Querruder links außen", 15, 2.3, false)  ->  "Querruder…" (the blank before
//   the "…" dropped; "Querruder l" and "…" would be 15.5 mm)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvamor {

// The advance width of `utf8` set in a font of `size` (the em, in mm), bold or not.
double SheetTextWidth(std::string_view utf8, double size, bool bold);

// `utf8` when it is at most `width` wide; else as many whole characters (with their marks)
// as fit beside "…", and "…". A box too narrow even for "…" gets "…" alone.
std::string FitSheetText(std::string_view utf8, double width, double size, bool bold);

// `utf8` cut so that "…" after it fits in `width`, and "…": the last line of a text that
// goes on where there is no more room. ("Hinweise: zu", 15) -> "Hinweise: zu…".
std::string EndedWithEllipsis(std::string_view utf8, double width, double size, bool bold);

// `utf8` in lines of at most `width`, broken after blanks; a word wider than a line on its
// own is broken between characters. Blanks at a break are dropped; an empty text is one empty
// line.
std::vector<std::string> WrapSheetText(std::string_view utf8, double width, double size, bool bold);

// A user's text (a model's or a surface's name, a field text) as the sheet shows it: what a
// terminal would act on written as the visible escapes of frontend/terminal_text.h ("\x0A"
// for a newline, "\u{202E}" for a right-to-left override), so that no name reverses or breaks
// the line it stands in, and invalid UTF-8 as its bytes' escapes.
std::string SheetUserText(std::string_view text);

}  // namespace kelvamor
