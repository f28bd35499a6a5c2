// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/module_calls.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "frontend/fields.h"
#include "frontend/json_text.h"
#include "frontend/view_json.h"
#include "frontend/window_layout.h"
#include "frontend/window_presenter.h"
#include "frontend/window_words.h"

namespace kelvamor {
namespace {

// The answer when memory runs out, made while there was memory; never released. The box
// alone (OutOfMemoryFaultBox, which does not bring in the demangler FaultBoxOf needs for
// other exceptions): the page keeps everything else it shows.
const std::string& OutOfMemoryAnswer() {
  static const std::string answer = FaultJson(OutOfMemoryFaultBox(kAppTitle));
  return answer;
}
// Initialising this reference calls the function at start-up, so the text is already built before
// a call can fail for want of memory; as a function-local static it is also ready for an
// initialiser that asks for it earlier.
[[maybe_unused]] const std::string& outOfMemoryAnswerAtStart = OutOfMemoryAnswer();

}  // namespace

std::optional<std::string> Text(const JsonValue& object, std::string_view key) {
  const JsonValue& value = object[key];
  // No conversion takes place: with {"TVm":30} the number yields nothing, while "30" yields its
  // text.
  if (value.kind != JsonValue::Kind::kString) return std::nullopt;
  return value.text;
}

std::optional<std::array<std::string, kFeldCount>> FieldsOf(const JsonValue& request,
                                                            std::string& error) {
  const JsonValue& fields = request["fields"];
  std::array<std::string, kFeldCount> texts;
  // The first field without a string ends the loop, and the error names that field; members the
  // table does not list are not looked at.
  for (const FieldFacts& facts : kFieldFacts) {
    std::optional<std::string> text = Text(fields, facts.component);
    if (!text) {
      error = "\"fields\" braucht den Text von " + std::string(facts.component);
      return std::nullopt;
    }
    // Placed by `feld`, not by loop position, so the table's order need not be Feld order.
    texts[static_cast<std::size_t>(facts.feld)] = std::move(*text);
  }
  return texts;
}

std::optional<Language> LanguageOf(const JsonValue& request) {
  const std::optional<std::string> code = Text(request, "language");
  // Nothing comes back both for a missing or non-string "language" and for a code LanguageOfCode
  // does not know.
  return code ? LanguageOfCode(*code) : std::nullopt;
}

void AppendLanguages(std::string& out, Language language) {
  AppendJsonMember(out, "language", FactsOf(language).code);
  out.append(",\"languages\":[");
  for (const LanguageFacts& facts : kLanguages) {
    // The last character tells whether an entry came before: '[' only ahead of the first, '}'
    // after that.
    if (out.back() != '[') out.push_back(',');
    out.push_back('{');
    AppendJsonMember(out, "code", facts.code);
    out.push_back(',');
    AppendJsonMember(out, "name", facts.name);
    out.push_back('}');
  }
  out.push_back(']');
}

void AppendWindowWords(std::string& out) {
  // Appends a bare member without outer braces; the caller supplies those and the comma before it.
  out.append("\"window\":{\"labels\":{");
  for (const LabelLayout& label : kLabels) {
    if (out.back() != '{') out.push_back(',');
    AppendJsonString(out, label.name);
    out.append(":{");
    AppendJsonMember(out, "caption", LabelCaption(label));
    // The German text decides for both members, so a label has the same members in every language.
    if (!label.accessibleName.German().empty()) {
      out.push_back(',');
      AppendJsonMember(out, "accessibleName", label.accessibleName);
      out.push_back(',');
      AppendJsonMember(out, "accessibleDescription", label.accessibleDescription);
    }
    out.push_back('}');
  }
  out.append("},\"picture\":{");
  AppendJsonMember(out, "accessibleName", PictureAccessibleName());
  out.push_back(',');
  AppendJsonMember(out, "accessibleDescription", PictureAccessibleDescription());
  out.append("},\"fields\":{");
  for (const FieldFacts& facts : kFieldFacts) {
    if (out.back() != '{') out.push_back(',');
    AppendJsonString(out, facts.component);
    out.append(":{");
    AppendJsonMember(out, "accessibleName", facts.name);
    out.push_back(',');
    AppendJsonMember(out, "accessibleDescription", facts.description);
    out.push_back('}');
  }
  out.append("},");
  AppendJsonMember(out, "description", WindowDescription());
  out.push_back('}');
}

const char* CallModule(AnswerFunction answer, const char* request, std::size_t requestLength,
                       const char* payload, std::size_t payloadLength) {
  // A null pointer with a length is answered as memory that ran out; null with length 0 passes as
  // an empty text.
  if ((request == nullptr && requestLength > 0) || (payload == nullptr && payloadLength > 0)) {
    return OutOfMemoryAnswer().c_str();
  }
  try {
    JsonReader reader;
    const std::optional<JsonValue> json = reader.Read(std::string_view(request, requestLength));
    // Text needs an object, so the kind is tested first. A request without a "call" string reaches
    // `answer` with an empty name.
    const std::string text =
        !json || json->kind != JsonValue::Kind::kObject
            ? ErrorJson("Keine lesbare Anfrage: " + reader.Error())
            : answer(*json, Text(*json, "call").value_or(""), std::string_view(payload, payloadLength));
    // `text` ends with this block, so the answer must outlive it in a malloc block, one byte
    // longer for the NUL: 2 characters take 3 bytes.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) throw std::bad_alloc();
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
  } catch (...) {  // only std::bad_alloc can come here
    // Returns the text built beforehand, so this path allocates nothing.
    return OutOfMemoryAnswer().c_str();
  }
}

void ReleaseAnswer(const char* answer) {
  // Compares addresses, not contents: the shared answer belongs to a static string and must not
  // reach free, which ignores null.
  if (answer != OutOfMemoryAnswer().c_str()) std::free(const_cast<char*>(answer));
}

}  // namespace kelvamor
