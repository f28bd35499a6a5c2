// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/view_json.h"

#include <string_view>

#include "frontend/fields.h"
#include "frontend/json_text.h"
#include "frontend/model_table.h"
#include "frontend/model_view.h"

namespace kelvamor {
namespace {

// A small writer of one JSON object after another: keys and commas in one place.
class Writer {
 public:
  // Holds a reference to the caller's string and appends straight to it, so that string must
  // outlive the writer.
  explicit Writer(std::string& out) : out_(out) {}

  // The bracket is itself a value of the enclosing object or array, so its comma comes first; only
  // then does the flag start afresh for the new level.
  void Open(char bracket) {
    Comma();
    out_.push_back(bracket);
    first_ = true;
  }
  // No stack of levels is kept: once a level closes, the enclosing one holds at least that value,
  // so false is right at any depth. Brackets are not matched here; the caller must pass the one
  // that fits its Open.
  void Close(char bracket) {
    out_.push_back(bracket);
    first_ = false;
  }
  // Must be followed by exactly one value, whose own call to Comma then sees keyed_ and writes
  // nothing. Returning the writer lets that value be chained on.
  Writer& Key(std::string_view key) {
    Comma();
    AppendJsonString(out_, key);
    out_.push_back(':');
    keyed_ = true;
    return *this;
  }
  void String(std::string_view text) {
    Comma();
    AppendJsonString(out_, text);
  }
  void Bool(bool value) {
    Comma();
    out_.append(value ? "true" : "false");
  }
  void Null() {
    Comma();
    out_.append("null");
  }
  void Member(std::string_view key, std::string_view text) { Key(key).String(text); }
  // A bare char pointer as value would land here, since pointer to bool is a standard conversion
  // and beats the one to std::string_view. Text must come as std::string or std::string_view.
  void Member(std::string_view key, bool value) { Key(key).Bool(value); }

 private:
  // A comma before every value but the first of its object or array, and none after a key.
  void Comma() {
    // For {"a":true,"b":null}: Key("a") finds first_ set and writes no comma, Bool finds keyed_
    // and clears it, Key("b") finds both flags down and writes the comma.
    if (keyed_) {
      keyed_ = false;
      return;
    }
    if (!first_) out_.push_back(',');
    first_ = false;
  }
  std::string& out_;
  // Speaks of the innermost open level only.
  bool first_ = true;
  bool keyed_ = false;
};

// The names are part of what the page reads, so they stay fixed whatever the enumerators are
// called. The switch has no default, which lets a compiler warn of an enumerator that is not
// handled.
std::string_view KindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::kArithmetic:
      return "arithmetic";
    case FaultKind::kOutOfMemory:
      return "outOfMemory";
    case FaultKind::kOther:
      break;
  }
  return "other";
}

// The facts give the names a field goes by, the view what changes with its text.
void WriteField(Writer& w, const FieldFacts& facts, const FieldView& field) {
  w.Key(facts.component).Open('{');
  w.Member("key", facts.option);
  w.Member("marked", field.marked);
  w.Member("note", field.note);
  w.Member("accessibleName", field.accessibleName);
  w.Member("accessibleDescription", field.accessibleDescription);
  w.Member("tooltip", field.tooltip);
  w.Close('}');
}

void WriteResult(Writer& w, std::string_view name, const ResultView& result) {
  w.Key(name).Open('{');
  w.Member("caption", result.caption);
  w.Member("tooltip", result.tooltip);
  w.Member("accessibleName", result.accessibleName);
  w.Member("accessibleDescription", result.accessibleDescription);
  w.Close('}');
}

void WriteFault(Writer& w, const std::optional<FaultBoxView>& fault) {
  // The key is written in either case, so a reader finds "fault" present, as null or as an object.
  w.Key("fault");
  if (!fault) {
    w.Null();
    return;
  }
  w.Open('{');
  w.Member("kind", KindName(fault->kind));
  w.Member("className", fault->className);
  w.Member("caption", fault->caption);
  w.Member("text", fault->text);
  w.Close('}');
}

// An input of a panel, by its key: its text as typed, how it is captioned, whether it is
// marked, and what a screen reader and a tooltip say of it; `extra` writes its own members.
template <typename Input, typename Extra>
void WriteInput(Writer& w, const Input& input, Extra extra) {
  w.Key(input.key).Open('{');
  w.Member("text", input.text);
  w.Member("caption", input.caption);
  // A view of the one character in place: length 1 for a key such as 'R', giving "R", and length 0
  // for the null character, giving "" and not a string with a null in it.
  w.Member("accessKey", std::string_view(&input.accessKey, input.accessKey ? 1 : 0));
  w.Member("suffix", input.suffix);
  w.Member("placeholder", input.placeholder);
  // Runs while the input's object is open, so it may write whole members, each a key with its
  // value, and must close whatever it opens.
  extra();
  w.Member("marked", input.marked);
  w.Member("accessibleName", input.accessibleName);
  w.Member("accessibleDescription", input.accessibleDescription);
  w.Member("tooltip", input.tooltip);
  w.Close('}');
}

// "linkage":{"title":...,"active":true,"inputs":{"armHoles":{...},"hornHoles":{...}},
//  "columns":[{"key":"rank","title":"Rang"},...],"rows":[{"sufficient":true,
//  "accessibleName":...,"cells":{"rank":{"text":"1","tone":""},...}},...],"notes":[...]}
void WriteLinkage(Writer& w, const LinkageView& linkage) {
  w.Key("linkage").Open('{');
  w.Member("title", linkage.title);
  w.Member("description", linkage.description);
  w.Member("active", linkage.active);
  w.Key("inputs").Open('{');
  for (const HoleInputView& input : linkage.inputs) WriteInput(w, input, [] {});
  w.Close('}');
  w.Key("columns").Open('[');
  // The array gives the page the columns' order; the cells below are keyed by the same
  // kLinkageColumnKeys. One index runs through keys, titles and row.cells, so all three must keep
  // the same order.
  for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
    w.Open('{');
    w.Member("key", kLinkageColumnKeys[c]);
    w.Member("title", kLinkageColumnTitles[c]);
    w.Close('}');
  }
  w.Close(']');
  w.Key("rows").Open('[');
  for (const LinkageRow& row : linkage.rows) {
    w.Open('{');
    w.Member("sufficient", row.sufficient);
    w.Member("accessibleName", row.accessibleName);
    w.Key("cells").Open('{');
    for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
      w.Key(kLinkageColumnKeys[c]).Open('{');
      w.Member("text", row.cells[c].text);
      w.Member("tone", ToneName(row.cells[c].tone));
      w.Close('}');
    }
    w.Close('}');
    w.Close('}');
  }
  w.Close(']');
  w.Key("notes").Open('[');
  for (const std::string& note : linkage.notes) w.String(note);
  w.Close(']');
  w.Close('}');
}

void WriteServo(Writer& w, const ServoPanelView& panel) {
  w.Key("servo").Open('{');
  w.Member("title", panel.title);
  w.Member("description", panel.description);
  w.Member("inputsTitle", panel.inputsTitle);
  w.Member("resultsTitle", panel.resultsTitle);
  w.Key("inputs").Open('{');
  for (const ServoInputView& input : panel.inputs) {
    // Capturing by reference is fine, as WriteInput calls the lambda before it returns.
    WriteInput(w, input, [&] { w.Member("withUnit", input.withUnit); });
  }
  w.Close('}');
  w.Member("unitName", panel.unitName);
  w.Member("unitDescription", panel.unitDescription);
  w.Key("units").Open('[');
  for (const UnitChoice& unit : panel.units) {
    w.Open('{');
    w.Member("name", unit.name);
    w.Member("symbol", unit.symbol);
    w.Close('}');
  }
  w.Close(']');
  w.Member("unit", panel.unit);
  w.Key("values").Open('{');
  for (const ServoValueView& value : panel.values) {
    w.Key(value.key).Open('{');
    w.Member("caption", value.caption);
    w.Member("value", value.value);
    w.Member("verdict", value.verdict);
    w.Member("tone", ToneName(value.tone));
    w.Member("tooltip", value.tooltip);
    w.Member("accessibleName", value.accessibleName);
    w.Member("accessibleDescription", value.accessibleDescription);
    w.Member("accessibleValue", value.accessibleValue);
    w.Close('}');
  }
  w.Close('}');
  w.Member("notesName", panel.notesName);
  w.Key("notes").Open('[');
  for (const std::string& note : panel.notes) w.String(note);
  w.Close(']');
  // Writes its own key, so it has to come while the servo object is still open: the linkage is a
  // member of "servo", not its neighbour.
  WriteLinkage(w, panel.linkage);
  w.Close('}');
}

// The classic window's members of a view.
void WriteClassic(Writer& w, const ClassicView& view) {
  // Writes members without the braces around them, so that a caller can add more to the same
  // object, as WindowViewJson does with the servo panel.
  w.Key("fields").Open('{');
  // The members come in the order of kFieldFacts; each view is looked up by its Feld, so the two
  // orders need not agree.
  for (const FieldFacts& facts : kFieldFacts) WriteField(w, facts, view.field(facts.feld));
  w.Close('}');
  w.Key("results").Open('{');
  WriteResult(w, "Lab_MR", view.hinge);
  WriteResult(w, "Lab_SR", view.servo);
  w.Close('}');
  WriteFault(w, view.fault);
}

}  // namespace

std::string ClassicViewJson(const ClassicView& view) {
  std::string out;
  Writer w(out);
  w.Open('{');
  WriteClassic(w, view);
  w.Close('}');
  return out;
}

std::string WindowViewJson(const WindowView& view) {
  std::string out;
  Writer w(out);
  w.Open('{');
  WriteClassic(w, view);
  WriteServo(w, view.servoPanel);
  w.Close('}');
  return out;
}

std::string ModelViewJson(const Model& model, const ModelNotes& notes) {
  const ModelView view = ModelViewOf(model, notes);
  std::string out;
  Writer w(out);
  w.Open('{');
  w.Member("name", model.name);
  // The model's text goes out as one escaped JSON string, not as a nested object.
  w.Member("model", WriteModel(model));
  w.Key("columns").Open('[');
  for (const ModelColumn column : view.columns) {
    w.Open('{');
    // The enumerator's value is the index into both tables, so a new column needs its key and
    // title at the same place there. Which columns appear, and in what order, is up to the view.
    w.Member("key", kModelColumnKeys[static_cast<std::size_t>(column)]);
    w.Member("title", kModelColumnTitles[static_cast<std::size_t>(column)]);
    w.Close('}');
  }
  w.Close(']');
  w.Key("rows").Open('[');
  for (const std::vector<ModelCell>& row : view.rows) {
    // A row is an array and its cells carry no key, so they must stand in the order of the columns
    // written above.
    w.Open('[');
    for (const ModelCell& cell : row) {
      w.Open('{');
      w.Member("text", cell.text);
      w.Member("tone", ToneName(cell.tone));
      w.Close('}');
    }
    w.Close(']');
  }
  w.Close(']');
  // Without notes the member is left out altogether, unlike "fault", which is then null.
  if (!notes.model.empty()) {
    w.Key("notes").Open('[');
    for (const std::string& note : notes.model) w.String(note);
    w.Close(']');
  }
  w.Close('}');
  return out;
}

std::string FaultJson(const FaultBoxView& fault) {
  std::string out;
  Writer w(out);
  w.Open('{');
  // The box converts to a filled optional, so this takes the object branch and never writes null.
  WriteFault(w, fault);
  w.Close('}');
  return out;
}

std::string ErrorJson(std::string_view message) {
  std::string out = "{\"error\":";
  // Adds the quotes and the escapes, so a message with a quote in it still gives valid JSON.
  AppendJsonString(out, message);
  out.push_back('}');
  return out;
}

}  // namespace kelvamor
