// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-calc --model: a whole model file (frontend/model_file.h, as the web edition
// exports it) as the table every front-end shows, or as one JSON object for scripts.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/sheet_output.h"
#include "frontend/model_file.h"

namespace kelvamor::cli {

// Reads the model file `path` ("-" is standard input) and writes ModelTableText, or with
// `json` the object of ModelJson, to `out`. At most kModelFileByteLimit + 1 bytes are read,
// so an endless stream ends as a file too large. A file that cannot be read or is no model
// gives one line on `err`, "kelvamor-calc: segler.json: No such file or directory" or
// "kelvamor-calc: segler.json: Zeile 3, Spalte 1: kein gültiges JSON (...)", and status 1;
// else the status is 0, whatever the verdicts and the notes. The reader's notes of a surface
// are in its row (or its "notes"); those of the top level go to `err` as well, before the
// table, one line each, as single use's notes do:
//   kelvamor-calc: note: segler.json: "colour" ist unbekannt und wird ignoriert (...)
// With `sheet`, the setup sheet is written first (WriteSheet), once the model has been read;
// a sheet that cannot be written ends the run with status 2 before the table.
// Throws StreamFailure when `out` cannot be written.
int RunModel(std::string_view path, bool json, std::ostream& out, std::ostream& err,
             const std::optional<SheetRequest>& sheet = std::nullopt);

// The model as one JSON object on one line, ending in a newline:
//   {"name":"Segler 3 m","notes":[],"surfaces":[{"name":"Querruder links",
//    "fields":{"speed":"30",...},"notes":[],"input_error":false,"fault":null,
//    "Rudermoment":{...},"Servomoment":{...},"servo":{...}}, ...]}
// each surface recalculated on its own (EvaluateSurface), its field texts as the file holds
// them, its notes (SurfaceResult::notes: the reader's and the fields'), the moments in Ncm
// as single use writes them (AppendJsonOutcome) and the servo check as AppendJsonServo
// writes it. The top level's "notes" are the reader's notes of the top level.
std::string ModelJson(const Model& model, const ModelNotes& notes = {});

}  // namespace kelvamor::cli
