// SPDX-License-Identifier: GPL-3.0-or-later
// The whole model as a list of named surfaces: the table, its selection and the buttons that
// save, update, load, rename and delete a surface; and beside the user's own model, a model
// from a file or a link, shown in its place until it is taken over, appended or dropped.
//
// The table is the module's model view (kelvamor-api.js): the columns with their keys and
// titles, each row's cells with their texts and tones. Each cell carries its column's title
// too (data-title), for narrow screens, where kelvamor.css shows a row as a card with every
// value under its title; the table's roles are spelt out because such a card is no longer
// laid out as a table. Every change goes through the module
// (store.read), which reads the model, writes it anew and tables it, so what is stored is
// always a file kelvamor-calc --model reads, and the table shows what it prints.
"use strict";

(function (exports) {
  // `store`: model-store.js; `surfaceFromPage(name)`: the window's texts and the servo panel's
  // settings as a surface of a model file; `loadSurface(surface)`: the reverse, as one change;
  // `say(words, error)`: the panel's message line.
  function KelvamorModelList({store, surfaceFromPage, loadSurface, say}) {
    const el = (id) => document.getElementById(id);
    const modelName = el("model-name");
    const surfaceName = el("surface-name");
    const table = el("model-table");
    const foreignBanner = el("foreign");
    table.setAttribute("role", "table");
    for (const group of [table.tHead, table.tBodies[0]]) group.setAttribute("role", "rowgroup");
    table.tHead.rows[0].setAttribute("role", "row");
    table.tHead.rows[0].cells[0].setAttribute("role", "columnheader");
    const buttons = {
      saveNew: el("save-new"), saveSelected: el("save-selected"), load: el("load-selected"),
      rename: el("rename-selected"), remove: el("delete-selected"),
    };

    let own = null;      // the user's model: the module's model view with `data`
    let foreign = null;  // a model from a file or a link, while it is shown: {answer, from}
    let selected = -1;   // the selected surface of the model shown

    function shown() {
      return foreign ? foreign.answer : own;
    }

    function select(index) {
      selected = index;
      for (const [i, row] of [...table.tBodies[0].rows].entries()) {
        row.setAttribute("aria-selected", String(i === index));
        row.querySelector("input[type=radio]").checked = i === index;
      }
      if (index >= 0 && !foreign) surfaceName.value = own.data.surfaces[index].name;
      updateButtons();
    }

    function updateButtons() {
      const has = selected >= 0 && selected < shown().data.surfaces.length;
      buttons.saveNew.disabled = Boolean(foreign);
      buttons.saveSelected.disabled = Boolean(foreign) || !has;
      buttons.rename.disabled = Boolean(foreign) || !has;
      buttons.remove.disabled = Boolean(foreign) || !has;
      buttons.load.disabled = !has;
      modelName.readOnly = Boolean(foreign);
    }

    // The column titles, once: the first column, the row's pick, is the page's own.
    function showColumns(columns) {
      const head = table.tHead.rows[0];
      if (head.cells.length > 1) return;
      head.append(...columns.map((column) => {
        const th = document.createElement("th");
        th.scope = "col";
        th.setAttribute("role", "columnheader");
        th.dataset.column = column.key;
        th.textContent = column.title;
        return th;
      }));
    }

    function show() {
      const answer = shown();
      showColumns(answer.columns);
      const named = answer.columns.findIndex((column) => column.key === "surface");
      const body = table.tBodies[0];
      body.replaceChildren();
      answer.rows.forEach((cells, i) => {
        const row = document.createElement("tr");
        row.setAttribute("role", "row");
        const pickCell = document.createElement("td");
        pickCell.setAttribute("role", "cell");
        const radio = document.createElement("input");
        radio.type = "radio";
        radio.name = "surface";
        radio.setAttribute("aria-label", cells[named].text);
        radio.addEventListener("change", () => select(i));
        pickCell.append(radio);
        row.append(pickCell);
        cells.forEach((cell, column) => {
          const td = document.createElement("td");
          td.className = "cell";
          if (cell.tone) td.classList.add(cell.tone);
          td.setAttribute("role", "cell");
          td.dataset.column = answer.columns[column].key;
          td.dataset.title = answer.columns[column].title;
          td.textContent = cell.text;
          row.append(td);
        });
        row.addEventListener("click", (event) => { if (event.target !== radio) select(i); });
        row.addEventListener("dblclick", () => { select(i); loadSurface(shown().data.surfaces[i]); });
        body.append(row);
      });
      el("model-empty").hidden = answer.rows.length > 0;
      table.parentElement.hidden = answer.rows.length === 0;
      if (document.activeElement !== modelName) modelName.value = answer.data.name;
      if (foreign) {
        const count = foreign.answer.data.surfaces.length;
        const ownCount = own.data.surfaces.length;
        const shown = surfaces(count);
        const owned = surfaces(ownCount);
        el("foreign-text").textContent = foreign.answer.data.name
          ? KelvamorWords("Angezeigt wird das Modell „{0}“ aus {1} ({2}), noch nicht gespeichert. " +
                          "„Übernehmen“ ersetzt das eigene Modell ({3}), „Flächen anhängen“ fügt sie " +
                          "ihm hinzu, „Verwerfen“ zeigt wieder das eigene.",
                          foreign.answer.data.name, foreign.from, shown, owned)
          : KelvamorWords("Angezeigt wird das Modell aus {0} ({1}), noch nicht gespeichert. " +
                          "„Übernehmen“ ersetzt das eigene Modell ({2}), „Flächen anhängen“ fügt sie " +
                          "ihm hinzu, „Verwerfen“ zeigt wieder das eigene.",
                          foreign.from, shown, owned);
      }
      foreignBanner.hidden = !foreign;
      select(selected < answer.rows.length ? selected : -1);
    }

    // `data` becomes the user's model: read through the module, stored, shown. False, with the
    // module's words, when it cannot be (too many surfaces); the model then stays as it was.
    function setOwn(data, done) {
      const answer = store.read(store.modelFile(data));
      if (answer.error !== undefined) {
        say(answer.error, true);
        return false;
      }
      own = answer;
      if (store.save(answer) && done) say(done, false);
      show();
      return true;
    }

    function editOwn(change, done) {
      const data = structuredClone(own.data);
      change(data);
      return setOwn(data, done);
    }

    function showForeign(answer, from) {
      foreign = {answer, from};
      selected = -1;
      show();
    }

    function leaveForeign() {
      foreign = null;
      selected = -1;
      store.forgetLink();
      show();
    }

    function surfaceLabel(surface, index) {
      return KelvamorWords("„{0}“", surface.name || KelvamorWords("Fläche {0}", index + 1));
    }

    // "1 Fläche", "3 Flächen".
    function surfaces(count) {
      return KelvamorWords(count === 1 ? "{0} Fläche" : "{0} Flächen", count);
    }

    buttons.saveNew.addEventListener("click", () => {
      const surface = surfaceFromPage(surfaceName.value.trim());
      const index = own.data.surfaces.length;
      selected = index;
      editOwn((data) => data.surfaces.push(surface), KelvamorWords("{0} gespeichert.", surfaceLabel(surface, index)));
    });
    buttons.saveSelected.addEventListener("click", () => {
      const surface = surfaceFromPage(surfaceName.value.trim());
      const index = selected;
      // The window holds a surface's own fields; its load cases (from a file) stay as they are.
      editOwn((data) => {
        const cases = data.surfaces[index].cases;
        data.surfaces[index] = cases ? {...surface, cases} : surface;
      }, KelvamorWords("{0} aktualisiert.", surfaceLabel(surface, index)));
    });
    buttons.load.addEventListener("click", () => {
      const surface = shown().data.surfaces[selected];
      loadSurface(surface);
      say(KelvamorWords("{0} in die Felder geladen.", surfaceLabel(surface, selected)), false);
    });
    buttons.rename.addEventListener("click", () => {
      const index = selected;
      const name = surfaceName.value.trim();
      editOwn((data) => { data.surfaces[index].name = name; },
              KelvamorWords("Umbenannt in {0}.", surfaceLabel({name}, index)));
    });
    buttons.remove.addEventListener("click", () => {
      const index = selected;
      const gone = own.data.surfaces[index];
      selected = -1;
      editOwn((data) => data.surfaces.splice(index, 1), KelvamorWords("{0} gelöscht.", surfaceLabel(gone, index)));
    });
    modelName.addEventListener("change", () => {
      if (foreign) return;
      const name = modelName.value.trim();
      editOwn((data) => { data.name = name; }, KelvamorWords("Modellname gespeichert."));
    });

    el("foreign-take").addEventListener("click", () => {
      if (setOwn(foreign.answer.data, KelvamorWords("Modell übernommen."))) leaveForeign();
    });
    el("foreign-append").addEventListener("click", () => {
      const added = foreign.answer.data.surfaces;
      if (editOwn((data) => data.surfaces.push(...added),
                  KelvamorWords("{0} angehängt.", surfaces(added.length)))) {
        leaveForeign();
      }
    });
    el("foreign-drop").addEventListener("click", () => {
      leaveForeign();
      say("", false);
    });

    return {
      shown,
      // The user's model at start, or as another tab changed it.
      showOwn(answer) {
        own = answer;
        show();
      },
      // A model from a file (taken at once, with `done` said, into an empty list) or a link
      // (`done` null): shown beside the own, which stays stored until the user takes it over.
      // The reader's notes on the file as a whole (an unknown key at its top) are said with it;
      // a surface's notes stand in its row.
      offer(answer, from, done) {
        const noted = answer.notes?.length ? KelvamorWords("Hinweis: ") + answer.notes.join("; ") : "";
        if (done !== null && !own.data.surfaces.length && !own.data.name) {
          if (setOwn(answer.data, [done, noted].filter(Boolean).join(" "))) leaveForeign();
          return;
        }
        say(noted, false);
        showForeign(answer, from);
      },
    };
  }

  exports.KelvamorModelList = KelvamorModelList;
})(self);
