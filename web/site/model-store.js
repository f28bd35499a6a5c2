// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user's model lives and how it travels: the browser's storage, the exported file,
// an imported file and the share link. Each holds a model file (frontend/model_file.h), and
// each is read through the module from its bytes, as kelvamor-calc --model reads a file: the
// same bytes get the same verdict (a UTF-16 file is refused as one, not read as garbage)
// wherever they come from.
//
// What is read is the module's model view (kelvamor-api.js) with `data`, the file written anew
// as an object; or {error} with the module's words. The list (model-list.js) decides what to
// do with it.
"use strict";

(function (exports) {
  const STORE_KEY = "kelvamor-modell";
  const UNREADABLE_KEY = "kelvamor-modell-unlesbar";  // a stored model that could not be read
  const LINK_PREFIX = "#modell=";
  // More than any model file (the module reads at most 1 MiB): a larger file is cut here and
  // still refused by the module as too large, without reading all of it first.
  const READ_LIMIT = 16 << 20;
  // The largest model file the module reads (kModelFileByteLimit, frontend/model_file.h), and
  // the longest link part it can make: base64 without padding, four characters for three
  // bytes, two or three for the last one or two. A longer link is refused before decoding.
  const MODEL_BYTE_LIMIT = 1 << 20;
  const LINK_CODE_LIMIT = Math.ceil(MODEL_BYTE_LIMIT * 4 / 3);
  // A long link is decoded this many characters (a multiple of four) at a time, with the page
  // taking input in between; a link of one such piece is read at once, as the page opens.
  const LINK_CHUNK = 1 << 16;

  // `readModel(bytes)`: the module's answer for a model file's bytes; `say(words, error)`: the
  // panel's message line; `shown()`: the model on show; `offer(answer, from, done)`: a model
  // from a file (`done` the words once taken) or a link (`done` null: never taken at once).
  function KelvamorModelStore({readModel, say, shown, offer}) {
    const el = (id) => document.getElementById(id);
    const encoder = new TextEncoder();
    const shareLink = el("share-link");
    const importInput = el("import");
    let storage = null;  // localStorage, where the browser allows it

    // A model file, as text or bytes, read by the module.
    function read(file) {
      const answer = readModel(typeof file === "string" ? encoder.encode(file) : file);
      if (answer.error === undefined) answer.data = JSON.parse(answer.model);
      return answer;
    }

    // As WriteModel writes it: version 1 unless a surface has load cases, which version 1
    // does not hold (a reader of version 1 would drop them as unknown keys).
    function modelFile(data) {
      const cases = data.surfaces.some((surface) => surface.cases && surface.cases.length > 0);
      return JSON.stringify({kelvamor: "model", version: cases ? 2 : 1, name: data.name,
                             surfaces: data.surfaces});
    }

    // ---- The browser's storage

    // The stored model, or the empty one where there is none or it cannot be read.
    function loadOwn() {
      let stored = null;
      try {
        storage = window.localStorage;
        stored = storage.getItem(STORE_KEY);
      } catch (error) {
        storage = null;
      }
      if (stored !== null) {
        const answer = read(stored);
        if (answer.error === undefined) return answer;
        // Kept aside, never overwritten, so that nothing is lost.
        try {
          if (storage.getItem(UNREADABLE_KEY) === null) storage.setItem(UNREADABLE_KEY, stored);
        } catch (error) { /* the message below says it */ }
        say(KelvamorWords("Das gespeicherte Modell ist nicht lesbar ({0}); es bleibt im Browser unter " +
                          "„{1}“ aufbewahrt. Die Liste beginnt leer.", answer.error, UNREADABLE_KEY), true);
      } else if (!storage) {
        say(KelvamorWords("Dieser Browser erlaubt der Seite keinen Speicher: ein Modell bleibt nur bis " +
                          "zum Schließen der Seite; „Exportieren“ sichert es als Datei."), true);
      }
      return read(modelFile({name: "", surfaces: []}));
    }

    // The model written to storage; false, with the reason said, when it could not be.
    function save(answer) {
      const keep = KelvamorWords(" Es bleibt auf dieser Seite, bis sie geschlossen wird; „Exportieren“ " +
                                 "sichert es als Datei.");
      if (!storage) {
        say(KelvamorWords("Dieser Browser erlaubt der Seite keinen Speicher.") + keep, true);
        return false;
      }
      try {
        storage.setItem(STORE_KEY, answer.model);
        return true;
      } catch (error) {
        const full = error && (error.name === "QuotaExceededError" || error.code === 22);
        say((full ? KelvamorWords("Das Modell konnte nicht im Browser gespeichert werden (Speicher voll).")
                  : KelvamorWords("Das Modell konnte nicht im Browser gespeichert werden ({0}).",
                                  error && error.name || error)) + keep, true);
        return false;
      }
    }

    // Another tab of the page changed the model: `show` it, so that no save here undoes that.
    function watch(show) {
      window.addEventListener("storage", (event) => {
        if (event.key !== STORE_KEY || event.newValue === null) return;
        const answer = read(event.newValue);
        if (answer.error === undefined) show(answer);
      });
    }

    // ---- Export and import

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
      say(KelvamorWords("Exportiert als {0}.", link.download), false);
    });

    el("import-button").addEventListener("click", () => importInput.click());
    importInput.addEventListener("change", async () => {
      const file = importInput.files[0];
      importInput.value = "";
      if (!file) return;
      let bytes;
      try {
        bytes = new Uint8Array(await file.slice(0, READ_LIMIT).arrayBuffer());
      } catch (error) {
        say(KelvamorWords("„{0}“ konnte nicht gelesen werden: {1}", file.name, error), true);
        return;
      }
      const answer = read(bytes);
      if (answer.error !== undefined) {
        say(KelvamorWords("„{0}“ ist keine lesbare Modelldatei: {1}", file.name, answer.error), true);
        return;
      }
      offer(answer, KelvamorWords("der Datei „{0}“", file.name), KelvamorWords("„{0}“ importiert.", file.name));
    });

    // ---- The share link: the model file in the part after "#", which never reaches a server

    function base64url(bytes) {
      let binary = "";
      for (const byte of bytes) binary += String.fromCharCode(byte);
      return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
    }

    el("share").addEventListener("click", () => {
      // The file without its indentation: a shorter link, the same model.
      const code = base64url(encoder.encode(modelFile(shown().data)));
      const url = location.href.split("#")[0] + LINK_PREFIX + code;
      shareLink.value = url;
      shareLink.hidden = false;
      shareLink.focus();
      shareLink.select();
      const done = () => say(KelvamorWords("Der Link enthält das ganze Modell; er bleibt im Browser und " +
                                           "erreicht keinen Server."), false);
      if (navigator.clipboard && window.isSecureContext) {
        navigator.clipboard.writeText(url).then(
          () => say(KelvamorWords("Link kopiert. Er enthält das ganze Modell; der Teil nach „#“ erreicht " +
                                  "keinen Server."), false),
          done);
      } else {
        done();
      }
    });

    // The bytes of a link's base64url part, decoded a piece at a time; null when it is no
    // base64 or a newer link came meanwhile.
    let linkGeneration = 0;
    async function decodeLink(code) {
      const generation = ++linkGeneration;
      const bytes = new Uint8Array(Math.floor(code.length * 3 / 4));
      let length = 0;
      for (let start = 0; start < code.length; start += LINK_CHUNK) {
        if (start > 0) {
          await new Promise((resolve) => setTimeout(resolve, 0));
          if (generation !== linkGeneration) return null;
        }
        let binary;
        try {
          binary = atob(code.slice(start, start + LINK_CHUNK).replace(/-/g, "+").replace(/_/g, "/"));
        } catch (error) {
          return null;
        }
        for (let i = 0; i < binary.length; ++i) bytes[length + i] = binary.charCodeAt(i);
        length += binary.length;
      }
      return bytes.subarray(0, length);
    }

    // A share link opened: its bytes read as a file's are, its model offered.
    async function openLink() {
      if (!location.hash.startsWith(LINK_PREFIX)) return;
      const code = location.hash.slice(LINK_PREFIX.length);
      if (code.length > LINK_CODE_LIMIT) {
        ++linkGeneration;  // a shorter link still being decoded is no longer wanted
        say(KelvamorWords("Der Link ist zu lang für ein Modell (höchstens {0} KiB, {1} Zeichen nach „{2}“).",
                          MODEL_BYTE_LIMIT / 1024, LINK_CODE_LIMIT, LINK_PREFIX), true);
        return;
      }
      const generation = linkGeneration + 1;
      if (code.length > LINK_CHUNK) say(KelvamorWords("Der Link wird gelesen …"), false);
      const bytes = await decodeLink(code);
      if (generation !== linkGeneration) return;
      if (bytes === null) {
        say(KelvamorWords("Der Link enthält kein lesbares Modell (unvollständig kopiert?)."), true);
        return;
      }
      const answer = read(bytes);
      if (answer.error !== undefined) {
        say(KelvamorWords("Das Modell im Link ist nicht lesbar: {0}", answer.error), true);
        return;
      }
      say("", false);
      offer(answer, KelvamorWords("einem Link"), null);
    }

    // The link's model taken over or dropped: a reload shows the own model.
    function forgetLink() {
      if (location.hash.startsWith(LINK_PREFIX)) {
        history.replaceState(null, "", location.pathname + location.search);
      }
    }

    return {
      read,
      modelFile,
      loadOwn,
      save,
      watch,
      forgetLink,
      openLinks() {
        openLink();
        window.addEventListener("hashchange", openLink);
      },
    };
  }

  exports.KelvamorModelStore = KelvamorModelStore;
})(self);
