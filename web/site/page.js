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
  const panels = document.getElementById("panels");

  let kelvamor = null;  // the module, once loaded
  let returnFocusTo = null;
  let recalculations = 0;
  let servoChecks = 0;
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
    panels.style.width = w * scale + "px";  // the panels below as wide as the window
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

  // One change of the window: the recalculation, and the servo check for its outcome.
  function recalculate(changed) {
    if (!kelvamor) return;
    recalculateWindow(changed);
    checkServo();
  }

  function recalculateWindow(changed) {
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

  // ---- The servo check -----------------------------------------------------------------------
  //
  // Its three texts (ServoInput order) and the torque's unit go to the module as typed, UTF-8;
  // the module checks them against the window's last recalculation and answers with the texts
  // to show. A text it cannot use is marked and named in a note; it never opens the box.

  const SERVO_INPUTS = ["torque", "factor", "travel"];
  const servoInputs = SERVO_INPUTS.map((id) => document.getElementById(id));
  const unitSelect = document.getElementById("torque-unit");
  const servoOut = {
    required: document.getElementById("required"),
    margin: document.getElementById("margin"),
    verdict: document.getElementById("verdict"),
    travel: document.getElementById("travel-result"),
    notes: document.getElementById("servo-notes"),
  };
  const encoder = new TextEncoder();

  // `value` as UTF-8 into the buffer `buffer(length)` hands out; false when there is none.
  function putUtf8(buffer, value) {
    const bytes = encoder.encode(value);
    const pointer = buffer(bytes.length);
    if (!pointer) return false;
    kelvamor.HEAPU8.set(bytes, pointer);
    return true;
  }

  function buildServoPanel() {
    for (let u = 0; u < kelvamor._kelvamor_unit_count(); ++u) {
      const option = document.createElement("option");
      option.value = String(u);
      option.textContent = text(kelvamor._kelvamor_unit_symbol(u));
      option.dataset.name = text(kelvamor._kelvamor_unit_name(u));
      unitSelect.append(option);
    }
    servoInputs.forEach((input, i) => {
      const description = text(kelvamor._kelvamor_servo_fact(i, 2));
      document.getElementById(input.id + "-description").textContent = description;
      input.title = text(kelvamor._kelvamor_servo_fact(i, 1)) + ": " + description;
      input.value = text(kelvamor._kelvamor_servo_fact(i, 0));
      input.addEventListener("input", checkServo);
    });
    unitSelect.addEventListener("change", checkServo);
  }

  // Only what changed is written: a keystroke that leaves the panel as it was costs no
  // layout of it.
  function showResult(el, value, rule, mark) {
    if (el.textContent !== value) el.textContent = value;
    if (el.title !== rule) {
      el.title = rule;
      const described = el.getAttribute("aria-describedby");
      if (described) document.getElementById(described).textContent = rule;
    }
    const className = mark || "";
    if (el.className !== className) el.className = className;
  }

  function checkServo() {
    if (!kelvamor) return;
    servoInputs.forEach((input, i) =>
      putUtf8((n) => kelvamor._kelvamor_servo_buffer(i, n), input.value));
    const answer = JSON.parse(text(kelvamor._kelvamor_servo_check(Number(unitSelect.value))));
    const none = "—";
    showResult(servoOut.required, answer.required || none, answer.verdictRule || "");
    showResult(servoOut.margin, answer.margin || none, "");
    showResult(servoOut.verdict, answer.verdict || none, answer.verdictRule || "",
               answer.verdictMark);
    showResult(servoOut.travel, answer.travelCell || none, answer.travelRule || "",
               answer.travelVerdict ? "warning" : null);
    const notes = answer.notes || [];
    if (notes.join("\n") !== [...servoOut.notes.children].map((li) => li.textContent).join("\n")) {
      servoOut.notes.replaceChildren(...notes.map((note) => {
        const item = document.createElement("li");
        item.textContent = note;
        return item;
      }));
    }
    servoInputs.forEach((input, i) => {
      const unusable = Boolean(answer.problems && answer.problems[i]);
      if (input.classList.contains("not-a-number") === unusable) return;
      input.classList.toggle("not-a-number", unusable);
      if (unusable) input.setAttribute("aria-invalid", "true");
      else input.removeAttribute("aria-invalid");
    });
    panels.dataset.servoChecks = String(++servoChecks);  // for tests and tools
  }

  // ---- The whole model ------------------------------------------------------------------------
  //
  // The user's model is kept in the browser's storage as a model file (frontend/model_file.h),
  // the same JSON the export downloads and a share link carries. Every change goes through the
  // module, which reads the model, writes it anew and makes its table, so what is stored is
  // always a file kelvamor-calc --model reads, and the table shows what it prints.
  //
  // A model from a file or a link is shown beside the user's own, never over it: it replaces
  // the stored model only when the user takes it over; its surfaces can also be appended.

  const STORE_KEY = "kelvamor-modell";
  const UNREADABLE_KEY = "kelvamor-modell-unlesbar";  // a stored model that could not be read
  const LINK_PREFIX = "#modell=";
  const FILE_LIMIT = 1 << 20;  // as the module reads no larger file
  const el = (id) => document.getElementById(id);
  const modelName = el("model-name");
  const surfaceName = el("surface-name");
  const table = el("model-table");
  const message = el("model-message");
  const foreignBanner = el("foreign");
  const shareLink = el("share-link");
  const importInput = el("import");
  const buttons = {
    saveNew: el("save-new"), saveSelected: el("save-selected"), load: el("load-selected"),
    rename: el("rename-selected"), remove: el("delete-selected"),
  };

  let storage = null;       // localStorage, where the browser allows it
  let own = null;           // the user's model: the module's answer (name, model, rows, marks)
  let foreign = null;       // a model from a file or a link, while it is shown: {answer, from}
  let selected = -1;        // the selected surface of the model shown
  let fieldKeys = [];       // the fields' keys in a model file, in field order ("speed", …)

  function readModel(json) {
    putUtf8((n) => kelvamor._kelvamor_model_buffer(n), json);  // if not, the answer says why
    const answer = JSON.parse(text(kelvamor._kelvamor_model_read()));
    if (!answer.error) answer.data = JSON.parse(answer.model);
    return answer;
  }

  function modelFile(data) {
    return JSON.stringify({kelvamor: "model", version: 1, name: data.name, surfaces: data.surfaces});
  }

  function say(words, error) {
    message.textContent = words;
    message.classList.toggle("error", Boolean(error));
  }

  // The model written to storage; false, with the reason said, when it could not be.
  function store(answer) {
    const keep = " Es bleibt auf dieser Seite, bis sie geschlossen wird; „Exportieren“ sichert es als Datei.";
    if (!storage) {
      say("Dieser Browser erlaubt der Seite keinen Speicher." + keep, true);
      return false;
    }
    try {
      storage.setItem(STORE_KEY, answer.model);
      return true;
    } catch (error) {
      const full = error && (error.name === "QuotaExceededError" || error.code === 22);
      say("Das Modell konnte nicht im Browser gespeichert werden" +
          (full ? " (Speicher voll)." : " (" + (error && error.name || error) + ").") + keep, true);
      return false;
    }
  }

  // `data` becomes the user's model: read through the module, stored, shown.
  function setOwn(data, done) {
    const answer = readModel(modelFile(data));
    if (answer.error) {  // too many surfaces, or memory ran out: the model stays as it was
      say(answer.error, true);
      return false;
    }
    own = answer;
    if (store(answer) && done) say(done, false);
    showModel();
    return true;
  }

  function shown() {
    return foreign ? foreign.answer : own;
  }

  function surfaceFromPage(name) {
    const fieldTexts = {};
    FIELDS.forEach((component, i) => { fieldTexts[fieldKeys[i]] = fields[component].value; });
    const unit = unitSelect.selectedOptions[0];
    return {
      name,
      fields: fieldTexts,
      servo: {torque: servoInputs[0].value, unit: unit ? unit.dataset.name : "Ncm",
              factor: servoInputs[1].value, travel: servoInputs[2].value},
    };
  }

  // A surface into the window and the panel: all eight texts first, then one recalculation,
  // as one change.
  function loadSurface(surface) {
    FIELDS.forEach((component, i) => { fields[component].value = surface.fields[fieldKeys[i]]; });
    const servo = surface.servo;
    servoInputs[0].value = servo.torque;
    servoInputs[1].value = servo.factor;
    servoInputs[2].value = servo.travel;
    for (const option of unitSelect.options) option.selected = option.dataset.name === servo.unit;
    surfaceName.value = surface.name;
    recalculate(null);
  }

  function select(index) {
    selected = index;
    for (const [i, row] of [...table.tBodies[0].rows].entries()) {
      row.setAttribute("aria-selected", String(i === index));
      row.cells[0].firstChild.checked = i === index;
    }
    const answer = shown();
    if (index >= 0 && answer && !foreign) surfaceName.value = answer.data.surfaces[index].name;
    updateButtons();
  }

  function updateButtons() {
    const has = selected >= 0 && shown() && selected < shown().data.surfaces.length;
    buttons.saveNew.disabled = Boolean(foreign);
    buttons.saveSelected.disabled = Boolean(foreign) || !has;
    buttons.rename.disabled = Boolean(foreign) || !has;
    buttons.remove.disabled = Boolean(foreign) || !has;
    buttons.load.disabled = !has;
    modelName.readOnly = Boolean(foreign);
  }

  function showModel() {
    const answer = shown();
    const head = table.tHead.rows[0];
    if (!head.cells.length && answer) {
      const pick = document.createElement("th");
      const pickTitle = document.createElement("span");
      pickTitle.className = "offscreen";
      pickTitle.textContent = "Auswahl";
      pick.append(pickTitle);
      head.append(pick, ...answer.titles.map((title) => {
        const th = document.createElement("th");
        th.scope = "col";
        th.textContent = title;
        return th;
      }));
    }
    const body = table.tBodies[0];
    body.replaceChildren();
    const rows = answer ? answer.rows : [];
    rows.forEach((cells, i) => {
      const row = document.createElement("tr");
      const pickCell = document.createElement("td");
      const radio = document.createElement("input");
      radio.type = "radio";
      radio.name = "surface";
      radio.setAttribute("aria-label", cells[0]);
      radio.addEventListener("change", () => select(i));
      pickCell.append(radio);
      row.append(pickCell);
      cells.forEach((cell, column) => {
        const td = document.createElement("td");
        td.className = "cell";
        td.textContent = cell;
        if (column === 6 && answer.marks[i][0]) td.classList.add(answer.marks[i][0] === "bad" ? "too-weak" : "sufficient");
        if (column === 7 && answer.marks[i][1]) td.classList.add("travel-warning");
        if (column === 8) td.classList.add("notes-cell");
        row.append(td);
      });
      row.addEventListener("click", (event) => { if (event.target !== radio) select(i); });
      row.addEventListener("dblclick", () => { select(i); loadSurface(shown().data.surfaces[i]); });
      body.append(row);
    });
    el("model-empty").hidden = rows.length > 0;
    table.parentElement.hidden = rows.length === 0;
    if (document.activeElement !== modelName) modelName.value = answer ? answer.data.name : "";
    if (foreign) {
      const count = foreign.answer.data.surfaces.length;
      el("foreign-text").textContent = "Angezeigt wird das Modell " +
        (foreign.answer.data.name ? "„" + foreign.answer.data.name + "“ " : "") + "aus " + foreign.from +
        " (" + count + (count === 1 ? " Fläche" : " Flächen") + "), noch nicht gespeichert. " +
        "„Übernehmen“ ersetzt das eigene Modell (" + own.data.surfaces.length +
        (own.data.surfaces.length === 1 ? " Fläche" : " Flächen") +
        "), „Flächen anhängen“ fügt sie ihm hinzu, „Verwerfen“ zeigt wieder das eigene.";
    }
    foreignBanner.hidden = !foreign;
    select(selected < rows.length ? selected : -1);
  }

  function showForeign(answer, from) {
    foreign = {answer, from};
    selected = -1;
    showModel();
  }

  function leaveForeign() {
    foreign = null;
    selected = -1;
    if (location.hash.startsWith(LINK_PREFIX)) {
      history.replaceState(null, "", location.pathname + location.search);
    }
    showModel();
  }

  function surfaceLabel(surface, index) {
    return "„" + (surface.name || "Fläche " + (index + 1)) + "“";
  }

  function editOwn(change, done) {
    const data = structuredClone(own.data);
    change(data);
    return setOwn(data, done);
  }

  buttons.saveNew.addEventListener("click", () => {
    const surface = surfaceFromPage(surfaceName.value.trim());
    const index = own.data.surfaces.length;
    selected = index;
    editOwn((data) => data.surfaces.push(surface), surfaceLabel(surface, index) + " gespeichert.");
  });
  buttons.saveSelected.addEventListener("click", () => {
    const surface = surfaceFromPage(surfaceName.value.trim());
    const index = selected;
    editOwn((data) => { data.surfaces[index] = surface; },
            surfaceLabel(surface, index) + " aktualisiert.");
  });
  buttons.load.addEventListener("click", () => {
    const surface = shown().data.surfaces[selected];
    loadSurface(surface);
    say(surfaceLabel(surface, selected) + " in die Felder geladen.", false);
  });
  buttons.rename.addEventListener("click", () => {
    const index = selected;
    const name = surfaceName.value.trim();
    editOwn((data) => { data.surfaces[index].name = name; },
            "Umbenannt in " + surfaceLabel({name}, index) + ".");
  });
  buttons.remove.addEventListener("click", () => {
    const index = selected;
    const gone = own.data.surfaces[index];
    selected = -1;
    editOwn((data) => data.surfaces.splice(index, 1), surfaceLabel(gone, index) + " gelöscht.");
  });
  modelName.addEventListener("change", () => {
    if (foreign) return;
    const name = modelName.value.trim();
    editOwn((data) => { data.name = name; }, "Modellname gespeichert.");
  });

  el("foreign-take").addEventListener("click", () => {
    const data = foreign.answer.data;
    if (setOwn(data, "Modell übernommen.")) leaveForeign();
  });
  el("foreign-append").addEventListener("click", () => {
    const added = foreign.answer.data.surfaces;
    if (editOwn((data) => data.surfaces.push(...added),
                added.length + (added.length === 1 ? " Fläche" : " Flächen") + " angehängt.")) {
      leaveForeign();
    }
  });
  el("foreign-drop").addEventListener("click", () => {
    leaveForeign();
    say("", false);
  });

  // ---- Export, import, share link

  function downloadName(data) {
    const base = (data.name || "").normalize("NFC").replace(/[\\/:*?"<>|\u0000-\u001f]+/g, "").trim();
    return (base || "kelvamor-modell") + ".json";
  }

  el("export").addEventListener("click", () => {
    const answer = shown();
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([answer.model], {type: "application/json"}));
    link.download = downloadName(answer.data);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    say("Exportiert als " + link.download + ".", false);
  });

  el("import-button").addEventListener("click", () => importInput.click());
  importInput.addEventListener("change", async () => {
    const file = importInput.files[0];
    importInput.value = "";
    if (!file) return;
    if (file.size > FILE_LIMIT) {
      say("„" + file.name + "“ ist zu groß für eine Modelldatei (höchstens 1 MiB).", true);
      return;
    }
    let json;
    try {
      json = await file.text();
    } catch (error) {
      say("„" + file.name + "“ konnte nicht gelesen werden: " + error, true);
      return;
    }
    const answer = readModel(json);
    if (answer.error) {
      say("„" + file.name + "“ ist keine lesbare Modelldatei: " + answer.error, true);
      return;
    }
    if (!own.data.surfaces.length && !own.data.name) {  // nothing of the user's to keep
      if (setOwn(answer.data, "„" + file.name + "“ importiert.")) leaveForeign();
      return;
    }
    say("", false);
    showForeign(answer, "der Datei „" + file.name + "“");
  });

  function base64url(textValue) {
    let binary = "";
    for (const byte of encoder.encode(textValue)) binary += String.fromCharCode(byte);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64url(code) {
    const binary = atob(code.replace(/-/g, "+").replace(/_/g, "/"));
    return new TextDecoder("utf-8", {fatal: true}).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
  }

  el("share").addEventListener("click", () => {
    const answer = shown();
    // The file without its indentation: a shorter link, the same model.
    const url = location.href.split("#")[0] + LINK_PREFIX + base64url(modelFile(answer.data));
    shareLink.value = url;
    shareLink.hidden = false;
    shareLink.focus();
    shareLink.select();
    const done = () => say("Der Link enthält das ganze Modell; er bleibt im Browser und erreicht keinen Server.", false);
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(url).then(
        () => say("Link kopiert. Er enthält das ganze Modell; der Teil nach „#“ erreicht keinen Server.", false),
        done);
    } else {
      done();
    }
  });

  // A share link opened: its model shown, the user's own kept.
  function openLink() {
    if (!location.hash.startsWith(LINK_PREFIX)) return;
    let json;
    try {
      json = fromBase64url(location.hash.slice(LINK_PREFIX.length));
    } catch (error) {
      say("Der Link enthält kein lesbares Modell (unvollständig kopiert?).", true);
      return;
    }
    const answer = readModel(json);
    if (answer.error) {
      say("Das Modell im Link ist nicht lesbar: " + answer.error, true);
      return;
    }
    say("", false);
    showForeign(answer, "einem Link");
  }

  function loadOwn() {
    let stored = null;
    try {
      storage = window.localStorage;
      stored = storage.getItem(STORE_KEY);
    } catch (error) {
      storage = null;
    }
    own = readModel(modelFile({name: "", surfaces: []}));
    if (stored !== null) {
      const answer = readModel(stored);
      if (answer.error) {
        // Kept aside, never overwritten, so that nothing is lost.
        try {
          if (storage.getItem(UNREADABLE_KEY) === null) storage.setItem(UNREADABLE_KEY, stored);
        } catch (error) { /* the message below says it */ }
        say("Das gespeicherte Modell ist nicht lesbar (" + answer.error + "); es bleibt im Browser unter „" +
            UNREADABLE_KEY + "“ aufbewahrt. Die Liste beginnt leer.", true);
      } else {
        own = answer;
      }
    } else if (!storage) {
      say("Dieser Browser erlaubt der Seite keinen Speicher: ein Modell bleibt nur bis zum Schließen der Seite; „Exportieren“ sichert es als Datei.", true);
    }
  }

  function startModel() {
    for (let i = 0; i < FIELDS.length; ++i) fieldKeys.push(text(kelvamor._kelvamor_field_fact(i, 1)));
    loadOwn();
    showModel();
    openLink();
    window.addEventListener("hashchange", openLink);
    // Another tab of the page changed the model: show it, so that no save here undoes that.
    window.addEventListener("storage", (event) => {
      if (event.key !== STORE_KEY || event.newValue === null) return;
      const answer = readModel(event.newValue);
      if (answer.error) return;
      own = answer;
      showModel();
    });
  }

  // ---- Start ---------------------------------------------------------------------------------

  buildWindow();
  fit();
  window.addEventListener("resize", fit);

  createKelvamor().then((module) => {
    kelvamor = module;
    for (const input of Object.values(fields)) input.readOnly = false;
    showTooltips(true);
    buildServoPanel();
    checkServo();  // for the opening texts, as the labels show them
    startModel();  // of the opening texts; nothing is recalculated before the first change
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
