// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a page: the drawing with the eight fields on it, the captions and the two
// result labels, built from the layout tables (layout.js, written from the same tables as the
// desktop window) and calculated by the WebAssembly module (kelvamor.js), which holds one
// CalcState for the page's life.
//
// Every `input` event of a field (a typed character, a deletion, a cut, a paste, an undo) is
// one change and one recalculation of all eight texts, as the window's change notification
// is. The texts reach the calculation as Windows-1252 bytes, "?" for a character that code
// page cannot hold. A fault opens the modal box "Kelvamor" with its message; the labels keep
// their texts, and the field that changed gets the focus back when the box is closed.
"use strict";

(() => {
  const layout = self.KELVAMOR_LAYOUT;
  const FIELDS = Object.keys(layout.fields);  // TVm … TRH, the calculation's field order
  const QUESTION_MARK = 0x3f;

  const windowEl = document.getElementById("window");
  const frame = document.getElementById("frame");
  const faultBox = document.getElementById("fault");
  const faultText = document.getElementById("fault-text");
  const faultOk = document.getElementById("fault-ok");

  let kelvamor = null;  // the module, once loaded
  let returnFocusTo = null;
  let recalculations = 0;
  const fields = {};
  const labels = {};

  // ---- Building the window -----------------------------------------------------------------

  function place(el, left, top) {
    el.style.left = left + "px";
    el.style.top = top + "px";
  }

  function systemColour(name) {
    return layout.window.systemColours[name] || layout.window.colour;
  }

  function buildWindow() {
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
    for (const name of FIELDS) {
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
      input.setAttribute("aria-describedby", description.id);
      input.title = entry.accessibleName + ": " + entry.accessibleDescription;
      input.style.width = entry.width + "px";
      input.style.height = entry.height + "px";
      place(input, entry.left, entry.top);
      input.readOnly = true;  // until the calculation has loaded: no change goes uncounted
      input.addEventListener("input", () => recalculate(input));
      windowEl.append(input);
      fields[name] = input;
    }
    windowEl.removeAttribute("aria-busy");
  }

  // ---- Scaling -------------------------------------------------------------------------------

  // The whole window, fields included, scales to the viewport's width (and, on a wide screen,
  // its height), so every field stays on its dimension line. The drawing is vector art and
  // the text is rendered at the final size, so it is sharp at any zoom.
  function fit() {
    const w = layout.window.clientWidth;
    const h = layout.window.clientHeight;
    const margin = 16;
    const available = Math.max(document.documentElement.clientWidth - margin, 100);
    const tall = Math.max(window.innerHeight - margin, 100);
    const scale = Math.min(available / w, tall / h, 4);
    windowEl.style.transform = "scale(" + scale + ")";
    frame.style.width = w * scale + "px";
    frame.style.height = h * scale + "px";
  }

  // ---- The calculation -----------------------------------------------------------------------

  const byteOf = new Map();  // code point -> Windows-1252 byte, or -1

  function windows1252(text) {
    const bytes = new Uint8Array(text.length);  // never longer: one byte per code point
    let n = 0;
    for (const ch of text) {
      const cp = ch.codePointAt(0);
      let b;
      if (cp < 0x80) {
        b = cp;
      } else {
        b = byteOf.get(cp);
        if (b === undefined) {
          b = kelvamor._kelvamor_windows1252_byte(cp);
          byteOf.set(cp, b);
        }
        if (b < 0) b = QUESTION_MARK;
      }
      bytes[n++] = b;
    }
    return bytes.subarray(0, n);
  }

  function text(pointer) {
    return kelvamor.UTF8ToString(pointer);
  }

  function showTooltips(opening) {
    const tooltip = opening ? kelvamor._kelvamor_opening_tooltip : kelvamor._kelvamor_tooltip;
    labels.Lab_MR.title = text(tooltip(0));
    labels.Lab_SR.title = text(tooltip(1));
  }

  // A field whose text is not a number as a whole is marked, and its tooltip and description
  // say what it counts as.
  function showReading(input, pointer, length) {
    const note = text(kelvamor._kelvamor_field_note(pointer, length));
    const entry = layout.fields[input.id];
    const description = note ? entry.accessibleDescription + ". " + note : entry.accessibleDescription;
    const described = document.getElementById(input.id + "-description");
    if (described.textContent === description) return;  // no change, nothing to redo
    described.textContent = description;
    input.title = entry.accessibleName + ": " + description;
    input.classList.toggle("not-a-number", Boolean(note));
  }

  function recalculate(changed) {
    if (!kelvamor) return;
    for (const [index, name] of FIELDS.entries()) {
      const bytes = windows1252(fields[name].value);
      const pointer = kelvamor._kelvamor_field_buffer(index, bytes.length);
      if (!pointer) {  // memory ran out: the box says so, the labels stay
        windowEl.dataset.recalculations = String(++recalculations);
        showFault(text(kelvamor._kelvamor_fault_text()), changed);
        return;
      }
      kelvamor.HEAPU8.set(bytes, pointer);  // the heap's view after any growth
      // Marked before the recalculation, so that a fault box finds the marks in place.
      showReading(fields[name], pointer, bytes.length);
    }
    const result = kelvamor._kelvamor_recalculate();
    windowEl.dataset.recalculations = String(++recalculations);  // for tests and tools
    if (result === 2) {
      showFault(text(kelvamor._kelvamor_fault_text()), changed);
      return;
    }
    labels.Lab_MR.textContent = text(kelvamor._kelvamor_hinge_text());
    labels.Lab_SR.textContent = text(kelvamor._kelvamor_servo_text());
    showTooltips(false);
  }

  // ---- The fault box -------------------------------------------------------------------------

  function showFault(message, changed) {
    faultText.textContent = message;
    returnFocusTo = changed;
    if (!faultBox.open) faultBox.showModal();  // everything else is inert while it is open
    faultOk.focus();
  }

  faultOk.addEventListener("click", () => faultBox.close());
  faultBox.addEventListener("close", () => {
    if (returnFocusTo) returnFocusTo.focus();
    returnFocusTo = null;
  });

  // ---- Start ---------------------------------------------------------------------------------

  buildWindow();
  fit();
  window.addEventListener("resize", fit);

  createKelvamor().then((module) => {
    kelvamor = module;
    for (const input of Object.values(fields)) input.readOnly = false;
    showTooltips(true);  // of the opening texts; nothing is recalculated before the first change
    document.documentElement.dataset.ready = "true";
    performance.mark("kelvamor-ready");  // load to interactive, for the measurements
  }, (error) => {
    windowEl.setAttribute("aria-busy", "true");
    const notice = document.createElement("p");
    notice.className = "notice";
    notice.textContent = "Die Rechnung konnte nicht geladen werden: " + error;
    frame.after(notice);
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});  // online it works without
  }
})();
