// SPDX-License-Identifier: GPL-3.0-or-later
// The page's first module: the classic window alone, small enough to be in before the page
// would have painted anyway, so the eight fields answer at once. It holds one
// WindowPresenter on one CalcState, and answers three of the whole module's calls
// (kelvamor_wasm.cpp) with the same members, less the servo panel:
//
//   {"call":"view"}                              -> the window as it shows now
//   {"call":"fields","fields":{"TVm":"30",...}}  -> a field changed: the window after it
//   {"call":"language","language":"en"}          -> the language set: the languages offered,
//                                                   the classic window's own words and the
//                                                   window in them (no "words": the page's
//                                                   other words come with the whole module)
//
// When the whole module is loaded, the page hands it the changes this one answered, in
// order, and goes on with it (web/site/page.js): the same calculation on the same texts
// leaves its state as this one's, so the hinge angle carries over.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_state.h"
#include "frontend/json_reader.h"
#include "frontend/messages.h"
#include "frontend/view_json.h"
#include "frontend/window_presenter.h"
#include "web/module_calls.h"

namespace {

using namespace kelvamor;

struct Window {
  CalcState state;
  ClassicView view;
  WindowPresenter presenter{state, {.appTitle = std::string(kAppTitle), .companionHint = {}}, view};
};

Window& TheWindow() {
  static Window window;
  return window;
}

std::string Answer(const JsonValue& request, std::string_view call, std::string_view /*payload*/) {
  Window& window = TheWindow();
  if (call == "view") return ClassicViewJson(window.view);
  if (call == "fields") {
    std::string error;
    const std::optional<std::array<std::string, kFeldCount>> texts = FieldsOf(request, error);
    if (!texts) return ErrorJson(error);
    window.presenter.FieldsChanged(*texts);
    return ClassicViewJson(window.view);
  }
  if (call == "language") {
    const std::optional<Language> language = LanguageOf(request);
    if (!language) return ErrorJson("\"language\" muss de oder en sein");
    SetLanguage(*language);
    window.presenter.LanguageChanged();
    std::string out = "{";
    AppendLanguages(out, *language);
    out.push_back(',');
    AppendWindowWords(out);
    out.append(",\"view\":");
    out.append(ClassicViewJson(window.view));
    out.push_back('}');
    return out;
  }
  return ErrorJson("Unbekannter Aufruf");
}

}  // namespace

extern "C" {

// As the whole module's kelvamor_call and kelvamor_release: a NUL-terminated UTF-8 JSON
// answer, given back with kelvamor_release; never throws, never returns null.
const char* kelvamor_call(const char* request, std::size_t requestLength, const char* payload,
                          std::size_t payloadLength) {
  return CallModule(Answer, request, requestLength, payload, payloadLength);
}

void kelvamor_release(const char* answer) { ReleaseAnswer(answer); }

}  // extern "C"
