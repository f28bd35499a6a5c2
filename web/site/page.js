// SPDX-License-Identifier: GPL-3.0-or-later
// The page: the window (window.js) scaled to the viewport, the servo panel (servo-panel.js)
// beside or below it and the model list (model-list.js, model-store.js) below, all painted from the answers
// of the WebAssembly module (kelvamor.js through kelvamor-api.js), which holds the page's one
// Presenter and CalcState for its life.
//
// The page starts with the window module (kelvamor-window.js), the classic window alone and a
// fraction of the whole module's size: the window is live as soon as it is in. Then the rest
// comes, the scripts index.html lists on this one as data-later and the whole module. The
// whole module is handed the changes the window module answered, in order, and answers from
// then on: the same calculation on the same texts, so its state is the window module's and
// the hinge angle carries over. Until then the panels below are hidden.
//
// A change of a field is one call, "fields", with the eight texts as typed, and the window
// and the panel painted from its view; a change in the panel is one call, "servo", and the
// panel painted. A view with a fault opens the box; the labels keep their texts, and the field
// that changed gets the focus back when the box is closed.
"use strict";

(() => {
  const layout = self.KELVAMOR_LAYOUT;
  const frame = document.getElementById("frame");
  const panels = document.getElementById("panels");
  const message = document.getElementById("model-message");

  let kelvamor = null;  // the calls of the module that answers: the window module, then the whole
  // The window module's changes, each the eight texts, to be handed to the whole module; null
  // once it has them (or could not be loaded).
  let answered = [];
  let fieldKeys = null;  // each field's key in a model file, by component ("TVm" -> "speed")
  let panel = null;     // the servo panel, once built from the first view
  let recalculations = 0;
  let servoChecks = 0;

  // One change of a field: a recalculation of all eight texts, the window and the panel
  // painted from its view.
  function fieldsChanged(changed) {
    if (!kelvamor) return;
    const texts = win.texts();
    if (answered) answered.push(texts);
    const answer = kelvamor.fieldsChanged(texts);
    win.element.dataset.recalculations = String(++recalculations);  // for tests and tools
    show(answer, changed);
  }

  function servoChanged() {
    if (!kelvamor) return;
    show(kelvamor.servoChanged(panel.request()), null);
  }

  // A window view, or the fault alone when memory ran out.
  function show(answer, changed) {
    win.paint(answer, changed);
    if (answer.servo) {
      panel.paint(answer.servo);
      panels.dataset.servoChecks = String(++servoChecks);  // for tests and tools
      chartsLater();
    }
  }

  // The charts cost a few hundred recalculations: asked for once after the frame that shows
  // a change, however many changes came before it, so typing stays as quick as without them.
  let chartsAsked = false;
  function chartsLater() {
    if (chartsAsked) return;
    chartsAsked = true;
    setTimeout(() => {
      chartsAsked = false;
      panel.paintCharts(kelvamor.charts());
    }, 0);
  }

  const win = KelvamorWindow(layout, fieldsChanged);

  // ---- Scaling
  //
  // The whole window, fields included, scales to the viewport's width and height, so every
  // field stays on its dimension line. The drawing is vector art and the text is rendered at
  // the final size, so it is sharp at any zoom. On a wide screen the servo panel stands beside
  // the window (kelvamor.css gives its width as --side-width, 0 where it goes below), and the
  // scale stops at kMaxScaleBeside there, so the panel's results are in view at once. Where
  // the fields would be shown with smaller text than typingPixels(), they move into the form
  // below the drawing: on a touch screen that is 16 pixels (a finger hits such a field, and a
  // phone zooms into an input with smaller text when it is tapped), with a mouse the window's
  // own size.
  const kMaxScale = 4;
  const kMaxScaleBeside = 3;
  const kTouchTypingPixels = 16;
  const page = document.getElementById("page");
  const touch = window.matchMedia("(pointer: coarse)");

  function typingPixels() {
    return touch.matches ? kTouchTypingPixels : layout.window.font.pixels;
  }

  function fit() {
    const w = layout.window.clientWidth;
    const h = layout.window.clientHeight;
    const margin = 16;
    const style = getComputedStyle(document.documentElement);
    const side = parseFloat(style.getPropertyValue("--side-width")) || 0;
    const gap = side ? parseFloat(style.getPropertyValue("--side-gap")) || 0 : 0;
    // The body's width, not the viewport's: a scrollbar's gutter is taken off it.
    const available = Math.max(document.body.clientWidth - margin - side - gap, 100);
    const tall = Math.max(window.innerHeight - margin, 100);
    const scale = Math.min(available / w, tall / h, side ? kMaxScaleBeside : kMaxScale);
    win.element.style.transform = "scale(" + scale + ")";
    frame.style.width = w * scale + "px";
    frame.style.height = h * scale + "px";
    page.style.setProperty("--window-width", w * scale + "px");  // the parts below as wide
    win.placeFields(scale * layout.window.font.pixels >= typingPixels());
  }

  // ---- The model: surfaces to and from the window and the panel

  function say(words, error) {
    message.textContent = words;
    message.classList.toggle("error", Boolean(error));
  }

  // The window's eight texts by the model file's keys ("speed"), and the panel's settings.
  function surfaceFromPage(name) {
    const texts = win.texts();
    const fields = {};
    for (const [component, key] of Object.entries(fieldKeys)) fields[key] = texts[component];
    return {name, fields, servo: panel.settings()};
  }

  // A surface into the panel, then into the window: all eight texts and one recalculation,
  // as one change, which the panel follows.
  function loadSurface(surface) {
    setFieldTexts(surface);
    panel.setSettings(surface.servo);
    kelvamor.servoChanged(panel.request());
    fieldsChanged(null);
  }

  // A surface's eight texts into the window's fields, by the model file's keys.
  function setFieldTexts(surface) {
    const texts = {};
    for (const [component, key] of Object.entries(fieldKeys)) texts[component] = surface.fields[key];
    win.setTexts(texts);
  }

  // A model file's bytes read by the module; memory that ran out is the window's box.
  function readModel(bytes) {
    const answer = kelvamor.readModel(bytes);
    if (!answer.fault) return answer;
    win.paint(answer, null);
    return {error: answer.fault.text};
  }

  function startModel() {
    let list = null;
    const store = KelvamorModelStore({
      readModel, say, shown: () => list.shown(), offer: (...offer) => list.offer(...offer)});
    list = KelvamorModelList({store, surfaceFromPage, loadSurface, say});
    KelvamorSheet({sheet: kelvamor.sheet, shown: () => list.shown(), say});
    list.showOwn(store.loadOwn());
    store.watch((answer) => list.showOwn(answer));
    store.openLinks();
  }

  // ---- Start

  fit();
  window.addEventListener("resize", fit);
  touch.addEventListener("change", fit);

  // A module by its script's name ("kelvamor-window") and its factory's. Served, the module
  // fetches its .wasm beside it (the service worker keeps it for use offline). A browser
  // fetches nothing from file://, so opened from disk the page takes the same bytes from
  // "<name>-wasm.js", a script written by scripts/web that sets `global`, and hands them over.
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.async = false;  // run in the order asked
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + " fehlt"));
      document.head.append(script);
    });
  }

  function startModule(name, factory, global) {
    if (location.protocol !== "file:") {
      const compiled = self.KELVAMOR_COMPILED && self.KELVAMOR_COMPILED[name];
      if (!compiled) return self[factory]();
      // Compiled already (boot.js): instantiated here, its failure the module's.
      return new Promise((resolve, reject) => {
        self[factory]({
          instantiateWasm(imports, done) {
            compiled.then((module) => WebAssembly.instantiate(module, imports)
              .then((instance) => done(instance, module))).catch(reject);
            return {};
          },
        }).then(resolve, reject);
      });
    }
    return loadScript(name + "-wasm.js").then(() => {
      const text = atob(self[global]);
      const wasmBinary = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) wasmBinary[i] = text.charCodeAt(i);
      return self[factory]({wasmBinary});
    });
  }

  // The page's language: ?lang=en (or de) for this visit, else the one chosen on the page
  // before, remembered in the browser; German otherwise. The switch loads the page again in
  // the other language, the window's texts and servo inputs carried over.
  const LANGUAGE_KEY = "kelvamor-language";
  const CARRY_KEY = "kelvamor-carried-texts";
  function rememberedLanguage() {
    try {
      return window.localStorage.getItem(LANGUAGE_KEY);
    } catch (error) {
      return null;  // a browser that allows the page no storage
    }
  }

  function askedLanguage() {
    return new URLSearchParams(location.search).get("lang") || rememberedLanguage() || "de";
  }

  // Sets a module's language: {language, languages, window, view}, and from the whole module
  // the page's words; German for a language that is not offered.
  function setLanguage(api, code) {
    const answer = api.language(code);
    return answer.error !== undefined ? api.language("de") : answer;
  }

  // The window in the window module's language, and the switch of languages above the page.
  function useLanguage(answer) {
    document.documentElement.lang = answer.language;
    if (answer.language !== "de") win.relabel(answer.window);
    const choice = document.getElementById("language");
    for (const offered of answer.languages) {
      choice.append(new Option(offered.name, offered.code, false, offered.code === answer.language));
    }
    choice.addEventListener("change", () => {
      try {
        window.localStorage.setItem(LANGUAGE_KEY, choice.value);
        window.sessionStorage.setItem(CARRY_KEY, JSON.stringify(surfaceFromPage("")));
      } catch (error) {
        // Without storage the switch still holds for this load, by the address.
      }
      const address = new URL(location.href);
      address.searchParams.set("lang", choice.value);
      location.replace(address.href);
    });
    document.getElementById("language-bar").hidden = false;
  }

  // The page's own words in the language, from the whole module's catalogue.
  function translatePage(answer) {
    if (answer.language === "de") return;
    KelvamorWords.use(answer.words);
    for (const el of document.querySelectorAll("[data-words]")) {
      el.dataset.words ||= el.textContent;
      el.textContent = KelvamorWords(el.dataset.words);
    }
    for (const el of document.querySelectorAll("[data-words-placeholder]")) {
      el.placeholder = KelvamorWords(el.dataset.wordsPlaceholder);
    }
    for (const el of document.querySelectorAll("[data-words-title]")) {
      el.title = KelvamorWords(el.dataset.wordsTitle);
    }
    for (const el of document.querySelectorAll("[data-words-label]")) {
      el.setAttribute("aria-label", KelvamorWords(el.dataset.wordsLabel));
    }
    for (const el of document.querySelectorAll("option[data-words-value]")) {
      el.value = KelvamorWords(el.dataset.wordsValue);
    }
  }

  // The window's texts and the servo inputs from before a switch of language, once.
  function carriedTexts() {
    try {
      const text = window.sessionStorage.getItem(CARRY_KEY);
      window.sessionStorage.removeItem(CARRY_KEY);
      return text ? JSON.parse(text) : null;
    } catch (error) {
      return null;
    }
  }

  // Inches, km/h and mph converted for the fields and shown under them; the fields stay as
  // they are.
  function startConversion() {
    const box = document.getElementById("conversion");
    const input = document.getElementById("conversion-input");
    const unit = document.getElementById("conversion-unit");
    const result = document.getElementById("conversion-result");
    const paint = () => {
      const answer = kelvamor.convert(input.value, unit.value || "in");
      if (!unit.options.length) {
        for (const offered of answer.units) {
          unit.append(new Option(offered.symbol, offered.name, false, offered.name === "in"));
        }
      }
      result.textContent = answer.marked ? answer.note : answer.result;
      result.classList.toggle("error", answer.marked);
      input.setAttribute("aria-invalid", String(answer.marked));
    };
    input.addEventListener("input", paint);
    unit.addEventListener("change", paint);
    paint();
    document.getElementById("field-form").append(box);
    box.hidden = false;
  }

  // The window's texts and servo inputs carried over a switch of language, if any.
  let carried = null;

  // The scripts of the rest of the page, in order (index.html names them on this script).
  const later = document.currentScript.dataset.later.split(/\s+/).filter(Boolean);

  function notice(words) {
    const p = document.createElement("p");
    p.className = "notice";
    p.textContent = words;
    frame.after(p);
  }

  startModule("kelvamor-window", "createKelvamorWindow", "KELVAMOR_WINDOW_WASM").then((module) => {
    kelvamor = KelvamorApi(module);
    // The opening texts' captions and tooltips in the page's language; nothing is
    // recalculated before the first change.
    const answer = setLanguage(kelvamor, askedLanguage());
    useLanguage(answer);
    fieldKeys = Object.fromEntries(Object.entries(answer.view.fields).map(([c, field]) => [c, field.key]));
    show(answer.view, null);
    // After a switch of language the window's texts come back at once, as one change; the
    // servo inputs with the panel.
    carried = carriedTexts();
    if (carried) {
      setFieldTexts(carried);
      fieldsChanged(null);
    }
    win.enable();
    performance.mark("kelvamor-window-ready");  // the window live, for the measurements
  }, (error) => {
    win.element.setAttribute("aria-busy", "true");
    notice("Die Rechnung konnte nicht geladen werden: " + error);
    throw error;
  }).then(() =>
    later.reduce((loaded, src) => loaded.then(() => loadScript(src)), Promise.resolve())
  ).then(() =>
    startModule("kelvamor", "createKelvamor", "KELVAMOR_WASM")
  ).then((module) => {
    const api = KelvamorApi(module);
    const answer = setLanguage(api, document.documentElement.lang);
    translatePage(answer);
    // The changes the window module answered, in order; their faults were shown then.
    let view = answer.view;
    for (const texts of answered) view = api.fieldsChanged(texts);
    answered = null;
    kelvamor = api;
    if (!view.servo) view = api.view();  // the last change's answer was memory running out
    panel = KelvamorServoPanel(view.servo, servoChanged);
    if (carried) {
      panel.setSettings(carried.servo);
      const checked = kelvamor.servoChanged(panel.request());
      if (checked.servo) view = checked;
    }
    panel.paint(view.servo);
    panels.dataset.servoChecks = String(++servoChecks);
    chartsLater();
    panels.removeAttribute("aria-busy");
    startConversion();
    startModel();
    document.documentElement.dataset.ready = "true";
    performance.mark("kelvamor-ready");  // load to everything in place, for the measurements
  }).catch((error) => {
    answered = null;
    if (!kelvamor) return;  // the window module's failure, said above
    notice("Servoprüfung und Modell konnten nicht geladen werden: " + error);
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});  // online it works without
  }
})();
