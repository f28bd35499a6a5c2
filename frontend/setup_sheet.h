// SPDX-License-Identifier: GPL-3.0-or-later
// The setup sheet ("Einstellblatt"): a whole model on paper, for setting it up at the
// workbench. Laid out once, here, as pages of plain shapes in millimetres on a given paper
// size, and painted as it is by every front-end: an HTML file of SVG pages for
// kelvamor-calc --sheet (frontend/sheet_svg.h), QPainter into a PDF or onto a printer in the
// companion, the page's DOM in the browser. What it says, where it goes, where a page ends
// and where a text is cut are decided here and nowhere else.
//
// Each page has a header: the model's name, "Einstellblatt", the date, Kelvamor's version
// and "Seite 1 von 2". Below it one block per surface, two blocks a row, four rows a page
// (a glider's eight surfaces fill one page). A block holds the surface's name and verdict,
// the eight inputs with their units (servo arm and horn as the holes to use), the throws up
// and down, the servo travel, the servo and its rated torque, the classic moments, the
// largest load with need and margin, the load over the throw as a small plot, and the notes.
//
// Left and right surfaces go side by side: two surfaces whose names differ only in "links"
// and "rechts" (or "left"/"right", "li"/"re", "L"/"R", as whole words) share a row, the left
// one on the left. Every other surface takes the next free place, in the model's order.
//
// The verdict shows in three ways, so that it survives a black-and-white printer: its word,
// a symbol drawn as lines (a tick for "reicht", a cross for the failing ones, a dash without
// a check) and its box: white with a thin outline for "reicht", filled dark with white
// writing for a failing verdict (and the block's frame drawn heavy), dashed without a check.
//
// Nothing leaves the page: a name too long for its box is cut with "…" there and shown whole,
// wrapped, in the block's notes; a block whose notes need more lines grows, and a row that
// does not fit goes to the next page; a block taller than a whole page keeps as many lines
// of its notes as fit, the last ending in "…".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/chart.h"
#include "frontend/diagram_shapes.h"
#include "frontend/model_file.h"

namespace kelvamor {

enum class Paper : std::uint8_t { kA4, kLetter };

struct PaperFacts {
  Paper paper;
  std::string_view name;   // as --paper and the page's choice name it: "a4", "letter"
  std::string_view title;  // "A4", "US Letter"
  double width;            // mm, portrait
  double height;
};

inline constexpr std::array<PaperFacts, 2> kPaperFacts = {{
    {Paper::kA4, "a4", "A4", 210, 297},
    {Paper::kLetter, "letter", "US Letter", 215.9, 279.4},
}};

constexpr const PaperFacts& FactsOf(Paper paper) {
  return kPaperFacts[static_cast<std::size_t>(paper)];
}

// The paper called `name`, in any case ("a4", "A4", "Letter"); none for another.
std::optional<Paper> PaperOfName(std::string_view name);

// A point on the page, in mm from its top left corner, y down.
struct SheetPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(SheetPoint, SheetPoint) = default;
};

enum class SheetInk : std::uint8_t {
  kFill,    // polygon through `points`, filled, no outline
  kLine,    // polyline of `weight` mm
  kDashed,  // polyline of `weight`, dashed 1.2 mm on, 0.8 off
  kDotted,  // polyline of `weight`, dotted 0.3 on, 0.6 off
  kDot,     // filled circle of `radius` around points[0]
  kRing,    // circle of `radius` around points[0], `weight` wide, filled white
  kText,    // `text` with its baseline starting, centred or ending at points[0]
};

struct SheetShape {
  SheetInk ink = SheetInk::kLine;
  Rgb colour;
  double weight = 0.2;             // mm
  std::vector<SheetPoint> points;  // mm
  double radius = 0;
  std::string text;  // UTF-8, safe to show (user text went through SheetUserText); a
                     // painter still escapes it for its medium
  double size = 0;   // the font's em, mm
  TextAnchor anchor = TextAnchor::kStart;
  bool bold = false;
  bool operator==(const SheetShape&) const = default;
};

struct SheetPage {
  std::vector<SheetShape> shapes;  // back to front
  bool operator==(const SheetPage&) const = default;
};

struct SetupSheet {
  Paper paper = Paper::kA4;
  double width = 0;  // mm, the paper's
  double height = 0;
  std::string title;             // the document's: "Einstellblatt – Segler 4 m"
  std::vector<SheetPage> pages;  // at least one
  bool operator==(const SetupSheet&) const = default;
};

// What the header says besides the model.
struct SheetStamp {
  int year = 2027;  // the date the sheet is made, as the header shows it: "01.01.2027"
  int month = 1;
  int day = 1;
  std::string version;  // Kelvamor's: "1.4.0"
};

// "01.01.2027"
std::string SheetDateText(const SheetStamp& stamp);

// "fill", "line", "dashed", "dotted", "dot", "ring", "text": how the page's JSON names them.
std::string_view SheetInkName(SheetInk ink);

// The sheet of `model` on `paper`, with the reader's notes of its surfaces.
SetupSheet LayOutSetupSheet(const Model& model, const ModelNotes& notes, Paper paper,
                            const SheetStamp& stamp);

// Where each surface goes: a row of the sheet holds a left and a right place, each a
// surface's index in the model or none.
struct SheetRow {
  std::optional<std::size_t> left;
  std::optional<std::size_t> right;
  bool operator==(const SheetRow&) const = default;
};
std::vector<SheetRow> ArrangeSurfaces(const Model& model);

// The name of the surface on the other side: "Querruder links" -> "Querruder rechts",
// "Höhenruder L" -> "Höhenruder R"; none for a name without a side. Which side `name` is on
// comes with it: true for left.
struct MirroredName {
  std::string name;
  bool left = false;
};
std::optional<MirroredName> MirrorOf(std::string_view name);

}  // namespace kelvamor
