// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/model_file.h"

#include <algorithm>

#include "frontend/fields.h"
#include "frontend/json_reader.h"
#include "frontend/json_text.h"
#include "frontend/messages.h"
#include "frontend/nearest_key.h"
#include "frontend/terminal_text.h"
#include "frontend/text_encoding.h"

namespace kelvamor {
namespace {

constexpr std::string_view kFormatKey = "kelvamor";
constexpr std::string_view kFormatName = "model";
// The other keys the reader reads besides the tables' fields and servo inputs; the lists of
// known keys below take them from here, so that a key read is never noted as unknown.
constexpr std::string_view kVersionKey = "version";
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kSurfacesKey = "surfaces";
constexpr std::string_view kFieldsKey = "fields";
constexpr std::string_view kServoKey = "servo";
constexpr std::string_view kUnitKey = "unit";
constexpr std::string_view kCasesKey = "cases";
// The version that brought load cases.
constexpr int kCasesVersion = 2;
// A load case's texts are the fields' but the last, the servo's counter-throw.
static_assert(kLoadCaseKeys.back() == FactsOf(ServoInput::kCounterThrow).key);
// How much of a version that is not this one a message quotes.
constexpr std::size_t kVersionColumns = 40;

// "Zeile 4, Spalte 12" of byte `offset`, columns counted in characters.
std::string PlaceOf(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  ForEachCharacter(text.substr(0, offset), [&](const Decoded& one) {
    if (one.code == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  });
  return Tr(Msg("Zeile {0}, Spalte {1}"), {std::to_string(line), std::to_string(column)});
}

// A text of the file: a string, or a number taken as written. False for anything else.
bool TextOf(const JsonValue& value, std::string& text) {
  // On false `text` is left untouched. A number keeps its spelling, so 7.50 stays "7.50" and is
  // not rounded through a floating-point value.
  if (value.kind != JsonValue::Kind::kString && value.kind != JsonValue::Kind::kNumber)
    return false;
  text = value.text;
  return true;
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// How much of an unknown key a note quotes, and how many unknown keys of one object it names
// before it counts the rest: a file of a million unknown keys gives a few short notes.
constexpr std::size_t kKeyColumns = 40;
constexpr std::size_t kNamedUnknownKeys = 5;

// A key that a note may suggest for an unknown one: as a file would write it (`spelling`),
// and the suggestion as the note writes it: the key itself, the key an alias stands for
// (the command line's "servo-torque" for "torque"), or the member it belongs in
// ("fields": {"speed": …} for a field's key written beside "fields"). `own` keys are those
// the object reads; only they are listed when nothing is close.
struct KnownKey {
  std::string spelling;
  std::string suggestion;
  bool own = true;
};

KnownKey Own(std::string_view key) { return {std::string(key), Quoted(key), true}; }
KnownKey Alias(std::string_view spelling, std::string_view key) {
  return {std::string(spelling), Quoted(key), false};
}
KnownKey Inside(std::string_view member, std::string_view key) {
  return {std::string(key), Quoted(member) + ": {" + Quoted(key) + ": …}", false};
}

// The keys of each object of a file, from the tables the reader reads them by, in the
// order WriteModel writes them.
const std::vector<KnownKey>& FieldKeys() {
  static const std::vector<KnownKey> keys = [] {
    std::vector<KnownKey> known;
    for (const FieldFacts& facts : kFieldFacts) known.push_back(Own(facts.option));
    // The fields' names in the window and the page ("TVm").
    for (const FieldFacts& facts : kFieldFacts) {
      known.push_back(Alias(facts.component, facts.option));
    }
    return known;
  }();
  return keys;
}

const std::vector<KnownKey>& ServoKeys() {
  static const std::vector<KnownKey> keys = [] {
    std::vector<KnownKey> known;
    for (const ServoInputFacts& facts : kServoInputFacts) {
      known.push_back(Own(facts.key));
      if (facts.input == ServoInput::kTorque) known.push_back(Own(kUnitKey));
    }
    for (const ServoInputFacts& facts : kServoInputFacts) {
      if (facts.option != facts.key) known.push_back(Alias(facts.option, facts.key));
    }
    return known;
  }();
  return keys;
}

// A surface's keys; "cases" from version 2 on.
const std::vector<KnownKey>& SurfaceKeys(int version) {
  static const std::vector<KnownKey> first = [] {
    std::vector<KnownKey> known = {Own(kNameKey), Own(kFieldsKey), Own(kServoKey)};
    for (const KnownKey& key : FieldKeys()) {
      if (key.own) known.push_back(Inside(kFieldsKey, key.spelling));
    }
    for (const KnownKey& key : ServoKeys()) {
      if (key.own) known.push_back(Inside(kServoKey, key.spelling));
    }
    return known;
  }();
  static const std::vector<KnownKey> with_cases = [] {
    std::vector<KnownKey> known = first;
    known.insert(known.begin() + 3, Own(kCasesKey));
    return known;
  }();
  return version >= kCasesVersion ? with_cases : first;
}

const std::vector<KnownKey>& CaseKeys() {
  static const std::vector<KnownKey> keys = [] {
    std::vector<KnownKey> known = {Own(kNameKey)};
    for (const std::string_view key : kLoadCaseKeys) known.push_back(Own(key));
    return known;
  }();
  return keys;
}

const std::vector<KnownKey>& TopKeys() {
  static const std::vector<KnownKey> keys = {Own(kFormatKey), Own(kVersionKey), Own(kNameKey),
                                             Own(kSurfacesKey)};
  return keys;
}

// "Fläche 1, \"fields\": " before a note or a message about the object `where` names; nothing
// for the top level.
std::string Prefix(std::string_view where) {
  return where.empty() ? std::string() : std::string(where) + ": ";
}

// The key as a note quotes it: escaped as on a terminal and cut to kKeyColumns columns,
// and to twice as many characters, since a run of combining marks takes no columns at all.
std::string ShownKey(std::string_view key) {
  const std::string_view head = FirstCharacters(key, 2 * kKeyColumns);
  if (head.size() == key.size()) return TerminalText(key, kKeyColumns);
  std::string whole;
  AppendEscaped(whole, head);
  const std::size_t width = DisplayWidth(whole);
  if (width < kKeyColumns) return whole + "…";
  // Wider than the bound: TerminalText cuts it and marks the cut.
  return TerminalText(head, width == kKeyColumns ? kKeyColumns - 1 : kKeyColumns);
}

std::string UnknownKeyNote(std::string_view key, const std::vector<KnownKey>& known,
                           std::string_view where) {
  std::string note =
      Prefix(where) + Tr(Msg("{0} ist unbekannt und wird ignoriert"), {Quoted(ShownKey(key))});
  std::vector<std::string_view> spellings;
  for (const KnownKey& k : known) spellings.push_back(k.spelling);
  if (const std::optional<std::size_t> nearest = NearestKey(key, spellings)) {
    return note + Tr(Msg(" – meinten Sie {0}?"), {known[*nearest].suggestion});
  }
  std::string list;
  for (const KnownKey& k : known) {
    if (k.own) list += (list.empty() ? "" : ", ") + k.suggestion;
  }
  return note + Tr(Msg(" (bekannt sind {0})"), {list});
}

// Notes each key of `object` that is none of its `known` own keys.
void NoteUnknownKeys(const JsonValue& object, const std::vector<KnownKey>& known,
                     std::string_view where, std::vector<std::string>& notes) {
  std::size_t unknown = 0;
  for (const JsonMember& member : object.members) {
    const bool read = std::any_of(known.begin(), known.end(), [&](const KnownKey& k) {
      return k.own && k.spelling == member.first;
    });
    if (read) continue;
    // Beyond the first few, only counted: no suggestion is looked for.
    if (++unknown <= kNamedUnknownKeys) notes.push_back(UnknownKeyNote(member.first, known, where));
  }
  if (unknown > kNamedUnknownKeys) {
    const std::size_t more = unknown - kNamedUnknownKeys;
    notes.push_back(Prefix(where) +
                    Tr(more == 1 ? Msg("{0} weiterer unbekannter Schlüssel wird ignoriert")
                                 : Msg("{0} weitere unbekannte Schlüssel werden ignoriert"),
                       {std::to_string(more)}));
  }
}

// Reads the texts of `object` whose keys are known into `set`; `where` names the object
// in a message ("Fläche 2, \"fields\"").
template <typename Table, typename Set>
bool ReadTexts(const JsonValue& object, const Table& table, std::string_view where, Set set,
               std::string& error) {
  if (object.kind != JsonValue::Kind::kObject) {
    error = Tr(Msg("{0} muss ein Objekt sein"), {where});
    return false;
  }
  for (const auto& entry : table) {
    if (!object.Has(entry.first)) continue;
    std::string text;
    if (!TextOf(object[entry.first], text)) {
      error = std::string(where) + ": " + Tr(Msg("{0} muss ein Text sein"), {Quoted(entry.first)});
      return false;
    }
    set(entry.second, std::move(text));
  }
  return true;
}

// The load cases of the surface `where` names, from the list `value`.
bool ReadCases(const JsonValue& value, const std::string& where, Surface& surface,
               std::vector<std::string>& notes, std::string& error) {
  if (value.kind != JsonValue::Kind::kArray) {
    error = where + ": " + Tr(Msg("{0} muss eine Liste sein"), {"\"cases\""});
    return false;
  }
  if (value.items.size() > kLoadCaseLimit) {
    error = where + ": " +
            Tr(Msg("zu viele Lastfälle ({0}; höchstens {1})"),
               {std::to_string(value.items.size()), std::to_string(kLoadCaseLimit)});
    return false;
  }
  for (std::size_t i = 0; i < value.items.size(); ++i) {
    const JsonValue& item = value.items[i];
    const std::string here = Tr(Msg("{0}, Lastfall {1}"), {where, std::to_string(i + 1)});
    if (item.kind != JsonValue::Kind::kObject) {
      error = Tr(Msg("{0} muss ein Objekt sein"), {here});
      return false;
    }
    NoteUnknownKeys(item, CaseKeys(), here, notes);
    LoadCase loadCase;
    if (item.Has(kNameKey) && !TextOf(item[kNameKey], loadCase.name)) {
      error = here + ": " + Tr(Msg("{0} muss ein Text sein"), {"\"name\""});
      return false;
    }
    for (std::size_t k = 0; k < kLoadCaseKeys.size(); ++k) {
      if (!item.Has(kLoadCaseKeys[k])) continue;
      std::string text;
      if (!TextOf(item[kLoadCaseKeys[k]], text)) {
        error = here + ": " + Tr(Msg("{0} muss ein Text sein"), {Quoted(kLoadCaseKeys[k])});
        return false;
      }
      loadCase.texts[k] = std::move(text);
    }
    surface.cases.push_back(std::move(loadCase));
  }
  return true;
}

bool ReadSurface(const JsonValue& value, std::size_t number, int version, Surface& surface,
                 std::vector<std::string>& notes, std::string& error) {
  const std::string where = Tr(Msg("Fläche {0}"), {std::to_string(number)});
  if (value.kind != JsonValue::Kind::kObject) {
    error = Tr(Msg("{0} muss ein Objekt sein"), {where});
    return false;
  }
  NoteUnknownKeys(value, SurfaceKeys(version), where, notes);
  if (value.Has(kNameKey) && !TextOf(value[kNameKey], surface.name)) {
    error = where + ": " + Tr(Msg("{0} muss ein Text sein"), {"\"name\""});
    return false;
  }
  if (value.Has(kFieldsKey)) {
    std::vector<std::pair<std::string_view, std::size_t>> keys;
    for (const FieldFacts& facts : kFieldFacts)
      keys.emplace_back(facts.option, static_cast<std::size_t>(facts.feld));
    if (!ReadTexts(value[kFieldsKey], keys, where + ", \"fields\"",
                   [&](std::size_t i, std::string text) { surface.fields[i] = std::move(text); },
                   error))
      return false;
    NoteUnknownKeys(value[kFieldsKey], FieldKeys(), where + ", \"fields\"", notes);
  }
  if (value.Has(kServoKey)) {
    const JsonValue& servo = value[kServoKey];
    std::vector<std::pair<std::string_view, ServoInput>> keys;
    for (const ServoInputFacts& facts : kServoInputFacts) keys.emplace_back(facts.key, facts.input);
    if (!ReadTexts(servo, keys, where + ", \"servo\"",
                   [&](ServoInput input, std::string text) {
                     surface.servo.text(input) = std::move(text);
                   },
                   error))
      return false;
    if (servo.Has(kUnitKey)) {
      const JsonValue& unit = servo[kUnitKey];
      const std::optional<MomentUnit> parsed =
          unit.kind == JsonValue::Kind::kString ? ParseMomentUnit(unit.text) : std::nullopt;
      if (!parsed) {
        error = where + ", \"servo\": " +
                Tr(Msg("{0} muss {1} sein"), {"\"unit\"", MomentUnitNames(Tr(Msg(" oder ")))});
        return false;
      }
      surface.servo.unit = *parsed;
    }
    NoteUnknownKeys(servo, ServoKeys(), where + ", \"servo\"", notes);
  }
  if (version >= kCasesVersion && value.Has(kCasesKey) &&
      !ReadCases(value[kCasesKey], where, surface, notes, error))
    return false;
  return true;
}

void AppendMember(std::string& out, std::string_view indent, std::string_view key,
                  std::string_view text, bool last) {
  // The indent is copied as it is, while key and text are escaped. `last` only decides whether a
  // comma follows.
  out.append(indent);
  AppendJsonString(out, key);
  out.append(": ");
  AppendJsonString(out, text);
  out.append(last ? "\n" : ",\n");
}

// One line of members: "{"speed": "30", "chord": "170", ...}"
template <typename Entries>
void AppendInlineObject(std::string& out, const Entries& entries) {
  out.push_back('{');
  // The separator goes before each entry but the first, so no trailing comma can arise, and an
  // empty list gives "{}".
  bool first = true;
  for (const auto& [key, text] : entries) {
    if (!first) out.append(", ");
    first = false;
    AppendJsonString(out, key);
    out.append(": ");
    AppendJsonString(out, text);
  }
  out.push_back('}');
}

}  // namespace

Surface::Surface() {
  // Indexing by feld puts each text in its slot whatever the order of the table. ReadSurface
  // relies on these texts for the fields a file leaves out.
  for (const FieldFacts& facts : kFieldFacts)
    fields[static_cast<std::size_t>(facts.feld)] = std::string(facts.openingText);
}

std::optional<Model> ReadModel(std::string_view json, std::string& error, ModelNotes* notes) {
  if (notes != nullptr) *notes = {};
  if (json.size() > kModelFileByteLimit) {
    error = Tr(Msg("Die Datei ist zu groß für ein Modell (höchstens {0} KiB)"),
               {std::to_string(kModelFileByteLimit / 1024)});
    return std::nullopt;
  }
  // A Windows editor saves "Unicode" as UTF-16: it starts with its byte order mark, FF FE
  // or FE FF, or with the text's first character, ASCII in JSON, beside a zero byte.
  if (json.starts_with("\xFF\xFE") || json.starts_with("\xFE\xFF") ||
      (json.size() >= 2 && (json[0] == '\0') != (json[1] == '\0'))) {
    error = Tr(Msg("Die Datei ist UTF-16; gelesen wird UTF-8"));
    return std::nullopt;
  }
  if (json.starts_with("\xEF\xBB\xBF")) json.remove_prefix(3);  // a Windows editor's mark
  JsonReader reader;
  const std::optional<JsonValue> document = reader.Read(json);
  if (!document && !reader.DuplicateKey().empty()) {
    error = Tr(Msg("{0}: {1} steht zweimal im selben Objekt"),
               {PlaceOf(json, reader.ErrorOffset()), Quoted(ShownKey(reader.DuplicateKey()))});
    return std::nullopt;
  }
  if (!document) {
    const std::string what = reader.Error().substr(0, reader.Error().rfind(" at byte "));
    error = Tr(Msg("{0}: kein gültiges JSON ({1})"), {PlaceOf(json, reader.ErrorOffset()), what});
    return std::nullopt;
  }
  const JsonValue& root = *document;
  if (root.kind != JsonValue::Kind::kObject || root[kFormatKey].kind != JsonValue::Kind::kString ||
      root[kFormatKey].text != kFormatName) {
    error = Tr(Msg("Kein Kelvamor-Modell: es fehlt \"kelvamor\": \"model\""));
    return std::nullopt;
  }
  const JsonValue& version = root[kVersionKey];
  const bool known = version.text == "1" || version.text == std::to_string(kModelFileVersion);
  if (version.kind == JsonValue::Kind::kString && known) {
    // A version this reader knows, as a text: "Version 1; gelesen wird Version 1" would puzzle.
    error = Tr(Msg("{0} muss die Zahl {1} sein, kein Text"), {"\"version\"", version.text});
    return std::nullopt;
  }
  if (version.kind != JsonValue::Kind::kNumber || !known) {
    // The file's own text, escaped and cut: it may be a string of any length and content.
    error = Tr(Msg("Modell der Version {0}; gelesen werden die Versionen 1 bis {1}"),
               {version.text.empty() ? "?" : TerminalText(version.text, kVersionColumns),
                std::to_string(kModelFileVersion)});
    return std::nullopt;
  }
  const int file_version = version.text == "1" ? 1 : kModelFileVersion;
  Model model;
  ModelNotes found;
  NoteUnknownKeys(root, TopKeys(), "", found.model);
  if (root.Has(kNameKey) && !TextOf(root[kNameKey], model.name)) {
    error = Tr(Msg("{0} muss ein Text sein"), {"\"name\""});
    return std::nullopt;
  }
  const JsonValue& surfaces = root[kSurfacesKey];
  if (root.Has(kSurfacesKey) && surfaces.kind != JsonValue::Kind::kArray) {
    error = Tr(Msg("{0} muss eine Liste sein"), {"\"surfaces\""});
    return std::nullopt;
  }
  if (surfaces.items.size() > kModelSurfaceLimit) {
    error = Tr(Msg("Zu viele Flächen ({0}; höchstens {1})"),
               {std::to_string(surfaces.items.size()), std::to_string(kModelSurfaceLimit)});
    return std::nullopt;
  }
  for (std::size_t i = 0; i < surfaces.items.size(); ++i) {
    Surface surface;
    std::vector<std::string> surfaceNotes;
    if (!ReadSurface(surfaces.items[i], i + 1, file_version, surface, surfaceNotes, error))
      return std::nullopt;
    model.surfaces.push_back(std::move(surface));
    found.surfaces.push_back(std::move(surfaceNotes));
  }
  if (notes != nullptr) *notes = std::move(found);
  return model;
}

std::string WriteModel(const Model& model) {
  std::string out = "{\n";
  AppendMember(out, "  ", kFormatKey, kFormatName, false);
  const bool cases = std::any_of(model.surfaces.begin(), model.surfaces.end(),
                                 [](const Surface& surface) { return !surface.cases.empty(); });
  out.append("  \"version\": ").append(std::to_string(cases ? kCasesVersion : 1)).append(",\n");
  AppendMember(out, "  ", kNameKey, model.name, false);
  out.append("  \"surfaces\": [");
  for (std::size_t i = 0; i < model.surfaces.size(); ++i) {
    const Surface& surface = model.surfaces[i];
    out.append(i == 0 ? "\n    {\n" : ",\n    {\n");
    AppendMember(out, "      ", kNameKey, surface.name, false);
    out.append("      \"fields\": ");
    std::vector<std::pair<std::string_view, std::string_view>> fields;
    for (const FieldFacts& facts : kFieldFacts)
      fields.emplace_back(facts.option, surface.fields[static_cast<std::size_t>(facts.feld)]);
    AppendInlineObject(out, fields);
    out.append(",\n      \"servo\": ");
    std::vector<std::pair<std::string_view, std::string_view>> servo;
    for (const ServoInputFacts& facts : kServoInputFacts) {
      servo.emplace_back(facts.key, surface.servo.text(facts.input));
      if (facts.input == ServoInput::kTorque)
        servo.emplace_back(kUnitKey, InfoOf(surface.servo.unit).name);
    }
    AppendInlineObject(out, servo);
    if (!surface.cases.empty()) {
      out.append(",\n      \"cases\": [");
      for (std::size_t c = 0; c < surface.cases.size(); ++c) {
        const LoadCase& loadCase = surface.cases[c];
        std::vector<std::pair<std::string_view, std::string_view>> members = {
            {kNameKey, loadCase.name}};
        for (std::size_t k = 0; k < kLoadCaseKeys.size(); ++k) {
          if (loadCase.texts[k]) members.emplace_back(kLoadCaseKeys[k], *loadCase.texts[k]);
        }
        out.append(c == 0 ? "\n        " : ",\n        ");
        AppendInlineObject(out, members);
      }
      out.append("\n      ]");
    }
    out.append("\n    }");
  }
  out.append(model.surfaces.empty() ? "]\n}\n" : "\n  ]\n}\n");
  return out;
}

Surface WithCase(const Surface& surface, const LoadCase& loadCase) {
  Surface changed = surface;
  changed.cases.clear();
  for (std::size_t k = 0; k < kLoadCaseKeys.size(); ++k) {
    if (!loadCase.texts[k]) continue;
    if (const std::optional<Feld> feld = FeldOfOption(kLoadCaseKeys[k])) {
      changed.fields[static_cast<std::size_t>(*feld)] = *loadCase.texts[k];
    } else {
      changed.servo.text(ServoInput::kCounterThrow) = *loadCase.texts[k];
    }
  }
  return changed;
}

std::array<std::string, kFeldCount> FieldBytes(const Surface& surface) {
  std::array<std::string, kFeldCount> bytes;
  // The conversion can lose characters, so it fills a separate array and the surface keeps its
  // UTF-8 texts for writing.
  for (std::size_t f = 0; f < kFeldCount; ++f) bytes[f] = Windows1252FromUtf8(surface.fields[f]);
  return bytes;
}

}  // namespace kelvamor
