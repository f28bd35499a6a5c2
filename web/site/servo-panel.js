// SPDX-License-Identifier: GPL-3.0-or-later
// The servo panel below the window: built once from a window view's `servo` (its title, the
// inputs with their captions, access keys, units and suffixes, the result rows' captions) and
// painted from every view after that (each value with its verdict and tone, the tooltips and
// accessible texts, the marks of inputs that cannot be used as typed, the notes). It decides
// none of it: what is shown, and in which tone, is the view's.
//
// Its inputs, as typed, and the torque's unit go out through `onChange` with settings() in
// the shape of the module's servo request. paintCharts() draws the module's two charts below
// the results, shape for shape as the module laid them out, each with its summary as caption
// and accessible name.
"use strict";

(function (exports) {
  const {caption, textInput} = exports.KelvamorPanelControls;  // linkage-panel.js

  function KelvamorServoPanel(view, onChange) {
    const section = document.getElementById("servo");
    const inputs = {};    // by key: "torque", "factor", "travel"
    const values = {};    // the result rows' values, by key
    const described = {}; // each control's accessible description, by its id
    const notes = document.createElement("ul");
    let linkage = null;   // the linkage helper's inputs and pairs (linkage-panel.js)
    const chartsBox = document.createElement("div");
    const shownCharts = [];  // the JSON of each chart drawn, to redraw only what changed
    const unitSelect = document.createElement("select");
    // Where the descriptions live: read by screen readers, never shown.
    const descriptions = document.createElement("p");
    descriptions.hidden = true;

    function describe(el, text) {
      const span = document.createElement("span");
      span.id = el.id + "-description";
      span.textContent = text;
      descriptions.append(span);
      el.setAttribute("aria-describedby", span.id);
      described[el.id] = span;
    }

    function build() {
      document.getElementById("servo-caption").textContent = view.title;
      section.setAttribute("aria-description", view.description);

      const box = document.createElement("div");
      box.className = "inputs";
      box.setAttribute("role", "group");
      box.setAttribute("aria-label", view.inputsTitle);
      for (const [key, entry] of Object.entries(view.inputs)) {
        const label = document.createElement("label");
        label.htmlFor = key;
        caption(label, entry.caption, entry.accessKey);
        const input = textInput(key, entry, onChange);
        input.inputMode = "text";
        input.title = entry.tooltip;
        describe(input, entry.accessibleDescription);
        inputs[key] = input;
        // The rated torque goes with its unit (the request's "unit"), a text with its suffix.
        let control = input;
        if (entry.withUnit || entry.suffix) {
          control = document.createElement("span");
          control.className = "with-unit";
          control.append(input);
        }
        if (entry.withUnit) {
          unitSelect.id = "torque-unit";
          unitSelect.setAttribute("aria-label", view.unitName);
          unitSelect.title = view.unitDescription;
          describe(unitSelect, view.unitDescription);
          for (const unit of view.units) unitSelect.add(new Option(unit.symbol, unit.name));
          unitSelect.value = view.unit;
          unitSelect.addEventListener("change", onChange);
          control.append(unitSelect);
        }
        if (entry.suffix) {
          const suffix = document.createElement("span");
          suffix.setAttribute("aria-hidden", "true");
          suffix.textContent = entry.suffix;
          control.append(suffix);
        }
        box.append(label, control);
      }

      const results = document.createElement("dl");
      results.className = "results";
      results.setAttribute("aria-label", view.resultsTitle);
      for (const [key, entry] of Object.entries(view.values)) {
        const term = document.createElement("dt");
        term.textContent = entry.caption;
        const value = document.createElement("dd");
        value.id = "value-" + key;
        value.tabIndex = 0;  // reachable for its tooltip and for a screen reader
        describe(value, "");
        values[key] = value;
        results.append(term, value);
      }

      notes.className = "notes";
      notes.id = "servo-notes";
      notes.setAttribute("aria-label", view.notesName);
      notes.setAttribute("aria-live", "polite");
      chartsBox.className = "charts";
      section.append(box, results, descriptions, notes, chartsBox);
      section.hidden = false;
      linkage = KelvamorLinkagePanel(view.linkage, onChange);
      notes.after(linkage.element);
    }

    // Only what changed is written: a keystroke that leaves the panel as it was costs no
    // layout of it.
    function setText(el, text) {
      if (el.textContent !== text) el.textContent = text;
    }

    function paint(panel) {
      linkage.paint(panel.linkage);
      for (const [key, entry] of Object.entries(panel.inputs)) {
        const input = inputs[key];
        if (input.title !== entry.tooltip) input.title = entry.tooltip;
        setText(described[input.id], entry.accessibleDescription);
        if (input.classList.contains("not-a-number") === entry.marked) continue;
        input.classList.toggle("not-a-number", entry.marked);
        if (entry.marked) input.setAttribute("aria-invalid", "true");
        else input.removeAttribute("aria-invalid");
      }
      for (const [key, entry] of Object.entries(panel.values)) {
        const value = values[key];
        setText(value, entry.accessibleValue);  // the value and its verdict, or "—"
        if (value.className !== entry.tone) value.className = entry.tone;
        if (value.title !== entry.tooltip) value.title = entry.tooltip;
        setText(described[value.id], entry.accessibleDescription);
      }
      if (panel.notes.join("\n") !== [...notes.children].map((li) => li.textContent).join("\n")) {
        notes.replaceChildren(...panel.notes.map((note) => {
          const item = document.createElement("li");
          item.textContent = note;
          return item;
        }));
      }
    }

    const SVG = "http://www.w3.org/2000/svg";

    function svgNode(name, attributes) {
      const node = document.createElementNS(SVG, name);
      for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
      return node;
    }

    function pointList(points) {
      const pairs = [];
      for (let i = 0; i + 1 < points.length; i += 2) pairs.push(points[i] + "," + points[i + 1]);
      return pairs.join(" ");
    }

    // One shape of the module's layout as an SVG node; texts only ever as textContent.
    function shapeNode(shape) {
      switch (shape.ink) {
        case "area":
          return svgNode("polygon", {points: pointList(shape.points), fill: shape.colour});
        case "line":
        case "dashed": {
          const line = svgNode("polyline", {
            points: pointList(shape.points), fill: "none", stroke: shape.colour,
            "stroke-width": shape.weight, "stroke-linejoin": "round",
          });
          if (shape.ink === "dashed") line.setAttribute("stroke-dasharray", "6 4");
          return line;
        }
        case "dot":
        case "ring":
          return svgNode("circle", shape.ink === "dot"
            ? {cx: shape.points[0], cy: shape.points[1], r: shape.radius, fill: shape.colour}
            : {cx: shape.points[0], cy: shape.points[1], r: shape.radius, fill: "#ffffff",
               stroke: shape.colour, "stroke-width": shape.weight});
        default: {
          const text = svgNode("text", {
            x: shape.points[0], y: shape.points[1], "text-anchor": shape.anchor, fill: shape.colour,
          });
          if (shape.bold) text.setAttribute("font-weight", "bold");
          text.textContent = shape.text;
          return text;
        }
      }
    }

    function chartFigure(chart) {
      const figure = document.createElement("figure");
      figure.dataset.chart = chart.key;
      const caption = document.createElement("figcaption");
      caption.id = "chart-" + chart.key + "-summary";
      caption.textContent = chart.summary;
      const svg = svgNode("svg", {
        viewBox: "0 0 " + chart.width + " " + chart.height, role: "img",
        "font-family": "sans-serif", "font-size": chart.fontSize,
        "aria-labelledby": caption.id,
      });
      for (const shape of chart.shapes) svg.append(shapeNode(shape));
      figure.append(svg, caption);
      return figure;
    }

    // The module's {"charts":[...]}; anything else (memory that ran out) leaves them as they are.
    function paintCharts(answer) {
      if (!answer || !Array.isArray(answer.charts)) return;
      answer.charts.forEach((chart, i) => {
        const json = JSON.stringify(chart);
        if (shownCharts[i] === json) return;
        shownCharts[i] = json;
        const figure = chartFigure(chart);
        if (chartsBox.children[i]) chartsBox.children[i].replaceWith(figure);
        else chartsBox.append(figure);
      });
    }

    build();
    paint(view);
    return {
      // What the panel holds, as the module's servo request takes it.
      settings() {
        const settings = {unit: unitSelect.value};
        for (const [key, input] of Object.entries(inputs)) settings[key] = input.value;
        return settings;
      },
      // The module's servo request: the settings and the linkage helper's hole lists, which
      // a model file does not hold.
      request() {
        return Object.assign(this.settings(), linkage.settings());
      },
      setSettings(settings) {
        // A model kept by an older version lacks the inputs added since: they stay empty.
        for (const [key, input] of Object.entries(inputs)) input.value = settings[key] ?? "";
        unitSelect.value = settings.unit;
      },
      paint,
      paintCharts,
    };
  }

  exports.KelvamorServoPanel = KelvamorServoPanel;
})(self);
