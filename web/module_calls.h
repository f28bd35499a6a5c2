// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's two modules answer alike: the window module (kelvamor_window_wasm.cpp),
// which the page starts first and which answers the classic window alone, and the whole
// module (kelvamor_wasm.cpp), which takes over once it is loaded. Both read a request as
// JSON, answer with a JSON text the caller releases, and answer memory that ran out with
// the window's fault box.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/momente.h"
#include "frontend/json_reader.h"
#include "frontend/messages.h"

namespace kelvamor {

// The fault box's caption on the page.
inline constexpr std::string_view kAppTitle = "Kelvamor";

// The string `key` of `object`, or nothing.
std::optional<std::string> Text(const JsonValue& object, std::string_view key);

// The eight texts of a "fields" request, in Feld order; or nothing, with the error's words
// in `error`.
std::optional<std::array<std::string, kFeldCount>> FieldsOf(const JsonValue& request,
                                                            std::string& error);

// The language a "language" request names, or nothing.
std::optional<Language> LanguageOf(const JsonValue& request);

// "language":"en","languages":[{"code":"de","name":"Deutsch"},...], appended to `out`.
void AppendLanguages(std::string& out, Language language);

// "window":{"labels":{...},"picture":{...},"fields":{...},"description":"…"}: the classic
// window's own words in the program's language, appended to `out`.
void AppendWindowWords(std::string& out);

// kelvamor_call for a module whose answers `answer` gives, for a request read as JSON and the
// name of its call: the answer as a NUL-terminated text from malloc, {"error":"…"} for a
// request that cannot be read, or the fault box of memory that ran out, which ReleaseAnswer
// knows.
using AnswerFunction = std::string (*)(const JsonValue& request, std::string_view call,
                                       std::string_view payload);
const char* CallModule(AnswerFunction answer, const char* request, std::size_t requestLength,
                       const char* payload, std::size_t payloadLength);
void ReleaseAnswer(const char* answer);

}  // namespace kelvamor
