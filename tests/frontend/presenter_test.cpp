// SPDX-License-Identifier: GPL-3.0-or-later
// The presenter: what every window shows after each change, decided once. The expected texts
// are worked out by hand or are the classic window's (README, man page).
#include "frontend/presenter.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "calc/faults.h"
#include "frontend/fields.h"
#include "tests/frontend/servo_settings.h"

namespace kelvamor {
namespace {

using kelvamor::testing::Settings;

// The eight texts as typed, starting from the opening ones; Set changes one.
struct Typed {
  std::array<std::string, kFeldCount> texts;
  Typed() {
    for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = kDefaultFieldTexts[i];
  }
  Typed& Set(Feld feld, std::string text) {
    texts[static_cast<std::size_t>(feld)] = std::move(text);
    return *this;
  }
  FieldTexts views() const {
    FieldTexts v;
    for (std::size_t i = 0; i < kFeldCount; ++i) v[i] = texts[i];
    return v;
  }
};

class PresenterTest : public ::testing::Test {
 protected:
  CalcState state;
  Presenter presenter{state, {.appTitle = "Wing", .companionHint = "F2"}};
  Typed typed;

  const WindowView& Change(Feld feld, std::string text) {
    return presenter.FieldsChanged(typed.Set(feld, std::move(text)).views());
  }
};

TEST_F(PresenterTest, OpensWithTheStoredCaptionsAndTheOpeningMomentsWithoutRecalculating) {
  const WindowView& view = presenter.View();
  EXPECT_EQ(view.hinge.caption, "4.2 Ncm");
  EXPECT_EQ(view.servo.caption, "2.0 Ncm");
  // MR 4.2355 N·cm = 0.432 kg·cm = 6.00 oz·in = 0.375 lb·in; SR 1.98541 N·cm.
  EXPECT_EQ(view.hinge.tooltip, "4.24 N·cm = 0.432 kg·cm = 6.00 oz·in = 0.375 lb·in\nF2");
  EXPECT_EQ(view.servo.tooltip, "1.99 N·cm = 0.202 kg·cm = 2.81 oz·in = 0.176 lb·in\nF2");
  EXPECT_EQ(view.hinge.accessibleName, "Rudermoment");
  EXPECT_EQ(view.servo.accessibleName, "Servomoment");
  EXPECT_FALSE(view.fault);
  for (const FieldView& field : view.fields) EXPECT_FALSE(field.marked) << field.accessibleName;
  EXPECT_EQ(view.field(Feld::TVm).tooltip,
            "Fluggeschwindigkeit: Anströmgeschwindigkeit in m/s");
  EXPECT_EQ(state.MR, 0.0) << "the program's state is untouched until the first change";
  EXPECT_EQ(view.servoPanel.value(ServoValue::kTravel).value, "19.5°");
}

TEST_F(PresenterTest, AChangeShowsTheResultTextsWithTheirBlanks) {
  const WindowView& view = Change(Feld::TTK, "85");
  EXPECT_EQ(view.hinge.caption, " 18.2 Ncm");
  EXPECT_EQ(view.servo.caption, "  8.5 Ncm");
  EXPECT_FALSE(view.fault);
}

// A text that is not a number as a whole: marked, and what it counts as said in words.
struct MarkCase {
  Feld feld;
  const char* typed;  // UTF-8
  bool marked;
  const char* note;
};
const MarkCase kMarkCases[] = {
    {Feld::TCa, "0.9 ", true, "Keine vollständige Zahl, gelesen als 9"},
    {Feld::TSH, "7.5mm", true, "Keine vollständige Zahl, gelesen als 75"},
    {Feld::TCa, "0,9", true, "Keine vollständige Zahl, gelesen als 0"},
    // An emoji is one character the code page cannot hold: one "?", so "3" and then "?".
    {Feld::TVm, "3\xF0\x9F\x98\x80", true, "Keine vollständige Zahl, gelesen als 3"},
    {Feld::Teta, "9°", true, "Keine vollständige Zahl, gelesen als 9"},
    {Feld::TVm, "", false, ""},  // an emptied field counts as 0 and is not marked
    {Feld::TVm, "1e1", false, ""},
};

TEST_F(PresenterTest, MarksAFieldThatIsNotANumberAsAWhole) {
  for (const MarkCase& c : kMarkCases) {
    const FieldView& field = Change(c.feld, c.typed).field(c.feld);
    EXPECT_EQ(field.marked, c.marked) << c.typed;
    EXPECT_EQ(field.note, c.note) << c.typed;
    const std::string description(FactsOf(c.feld).description);
    EXPECT_EQ(field.accessibleDescription,
              c.marked ? description + ". " + c.note : description) << c.typed;
    EXPECT_EQ(field.tooltip, field.accessibleName + ": " + field.accessibleDescription);
    typed = Typed();
  }
}

// A keystroke presents only the field it changed; whatever the order of changes, every
// field shows what its own text gives, in the language of the moment.
TEST_F(PresenterTest, EveryFieldShowsItsOwnTextAfterEachChange) {
  const auto expectEachFieldsOwn = [this](const char* after) {
    const FieldTexts texts = presenter.LastTexts();
    for (const FieldFacts& facts : kFieldFacts) {
      EXPECT_EQ(presenter.View().field(facts.feld),
                PresentField(facts.feld, texts[static_cast<std::size_t>(facts.feld)]))
          << after << ", " << facts.component;
    }
  };
  const std::pair<Feld, const char*> changes[] = {
      {Feld::TCa, "0.9 "},  {Feld::TSH, "7.5mm"}, {Feld::TCa, "0.9"},  {Feld::TCa, "0.9"},
      {Feld::TSH, "7.5"},   {Feld::TTF, ""},      {Feld::TVm, "3x"},   {Feld::TTF, "170"},
      {Feld::TVm, "30"},
  };
  for (const auto& [feld, text] : changes) {
    Change(feld, text);
    expectEachFieldsOwn(text);
  }
  Change(Feld::TCa, "0.9 ");
  const LanguageScope english(Language::kEnglish);
  presenter.LanguageChanged();
  expectEachFieldsOwn("the language changed");
  Change(Feld::TSH, "7,5");
  expectEachFieldsOwn("7,5 in English");
}

TEST_F(PresenterTest, AFaultIsShownOnceAndTheLabelsKeepWhatTheyShowed) {
  Change(Feld::TVm, "31");
  const std::string hinge = presenter.View().hinge.caption;
  const WindowView& faulted = Change(Feld::TTF, "");
  ASSERT_TRUE(faulted.fault);
  EXPECT_EQ(faulted.fault->className, "EZeroDivide");
  EXPECT_EQ(faulted.fault->text, "Gleitkommadivision durch Null.");
  EXPECT_EQ(faulted.fault->caption, "Wing");
  EXPECT_EQ(faulted.fault->kind, FaultKind::kArithmetic);
  EXPECT_EQ(faulted.hinge.caption, hinge);
  EXPECT_EQ(faulted.servoPanel.notes.front(), "Kein Servomoment: Gleitkommadivision durch Null.");

  // The servo inputs changing does not show the box again.
  EXPECT_FALSE(presenter.ServoChanged(Settings("3", MomentUnit::kKgcm)).fault);

  // 4.2355 N·cm × (31 ÷ 30)² = 4.5226 N·cm
  const WindowView& back = Change(Feld::TTF, "170");
  EXPECT_FALSE(back.fault);
  EXPECT_EQ(back.hinge.caption, "  4.5 Ncm");
}

TEST_F(PresenterTest, AnInputErrorShowsNoMomentInTheTooltips) {
  const WindowView& view = Change(Feld::TTK, "200");
  EXPECT_EQ(view.hinge.caption, "Eingabefehler");
  EXPECT_EQ(view.servo.caption, "Eingabefehler");
  EXPECT_EQ(view.hinge.tooltip, "");
  EXPECT_EQ(view.servo.tooltip, "");
  EXPECT_EQ(view.servoPanel.value(ServoValue::kRequired).value, "—");
}

TEST_F(PresenterTest, TheServoPanelFollowsTheLastRecalculation) {
  const ServoPanelView& panel = presenter.ServoChanged(Settings("3", MomentUnit::kKgcm)).servoPanel;
  EXPECT_EQ(panel.unit, "kgcm");
  EXPECT_EQ(panel.value(ServoValue::kPeak).value, "0.193 kg·cm bei 9°");
  EXPECT_NE(panel.value(ServoValue::kPeak).tooltip.find("Von 9° bis -9°: 0.193 kg·cm bei 9°"),
            std::string::npos)
      << panel.value(ServoValue::kPeak).tooltip;
  EXPECT_EQ(panel.value(ServoValue::kRequired).value, "0.290 kg·cm");
  EXPECT_EQ(panel.value(ServoValue::kMargin).value, "15.5");
  const ServoValueView& verdict = panel.value(ServoValue::kVerdict);
  EXPECT_EQ(verdict.value, "");
  EXPECT_EQ(verdict.verdict, "reicht");
  EXPECT_EQ(verdict.tone, Tone::kGood);
  EXPECT_EQ(verdict.accessibleValue, "reicht");
  EXPECT_EQ(verdict.tooltip,
            "Reicht, wenn das Nennmoment mindestens größte Last × Sicherheitsfaktor ist und der "
            "Servoweg beide Ausschläge erreicht: 0.193 kg·cm × 1.5 = 0.290 kg·cm ≤ 3 kg·cm. "
            "Reserve = Nennmoment ÷ größte Last.");
  EXPECT_EQ(panel.value(ServoValue::kRequired).accessibleValue, "0.290 kg·cm");
  EXPECT_TRUE(panel.notes.empty());

  // A recalculation of the window carries the panel with it.
  const ServoPanelView& weaker = Change(Feld::TVm, "100").servoPanel;
  EXPECT_EQ(weaker.value(ServoValue::kVerdict).verdict, "zu schwach");
  EXPECT_EQ(weaker.value(ServoValue::kVerdict).tone, Tone::kBad);
}

// While no window shows the servo panel, changes of the fields leave it as it was and say it
// is stale; the labels follow all the same. Shown again it is what the last recalculation
// gives at once. A change of the servo inputs is the panel's own and always presents it.
struct HiddenPanelCase {
  const char* what;
  std::vector<std::pair<Feld, const char*>> fields;  // typed while the panel is hidden
  bool servoChanged;                                  // then the servo inputs changed
  bool stale;
};
const HiddenPanelCase kHiddenPanelCases[] = {
    {"one field", {{Feld::TVm, "100"}}, false, true},
    {"several fields", {{Feld::TVm, "100"}, {Feld::Teta, "20"}, {Feld::TSH, "5"}}, false, true},
    {"a fault", {{Feld::TVm, "31"}, {Feld::TTK, "400"}, {Feld::TRH, ""}}, false, true},
    {"an input error", {{Feld::TTF, "x"}}, false, true},
    {"fields, then the servo inputs", {{Feld::TVm, "100"}}, true, false},
};

TEST_F(PresenterTest, AHiddenServoPanelIsLeftStaleAndPresentedAnewWhenShown) {
  for (const HiddenPanelCase& c : kHiddenPanelCases) {
    CalcState fresh;
    Presenter hidden(fresh, {.appTitle = "Wing", .companionHint = "F2"});
    hidden.ServoChanged(Settings("3", MomentUnit::kKgcm));
    const ServoPanelView before = hidden.ShowServoPanel(false).servoPanel;
    Typed texts;
    for (const auto& [feld, text] : c.fields) hidden.FieldsChanged(texts.Set(feld, text).views());
    if (c.servoChanged) hidden.ServoChanged(Settings("2", MomentUnit::kKgcm));
    const WindowView& view = hidden.View();
    EXPECT_EQ(view.servoPanelStale, c.stale) << c.what;
    if (c.stale) EXPECT_EQ(view.servoPanel, before) << c.what;

    // The labels are those of a presenter whose panel is shown all along.
    CalcState same;
    Presenter shown(same, {.appTitle = "Wing", .companionHint = "F2"});
    shown.ServoChanged(Settings("3", MomentUnit::kKgcm));
    Typed replayed;
    for (const auto& [feld, text] : c.fields) shown.FieldsChanged(replayed.Set(feld, text).views());
    if (c.servoChanged) shown.ServoChanged(Settings("2", MomentUnit::kKgcm));
    EXPECT_EQ(static_cast<const ClassicView&>(view), static_cast<const ClassicView&>(shown.View()))
        << c.what;

    const WindowView& again = hidden.ShowServoPanel(true);
    EXPECT_FALSE(again.servoPanelStale) << c.what;
    EXPECT_EQ(again.servoPanel, shown.View().servoPanel) << c.what;
    EXPECT_EQ(again.servoPanel,
              PresentServoPanel(hidden.LastOutcome(), hidden.LastTexts(), hidden.Servo()))
        << c.what;
    EXPECT_NE(again.servoPanel, before) << c.what;
  }
}

// The linkage's verdicts, each with its tone; the words say it without the colour.
struct TravelCase {
  const char* deflection;
  const char* arm;
  const char* horn;
  const char* value;
  const char* verdict;
  Tone tone;
  const char* accessibleValue;
};
const TravelCase kTravelCases[] = {
    // asin(16 × sin 9° ÷ 7.5) = asin(0.33373) = 19.50°
    {"9", "7.5", "16", "19.5°", "", Tone::kNone, "19.5°"},
    // asin(16 × sin 20° ÷ 7.5) = asin(0.72963) = 46.86°
    {"20", "7.5", "16", "46.9°", "über dem Servoweg", Tone::kWarning, "46.9° über dem Servoweg"},
    // 100 × sin 30° = 50 mm > 5 mm
    {"30", "5", "100", "", "nicht erreichbar", Tone::kBad, "nicht erreichbar"},
};

TEST_F(PresenterTest, TheTravelRowShowsItsVerdictBesideTheAngle) {
  for (const TravelCase& c : kTravelCases) {
    Change(Feld::Teta, c.deflection);
    Change(Feld::TSH, c.arm);
    const ServoValueView& travel = Change(Feld::TRH, c.horn).servoPanel.value(ServoValue::kTravel);
    EXPECT_EQ(travel.value, c.value) << c.deflection;
    EXPECT_EQ(travel.verdict, c.verdict) << c.deflection;
    EXPECT_EQ(travel.tone, c.tone) << c.deflection;
    EXPECT_EQ(travel.accessibleValue, c.accessibleValue) << c.deflection;
  }
}

// A servo strong enough is no "reicht" while the linkage cannot give the throw: the one
// verdict names the linkage's reason, on red, and the other reasons go in the notes.
TEST_F(PresenterTest, EnoughTorqueWithALinkageThatFailsIsNoSuccess) {
  presenter.ServoChanged(Settings("3", MomentUnit::kKgcm));
  Change(Feld::TSH, "5");
  // 100 mm horn, 30°: 50 mm of pushrod travel from a 5 mm arm cannot be reached, whatever
  // the torque.
  Change(Feld::Teta, "30");
  const ServoPanelView& unreachable = Change(Feld::TRH, "100").servoPanel;
  const ServoValueView& verdict = unreachable.value(ServoValue::kVerdict);
  EXPECT_EQ(verdict.verdict, "nicht erreichbar");
  EXPECT_EQ(verdict.tone, Tone::kBad);
  EXPECT_EQ(unreachable.value(ServoValue::kTravel).verdict, "nicht erreichbar");
  EXPECT_EQ(unreachable.value(ServoValue::kPeak).value, "—");
  EXPECT_EQ(unreachable.notes,
            std::vector<std::string>{"Keine größte Last: der Servohebel erreicht den Ausschlag nicht"});

  // 2°: asin(100 × sin 2° ÷ 5) = 44.3° < 45°, but the counter-throw of 2.5° asks
  // asin(100 × sin 2.5° ÷ 5) = 60.7°: beyond the travel, the verdict says so.
  Change(Feld::Teta, "2");
  const ServoPanelView& beyond =
      presenter.ServoChanged(Settings("3", MomentUnit::kKgcm, "1.5", "45", "2.5")).servoPanel;
  EXPECT_EQ(beyond.value(ServoValue::kVerdict).verdict, "über dem Servoweg");
  EXPECT_EQ(beyond.value(ServoValue::kVerdict).tone, Tone::kBad);
  EXPECT_EQ(beyond.value(ServoValue::kTravel).value, "-60.7°");

  // Back within the servo's travel on both sides: "reicht" again.
  const ServoPanelView& within =
      presenter.ServoChanged(Settings("3", MomentUnit::kKgcm)).servoPanel;
  EXPECT_EQ(within.value(ServoValue::kVerdict).verdict, "reicht");
  EXPECT_EQ(within.value(ServoValue::kVerdict).tone, Tone::kGood);
}

TEST_F(PresenterTest, AnUnusableServoInputIsMarkedAndNamedButAnEmptyTorqueIsNot) {
  const ServoPanelView& empty = presenter.View().servoPanel;
  EXPECT_FALSE(empty.input(ServoInput::kTorque).marked);
  EXPECT_EQ(empty.value(ServoValue::kVerdict).accessibleValue, "—");

  const ServoPanelView& comma =
      presenter.ServoChanged(Settings("3", MomentUnit::kNcm, "1,5")).servoPanel;
  const ServoInputView& factor = comma.input(ServoInput::kFactor);
  EXPECT_TRUE(factor.marked);
  const std::string problem = "Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)";
  EXPECT_EQ(factor.tooltip, std::string(FactsOf(ServoInput::kFactor).description) + "\n" + problem);
  EXPECT_EQ(factor.accessibleDescription,
            std::string(FactsOf(ServoInput::kFactor).description) + ". " + problem);
  EXPECT_EQ(comma.notes, std::vector<std::string>{problem});
  EXPECT_FALSE(comma.input(ServoInput::kTorque).marked);
  EXPECT_FALSE(comma.input(ServoInput::kCounterThrow).marked);  // empty: the deflection's
}

TEST(FaultBoxOf, DescribesWhatEndsAHandler) {
  const FaultBoxView memory = FaultBoxOf(std::bad_alloc(), "Kelvamor");
  EXPECT_EQ(memory.kind, FaultKind::kOutOfMemory);
  EXPECT_EQ(memory.className, "EOutOfMemory");
  EXPECT_EQ(memory.text, "Zu wenig Arbeitsspeicher.");
  EXPECT_EQ(memory.caption, "Kelvamor");

  const FaultBoxView overflow = FaultBoxOf(EOverflow(), "Kelvamor");
  EXPECT_EQ(overflow.kind, FaultKind::kArithmetic);
  EXPECT_EQ(overflow.text, "Gleitkommaüberlauf.");

  const FaultBoxView other = FaultBoxOf(std::runtime_error("kaputt!"), "Kelvamor");
  EXPECT_EQ(other.kind, FaultKind::kOther);
  EXPECT_EQ(other.text, "kaputt!");  // ends below ".": nothing appended
}

}  // namespace
}  // namespace kelvamor
