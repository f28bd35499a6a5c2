// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's whole module: one call in, one value out. The page starts with the window
// module (kelvamor_window_wasm.cpp) and goes on with this one once it is in.
//
// The page holds one Presenter on one CalcState for its life, as the window does, so the
// hinge angle carries over from one recalculation to the next. Every request is a JSON
// object naming its call; every answer is a JSON text the caller owns until it releases it:
//
//   {"call":"view"}                                  -> the window as it shows now
//   {"call":"fields","fields":{"TVm":"30",...}}      -> a field changed: the eight texts as
//                                                       typed; the window after it
//   {"call":"servo","servo":{"torque":"3","unit":"kgcm","factor":"1.5","travel":"45",
//                            "counter-throw":"","armHoles":"8 10 12 14",
//                            "hornHoles":"12 15 18 21"}}
//                                                    -> the servo inputs changed (the
//                                                       hole lists may be left out)
//   {"call":"charts"}                                -> the servo check's two charts for the
//                                                       window as it shows now
//   {"call":"model"} and the file's bytes as payload -> the model read and tabled, or
//                                                       {"error":"…"} as kelvamor-calc says it
//   {"call":"sheet","paper":"a4","date":"2027-01-01"} and the file's bytes as payload
//                                                    -> the model's setup sheet laid out on
//                                                       that paper and dated that day
//                                                       (frontend/sheet_json.h), or {"error"}
//   {"call":"convert","text":"1.5","unit":"in"}      -> the text converted for the fields
//                                                       (frontend/input_units.h), with the
//                                                       units offered
//   {"call":"language","language":"en"}              -> the program's language set: the
//                                                       languages offered, the catalogue's
//                                                       words for the page (German -> the
//                                                       language's), the classic window's
//                                                       own words, and the window in them
//
// A window view is frontend/view_json.h's WindowViewJson, a model ModelViewJson; the shape
// is in web/README.md and web/site/view.schema.json. web/site/kelvamor-api.js wraps this for
// the page. A request that cannot be read gives {"error":"…"}; memory running out gives the
// fault box the window would show, {"fault":{"kind":"outOfMemory",…}}, and nothing else.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_state.h"
#include "frontend/chart_json.h"
#include "frontend/input_units.h"
#include "frontend/json_reader.h"
#include "frontend/json_text.h"
#include "frontend/messages.h"
#include "frontend/model_file.h"
#include "frontend/presenter.h"
#include "frontend/servo_inputs.h"
#include "frontend/setup_sheet.h"
#include "frontend/sheet_json.h"
#include "frontend/units.h"
#include "frontend/view_json.h"
#include "web/module_calls.h"

namespace {

using namespace kelvamor;

Presenter& ThePresenter() {
  static CalcState state;
  static Presenter presenter(state, {.appTitle = std::string(kAppTitle), .companionHint = {}});
  return presenter;
}

std::string FieldsCall(const JsonValue& request) {
  std::string error;
  const std::optional<std::array<std::string, kFeldCount>> texts = FieldsOf(request, error);
  if (!texts) return ErrorJson(error);
  return WindowViewJson(ThePresenter().FieldsChanged(*texts));
}

std::string ServoCall(const JsonValue& request) {
  const JsonValue& servo = request["servo"];
  ServoSettings settings;
  for (const ServoInputFacts& facts : kServoInputFacts) {
    const std::optional<std::string> text = Text(servo, facts.key);
    if (!text) return ErrorJson("\"servo\" braucht den Text von " + std::string(facts.key));
    settings.text(facts.input) = *text;
  }
  const std::optional<std::string> unitName = Text(servo, "unit");
  const std::optional<MomentUnit> unit = unitName ? ParseMomentUnit(*unitName) : std::nullopt;
  if (!unit) return ErrorJson("\"unit\" muss " + MomentUnitNames(" oder ") + " sein");
  settings.unit = *unit;
  // The linkage helper's hole lists, as typed; optional, an absent one is empty.
  settings.armHoles = Text(servo, "armHoles").value_or("");
  settings.hornHoles = Text(servo, "hornHoles").value_or("");
  return WindowViewJson(ThePresenter().ServoChanged(settings));
}

std::string ModelCall(std::string_view file) {
  std::string error;
  ModelNotes notes;
  const std::optional<Model> model = ReadModel(file, error, &notes);
  return model ? ModelViewJson(*model, notes) : ErrorJson(error);
}

// "2027-01-01" as a date of the header; none for another text.
std::optional<SheetStamp> StampOf(std::string_view date) {
  const auto digits = [&date](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (date[i] < '0' || date[i] > '9') return -1;
      value = value * 10 + (date[i] - '0');
    }
    return value;
  };
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  SheetStamp stamp;
  stamp.year = digits(0, 4);
  stamp.month = digits(5, 2);
  stamp.day = digits(8, 2);
  if (stamp.year < 0 || stamp.month < 1 || stamp.month > 12 || stamp.day < 1 || stamp.day > 31)
    return std::nullopt;
  stamp.version = KELVAMOR_VERSION;
  return stamp;
}

std::string SheetCall(const JsonValue& request, std::string_view file) {
  const std::optional<Paper> paper = PaperOfName(Text(request, "paper").value_or(""));
  if (!paper) return ErrorJson("\"paper\" muss a4 oder letter sein");
  const std::optional<SheetStamp> stamp = StampOf(Text(request, "date").value_or(""));
  if (!stamp) return ErrorJson("\"date\" muss ein Datum wie 2027-01-01 sein");
  std::string error;
  ModelNotes notes;
  const std::optional<Model> model = ReadModel(file, error, &notes);
  if (!model) return ErrorJson(error);
  return SetupSheetJson(LayOutSetupSheet(*model, notes, *paper, *stamp));
}

// {"language":"en","languages":[{"code":"de","name":"Deutsch"},...],"words":{"Hinweise":
// "Notes",...},"window":{"labels":{"Label1":{"caption":"Hinge moment ="},"Lab_MR":{...,
// "accessibleName":"Hinge moment","accessibleDescription":"…"}},"picture":{...},"fields":
// {"TVm":{"accessibleName":"Airspeed","accessibleDescription":"…"}},"description":"…"},
// "view":{…}}
std::string LanguageCall(const JsonValue& request) {
  const std::optional<Language> language = LanguageOf(request);
  if (!language) return ErrorJson("\"language\" muss de oder en sein");
  SetLanguage(*language);
  std::string out = "{";
  AppendLanguages(out, *language);
  out.append(",\"words\":{");
  for (const Message& row : kMessages) {
    if (out.back() != '{') out.push_back(',');
    AppendJsonMember(out, row.de, *language == Language::kEnglish ? row.en : row.de);
  }
  out.append("},");
  AppendWindowWords(out);
  out.append(",\"view\":");
  out.append(WindowViewJson(ThePresenter().LanguageChanged()));
  out.push_back('}');
  return out;
}

// {"units":[{"name":"mm","symbol":"mm"},...],"result":"1.5 in = 38.1 mm","note":"",
// "marked":false}
std::string ConvertCall(const JsonValue& request) {
  const std::string name = Text(request, "unit").value_or("");
  const InputUnitFacts* unit = nullptr;
  for (const InputUnitFacts& facts : kInputUnits) {
    if (facts.name == name) unit = &facts;
  }
  if (unit == nullptr) return ErrorJson("\"unit\" muss mm, in, m/s, km/h oder mph sein");
  const ConversionView view = PresentConversion(Text(request, "text").value_or(""), unit->unit);
  std::string out = "{\"units\":[";
  for (const InputUnitFacts& facts : kInputUnits) {
    if (out.back() != '[') out.push_back(',');
    out.push_back('{');
    AppendJsonMember(out, "name", facts.name);
    out.push_back(',');
    AppendJsonMember(out, "symbol", facts.symbol);
    out.push_back('}');
  }
  out.append("],");
  AppendJsonMember(out, "result", view.result);
  out.push_back(',');
  AppendJsonMember(out, "note", view.note);
  out.append(view.marked ? ",\"marked\":true}" : ",\"marked\":false}");
  return out;
}

std::string Answer(const JsonValue& request, std::string_view call, std::string_view payload) {
  if (call == "view") return WindowViewJson(ThePresenter().View());
  if (call == "fields") return FieldsCall(request);
  if (call == "servo") return ServoCall(request);
  if (call == "charts") {
    const Presenter& presenter = ThePresenter();
    return ServoChartsJson(
        MakeServoCharts(presenter.LastOutcome(), presenter.LastTexts(), presenter.Servo()));
  }
  if (call == "model") return ModelCall(payload);
  if (call == "sheet") return SheetCall(request, payload);
  if (call == "language") return LanguageCall(request);
  if (call == "convert") return ConvertCall(request);
  return ErrorJson("Unbekannter Aufruf");
}

}  // namespace

extern "C" {

// The answer to `request` (`requestLength` bytes of UTF-8 JSON) with the `payloadLength`
// bytes at `payload` (a model file's, or none), as a NUL-terminated UTF-8 JSON text that the
// caller passes to kelvamor_release when it has read it. Never throws, never returns null.
// A null `request` or `payload` with a length is one the caller had no memory for: the
// answer is then that memory ran out.
const char* kelvamor_call(const char* request, std::size_t requestLength, const char* payload,
                          std::size_t payloadLength) {
  return CallModule(Answer, request, requestLength, payload, payloadLength);
}

// Gives back an answer of kelvamor_call.
void kelvamor_release(const char* answer) { ReleaseAnswer(answer); }

}  // extern "C"
