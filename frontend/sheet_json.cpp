// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sheet_json.h"

#include "frontend/chart.h"
#include "frontend/json_text.h"

namespace kelvamor {
namespace {

// Writes the same nine keys whatever the ink, so a reader finds the text and the radius of a
// filled shape too, with whatever values they hold.
void WriteShape(std::string& out, const SheetShape& shape) {
  out += '{';
  AppendJsonMember(out, "ink", SheetInkName(shape.ink));
  out += ',';
  AppendJsonMember(out, "colour", ColourText(shape.colour));
  out += ",\"weight\":" + PictureNumber(shape.weight) + ",\"points\":[";
  // The points go out flat, x before y: (8, 11.2) and (20, 11.2) become [8,11.2,20,11.2], so a
  // reader has to take the numbers in pairs.
  for (std::size_t i = 0; i < shape.points.size(); ++i) {
    if (i > 0) out += ',';
    out += PictureNumber(shape.points[i].x) + ',' + PictureNumber(shape.points[i].y);
  }
  out += "],\"radius\":" + PictureNumber(shape.radius) + ',';
  AppendJsonMember(out, "text", shape.text);
  out += ",\"size\":" + PictureNumber(shape.size) + ',';
  AppendJsonMember(out, "anchor", AnchorName(shape.anchor));
  // The std::string starts the sum because two plain character pointers cannot be added.
  out += std::string(",\"bold\":") + (shape.bold ? "true" : "false") + '}';
}

}  // namespace

std::string SetupSheetJson(const SetupSheet& sheet) {
  std::string out = "{";
  AppendJsonMember(out, "title", sheet.title);
  out += ',';
  AppendJsonMember(out, "paper", FactsOf(sheet.paper).name);
  out += ",\"width\":" + PictureNumber(sheet.width) + ",\"height\":" + PictureNumber(sheet.height) +
         ",\"pages\":[";
  // The comma goes before each page but the first, so a sheet without pages still gives a valid
  // "pages":[].
  for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
    if (p > 0) out += ',';
    out += "{\"shapes\":[";
    const std::vector<SheetShape>& shapes = sheet.pages[p].shapes;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      if (i > 0) out += ',';
      WriteShape(out, shapes[i]);
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

}  // namespace kelvamor
