// SPDX-License-Identifier: GPL-3.0-or-later
// The setup sheet as laid out once for every painter: which surfaces share a row, where the
// pages end, where a text is cut, and that nothing leaves the paper.
#include "frontend/setup_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/fields.h"
#include "frontend/sheet_text.h"
#include "frontend/tone.h"

namespace kelvamor {
namespace {

Surface Make(std::string name, std::string torque = "3", std::string deflection = "9") {
  Surface surface;
  surface.name = std::move(name);
  surface.fields[static_cast<std::size_t>(Feld::Teta)] = std::move(deflection);
  surface.servo.text(ServoInput::kTorque) = std::move(torque);
  surface.servo.unit = MomentUnit::kKgcm;
  return surface;
}

Model ModelOf(std::vector<std::string> names) {
  Model model;
  model.name = "Segler 4 m";
  for (std::string& name : names) model.surfaces.push_back(Make(std::move(name)));
  return model;
}

// A large glider: five pairs, a rudder and a throttle without a servo yet.
Model Twelve() {
  Model model = ModelOf({"Querruder außen links", "Querruder außen rechts", "Querruder innen links",
                         "Querruder innen rechts", "Wölbklappe links", "Wölbklappe rechts",
                         "Störklappe links", "Störklappe rechts", "Höhenruder links",
                         "Höhenruder rechts", "Seitenruder", "Motordrossel"});
  model.surfaces[11].servo.text(ServoInput::kTorque) = "";
  return model;
}

const SheetStamp kStamp = {2027, 1, 1, "1.2.0"};

// The texts of a page, in painting order.
std::vector<const SheetShape*> Texts(const SheetPage& page) {
  std::vector<const SheetShape*> texts;
  for (const SheetShape& shape : page.shapes) {
    if (shape.ink == SheetInk::kText) texts.push_back(&shape);
  }
  return texts;
}

const SheetShape* FindText(const SheetPage& page, std::string_view text) {
  for (const SheetShape* shape : Texts(page)) {
    if (shape->text == text) return shape;
  }
  return nullptr;
}

// The page that holds the text, or -1.
int PageOf(const SetupSheet& sheet, std::string_view text) {
  for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
    if (FindText(sheet.pages[p], text) != nullptr) return static_cast<int>(p);
  }
  return -1;
}

struct Extent {
  double left, top, right, bottom;
};

// What a shape covers on the paper: a line's points widened by half its weight, a circle's
// radius, a text from its ascent to its descent over the width it is measured at.
Extent ExtentOf(const SheetShape& shape) {
  Extent e = {1e9, 1e9, -1e9, -1e9};
  for (const SheetPoint& p : shape.points) {
    e = {std::min(e.left, p.x), std::min(e.top, p.y), std::max(e.right, p.x),
         std::max(e.bottom, p.y)};
  }
  double grow = shape.ink == SheetInk::kFill ? 0 : shape.weight / 2;
  if (shape.ink == SheetInk::kDot || shape.ink == SheetInk::kRing) grow += shape.radius;
  if (shape.ink == SheetInk::kText) {
    const double width = SheetTextWidth(shape.text, shape.size, shape.bold);
    const double start = shape.anchor == TextAnchor::kStart ? e.left
                         : shape.anchor == TextAnchor::kEnd ? e.left - width
                                                            : e.left - width / 2;
    return {start, e.top - 0.93 * shape.size, start + width, e.bottom + 0.24 * shape.size};
  }
  return {e.left - grow, e.top - grow, e.right + grow, e.bottom + grow};
}

// Every shape of every page inside the paper's margins (8 mm), so that a printer that
// cannot print to the edge loses nothing.
void ExpectInsideMargins(const SetupSheet& sheet) {
  constexpr double kMargin = 8 - 1e-9;
  for (std::size_t p = 0; p < sheet.pages.size(); ++p) {
    for (const SheetShape& shape : sheet.pages[p].shapes) {
      const Extent e = ExtentOf(shape);
      EXPECT_TRUE(e.left >= kMargin && e.top >= kMargin && e.right <= sheet.width - kMargin &&
                  e.bottom <= sheet.height - kMargin)
          << "page " << p + 1 << ": \"" << shape.text << "\" ink " << static_cast<int>(shape.ink)
          << " at " << e.left << ", " << e.top << " to " << e.right << ", " << e.bottom;
    }
  }
}

TEST(SetupSheet, MirroredNames) {
  struct Case {
    std::string_view name;
    std::optional<std::string> mirrored;
    bool left;
  };
  const Case cases[] = {
      {"Querruder links", "Querruder rechts", true},
      {"Querruder rechts", "Querruder links", false},
      {"Wölbklappe Links", "Wölbklappe Rechts", true},
      {"QUERRUDER LINKS", "QUERRUDER RECHTS", true},
      {"Querruder links außen", "Querruder rechts außen", true},
      {"Höhenruder (li)", "Höhenruder (re)", true},
      {"Aileron right", "Aileron left", false},
      {"Flap L", "Flap R", true},
      {"Seitenruder", std::nullopt, false},
      {"Klinke", std::nullopt, false},  // "li" inside a word is no side
      {"Querruder-linksseitig", std::nullopt, false},
      {"", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<MirroredName> got = MirrorOf(c.name);
    ASSERT_EQ(c.mirrored.has_value(), got.has_value()) << c.name;
    if (!got) continue;
    EXPECT_EQ(*c.mirrored, got->name) << c.name;
    EXPECT_EQ(c.left, got->left) << c.name;
  }
}

TEST(SetupSheet, PairsShareARowLeftOnTheLeft) {
  // The right aileron first in the file, a rudder between the flaps, an unpaired "links".
  const Model model =
      ModelOf({"Querruder rechts", "Querruder links", "Wölbklappe links", "Seitenruder",
               "Wölbklappe rechts", "Höhenruder", "Schleppkupplung links"});
  const std::vector<SheetRow> expected = {
      {1, 0},             // the ailerons, left on the left
      {2, 4},             // the flaps, the rudder between them in the file
      {3, 5},             // the rudder and the elevator, each alone, share the next row
      {6, std::nullopt},  // a left without its right
  };
  EXPECT_EQ(expected, ArrangeSurfaces(model));
}

TEST(SetupSheet, PairsSideBySideOnThePage) {
  const SetupSheet sheet =
      LayOutSetupSheet(ModelOf({"Querruder rechts", "Querruder links"}), {}, Paper::kA4, kStamp);
  ASSERT_EQ(1u, sheet.pages.size());
  const SheetShape* left = FindText(sheet.pages[0], "Querruder links");
  const SheetShape* right = FindText(sheet.pages[0], "Querruder rechts");
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->points[0].y, right->points[0].y);
  EXPECT_LT(left->points[0].x, sheet.width / 2);
  EXPECT_GT(right->points[0].x, sheet.width / 2);
}

// Also with a name too long for the header, whose whole text takes a line below it.
TEST(SetupSheet, EightSurfacesOnOnePageOnBothPapers) {
  Model model = Twelve();
  model.surfaces.resize(8);
  for (const std::string name :
       {"Segler 4 m", "Doppelsitzer-Großsegler 1:2,5 mit Klapptriebwerk, Spannweite 8 m"}) {
    model.name = name;
    for (const PaperFacts& paper : kPaperFacts) {
      const SetupSheet sheet = LayOutSetupSheet(model, {}, paper.paper, kStamp);
      EXPECT_EQ(paper.width, sheet.width);
      EXPECT_EQ(paper.height, sheet.height);
      EXPECT_EQ(1u, sheet.pages.size()) << paper.title << ", " << name;
      EXPECT_NE(nullptr, FindText(sheet.pages[0], "Seite 1 von 1"));
      EXPECT_EQ(name.size() > 20, FindText(sheet.pages[0], "Modell: " + name) != nullptr);
      ExpectInsideMargins(sheet);
    }
  }
}

TEST(SetupSheet, TwelveSurfacesOnTwoPages) {
  for (const PaperFacts& paper : kPaperFacts) {
    const SetupSheet sheet = LayOutSetupSheet(Twelve(), {}, paper.paper, kStamp);
    ASSERT_EQ(2u, sheet.pages.size()) << paper.title;
    ExpectInsideMargins(sheet);
    // Four rows on the first page, in the model's order; each page with its header.
    EXPECT_EQ(0, PageOf(sheet, "Störklappe rechts"));
    EXPECT_EQ(1, PageOf(sheet, "Höhenruder links"));
    EXPECT_EQ(1, PageOf(sheet, "Motordrossel"));
    for (std::size_t p = 0; p < 2; ++p) {
      const SheetPage& page = sheet.pages[p];
      EXPECT_NE(nullptr, FindText(page, "Segler 4 m"));
      EXPECT_NE(nullptr, FindText(page, "Stand 01.01.2027"));
      EXPECT_NE(nullptr, FindText(page, "Kelvamor 1.2.0"));
      EXPECT_NE(nullptr, FindText(page, "Seite " + std::to_string(p + 1) + " von 2"));
    }
  }
}

TEST(SetupSheet, EveryBlockHoldsItsValues) {
  Model model = ModelOf({"Querruder links"});
  model.surfaces[0].fields[static_cast<std::size_t>(Feld::TSH)] = "10";
  const SetupSheet sheet = LayOutSetupSheet(model, {}, Paper::kA4, kStamp);
  const SheetPage& page = sheet.pages[0];
  std::vector<std::string> texts;
  for (const SheetShape* shape : Texts(page)) texts.push_back(shape->text);
  // The window's opening texts but the deflection and the arm, a 3 kg·cm servo.
  for (const std::string_view expected : {"Geschwindigkeit",
                                          "30 m/s",
                                          "Flächentiefe",
                                          "170 mm",
                                          "Rudertiefe",
                                          "40 mm",
                                          "Ruderlänge",
                                          "450 mm",
                                          "Ruderausschlag",
                                          "9°",
                                          "Auftriebsbeiwert",
                                          "0.9",
                                          "Loch Servohebel",
                                          "10 mm",
                                          "Loch Ruderhorn",
                                          "16 mm",
                                          "Ausschlag oben",
                                          "Ausschlag unten",
                                          "Servoweg",
                                          "Rudermoment",
                                          "4.2 Ncm",
                                          "Servo",
                                          "3 kg·cm, Faktor 1.5",
                                          "Größte Last",
                                          "Bedarf, Reserve",
                                          "reicht",
                                          "Last über den Ausschlag",
                                          "Ausschlag [°]"}) {
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), expected)) << expected;
  }
}

// The verdict reads on a black-and-white print: its word, a symbol of lines, and a box that
// is dark for a failing verdict with the word white on it.
TEST(SetupSheet, VerdictNotByColourAlone) {
  Model model = ModelOf({"Querruder links", "Querruder rechts", "Seitenruder"});
  model.surfaces[1].servo.text(ServoInput::kTorque) = "0.01";
  model.surfaces[2].servo.text(ServoInput::kTorque) = "";
  const SetupSheet sheet = LayOutSetupSheet(model, {}, Paper::kA4, kStamp);
  const SheetPage& page = sheet.pages[0];
  const SheetShape* good = FindText(page, "reicht");
  const SheetShape* bad = FindText(page, "zu schwach");
  const SheetShape* unchecked = FindText(page, "nicht geprüft");
  ASSERT_TRUE(good && bad && unchecked);
  EXPECT_TRUE(good->bold && bad->bold);
  EXPECT_EQ((Rgb{255, 255, 255}), bad->colour);
  // The dark box under the failing word, and two crossing strokes before it.
  const auto under = [&](const SheetShape& word, SheetInk ink, Rgb colour) {
    return std::count_if(page.shapes.begin(), page.shapes.end(), [&](const SheetShape& s) {
      if (s.ink != ink || s.colour != colour) return false;
      const Extent e = ExtentOf(s);
      return e.left < word.points[0].x + 1 && e.right > word.points[0].x - 6 &&
             e.top < word.points[0].y && e.bottom > word.points[0].y - 2;
    });
  };
  EXPECT_EQ(1, under(*bad, SheetInk::kFill, ColoursOf(Tone::kBad).text));
  EXPECT_EQ(2, under(*bad, SheetInk::kLine, Rgb{255, 255, 255}));
  EXPECT_EQ(2, under(*good, SheetInk::kLine, ColoursOf(Tone::kGood).text));  // outline and tick
  EXPECT_GE(under(*unchecked, SheetInk::kDashed, unchecked->colour), 1);
}

TEST(SetupSheet, LongNamesCutInTheirBoxAndWholeInTheBlock) {
  const std::string rudder =
      "Seitenruder mit Spornrad und Schleppkupplung (gemeinsames Servo im Rumpfheck, hinter "
      "dem Akku)";
  Model model = ModelOf({rudder});
  model.name = "Doppelsitzer-Großsegler 1:2,5 mit Klapptriebwerk, Spannweite 8 m, Baujahr 2026";
  const SetupSheet sheet = LayOutSetupSheet(model, {}, Paper::kA4, kStamp);
  ASSERT_EQ(1u, sheet.pages.size());
  ExpectInsideMargins(sheet);
  const std::vector<const SheetShape*> texts = Texts(sheet.pages[0]);
  const auto cut_of = [&](const std::string& whole) -> const SheetShape* {
    for (const SheetShape* t : texts) {
      const std::string head = t->text.substr(0, t->text.size() - std::string("…").size());
      if (t->text.ends_with("…") && whole.starts_with(head) && head.size() > 10) return t;
    }
    return nullptr;
  };
  EXPECT_NE(nullptr, cut_of(model.name));  // the header
  EXPECT_NE(nullptr, cut_of(rudder));      // the block's bar
  // Whole, wrapped: the lines put together again give the name.
  std::string notes;
  for (const SheetShape* t : texts) {
    if (t->size < 2.2 && (t->text.starts_with("Name: ") || !notes.empty())) notes += t->text + " ";
  }
  EXPECT_NE(std::string::npos, notes.find("Name: " + rudder + " ")) << notes;
  EXPECT_EQ("Einstellblatt – " + model.name, sheet.title);
}

// User text that would act on a terminal, break a line or reverse it is shown escaped.
TEST(SetupSheet, UserTextShownEscaped) {
  Model model =
      ModelOf({"Quer\nruder \xE2\x80\xAE"
               "links"});
  model.name = "\x1B]0;Titel\x07Modell";
  const SetupSheet sheet = LayOutSetupSheet(model, {}, Paper::kA4, kStamp);
  const SheetPage& page = sheet.pages[0];
  EXPECT_NE(nullptr, FindText(page, "\\x1B]0;Titel\\x07Modell"));
  EXPECT_NE(nullptr, FindText(page, "Quer\\x0Aruder \\u{202E}links"));
}

// Notes that need more lines grow their block and push the rows after it down, onto a new
// page; notes that would not fit on a whole page end in "…" where the page ends.
TEST(SetupSheet, LongNotesFlowOntoMorePagesNeverOffThem) {
  Model model = Twelve();
  model.surfaces.resize(8);
  ModelNotes notes;
  notes.surfaces.resize(8);
  notes.surfaces[0].assign(6, std::string(300, 'x') + " ist unbekannt und wird ignoriert");
  const SetupSheet grown = LayOutSetupSheet(model, notes, Paper::kA4, kStamp);
  ASSERT_EQ(2u, grown.pages.size());
  EXPECT_EQ(1, PageOf(grown, "Störklappe links"));
  ExpectInsideMargins(grown);

  notes.surfaces[0].assign(200, "Fläche 1: \"farbe\" ist unbekannt und wird ignoriert");
  const SetupSheet cut = LayOutSetupSheet(model, notes, Paper::kLetter, kStamp);
  ExpectInsideMargins(cut);
  EXPECT_EQ(0, PageOf(cut, "Querruder außen links"));
  EXPECT_EQ(1, PageOf(cut, "Querruder innen links"));
  const std::vector<const SheetShape*> first = Texts(cut.pages[0]);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const SheetShape* t) {
    return t->size < 2.2 && t->text.ends_with("…");
  }));
}

TEST(SetupSheet, EmptyModelStillOnePage) {
  const SetupSheet sheet = LayOutSetupSheet(Model{}, {}, Paper::kLetter, kStamp);
  ASSERT_EQ(1u, sheet.pages.size());
  EXPECT_NE(nullptr, FindText(sheet.pages[0], "Modell ohne Namen"));
  EXPECT_NE(nullptr, FindText(sheet.pages[0], "Das Modell hat noch keine Ruder."));
  ExpectInsideMargins(sheet);
}

TEST(SetupSheet, PaperNamesAndDate) {
  EXPECT_EQ(Paper::kA4, PaperOfName("a4"));
  EXPECT_EQ(Paper::kA4, PaperOfName("A4"));
  EXPECT_EQ(Paper::kLetter, PaperOfName("Letter"));
  EXPECT_EQ(std::nullopt, PaperOfName("a5"));
  EXPECT_EQ(std::nullopt, PaperOfName(""));
  EXPECT_EQ("01.01.2027", SheetDateText({2027, 1, 1, ""}));
  EXPECT_EQ("24.12.2026", SheetDateText({2026, 12, 24, ""}));
}

TEST(SheetText, WidthsCutsAndLines) {
  // DejaVu Sans: "Q" 787, "u" 634, "e" 615, "r" 411 thousandths of an em.
  EXPECT_NEAR((787 + 634 + 615 + 411) * 0.002, SheetTextWidth("Quer", 2, false), 1e-12);
  EXPECT_GT(SheetTextWidth("Quer", 2, true), SheetTextWidth("Quer", 2, false));
  EXPECT_EQ(0, SheetTextWidth("e\xCC\x81", 2, false) - SheetTextWidth("e", 2, false));

  struct Fit {
    std::string_view text;
    double width;
    std::string_view fitted;
  };
  const Fit fits[] = {
      {"Querruder links", 100, "Querruder links"},
      {"Querruder links", 15, "Querruder…"},  // no blank before the ellipsis
      {"Querruder links", 2, "…"},
      {"升降舵升降舵", 7, "升降…"},
      {"Ae\xCC\x81ro Ae\xCC\x81ro", 8, "Ae\xCC\x81ro…"},  // the mark stays with its letter
  };
  for (const Fit& f : fits) {
    const std::string got = FitSheetText(f.text, f.width, 2.3, false);
    EXPECT_EQ(f.fitted, got) << f.text;
    if (got.size() > 3) EXPECT_LE(SheetTextWidth(got, 2.3, false), f.width) << f.text;
  }

  const std::vector<std::string> lines =
      WrapSheetText("Hinweise: Servohebel: Keine vollständige Zahl, gelesen als 7", 30, 2.1, false);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(SheetTextWidth(line, 2.1, false), 30);
    EXPECT_FALSE(line.starts_with(" ") || line.ends_with(" ")) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ("Hinweise: Servohebel: Keine vollständige Zahl, gelesen als 7", joined);
  // A word longer than a line is broken between its characters.
  const std::vector<std::string> broken = WrapSheetText(std::string(100, 'x'), 20, 2.1, false);
  EXPECT_GT(broken.size(), 3u);
  for (const std::string& line : broken) EXPECT_LE(SheetTextWidth(line, 2.1, false), 20);
  EXPECT_EQ(std::vector<std::string>{""}, WrapSheetText("", 20, 2.1, false));
}

}  // namespace
}  // namespace kelvamor
