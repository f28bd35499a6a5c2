// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/layout_json.h"

#include <cstdio>
#include <string_view>

#include "frontend/diagram_shapes.h"
#include "frontend/fields.h"
#include "frontend/json_text.h"
#include "frontend/window_layout.h"

namespace kelvamor {
namespace {

// A JSON string: quotes, backslashes and control characters escaped, UTF-8 passed through.
std::string Str(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

// Returns a finished JSON string, quotes included, so its callers hand it straight to Object::Add;
// passing it through Str again would escape the quotes. Red 255, green 128, blue 0 gives
// "#ff8000".
std::string Hex(Rgb rgb) {
  // Eight bytes hold '#', six hex digits and the terminating NUL exactly, which fits as long as no
  // component needs more than two digits.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return Str(buf);
}

std::string Int(int v) { return std::to_string(v); }
// Bare JSON literals: wrapping these in Str would turn a boolean into a text.
std::string Bool(bool v) { return v ? "true" : "false"; }

std::string_view BackgroundName(LabelBackground background) {
  switch (background) {
    case LabelBackground::kWindow:
      return "window";
    case LabelBackground::kButtonFace:
      return "buttonFace";
    case LabelBackground::kLight3D:
      return "light3d";
  }
  // Reached only by a value outside the three enumerators. The switch has no default, so a
  // compiler that warns about unhandled enumerators can point here when one is added.
  return "window";
}

// Members of one object, written one per line at the given indent.
class Object {
 public:
  // `indent` is the column of the closing brace; members stand two further in. A nested object
  // therefore needs its parent's indent plus 2: root 0, window 2, font 4.
  explicit Object(int indent) : indent_(indent) {}
  // The key is escaped here, but `value` goes in verbatim and must already be complete JSON: from
  // Str, Hex, Int or Bool, the Text() of a finished object, or a bare null. Keys are not checked
  // for duplicates.
  Object& Add(std::string_view key, const std::string& value) {
    // An empty body means this is the first member, which brings the opening brace; later ones
    // bring the comma before them, so none trails after the last.
    body_ += body_.empty() ? "{\n" : ",\n";
    body_ += std::string(static_cast<std::size_t>(indent_ + 2), ' ') + Str(key) + ": " + value;
    return *this;
  }
  // Closes a copy and leaves the body open. No newline follows the brace, so the parent can put
  // its comma or its own line break right after it. Without members the result is "{}" on one
  // line.
  std::string Text() const {
    return body_.empty() ? "{}" : body_ + '\n' + std::string(static_cast<std::size_t>(indent_), ' ') + '}';
  }

 private:
  int indent_;
  std::string body_;
};

}  // namespace

std::string WindowLayoutJson() {
  // Used twice below, so the window's "colour" and the system colour "window" cannot differ.
  const std::string windowColour = Hex(RgbOf(kWindowColour));

  // Inner objects are completed before the outer one takes their Text(), which is a copy: a member
  // added afterwards would not reach the output.
  Object font(4);
  font.Add("family", Str(kWindowFontFamily)).Add("pixels", Int(kWindowFontPixels));
  Object system(4);
  system.Add("window", windowColour)
      .Add("buttonFace", Hex(kClassicButtonFace))
      .Add("light3d", Hex(kClassicLight3D))
      .Add("windowText", Hex(kClassicWindowText))
      .Add("fieldBackground", Hex(kClassicFieldBackground));
  Object window(2);
  window.Add("title", Str(kWindowTitle))
      .Add("description", Str(kWindowDescription))
      .Add("clientWidth", Int(kClientWidth))
      .Add("clientHeight", Int(kClientHeight))
      .Add("layoutWidth", Int(kLayoutWidth))
      .Add("layoutHeight", Int(kLayoutHeight))
      .Add("colour", windowColour)
      .Add("font", font.Text())
      .Add("systemColours", system.Text());

  Object picture(2);
  picture.Add("name", Str(kPictureName))
      .Add("file", Str("diagram.svg"))
      .Add("left", Int(0))
      .Add("top", Int(0))
      .Add("width", Int(kDiagramWidth))
      .Add("height", Int(kDiagramHeight))
      .Add("accessibleName", Str(kPictureAccessibleName))
      .Add("accessibleDescription", Str(kPictureAccessibleDescription));

  Object fields(2);
  for (const FieldFacts& facts : kFieldFacts) {  // Feld order, the tab order
    // Looked up by the field's identity and not by loop position, so the order of the output
    // depends on kFieldFacts alone.
    const FieldPlace& place = PlaceOf(facts.feld);
    Object field(4);
    field.Add("left", Int(place.left))
        .Add("top", Int(place.top))
        .Add("width", Int(place.width))
        .Add("height", Int(kEditHeight))
        .Add("text", Str(facts.openingText))
        .Add("unit", Str(facts.unit))
        .Add("accessibleName", Str(facts.name))
        .Add("accessibleDescription", Str(facts.description));
    fields.Add(facts.component, field.Text());
  }

  Object labels(2);
  for (const LabelLayout& entry : kLabels) {
    Object label(4);
    // A label with a colour of its own gets a quoted "#rrggbb"; one without gets the unquoted
    // literal null, which a reader can tell from any text.
    label.Add("left", Int(entry.left))
        .Add("top", Int(entry.top))
        .Add("caption", Str(entry.caption))
        .Add("bold", Bool(entry.bold))
        .Add("colour", entry.text ? Hex(RgbOf(*entry.text)) : std::string("null"))
        .Add("background", Str(BackgroundName(entry.background)));
    // The layout's German; the page takes the words of another language from the module.
    if (!entry.accessibleName.German().empty()) {
      // Both members hang on the name: a label without one has neither, even if it had a
      // description.
      label.Add("accessibleName", Str(entry.accessibleName.German()))
          .Add("accessibleDescription", Str(entry.accessibleDescription.German()));
    }
    labels.Add(entry.name, label.Text());
  }

  Object root(0);
  root.Add("window", window.Text())
      .Add("picture", picture.Text())
      .Add("fields", fields.Text())
      .Add("labels", labels.Text());
  // The newline ends the document; Text() itself never adds one after the brace.
  return root.Text() + '\n';
}

}  // namespace kelvamor
