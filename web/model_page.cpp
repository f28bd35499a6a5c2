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
  bool bufferFailed = false;  // memory ran out for the text: the next read says so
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
  // The rows as ModelTable makes them, and beside each how its verdicts are to be marked.
  std::string rows;
  std::string marks;
  for (std::size_t i = 0; i < model->surfaces.size(); ++i) {
    const SurfaceResult result = EvaluateSurface(model->surfaces[i]);
    if (i) {
      rows += ',';
      marks += ',';
    }
    AppendStrings(rows, RowOf(model->surfaces[i], i + 1, result));
    marks += '[';
    AppendJsonString(marks, !result.report.verdict                             ? ""
                            : *result.report.verdict == ServoVerdict::kTooWeak ? "bad"
                                                                               : "good");
    marks += ',';
    AppendJsonString(marks, result.report.travel &&
                                    result.report.travel->verdict != TravelVerdict::kWithin
                                ? "warning"
                                : "");
    marks += ']';
  }
  return out + ",\"rows\":[" + rows + "],\"marks\":[" + marks + "]}";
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

// A buffer of `length` bytes for a model file's text (UTF-8); null when memory runs out, and
// the next kelvamor_model_read then answers that.
char* kelvamor_model_buffer(std::size_t length) {
  try {
    TheModelPage().json.assign(length, '\0');
  } catch (...) {  // std::bad_alloc, std::length_error
    TheModelPage().bufferFailed = true;
    return nullptr;
  }
  return TheModelPage().json.data();
}

// The model file in the model buffer read (frontend/model_file.h) and tabled
// (frontend/model_table.h), as one JSON object, UTF-8, valid until the next call:
//   {"name":"Segler 3 m","model":"<the file written anew by WriteModel>",
//    "titles":["Fläche",…,"Hinweise"],"rows":[["Querruder links","4.2 Ncm",…],…],
//    "marks":[["good",""],…]}
// the rows' cells those of ModelTable, exactly what kelvamor-calc --model prints, and per row
// how the verdicts are marked ("good", "bad" or "" for the servo; "warning" or "" for the
// travel); or, for a file that cannot be
// read, {"error":"Zeile 4, Spalte 12: kein gültiges JSON (…)"} with ReadModel's message.
// It never throws: with memory running out the error is "Zu wenig Arbeitsspeicher.".
const char* kelvamor_model_read() {
  ModelPage& page = TheModelPage();
  if (page.bufferFailed) {
    page.bufferFailed = false;
    return OutOfMemoryAnswer().c_str();
  }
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
