// SPDX-License-Identifier: GPL-3.0-or-later
// The linkage helper in the servo panel: two inputs for the holes of the servo arm and of
// the control horn, and a table of every pair of holes, best first, built from a window
// view's servo.linkage and painted from every view after that. The order, the texts, their
// tones and what a screen reader reads of a row are the view's; on a narrow screen the table
// turns into cards as the model's does (kelvamor.css). Texts only ever as textContent.
//
// What is typed goes out through `onChange`; settings() gives the two lists in the shape of
// the module's servo request ("armHoles", "hornHoles"). A model's surface does not hold them:
// loading one leaves the lists as they are.
"use strict";

(function (exports) {
  // What the servo panel's inputs and the linkage helper's share, both built from a view's
  // entry (caption, accessKey, text, placeholder, accessibleName):

  // The caption with its access key underlined: "Nennmoment" with "N".
  function caption(label, text, accessKey) {
    const at = accessKey ? text.toLowerCase().indexOf(accessKey.toLowerCase()) : -1;
    if (at < 0) {
      label.textContent = text;
      return;
    }
    const key = document.createElement("u");
    key.textContent = text.slice(at, at + accessKey.length);
    label.append(text.slice(0, at), key, text.slice(at + accessKey.length));
  }

  // A text input for the entry `key`, as typed: no completion, no spelling marks.
  function textInput(key, entry, onChange) {
    const input = document.createElement("input");
    input.id = key;
    input.type = "text";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.value = entry.text;
    input.placeholder = entry.placeholder;
    if (entry.accessKey) input.accessKey = entry.accessKey.toLowerCase();
    input.setAttribute("aria-label", entry.accessibleName);
    input.addEventListener("input", onChange);
    return input;
  }

  function KelvamorLinkagePanel(view, onChange) {
    const element = document.createElement("div");
    element.className = "linkage";
    element.setAttribute("role", "group");
    element.setAttribute("aria-labelledby", "linkage-caption");
    const inputs = {};  // by key: "armHoles", "hornHoles"
    const described = {};
    const tableBox = document.createElement("div");
    const body = document.createElement("tbody");
    const notes = document.createElement("ul");
    let shownRows = "";

    function build() {
      const heading = document.createElement("h3");
      heading.id = "linkage-caption";
      heading.textContent = view.title;
      heading.title = view.description;
      const box = document.createElement("div");
      box.className = "inputs";
      for (const [key, entry] of Object.entries(view.inputs)) {
        const label = document.createElement("label");
        label.htmlFor = key;
        caption(label, entry.caption, entry.accessKey);
        const input = textInput(key, entry, onChange);
        const description = document.createElement("span");
        description.id = key + "-description";
        description.hidden = true;
        input.setAttribute("aria-describedby", description.id);
        described[key] = description;
        inputs[key] = input;
        const control = document.createElement("span");
        control.className = "with-unit";
        const suffix = document.createElement("span");
        suffix.setAttribute("aria-hidden", "true");
        suffix.textContent = entry.suffix;
        control.append(input, suffix, description);
        box.append(label, control);
      }

      tableBox.className = "table-box";
      const table = document.createElement("table");
      table.setAttribute("aria-labelledby", "linkage-caption");
      const head = document.createElement("thead");
      const row = document.createElement("tr");
      for (const column of view.columns) {
        const th = document.createElement("th");
        th.scope = "col";
        th.dataset.column = column.key;
        th.textContent = column.title;
        row.append(th);
      }
      head.append(row);
      table.append(head, body);
      tableBox.append(table);

      notes.className = "notes";
      notes.setAttribute("aria-live", "polite");
      element.append(heading, box, tableBox, notes);
    }

    function paint(linkage) {
      for (const [key, entry] of Object.entries(linkage.inputs)) {
        const input = inputs[key];
        if (input.title !== entry.tooltip) input.title = entry.tooltip;
        if (described[key].textContent !== entry.accessibleDescription) {
          described[key].textContent = entry.accessibleDescription;
        }
        input.classList.toggle("not-a-number", entry.marked);
        if (entry.marked) input.setAttribute("aria-invalid", "true");
        else input.removeAttribute("aria-invalid");
      }
      tableBox.hidden = linkage.rows.length === 0;
      const rows = JSON.stringify(linkage.rows);
      if (rows !== shownRows) {
        shownRows = rows;
        body.replaceChildren(...linkage.rows.map((pair) => {
          const tr = document.createElement("tr");
          tr.setAttribute("aria-label", pair.accessibleName);
          tr.title = pair.accessibleName;
          for (const column of linkage.columns) {
            const cell = pair.cells[column.key];
            const td = document.createElement("td");
            td.className = ("cell " + cell.tone).trim();
            td.dataset.column = column.key;
            td.dataset.title = column.title;
            td.textContent = cell.text;
            tr.append(td);
          }
          return tr;
        }));
      }
      if (linkage.notes.join("\n") !== [...notes.children].map((li) => li.textContent).join("\n")) {
        notes.replaceChildren(...linkage.notes.map((note) => {
          const item = document.createElement("li");
          item.textContent = note;
          return item;
        }));
      }
    }

    build();
    paint(view);
    return {
      element,
      paint,
      settings() {
        const settings = {};
        for (const [key, input] of Object.entries(inputs)) settings[key] = input.value;
        return settings;
      },
    };
  }

  exports.KelvamorLinkagePanel = KelvamorLinkagePanel;
  exports.KelvamorPanelControls = {caption, textInput};
})(self);
