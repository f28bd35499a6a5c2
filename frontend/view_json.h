// SPDX-License-Identifier: GPL-3.0-or-later
// The presenter's views as JSON, for the web page, which receives everything it shows as one
// value per call (web/kelvamor_wasm.cpp). Objects are keyed by name, never by position: the
// fields by component ("TVm"), the results by label ("Lab_MR"), the servo inputs and values
// by their keys ("torque", "verdict"), a model's columns by theirs ("verdict"). The shape is
// documented in web/README.md and checked against web/site/view.schema.json.
//
// It writes only; what a value holds is the presenter's and the model table's business.
#pragma once

#include <string>

#include "frontend/model_file.h"
#include "frontend/presenter.h"

namespace kelvamor {

// {"fields":{"TVm":{"key":"speed","marked":false,...},...},"results":{"Lab_MR":{...},...},
//  "fault":null,"servo":{...}}
std::string WindowViewJson(const WindowView& view);

// The classic window's part alone, for the page's first module: {"fields":{...},
// "results":{...},"fault":null}, the same members as in WindowViewJson.
std::string ClassicViewJson(const ClassicView& view);

// A model read and tabled: {"name":"Segler 3 m","model":"<the file written anew>",
// "columns":[{"key":"surface","title":"Fläche"},...],"rows":[[{"text":"Querruder links",
// "tone":""},...],...]}; each row's verdict and travel cells carry the servo panel's tones,
// its notes cell the reader's notes of the surface (ModelTable). The reader's notes of the
// top level follow as "notes":["…",...] when there are any.
std::string ModelViewJson(const Model& model, const ModelNotes& notes = {});

// {"error":"<message>"}
std::string ErrorJson(std::string_view message);

// {"fault":{...}}: the box alone, as in a window view, for an answer that changes nothing
// else (memory that ran out).
std::string FaultJson(const FaultBoxView& fault);

}  // namespace kelvamor
