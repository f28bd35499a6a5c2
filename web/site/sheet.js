// SPDX-License-Identifier: GPL-3.0-or-later
// "Drucken": the model's setup sheet for the printer. The module lays the sheet out on the
// paper chosen (frontend/setup_sheet.h, the same pages kelvamor-calc --sheet writes); this
// paints each page as an SVG of the paper's size in millimetres, shape for shape, into
// #sheet, which only print shows (kelvamor.css: named @page rules with the paper's size and
// no margin), and opens the browser's print dialog, whose "Als PDF speichern" makes the PDF.
// It decides nothing of what the sheet shows.
"use strict";

(function (exports) {
  const SVG = "http://www.w3.org/2000/svg";
  const FONT = "'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif";

  // "x0,y0 x1,y1 …" from the flat list of the module's points.
  function pointList(points) {
    const pairs = [];
    for (let i = 0; i + 1 < points.length; i += 2) pairs.push(points[i] + "," + points[i + 1]);
    return pairs.join(" ");
  }

  function node(name, attributes) {
    const el = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) el.setAttribute(key, String(value));
    return el;
  }

  // One shape of the module's sheet as an SVG element; the text as text, never markup.
  function shapeNode(shape) {
    switch (shape.ink) {
      case "fill":
        return node("polygon", {points: pointList(shape.points), fill: shape.colour});
      case "line":
      case "dashed":
      case "dotted": {
        const line = node("polyline", {points: pointList(shape.points), fill: "none", stroke: shape.colour,
                                       "stroke-width": shape.weight, "stroke-linejoin": "round"});
        if (shape.ink === "dashed") line.setAttribute("stroke-dasharray", "1.2 0.8");
        if (shape.ink === "dotted") line.setAttribute("stroke-dasharray", "0.3 0.6");
        return line;
      }
      case "dot":
      case "ring": {
        const [cx, cy] = shape.points;
        return shape.ink === "dot"
          ? node("circle", {cx, cy, r: shape.radius, fill: shape.colour})
          : node("circle", {cx, cy, r: shape.radius, fill: "#ffffff", stroke: shape.colour,
                            "stroke-width": shape.weight});
      }
      default: {
        const [x, y] = shape.points;
        const text = node("text", {x, y, "font-size": shape.size, fill: shape.colour,
                                   "text-anchor": shape.anchor});
        if (shape.bold) text.setAttribute("font-weight", "bold");
        text.textContent = shape.text;
        return text;
      }
    }
  }

  function pageNode(sheet, page) {
    const svg = node("svg", {width: sheet.width + "mm", height: sheet.height + "mm",
                             viewBox: "0 0 " + sheet.width + " " + sheet.height, "font-family": FONT});
    svg.append(node("rect", {width: sheet.width, height: sheet.height, fill: "#ffffff"}));
    for (const shape of page.shapes) svg.append(shapeNode(shape));
    return svg;
  }

  // Today in the browser's time zone: "2027-01-01".
  function today() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, "0");
    return now.getFullYear() + "-" + two(now.getMonth() + 1) + "-" + two(now.getDate());
  }

  // `sheet(bytes, paper, date)`: the module's call (kelvamor-api.js); `shown()`: the model on
  // show, whose `model` is its file; `say(words, error)`: the model list's message line.
  function KelvamorSheet({sheet, shown, say}) {
    const box = document.getElementById("sheet");
    const paper = document.getElementById("sheet-paper");
    const encoder = new TextEncoder();
    let title = null;  // the page's own while the sheet's names the PDF

    // The sheet of the model on show, painted into #sheet; its answer, or null with the
    // reason said.
    function paint() {
      const answer = sheet(encoder.encode(shown().model), paper.value, today());
      if (answer.error !== undefined || answer.fault) {
        say(KelvamorWords("Das Einstellblatt lässt sich nicht machen: {0}", answer.error ?? answer.fault.text), true);
        return null;
      }
      box.className = "paper-" + answer.paper;
      box.replaceChildren(...answer.pages.map((page) => pageNode(answer, page)));
      return answer;
    }

    // Printed, the sheet goes: the browser's own print shows the page as it is again.
    window.addEventListener("afterprint", () => {
      if (title === null) return;
      document.title = title;
      title = null;
      box.replaceChildren();
    });

    document.getElementById("print-sheet").addEventListener("click", () => {
      const answer = paint();
      if (!answer) return;
      const pages = answer.pages.length;
      say(KelvamorWords("Einstellblatt: {0}; im Druckdialog „Als PDF speichern“ wählen, um es als Datei " +
                        "zu sichern.", KelvamorWords(pages === 1 ? "{0} Seite" : "{0} Seiten", pages)), false);
      title = document.title;
      document.title = answer.title;  // the PDF's name and title
      window.print();
    });

    return {paint};
  }

  exports.KelvamorSheet = KelvamorSheet;
})(self);
