// SPDX-License-Identifier: GPL-3.0-or-later
// The model's table, the one every front-end shows.
#include "frontend/model_table.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/fields.h"

namespace kelvamor {
namespace {

Surface Make(std::string name, Feld feld, std::string text, std::string torque, MomentUnit unit,
             std::string factor = "1.5") {
  Surface surface;
  surface.name = std::move(name);
  surface.fields[static_cast<std::size_t>(feld)] = std::move(text);
  surface.servo.text(ServoInput::kTorque) = std::move(torque);
  surface.servo.unit = unit;
  surface.servo.text(ServoInput::kFactor) = std::move(factor);
  return surface;
}

// One surface of each kind: enough, an input error with a factor that is no number, too weak
// and unreachable, a fault.
Model Fixture() {
  Model model;
  model.surfaces = {
      Make("Querruder links", Feld::TVm, "30", "3", MomentUnit::kKgcm),
      Make("", Feld::TTK, "200", "", MomentUnit::kNcm, "1,5"),
      Make("Seitenruder", Feld::Teta, "90", "0.1", MomentUnit::kNcm),
      Make("Höhenruder", Feld::TTF, "", "", MomentUnit::kNcm),
  };
  return model;
}

TEST(ModelTable, RowsFromTheSharedTexts) {
  const std::vector<ModelRow> rows = ModelTable(Fixture());
  ASSERT_EQ(4u, rows.size());
  // The largest load 1.89491 N·cm at 9°, × 1.5 ÷ 9.80665 = 0.290 kg·cm.
  EXPECT_EQ((ModelRow{"Querruder links", "4.2 Ncm", "2.0 Ncm", "0.290 kg·cm", "3 kg·cm", "15.5",
                      "reicht", "19.5°", ""}),
            rows[0]);
  EXPECT_EQ((ModelRow{"Fläche 2", "Eingabefehler", "Eingabefehler", "—", "—", "—", "", "19.5°", "",
                      "Kein Servomoment: Eingabefehler; Sicherheitsfaktor: „1,5“ – bitte mit "
                      "Dezimalpunkt schreiben (1.5)"}),
            rows[1]);
  // Deflection 90°: 16 mm of pushrod from a 7.5 mm arm, and a horn along the pushrod: no
  // load to give, and the verdict is the linkage's.
  EXPECT_EQ((ModelRow{"Seitenruder", "28.4 Ncm", "13.3 Ncm", "—", "0.1 N·cm", "—",
                      "nicht erreichbar", "nicht erreichbar", "",
                      "Keine größte Last: bei 90° Ausschlag oder mehr steht das Ruderhorn längs "
                      "der Schubstange"}),
            rows[2]);
  EXPECT_EQ((ModelRow{"Höhenruder", "—", "—", "—", "—", "—", "", "19.5°", "",
                      "Kein Servomoment: Gleitkommadivision durch Null."}),
            rows[3]);
}

// Surfaces are independent: each is a freshly opened window, so an input error after a
// surface with valid chords gives the same row as on its own.
// A flaperon as an aileron and as a crow brake: each case checked, the figures the
// governing case's (a failing verdict before a load), a case that faults shown with its
// text and counted for nothing.
TEST(ModelTable, LoadCasesTheWorstGoverns) {
  Surface flaperon;
  flaperon.name = "Wölbklappe";
  flaperon.fields = {"35", "220", "55", "600", "25", "1.0", "12", "18"};
  flaperon.servo.text(ServoInput::kTorque) = "3";
  flaperon.servo.unit = MomentUnit::kKgcm;
  const auto with = [](std::string name, std::optional<std::string> speed,
                       std::optional<std::string> deflection, std::optional<std::string> ca) {
    return LoadCase{std::move(name), {std::move(speed), std::move(deflection), std::move(ca),
                                      std::nullopt}};
  };
  Surface fast = flaperon;
  fast.cases = {with("Schnellflug", "45", std::nullopt, "0.3"),
                with("Leer", "", std::nullopt, std::nullopt)};
  // At 45 m/s and Ca 0.3 the servo is too weak: that case governs; an empty speed holds 0.
  const SurfaceResult result = EvaluateSurface(fast);
  ASSERT_EQ(3u, result.cases.size());
  EXPECT_EQ(1u, result.governing);
  EXPECT_EQ(ServoVerdict::kTooWeak, result.report.verdict);
  const SurfaceResult alone = EvaluateSurface(WithCase(fast, fast.cases[0]));
  EXPECT_EQ(alone.texts.required, result.texts.required);
  const ModelRow row = RowOf(fast, 1, result);
  EXPECT_EQ("zu schwach", row[static_cast<std::size_t>(ModelColumn::kVerdict)]);
  EXPECT_EQ("Grundfall: 2.70 kg·cm, reicht; Schnellflug (maßgebend): " + alone.texts.required +
                ", zu schwach; Leer: 0 kg·cm, reicht",
            row[static_cast<std::size_t>(ModelColumn::kCases)]);

  // A crow brake at -40° is beyond the servo's travel: a linkage's verdict before the torque's.
  Surface crow = fast;
  crow.cases.push_back(with("Butterfly", "15", "-40", "1.2"));
  EXPECT_EQ(3u, EvaluateSurface(crow).governing);
  EXPECT_EQ(ServoVerdict::kBeyondTravel, EvaluateSurface(crow).report.verdict);

  // A case that faults: its text in its place; the others still count.
  Surface faulting = flaperon;
  faulting.cases = {LoadCase{"Kaputt", {"1e5000", std::nullopt, std::nullopt, std::nullopt}}};
  const SurfaceResult faulted = EvaluateSurface(faulting);
  EXPECT_EQ(0u, faulted.governing);
  EXPECT_EQ(ServoVerdict::kSufficient, faulted.report.verdict);
  EXPECT_EQ("Grundfall (maßgebend): 2.70 kg·cm, reicht; Kaputt: Gleitkommaüberlauf.",
            RowOf(faulting, 1, faulted)[static_cast<std::size_t>(ModelColumn::kCases)]);
  // A case's field that is not a number is noted with the case's name.
  Surface comma = flaperon;
  comma.cases = {LoadCase{"Landung", {std::nullopt, std::nullopt, "0,9", std::nullopt}}};
  EXPECT_EQ(std::vector<std::string>{"Landung, Auftriebsbeiwert: Keine vollständige Zahl, gelesen als 0"},
            EvaluateSurface(comma).notes);
}

TEST(ModelTable, SurfacesDoNotInfluenceEachOther) {
  const Model model = Fixture();
  const std::vector<ModelRow> rows = ModelTable(model);
  for (std::size_t i = 0; i < model.surfaces.size(); ++i) {
    Model alone;
    alone.surfaces = {model.surfaces[i]};
    ModelRow row = ModelTable(alone)[0];
    if (model.surfaces[i].name.empty()) row[0] = "Fläche " + std::to_string(i + 1);
    EXPECT_EQ(rows[i], row) << i;
  }
}

TEST(ModelTable, TextForATerminal) {
  Model model = Fixture();
  model.surfaces.resize(2);
  EXPECT_EQ(
      "Fläche           Rudermoment    Servomoment    Bedarf       Servo    Reserve  Prüfung  "
      "Servoweg  Hinweise\n"
      "Querruder links  4.2 Ncm        2.0 Ncm        0.290 kg·cm  3 kg·cm  15.5     reicht   "
      "19.5°\n"
      "Fläche 2         Eingabefehler  Eingabefehler  —            —        —                 "
      "19.5°     Kein Servomoment: Eingabefehler; Sicherheitsfaktor: „1,5“ – bitte mit "
      "Dezimalpunkt schreiben (1.5)\n",
      ModelTableText(model));
  // Columns empty in every row are left out; an empty model is its headings.
  model.surfaces.resize(1);
  EXPECT_EQ(
      "Fläche           Rudermoment  Servomoment  Bedarf       Servo    Reserve  Prüfung  Servoweg\n"
      "Querruder links  4.2 Ncm      2.0 Ncm      0.290 kg·cm  3 kg·cm  15.5     reicht   19.5°\n",
      ModelTableText(model));
  EXPECT_EQ("Fläche\n", ModelTableText(Model{}));
}

// A field text that is not a number as a whole counts as its bare digits, as in the window,
// and the row's notes say so in the window's words after the field's name; an emptied field
// counts as 0 and is no such text.
TEST(ModelTable, FieldsThatAreNotNumbersAreNoted) {
  // clang-format off
  const struct {
    Feld feld;
    std::string text;
    std::string hinge;
    std::string notes;
  } cases[] = {
      {Feld::TCa, "0,9",   "2.7 Ncm",  "Auftriebsbeiwert: Keine vollständige Zahl, gelesen als 0"},
      {Feld::TCa, "0.9 ",  "18.2 Ncm", "Auftriebsbeiwert: Keine vollständige Zahl, gelesen als 9"},
      {Feld::TSH, "7.5mm", "4.2 Ncm",  "Servohebel: Keine vollständige Zahl, gelesen als 75"},
      {Feld::TCa, "",      "2.7 Ncm",  ""},
      {Feld::TCa, "0.9",   "4.2 Ncm",  ""},
  };
  // clang-format on
  for (const auto& c : cases) {
    Model model;
    model.surfaces = {Make("Querruder", c.feld, c.text, "", MomentUnit::kNcm)};
    const ModelRow row = ModelTable(model).at(0);
    EXPECT_EQ(c.hinge, row[static_cast<std::size_t>(ModelColumn::kHinge)]) << c.text;
    EXPECT_EQ(c.notes, row[static_cast<std::size_t>(ModelColumn::kNotes)]) << c.text;
  }
}

// A row's notes in order: the reader's of the surface, the fields', then the servo check's;
// each surface gets its own reader's notes, and the table's text shows them as they are (a
// key in them is escaped once, by the reader).
TEST(ModelTable, TheReadersNotesInTheirSurfacesRow) {
  Model model;
  model.surfaces = {Make("Querruder", Feld::TTK, "200", "", MomentUnit::kNcm, "1,5"),
                    Make("Höhenruder", Feld::TCa, "0.9 ", "", MomentUnit::kNcm)};
  model.surfaces[0].fields[static_cast<std::size_t>(Feld::TSH)] = "7,5";
  ModelNotes notes;
  notes.surfaces = {{"Fläche 1, \"fields\": \"\\x1B\" ist unbekannt und wird ignoriert"}, {}};
  const std::vector<ModelRow> rows = ModelTable(model, notes);
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("Fläche 1, \"fields\": \"\\x1B\" ist unbekannt und wird ignoriert; "
            "Servohebel: Keine vollständige Zahl, gelesen als 7; "
            "Kein Servomoment: Eingabefehler; "
            "Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)",
            rows[0][static_cast<std::size_t>(ModelColumn::kNotes)]);
  EXPECT_EQ("Auftriebsbeiwert: Keine vollständige Zahl, gelesen als 9",
            rows[1][static_cast<std::size_t>(ModelColumn::kNotes)]);
  const std::string text = ModelTableText(model, notes);
  EXPECT_NE(std::string::npos, text.find("  Fläche 1, \"fields\": \"\\x1B\" ist unbekannt")) << text;
  EXPECT_EQ(std::string::npos, text.find("\\\\x1B")) << text;
}

// Names are the user's: on a terminal they are escaped (no control reaches it, no newline
// splits a row), cut to 40 columns, and padded by the columns they take there: 升 takes
// two, a combining accent none. The rows keep the names as they are.
TEST(ModelTable, NamesAreSafeAndAlignedOnATerminal) {
  const char* const names[] = {
      "\x1B[2JQuer",                                      // 11 columns as \x1B[2JQuer
      "H\xC3\xB6" "hen\nruder",                            // 14 as Höhen\x0Aruder
      "\xE5\x8D\x87\xE9\x99\x8D\xE8\x88\xB5",              // 升降舵, 6
      "Ae\xCC\x81ro",                                     // Aéro with U+0301, 4
      "Klappe \xF0\x9F\x9A\x80",                          // Klappe 🚀, 9
      "Querruder links au\xC3\x9F" "en, zweite Klappe von innen",  // 46: cut to 39, "…"
  };
  Model model;
  for (const char* name : names) {
    Surface surface;
    surface.name = name;
    model.surfaces.push_back(surface);
  }
  const std::string tail = "  4.2 Ncm      2.0 Ncm      2.84 N·cm  —      —        19.5°\n";
  const auto line = [&](std::string_view shown, std::size_t padding) {
    return std::string(shown) + std::string(padding, ' ') + tail;
  };
  EXPECT_EQ("Fläche" + std::string(34, ' ') +
                "  Rudermoment  Servomoment  Bedarf     Servo  Reserve  Servoweg\n" +
                line("\\x1B[2JQuer", 29) + line("Höhen\\x0Aruder", 26) + line("升降舵", 34) +
                line("Ae\xCC\x81ro", 36) + line("Klappe 🚀", 31) +
                line("Querruder links außen, zweite Klappe vo…", 0),
            ModelTableText(model));
  const std::vector<ModelRow> rows = ModelTable(model);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(names[i], rows[i][0]);
}

}  // namespace
}  // namespace kelvamor
