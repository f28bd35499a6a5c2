// SPDX-License-Identifier: GPL-3.0-or-later
// What kelvamor_web_assets writes for the page, read back: layout.json against the layout
// and field tables it is written from, and diagram.svg against the table of shapes.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <string>

#include "frontend/diagram_shapes.h"
#include "frontend/diagram_svg.h"
#include "frontend/fields.h"
#include "frontend/json_reader.h"
#include "frontend/layout_json.h"
#include "frontend/window_layout.h"

namespace kelvamor {
namespace {


// Reads two generated texts, the page's layout JSON and its SVG drawing, and compares them with
// the tables in memory. Layout() parses the JSON once, and the LayoutJson tests walk that one tree
// without changing it, so they can run in any order or alone. The DiagramSvg test searches the SVG
// as plain text instead. Hex() gives a table colour the lower-case "#rrggbb" form in which both
// texts are compared, so upper case or a short form fails.
std::string Hex(Rgb rgb) {
  // Exactly full: '#', six digits and the closing NUL, as in "#ff0010" for 255, 0, 16.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return buf;
}

const JsonValue& Layout() {
  // A function-local static is set up on the first call, so the text is parsed once and the
  // returned reference stays valid for later tests. A parse error is reported only in the test
  // that calls first.
  static const JsonValue layout = [] {
    JsonReader reader;
    const std::optional<JsonValue> read = reader.Read(WindowLayoutJson());
    EXPECT_TRUE(read.has_value()) << reader.Error();
    // An empty value stands in after a failed read, since dereferencing the empty optional would
    // be undefined.
    return read.value_or(JsonValue{});
  }();
  return layout;
}

int Int(const JsonValue& v) {
  // EXPECT and not ASSERT, because the ASSERT macros return without a value and so need a void
  // function.
  EXPECT_EQ(v.kind, JsonValue::Kind::kNumber);
  return static_cast<int>(v.Number());
}

TEST(LayoutJson, WindowAndPicture) {
  const JsonValue& window = Layout()["window"];
  EXPECT_EQ(window["title"].text, kWindowTitle);
  EXPECT_EQ(window["description"].text, kWindowDescription);
  EXPECT_EQ(Int(window["clientWidth"]), kClientWidth);
  EXPECT_EQ(Int(window["clientHeight"]), kClientHeight);
  EXPECT_EQ(Int(window["layoutWidth"]), kLayoutWidth);
  EXPECT_EQ(Int(window["layoutHeight"]), kLayoutHeight);
  EXPECT_EQ(window["colour"].text, Hex(RgbOf(kWindowColour)));
  EXPECT_EQ(Int(window["font"]["pixels"]), kWindowFontPixels);
  // Only the form is checked here, not the shade. regex_match has to cover the whole text, so
  // "#FFF" or a trailing blank fails.
  for (const char* system : {"window", "buttonFace", "light3d", "windowText", "fieldBackground"}) {
    EXPECT_TRUE(std::regex_match(window["systemColours"][system].text, std::regex("#[0-9a-f]{6}")))
        << system;
  }
  const JsonValue& picture = Layout()["picture"];
  EXPECT_EQ(picture["file"].text, "diagram.svg");
  EXPECT_EQ(Int(picture["width"]), kDiagramWidth);
  EXPECT_EQ(Int(picture["height"]), kDiagramHeight);
  EXPECT_EQ(picture["accessibleDescription"].text, kPictureAccessibleDescription);
}

// The fields by component name, in Feld order, which is the tab order.
TEST(LayoutJson, FieldsByComponentNameInTabOrder) {
  const JsonValue& fields = Layout()["fields"];
  // Stops here on a mismatch, because the loop indexes members by the table's positions. Equal
  // sizes also rule out extra fields.
  ASSERT_EQ(fields.members.size(), kFieldFacts.size());
  for (std::size_t i = 0; i < kFieldFacts.size(); ++i) {
    const FieldFacts& facts = kFieldFacts[i];
    SCOPED_TRACE(std::string(facts.component));
    // Comparing by position, not looking up by name, is what pins the order.
    EXPECT_EQ(fields.members[i].first, facts.component);
    const JsonValue& field = fields.members[i].second;
    const FieldPlace& place = PlaceOf(facts.feld);
    EXPECT_EQ(Int(field["left"]), place.left);
    EXPECT_EQ(Int(field["top"]), place.top);
    EXPECT_EQ(Int(field["width"]), place.width);
    EXPECT_EQ(Int(field["height"]), kEditHeight);
    EXPECT_EQ(field["text"].text, facts.openingText);
    EXPECT_EQ(field["unit"].text, facts.unit);
    EXPECT_EQ(field["accessibleName"].text, facts.name.German());
    EXPECT_EQ(field["accessibleDescription"].text, facts.description.German());
  }
}

// The labels by name in paint order; captions in UTF-8 ("Maßangaben", "°") come back as
// they are, colours as the palette's, and only the result labels have accessible texts.
TEST(LayoutJson, LabelsByNameInPaintOrder) {
  const JsonValue& labels = Layout()["labels"];
  ASSERT_EQ(labels.members.size(), kLabels.size());
  // A label names its background by a key of systemColours, whereas its text colour is written as
  // a hex value.
  const std::set<std::string> backgrounds = {"window", "buttonFace", "light3d"};
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const LabelLayout& expected = kLabels[i];
    SCOPED_TRACE(std::string(expected.name));
    EXPECT_EQ(labels.members[i].first, expected.name);
    const JsonValue& label = labels.members[i].second;
    EXPECT_EQ(Int(label["left"]), expected.left);
    EXPECT_EQ(Int(label["top"]), expected.top);
    EXPECT_EQ(label["caption"].text, expected.caption);
    EXPECT_EQ(label["bold"].kind, JsonValue::Kind::kBool);
    EXPECT_EQ(label["bold"].boolean, expected.bold);
    if (expected.text) {
      EXPECT_EQ(label["colour"].text, Hex(RgbOf(*expected.text)));
    } else {
      EXPECT_EQ(label["colour"].kind, JsonValue::Kind::kNull);
      // The key must be present and hold null; leaving it out is not enough.
      EXPECT_TRUE(label.Has("colour"));
    }
    EXPECT_EQ(backgrounds.count(label["background"].text), 1u) << label["background"].text;
    // An empty German name means the key is left out, not written as an empty string.
    EXPECT_EQ(label.Has("accessibleName"), !expected.accessibleName.German().empty());
    EXPECT_EQ(label["accessibleDescription"].text, expected.accessibleDescription.German());
  }
}

// The SVG: the picture's size, crisp edges, every element of the table in order (each one
// introduced by its description), and no colour outside the palette.
TEST(DiagramSvg, EveryElementInOrderInThePalettesColours) {
  const std::string svg = DiagramSvg();
  // Literal numbers: they do not follow kDiagramWidth and kDiagramHeight, so a new picture size
  // has to be entered here too.
  EXPECT_NE(svg.find("viewBox=\"0 0 402 209\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"402\" height=\"209\""), std::string::npos);
  EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
  std::size_t at = 0;
  for (const DiagramElement& el : DiagramElements()) {
    const std::size_t found = svg.find("<!-- " + std::string(el.what) + " -->", at);
    ASSERT_NE(found, std::string::npos) << el.what;
    // The next search starts past this match, so two elements with the same description need two
    // comments in the SVG. The ASSERT above matters for this step: npos + 1 wraps to 0 and would
    // restart the search from the top.
    at = found + 1;
  }
  std::set<std::string> palette;
  for (const PaletteEntry& entry : kDiagramPalette) palette.insert(Hex(entry.rgb));
  // The '=' must follow the name directly, so stroke-width and the like do not match. Group 2 is
  // the value between the quotes.
  const std::regex colour("(fill|stroke)=\"([^\"]*)\"");
  int colours = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), colour); it != std::sregex_iterator();
       ++it) {
    const std::string value = (*it)[2];
    if (value == "none") continue;
    EXPECT_EQ(palette.count(value), 1u) << value;
    ++colours;
  }
  // Keeps the loop from passing because it matched nothing: there must be more painted colours
  // than elements, "none" not counted.
  EXPECT_GT(colours, static_cast<int>(DiagramElements().size()));
}

}  // namespace
}  // namespace kelvamor
