// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sheet_svg.h"

#include "frontend/chart_svg.h"
#include "frontend/messages.h"

namespace kelvamor {
namespace {

// Millimetres to 1/100 mm, as the charts write pixels.
std::string Mm(double value) { return PictureNumber(value); }

// The points attribute of a polygon or polyline, such as "8,11.2 20,11.2". A point always adds at
// least its comma, so an empty `out` means the first point.
std::string Points(const std::vector<SheetPoint>& points) {
  std::string out;
  for (const SheetPoint& p : points) {
    if (!out.empty()) out += ' ';
    out += Mm(p.x) + ',' + Mm(p.y);
  }
  return out;
}

// Turns one shape into one SVG element on its own line. The ink alone picks the element, and
// fields that element has no use for are ignored.
std::string Shape(const SheetShape& shape) {
  const std::string colour = ColourText(shape.colour);
  switch (shape.ink) {
    case SheetInk::kFill:
      return "<polygon points=\"" + Points(shape.points) + "\" fill=\"" + colour + "\"/>\n";
    case SheetInk::kLine:
    case SheetInk::kDashed:
    case SheetInk::kDotted: {
      // SVG fills a polyline in black unless told otherwise, hence fill="none".
      std::string out = "<polyline points=\"" + Points(shape.points) +
                        "\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
                        Mm(shape.weight) + "\" stroke-linejoin=\"round\"";
      // Dash lengths are in viewBox units, so in millimetres: 1.2 drawn and 0.8 left out repeats
      // every 2 mm, whatever the line's weight.
      if (shape.ink == SheetInk::kDashed) out += " stroke-dasharray=\"1.2 0.8\"";
      if (shape.ink == SheetInk::kDotted) out += " stroke-dasharray=\"0.3 0.6\"";
      return out + "/>\n";
    }
    case SheetInk::kDot:
    case SheetInk::kRing: {
      // The centre is the first point; front() requires that there is one.
      const SheetPoint c = shape.points.front();
      std::string out =
          "<circle cx=\"" + Mm(c.x) + "\" cy=\"" + Mm(c.y) + "\" r=\"" + Mm(shape.radius) + "\"";
      if (shape.ink == SheetInk::kDot) return out + " fill=\"" + colour + "\"/>\n";
      // The white fill hides whatever was painted earlier inside the ring. The stroke straddles
      // the radius: radius 1 with weight 0.2 reaches out to 1.1.
      return out + " fill=\"#ffffff\" stroke=\"" + colour + "\" stroke-width=\"" +
             Mm(shape.weight) + "\"/>\n";
    }
    case SheetInk::kText: {
      // The first point is required here too; SVG takes its y as the text's baseline, not its top.
      const SheetPoint at = shape.points.front();
      std::string out = "<text x=\"" + Mm(at.x) + "\" y=\"" + Mm(at.y) + "\" font-size=\"" +
                        Mm(shape.size) + "\"";
      // Start anchor, black and regular weight are what SVG assumes anyway, so these attributes
      // are written only when they differ.
      if (shape.anchor != TextAnchor::kStart)
        out += " text-anchor=\"" + std::string(AnchorName(shape.anchor)) + "\"";
      if (shape.colour != Rgb{0, 0, 0}) out += " fill=\"" + colour + "\"";
      if (shape.bold) out += " font-weight=\"bold\"";
      return out + ">" + XmlEscaped(shape.text) + "</text>\n";
    }
  }
  return {};
}

}  // namespace

std::string SheetPageSvg(const SetupSheet& sheet, const SheetPage& page) {
  const std::string w = Mm(sheet.width);
  const std::string h = Mm(sheet.height);
  // The viewBox repeats the numbers of the width and height, 210mm by 297mm with "0 0 210 297" for
  // A4, which makes one user unit one millimetre. Coordinates, weights and font sizes rely on
  // that.
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "mm\" height=\"" + h +
      "mm\" viewBox=\"0 0 " + w + ' ' + h +
      "\" font-family=\"'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif\">\n";
  svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  // Later elements cover earlier ones in SVG, so the order of the shapes is the order of painting,
  // with the white sheet beneath them all.
  for (const SheetShape& shape : page.shapes) svg += Shape(shape);
  svg += "</svg>\n";
  return svg;
}

std::string SetupSheetHtml(const SetupSheet& sheet) {
  const PaperFacts& paper = FactsOf(sheet.paper);
  // CSS names the paper by its size; A4 and letter are also its keywords.
  const std::string size = sheet.paper == Paper::kA4 ? "A4" : "letter";
  std::string html =
      "<!DOCTYPE html>\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"" +
      std::string(FactsOf(CurrentLanguage()).code) +
      "\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\"/>\n"
      "<title>" +
      XmlEscaped(sheet.title) +
      "</title>\n"
      "<style>\n"
      "@page { size: " +
      size +
      " portrait; margin: 0; }\n"
      "html, body { margin: 0; padding: 0; background: #808080; }\n"
      ".page { display: block; margin: 8mm auto; background: #ffffff; }\n"
      "@media print {\n"
      "  html, body { background: none; }\n"
      "  .page { margin: 0; break-after: page; page-break-after: always; }\n"
      "  .page:last-child { break-after: auto; page-break-after: auto; }\n"
      "}\n"
      "</style>\n"
      "</head>\n"
      "<body>\n";
  const std::string count = std::to_string(sheet.pages.size());
  // XML allows no double hyphen inside a comment, so neither the paper's title nor the translated
  // page count may contain one.
  html += "<!-- " + std::string(paper.title) + ", " +
          Tr(sheet.pages.size() == 1 ? Msg("{0} Seite") : Msg("{0} Seiten"), {count}) + " -->\n";
  for (const SheetPage& page : sheet.pages) {
    std::string svg = SheetPageSvg(sheet, page);
    // Position 4 is just behind "<svg", which gives <svg class="page" xmlns=...; SheetPageSvg must
    // therefore keep starting with exactly that tag. The class ties the page to the style rules
    // above.
    svg.insert(4, " class=\"page\"");
    html += svg;
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace kelvamor
