// SPDX-License-Identifier: GPL-3.0-or-later
// The page's one way into the WebAssembly module (kelvamor.js): a request object goes in as
// UTF-8 JSON, with a model file's bytes beside it where there are any, and the module's
// answer comes back as an object. The module holds the page's one Presenter; nothing here
// knows what an answer means (web/README.md and view.schema.json say that).
//
//   const kelvamor = KelvamorApi(await createKelvamor());
//   kelvamor.view()                                  the window as it opens
//   kelvamor.fieldsChanged({TVm: "30", ...})        the window after a change of a field
//   kelvamor.servoChanged({torque: "3", unit: "kgcm", factor: "1.5", travel: "45",
//                          "counter-throw": ""})
//   kelvamor.readModel(bytes)                       a model file's bytes read and tabled,
//                                                   or {error: "Zeile 1, Spalte 1: …"}
//   kelvamor.sheet(bytes, "a4", "2027-01-01")       the model's setup sheet, pages of shapes
//   kelvamor.language("en")                         the program's language set: the page's
//                                                   words and the window in them
//
// KelvamorWords(german, ...args): the page's own words in the program's language, from the
// module's catalogue once KelvamorWords.use has been given them, the German itself before
// and for German; "{0}" takes the first argument, "{1}" the second.
//
// A classic script, for the page opened from disk, and a CommonJS module for Node's tests.
"use strict";

(function (exports) {
  const encoder = new TextEncoder();

  // A lone surrogate cannot travel as UTF-8: the field counts it as a character its code page
  // cannot hold, as TextEncoder does ("\uD800" becomes U+FFFD).
  const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
  const wellFormed = (key, value) =>
    typeof value === "string" ? value.replace(LONE_SURROGATE, "\uFFFD") : value;

  function KelvamorApi(instance) {
    // `bytes` into the module's memory, or 0 when it has no room for them.
    function place(bytes) {
      const at = instance._malloc(Math.max(bytes.length, 1));
      if (at) instance.HEAPU8.set(bytes, at);  // the heap's view after any growth
      return at;
    }

    // The answer to `request` with `payload` (a Uint8Array, or none). The module answers every
    // request; what it could not be given (no memory for it) goes as a null pointer with its
    // length, which it answers as memory running out.
    function call(request, payload) {
      const json = encoder.encode(JSON.stringify(request, wellFormed));
      const bytes = payload || new Uint8Array(0);
      const requestAt = place(json);
      const payloadAt = bytes.length ? place(bytes) : 0;
      let text;
      try {
        const answer = instance._kelvamor_call(requestAt, json.length, payloadAt, bytes.length);
        text = instance.UTF8ToString(answer);
        instance._kelvamor_release(answer);
      } finally {
        if (requestAt) instance._free(requestAt);
        if (payloadAt) instance._free(payloadAt);
      }
      return JSON.parse(text);
    }

    // A window view, or {fault} alone when memory ran out. {error} only for a request the
    // page got wrong: thrown.
    function windowCall(request) {
      const answer = call(request);
      if (answer.error !== undefined) throw new Error("kelvamor_call: " + answer.error);
      return answer;
    }

    return {
      call,
      view: () => windowCall({call: "view"}),
      // The eight texts as typed, by component ("TVm": "30"): one recalculation.
      fieldsChanged: (fields) => windowCall({call: "fields", fields}),
      // The servo inputs as typed, by the model file's keys, and the torque's unit by name
      // ("kgcm"): no recalculation.
      servoChanged: (settings) => windowCall({call: "servo", servo: settings}),
      // The servo check's two charts for the window as it shows now: {charts:[...]}, or
      // {fault} when memory ran out.
      charts: () => call({call: "charts"}),
      // A model file's bytes, decoded by the module as kelvamor-calc --model decodes a file:
      // a model view, {error} for a file that is no model, or {fault} when memory ran out.
      readModel: (bytes) => call({call: "model"}, bytes),
      // The setup sheet of a model file's bytes on `paper` ("a4", "letter"), dated `date`
      // ("2027-01-01"): its pages as shapes in mm, {error}, or {fault} when memory ran out.
      sheet: (bytes, paper, date) => call({call: "sheet", paper, date}, bytes),
      // The program's language by its code ("de", "en"): {language, languages, words, window,
      // view}, or {error} for a language that is not offered.
      language: (code) => call({call: "language", language: code}),
      // A length in inches or a speed in km/h or mph (`unit` by name: "in", "km/h", "mph";
      // "mm" and "m/s" as they are) converted for the fields: {units, result, note, marked}.
      convert: (text, unit) => call({call: "convert", text, unit}),
    };
  }

  let table = null;
  const missing = new Set();  // texts the catalogue did not have, for the tests
  function KelvamorWords(german, ...args) {
    let text = german;
    if (table) {
      if (Object.prototype.hasOwnProperty.call(table, german)) text = table[german];
      else missing.add(german);
    }
    return text.replace(/\{(\d)\}/g, (_, n) => String(args[Number(n)] ?? ""));
  }
  KelvamorWords.use = (words) => { table = words; };
  KelvamorWords.missing = () => [...missing];

  if (typeof module === "object" && module && module.exports) {
    module.exports = KelvamorApi;
    module.exports.KelvamorWords = KelvamorWords;
  } else {
    exports.KelvamorApi = KelvamorApi;
    exports.KelvamorWords = KelvamorWords;
  }
})(typeof self === "object" ? self : globalThis);
