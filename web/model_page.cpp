// SPDX-License-Identifier: GPL-3.0-or-later
// The whole model on the page: a model file read, its table as kelvamor-calc --model prints
// it, and the file written anew. The page keeps its model as this file's JSON (in its
// storage, its downloads and its share links); each surface is recalculated here on a
// CalcState of its own (frontend/model_table.h), so the page's one state stays untouched.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/faults.h"
#include "frontend/json_text.h"
#include "frontend/model_file.h"
#include "frontend/model_table.h"

namespace {

using namespace kelvamor;

struct ModelPage {
  std::string json;    // the model file the page hands in, UTF-8
  std::string answer;  // the last answer, NUL-terminated for UTF8ToString
};

ModelPage& TheModelPage() {
  static ModelPage page;
  return page;
}

void AppendStrings(std::string& out, const auto& texts) {
  out += '[';
  bool first = true;
  for (const auto& text : texts) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, text);
  }
  out += ']';
}

std::string Answer(std::string_view json) {
  std::string error;
  const std::optional<Model> model = ReadModel(json, error);
  std::string out = "{";
  if (!model) {
    out += "\"error\":";
    AppendJsonString(out, error);
    return out + "}";
  }
  out += "\"name\":";
  AppendJsonString(out, model->name);
  out += ",\"model\":";
  AppendJsonString(out, WriteModel(*model));
  out += ",\"titles\":";
  AppendStrings(out, kModelColumnTitles);
  out += ",\"rows\":[";
  bool first = true;
  for (const ModelRow& row : ModelTable(*model)) {
    if (!first) out += ',';
    first = false;
    AppendStrings(out, row);
  }
  return out + "]}";
}

// What the page is told when memory runs out, made while there was memory.
const std::string& OutOfMemoryAnswer() {
  static const std::string answer = [] {
    std::string out = "{\"error\":";
    AppendJsonString(out, FaultBoxText(kOutOfMemoryMessage));
    return out + "}";
  }();
  return answer;
}
[[maybe_unused]] const std::string& outOfMemoryAnswerAtStart = OutOfMemoryAnswer();

}  // namespace

extern "C" {

// A buffer of `length` bytes for a model file's text (UTF-8); null when memory runs out.
char* kelvamor_model_buffer(std::size_t length) {
  try {
    TheModelPage().json.assign(length, '\0');
  } catch (...) {  // std::bad_alloc, std::length_error
    return nullptr;
  }
  return TheModelPage().json.data();
}

// The model file in the model buffer read (frontend/model_file.h) and tabled
// (frontend/model_table.h), as one JSON object, UTF-8, valid until the next call:
//   {"name":"Segler 3 m","model":"<the file written anew by WriteModel>",
//    "titles":["Fläche",…,"Hinweise"],"rows":[["Querruder links","4.2 Ncm",…],…]}
// the rows' cells exactly those kelvamor-calc --model prints; or, for a file that cannot be
// read, {"error":"Zeile 4, Spalte 12: kein gültiges JSON (…)"} with ReadModel's message.
// It never throws: with memory running out the error is "Zu wenig Arbeitsspeicher.".
const char* kelvamor_model_read() {
  ModelPage& page = TheModelPage();
  try {
    page.answer = Answer(page.json);
  } catch (...) {  // only std::bad_alloc can come here
    page.answer.clear();
    page.answer.shrink_to_fit();
    return OutOfMemoryAnswer().c_str();
  }
  return page.answer.c_str();
}

}  // extern "C"
