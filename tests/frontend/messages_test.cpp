// SPDX-License-Identifier: GPL-3.0-or-later
// The message catalogue: its rows (that every one has its English is checked as the program
// compiles; these tests look at what a compiler cannot), the placeholders, the languages
// offered, and the texts the front-ends share in English beside their German.
#include "frontend/messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "calc/calc_state.h"
#include "frontend/display_texts.h"
#include "frontend/fields.h"
#include "frontend/model_file.h"
#include "frontend/model_table.h"
#include "frontend/presenter.h"
#include "frontend/servo_charts.h"
#include "frontend/servo_inputs.h"
#include "frontend/setup_sheet.h"

namespace kelvamor {
namespace {

// Texts that read the same in both languages.
const std::set<std::string_view> kSameInBoth = {"Servo", "Name: {0}"};

TEST(MessageCatalogue, EveryEnglishRowIsEnglish) {
  for (const Message& row : kMessages) {
    SCOPED_TRACE(std::string(row.de));
    // A German word left in the English: its letters, or its quotation marks.
    for (const std::string_view german : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß", "„"})
      EXPECT_EQ(std::string_view::npos, row.en.find(german)) << row.en;
    if (!kSameInBoth.contains(row.de)) EXPECT_NE(row.de, row.en);
  }
}

TEST(MessageCatalogue, PlaceholdersTakeTheirArguments) {
  const Msg reading = "Keine vollständige Zahl, gelesen als {0}";
  EXPECT_EQ(Tr(reading, Language::kGerman, {"9"}), "Keine vollständige Zahl, gelesen als 9");
  EXPECT_EQ(Tr(reading, Language::kEnglish, {"9"}), "Not a whole number, read as 9");
  const Msg place = "Zeile {0}, Spalte {1}";
  EXPECT_EQ(Tr(place, Language::kGerman, {"3", "7"}), "Zeile 3, Spalte 7");
  EXPECT_EQ(Tr(place, Language::kEnglish, {"3", "7"}), "line 3, column 7");
  // What is put in is not read again: a "{1}" in an argument stays as it is.
  EXPECT_EQ(Tr(place, Language::kEnglish, {"{1}", "x"}), "line {1}, column x");
  // A placeholder without an argument is left empty rather than shown.
  EXPECT_EQ(Tr(place, Language::kEnglish, {"3"}), "line 3, column ");
}

TEST(MessageCatalogue, TheProgramsLanguageIsGermanUntilItIsSet) {
  EXPECT_EQ(CurrentLanguage(), Language::kGerman);
  EXPECT_EQ(Tr(Msg("Hinweise")), "Hinweise");
  {
    const LanguageScope english(Language::kEnglish);
    EXPECT_EQ(Tr(Msg("Hinweise")), "Notes");
    const std::string_view implicit = Msg("Hinweise");
    EXPECT_EQ(implicit, "Notes");
  }
  EXPECT_EQ(CurrentLanguage(), Language::kGerman);
  EXPECT_EQ(Msg().In(Language::kEnglish), "");  // an input without a placeholder
}

TEST(MessageCatalogue, LanguagesByTheirCodes) {
  const struct {
    std::string_view code;
    std::optional<Language> language;
  } cases[] = {
      {"de", Language::kGerman}, {"en", Language::kEnglish}, {"EN", std::nullopt},
      {"en_GB", std::nullopt},   {"fr", std::nullopt},       {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageOfCode(c.code), c.language) << c.code;
  EXPECT_EQ(LanguageChoices(), "de (Deutsch, the default) or en (English)");
}

// The shared texts in English; their German is pinned by the tests of each file.
TEST(EnglishTexts, FieldsReadingNotesAndServoInputs) {
  const LanguageScope english(Language::kEnglish);
  const FieldView chord = PresentField(Feld::TTF, "17 0");
  EXPECT_TRUE(chord.marked);
  EXPECT_EQ(chord.note, "Not a whole number, read as 17");
  EXPECT_EQ(chord.accessibleName, "Surface chord");
  EXPECT_EQ(chord.tooltip,
            "Surface chord: Chord of the whole surface, flap included, in mm. Not a whole "
            "number, read as 17");
  FieldReading reading;
  reading.digits = "12345678901234567890";
  reading.digitCount = 1000;
  EXPECT_EQ(ReadingNote(reading), "Not a whole number, read as 12345678901234567890… (1000 digits)");

  const struct {
    ServoInput input;
    std::string_view text;
    InputProblem problem;
    std::string_view words;
  } cases[] = {
      {ServoInput::kFactor, "1,5", InputProblem::kDecimalComma,
       "Safety factor: “1,5” – please write a decimal point (1.5)"},
      {ServoInput::kFactor, "", InputProblem::kEmpty, "Safety factor: please enter a number"},
      {ServoInput::kTravel, "200", InputProblem::kAboveHalfTurn, "Servo travel: at most 180°"},
      {ServoInput::kTorque, "3", InputProblem::kMissingUnit,
       "Rated torque: “3” without a unit (Ncm, Nm, kgcm, ozin or lbin)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProblemText(FactsOf(c.input).name, c.text, c.problem), c.words);
}

TEST(EnglishTexts, ServoPanelFollowsTheLanguageItIsPresentedIn) {
  CalcState state;
  ServoSettings settings;
  settings.text(ServoInput::kTorque) = "3";
  settings.unit = MomentUnit::kKgcm;
  Presenter presenter(state, {});
  const ServoPanelView german = presenter.ServoChanged(settings).servoPanel;
  EXPECT_EQ(german.title, "Servo und Anlenkung");
  EXPECT_EQ(german.value(ServoValue::kVerdict).verdict, "reicht");

  const LanguageScope english(Language::kEnglish);
  const ServoPanelView panel = presenter.ServoChanged(settings).servoPanel;
  EXPECT_EQ(panel.title, "Servo and linkage");
  EXPECT_EQ(panel.notesName, "Notes");
  EXPECT_EQ(panel.input(ServoInput::kCounterThrow).caption, "Counter-throw");
  EXPECT_EQ(panel.input(ServoInput::kCounterThrow).placeholder, "as deflection");
  EXPECT_EQ(panel.value(ServoValue::kPeak).caption, "Largest load");
  EXPECT_EQ(panel.value(ServoValue::kPeak).value, "0.193 kg·cm at 9°");
  EXPECT_EQ(panel.value(ServoValue::kVerdict).verdict, "sufficient");
  EXPECT_EQ(panel.value(ServoValue::kVerdict).accessibleValue, "sufficient");
  EXPECT_EQ(panel.linkage.title, "Pairs of holes");
  // The numbers are the same in both; only the words around them change.
  EXPECT_EQ(panel.value(ServoValue::kRequired).value, german.value(ServoValue::kRequired).value);
  EXPECT_EQ(panel.value(ServoValue::kMargin).value, german.value(ServoValue::kMargin).value);
}

// A page that switches its language asks its presenter anew: the same labels and fault
// state, nothing recalculated, everything in the new words.
TEST(EnglishTexts, APresenterSpeaksTheNewLanguageWithoutRecalculating) {
  CalcState state;
  Presenter presenter(state, {});
  std::array<std::string, kFeldCount> texts;
  for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = kDefaultFieldTexts[i];
  texts[static_cast<std::size_t>(Feld::TTK)] = "200";  // the flap deeper than the surface
  EXPECT_EQ(presenter.FieldsChanged(texts).hinge.caption, "Eingabefehler");
  texts[static_cast<std::size_t>(Feld::TTF)] = "";
  EXPECT_TRUE(presenter.FieldsChanged(texts).fault);  // the labels keep "Eingabefehler"

  const LanguageScope english(Language::kEnglish);
  const WindowView& view = presenter.LanguageChanged();
  EXPECT_FALSE(view.fault);  // shown once, not again
  EXPECT_EQ(view.hinge.caption, "Input error");
  EXPECT_EQ(view.servo.caption, "Input error");
  EXPECT_EQ(view.field(Feld::TTF).accessibleName, "Surface chord");
  EXPECT_EQ(view.servoPanel.title, "Servo and linkage");
  EXPECT_TRUE(presenter.LastOutcome().fault);  // the last recalculation, as it was
}

// A model's table says the labels' "Eingabefehler" in English too, where the window says it.
TEST(EnglishTexts, AModelTableSaysInputErrorInEnglish) {
  Surface deep;
  deep.name = "Querruder";
  deep.fields[static_cast<std::size_t>(Feld::TTK)] = "200";  // deeper than the surface
  Model model;
  model.surfaces = {deep};
  EXPECT_EQ(ModelTable(model).front()[static_cast<std::size_t>(ModelColumn::kHinge)], "Eingabefehler");
  const LanguageScope english(Language::kEnglish);
  const ModelRow row = ModelTable(model).front();
  EXPECT_EQ(row[static_cast<std::size_t>(ModelColumn::kHinge)], "Input error");
  EXPECT_EQ(row[static_cast<std::size_t>(ModelColumn::kServo)], "Input error");
}

TEST(EnglishTexts, ModelFileProblems) {
  const LanguageScope english(Language::kEnglish);
  const struct {
    std::string_view json;
    std::string_view error;
  } cases[] = {
      {"{", "line 1, column 2: not valid JSON (object key expected)"},
      {R"({"kelvamor":"model","version":9})", "Model of version 9; versions 1 to 2 are read"},
      {R"({"kelvamor":"model","version":1,"surfaces":[3]})", "Surface 1 must be an object"},
      {R"({"a":1})", R"(Not a Kelvamor model: "kelvamor": "model" is missing)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadModel(c.json, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

TEST(EnglishTexts, ChartsSayTheirWordsInEnglish) {
  const LanguageScope english(Language::kEnglish);
  ServoSettings settings;
  settings.text(ServoInput::kTorque) = "3";
  settings.unit = MomentUnit::kKgcm;
  CalcState state;
  const Outcome outcome = Recalculate(state, kDefaultFieldTexts);
  const ServoCharts charts = MakeServoCharts(outcome, kDefaultFieldTexts, settings);
  EXPECT_EQ(charts.overThrow.title, "Load over the throw");
  EXPECT_EQ(charts.overThrow.x.title, "Deflection [°]");
  EXPECT_EQ(charts.overThrow.y.title, "Load [kg·cm]");
  EXPECT_TRUE(charts.overThrow.summary.starts_with(
      "Largest load 0.193 kg·cm at 9° (deflection 9° to -9°); rated torque 3 kg·cm"))
      << charts.overThrow.summary;
  EXPECT_EQ(charts.overSpeed.x.title, "Airspeed [m/s]");
  EXPECT_TRUE(charts.limitSpeedText.starts_with("sufficient up to ")) << charts.limitSpeedText;
}

// The sheet's badge follows the verdict, not its words: a failing surface is drawn heavy in
// English as in German.
TEST(EnglishTexts, SetupSheetKeepsItsVerdictsInEnglish) {
  Model model;
  Surface enough;
  enough.name = "Querruder";
  enough.servo.text(ServoInput::kTorque) = "3";
  enough.servo.unit = MomentUnit::kKgcm;
  Surface beyond = enough;
  beyond.name = "Höhenruder";
  beyond.servo.text(ServoInput::kTravel) = "10";
  model.surfaces = {enough, beyond};
  const auto heavy_frames = [](const SetupSheet& sheet) {
    int count = 0;
    for (const SheetShape& shape : sheet.pages.front().shapes)
      count += shape.ink == SheetInk::kLine && shape.weight == 0.7;
    return count;
  };
  const auto has_text = [](const SetupSheet& sheet, std::string_view text) {
    for (const SheetShape& shape : sheet.pages.front().shapes)
      if (shape.ink == SheetInk::kText && shape.text == text) return true;
    return false;
  };
  const SetupSheet german = LayOutSetupSheet(model, {}, Paper::kA4, {});
  EXPECT_EQ(heavy_frames(german), 1);
  EXPECT_TRUE(has_text(german, "Seite 1 von 1"));
  const LanguageScope english(Language::kEnglish);
  const SetupSheet sheet = LayOutSetupSheet(model, {}, Paper::kA4, {});
  EXPECT_EQ(heavy_frames(sheet), 1);
  EXPECT_EQ(sheet.title, "Setup sheet – Model without a name");
  EXPECT_TRUE(has_text(sheet, "Page 1 of 1"));
  EXPECT_TRUE(has_text(sheet, "sufficient"));
  EXPECT_TRUE(has_text(sheet, "beyond the servo travel"));
  EXPECT_TRUE(has_text(sheet, "Throw up"));
}

}  // namespace
}  // namespace kelvamor
