// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a page: the drawing with the eight fields on it, the captions and the two
// result labels, built from the layout tables (layout.js, written from the same tables as the
// desktop window) at the drawing's own pixel size; and the fault box over it.
//
// Below the drawing, the field form: a row per field with its name and unit from the layout
// and the note the view gives it, so that "Keine vollständige Zahl, gelesen als 9" can be read
// without a tooltip. Where the drawing is shown too small to type into (a phone), the eight
// inputs themselves move into the form's rows, the same elements with the same listeners, and
// the drawing keeps a copy of each text at its dimension line; page.js says where they go.
//
// It paints what a window view says (kelvamor-api.js): the labels' captions and tooltips, each
// field's mark, note, tooltip and accessible texts, and the fault box with its caption and
// text. It decides none of it. Every `input` event of a field (a typed character, a deletion,
// a cut, a paste, an undo) is one change, handed to `onChange` with the field.
"use strict";

(function (exports) {
  function KelvamorWindow(layout, onChange) {
    const windowEl = document.getElementById("window");
    const form = document.getElementById("field-form");
    const faultBox = document.getElementById("fault");
    const faultCaption = document.getElementById("fault-caption");
    const faultText = document.getElementById("fault-text");
    const faultOk = document.getElementById("fault-ok");
    const components = Object.keys(layout.fields);  // TVm … TRH, the calculation's field order
    const fields = {};
    const descriptions = {};  // the fields' accessible descriptions, by component
    const labels = {};
    const rows = {};    // the form's rows, by component: {row, slot, note}
    const copies = {};  // the texts shown on the drawing while the inputs are in the form
    const results = {}; // the result captions repeated under the form
    let onDrawing = true;
    let returnFocusTo = null;

    function place(el, left, top) {
      el.style.left = left + "px";
      el.style.top = top + "px";
    }

    // A field's box at its dimension line, the layout's place and size.
    function onLine(el, entry) {
      el.style.width = entry.width + "px";
      el.style.height = entry.height + "px";
      place(el, entry.left, entry.top);
    }

    function systemColour(name) {
      return layout.window.systemColours[name] || layout.window.colour;
    }

    function build() {
      const w = layout.window;
      windowEl.textContent = "";
      windowEl.style.width = w.clientWidth + "px";
      windowEl.style.height = w.clientHeight + "px";
      windowEl.style.background = w.colour;
      document.title = w.title;

      const picture = document.createElement("img");
      picture.id = layout.picture.name;
      picture.src = layout.picture.file;
      picture.width = layout.picture.width;
      picture.height = layout.picture.height;
      picture.alt = layout.picture.accessibleName + ": " + layout.picture.accessibleDescription;
      place(picture, layout.picture.left, layout.picture.top);
      windowEl.append(picture);

      // Labels before fields: the fields are painted over the labels, as in the window.
      for (const [name, entry] of Object.entries(layout.labels)) {
        const label = document.createElement("div");
        label.id = name;
        label.className = "label" + (entry.bold ? " bold" : "");
        label.textContent = entry.caption;
        label.style.color = entry.colour || systemColour("windowText");
        label.style.background = systemColour(entry.background);
        if (entry.accessibleName) {
          label.setAttribute("role", "status");
          label.setAttribute("aria-live", "off");
          label.setAttribute("aria-label", entry.accessibleName);
          label.setAttribute("aria-description", entry.accessibleDescription);
          label.tabIndex = 0;  // reachable for its tooltip and for a screen reader
        } else {
          label.setAttribute("aria-hidden", "true");  // the fields and results say it
        }
        place(label, entry.left, entry.top);
        windowEl.append(label);
        labels[name] = label;
      }

      const described = document.createElement("div");
      described.hidden = true;
      windowEl.append(described);
      for (const name of components) {
        const entry = layout.fields[name];
        const input = document.createElement("input");
        input.id = name;
        input.type = "text";
        input.value = entry.text;
        // A full keyboard on phones: a decimal keypad may offer only "," where the
        // calculation reads "." ("7,5" counts as 7).
        input.inputMode = "text";
        input.autocomplete = "off";
        input.spellcheck = false;
        input.setAttribute("autocapitalize", "off");
        input.setAttribute("autocorrect", "off");
        input.setAttribute("aria-label", entry.accessibleName);
        const description = document.createElement("span");
        description.id = name + "-description";
        description.textContent = entry.accessibleDescription;
        described.append(description);
        descriptions[name] = description;
        input.setAttribute("aria-describedby", description.id);
        onLine(input, entry);
        input.readOnly = true;  // until the calculation has loaded: no change goes uncounted
        input.addEventListener("input", () => {
          copies[name].textContent = input.value;
          onChange(input);
        });
        windowEl.append(input);
        fields[name] = input;

        // Its text on the drawing while the input is in the form; a tap there goes to it.
        const copy = document.createElement("div");
        copy.className = "field-copy";
        copy.setAttribute("aria-hidden", "true");
        copy.textContent = entry.text;
        onLine(copy, entry);
        copy.hidden = true;
        copy.addEventListener("click", () => input.focus());
        copies[name] = copy;

        const row = document.createElement("div");
        row.className = "field-row";
        const caption = document.createElement("label");
        caption.htmlFor = name;
        caption.className = "field-name";
        caption.textContent = entry.accessibleName;
        const slot = document.createElement("span");
        slot.className = "field-slot";
        const unit = document.createElement("span");
        unit.className = "field-unit";
        unit.setAttribute("aria-hidden", "true");  // the accessible description names it
        unit.textContent = entry.unit;
        slot.append(unit);
        const note = document.createElement("p");
        note.className = "field-note";
        note.id = name + "-note";
        row.append(caption, slot, note);
        form.append(row);
        rows[name] = {row, slot, unit, note};
      }
      windowEl.append(...Object.values(copies));

      const answers = document.createElement("dl");
      answers.className = "field-results";
      answers.setAttribute("aria-hidden", "true");  // the labels on the drawing say them
      for (const [name, entry] of Object.entries(layout.labels)) {
        if (!entry.accessibleName) continue;
        const term = document.createElement("dt");
        term.textContent = entry.accessibleName;
        const value = document.createElement("dd");
        value.textContent = entry.caption;
        answers.append(term, value);
        results[name] = value;
      }
      form.append(answers);
      windowEl.removeAttribute("aria-busy");
    }

    // The inputs on the drawing, at their dimension lines, or in the form's rows beside their
    // names. Only the place changes: the elements, their texts and listeners stay.
    function placeFields(drawing) {
      if (drawing === onDrawing) return;
      onDrawing = drawing;
      const focused = document.activeElement;
      for (const name of components) {
        const input = fields[name];
        if (drawing) {
          onLine(input, layout.fields[name]);
          windowEl.insertBefore(input, copies[components[0]]);
        } else {
          input.removeAttribute("style");
          rows[name].slot.insertBefore(input, rows[name].unit);
        }
        copies[name].textContent = input.value;
        copies[name].hidden = drawing;
      }
      form.classList.toggle("with-fields", !drawing);
      if (focused && Object.values(fields).includes(focused)) focused.focus();
    }

    // Only what changed is written: a keystroke that leaves a control as it was costs no
    // layout of it.
    function setText(el, text) {
      if (el.textContent !== text) el.textContent = text;
    }
    function setAttribute(el, name, value) {
      if (el.getAttribute(name) !== value) el.setAttribute(name, value);
    }

    function paintField(input, view) {
      setText(descriptions[input.id], view.accessibleDescription);
      setAttribute(input, "aria-label", view.accessibleName);
      if (input.title !== view.tooltip) input.title = view.tooltip;
      const row = rows[input.id];
      if (row.note.textContent !== view.note) {
        row.note.textContent = view.note;
        row.row.classList.toggle("noted", view.note !== "");
      }
      if (input.classList.contains("not-a-number") !== view.marked) {
        input.classList.toggle("not-a-number", view.marked);
        copies[input.id].classList.toggle("not-a-number", view.marked);
      }
    }

    function paintResult(label, view) {
      setText(label, view.caption);
      setText(results[label.id], view.caption);
      if (label.title !== view.tooltip) label.title = view.tooltip;
      setAttribute(label, "aria-label", view.accessibleName);
      setAttribute(label, "aria-description", view.accessibleDescription);
    }

    // The box over everything, modal: everything else is inert while it is open. `changed`
    // gets the focus back when it is closed.
    function showFault(fault, changed) {
      faultCaption.textContent = fault.caption;
      faultText.textContent = fault.text;
      returnFocusTo = changed;
      if (!faultBox.open) faultBox.showModal();
      faultOk.focus();
    }

    faultOk.addEventListener("click", () => faultBox.close());
    faultBox.addEventListener("close", () => {
      if (returnFocusTo) returnFocusTo.focus();
      returnFocusTo = null;
    });

    // A window view, or the fault alone (memory that ran out): the fields first, so that a
    // fault box finds their marks in place; the labels, which after a fault still hold what
    // they showed; then the box.
    function paint(view, changed) {
      if (view.fields) {
        for (const name of components) paintField(fields[name], view.fields[name]);
      }
      if (view.results) {
        for (const [name, result] of Object.entries(view.results)) paintResult(labels[name], result);
      }
      if (view.fault) showFault(view.fault, changed);
    }

    // The layout's words in the page's language (KelvamorApi.language's "window"): the
    // labels' captions and accessible texts, the drawing's, the fields' names in the form.
    function relabel(words) {
      for (const [name, entry] of Object.entries(words.labels)) {
        const label = labels[name];
        if (!label) continue;
        if (!entry.accessibleName) {
          setText(label, entry.caption);
          continue;
        }
        setAttribute(label, "aria-label", entry.accessibleName);
        setAttribute(label, "aria-description", entry.accessibleDescription);
        if (results[name]) setText(results[name].previousElementSibling, entry.accessibleName);
      }
      const picture = document.getElementById(layout.picture.name);
      picture.alt = words.picture.accessibleName + ": " + words.picture.accessibleDescription;
      for (const name of components) {
        setText(rows[name].row.querySelector(".field-name"), words.fields[name].accessibleName);
      }
    }

    build();
    return {
      relabel,
      element: windowEl,
      fields,
      // The eight texts as typed, by component.
      texts() {
        const texts = {};
        for (const name of components) texts[name] = fields[name].value;
        return texts;
      },
      setTexts(texts) {
        for (const name of components) {
          fields[name].value = texts[name];
          copies[name].textContent = texts[name];
        }
      },
      placeFields,
      enable() {
        for (const name of components) fields[name].readOnly = false;
      },
      paint,
    };
  }

  exports.KelvamorWindow = KelvamorWindow;
})(self);
