// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets from the window through Qt's accessibility interface, and the
// tooltips: the fields' descriptions, and the result labels' moments in kg·cm, oz·in and lb·in.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <map>
#include <set>

#include "calc/faults.h"
#include "frontend/display_texts.h"
#include "tests/ui/window_fixture.h"
#include "ui/main_window.h"

namespace kelvamor::testing {
namespace {

class AccessibilityTest : public ShownWindowTest {
 protected:
  // Replaces the whole text of `field` by typing `text` (one recalculation per character).
  void Retype(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
  }

  // What a result label's tooltip says of its moment: the first line, the same the web page
  // shows. The second line names the servo companion.
  static QString Moments(const CaptionLabel* label) {
    return label->toolTip().section(QLatin1Char('\n'), 0, 0);
  }

  static QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(accessible, nullptr) << widget->objectName().toStdString();
    return accessible;
  }
};

struct FieldCase {
  QLineEdit* TKelvamor::*field;
  const char* name;  // UTF-8
  const char* unit;  // how the description ends
};

const FieldCase kFieldCases[] = {
    {&TKelvamor::TVm, "Fluggeschwindigkeit", "in m/s"},
    {&TKelvamor::TTF, "Flächentiefe", "in mm"},
    {&TKelvamor::TTK, "Rudertiefe", "in mm"},
    {&TKelvamor::TBK, "Ruderlänge", "in mm"},
    {&TKelvamor::Teta, "Ruderausschlag", "in Grad"},
    {&TKelvamor::TCa, "Auftriebsbeiwert", "ohne Einheit"},
    {&TKelvamor::TSH, "Servohebel", "in mm"},
    {&TKelvamor::TRH, "Ruderhorn", "in mm"},
};

TEST_F(AccessibilityTest, EveryFieldHasAGermanNameAndADescriptionWithItsUnit) {
  std::set<QString> names;
  for (const FieldCase& c : kFieldCases) {
    QLineEdit* field = window.get()->*c.field;
    SCOPED_TRACE(field->objectName().toStdString());
    QAccessibleInterface* accessible = Accessible(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
    const QString description = accessible->text(QAccessible::Description);
    EXPECT_TRUE(description.endsWith(QString::fromUtf8(c.unit))) << description.toStdString();
    EXPECT_GT(description.size(), qsizetype{12}) << "says what the value is, not just its unit";
    EXPECT_EQ(field->toolTip(),
              accessible->text(QAccessible::Name) + QStringLiteral(": ") + description);
    names.insert(accessible->text(QAccessible::Name));
  }
  EXPECT_EQ(names.size(), std::size(kFieldCases));
  // The field's value is what it holds, so a reader says "Fluggeschwindigkeit, 30".
  EXPECT_EQ(Accessible(window->TVm)->text(QAccessible::Value), QStringLiteral("30"));
}

TEST_F(AccessibilityTest, EveryLineEditOfTheWindowIsCovered) {
  // A field added to the window without a description would be mute to a screen reader.
  const auto edits = window->findChildren<QLineEdit*>();
  EXPECT_EQ(edits.size(), qsizetype{kFeldCount});
  for (QLineEdit* edit : edits) {
    QAccessibleInterface* accessible = Accessible(edit);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << edit->objectName().toStdString();
    EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty());
  }
}

struct ResultCase {
  CaptionLabel* TKelvamor::*label;
  const char* name;
};

const ResultCase kResultCases[] = {
    {&TKelvamor::Lab_MR, "Rudermoment"},
    {&TKelvamor::Lab_SR, "Servomoment"},
};

TEST_F(AccessibilityTest, ResultLabelsAreNamedTextWhoseValueIsTheCaption) {
  Retype(window->TTK, QStringLiteral("85"));
  for (const ResultCase& c : kResultCases) {
    CaptionLabel* label = window.get()->*c.label;
    SCOPED_TRACE(c.name);
    QAccessibleInterface* accessible = Accessible(label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_TRUE(accessible->text(QAccessible::Description).endsWith(QStringLiteral("in Ncm")));
    EXPECT_EQ(accessible->text(QAccessible::Value), label->caption());
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), label->caption().size());
    EXPECT_EQ(text->text(0, text->characterCount()), label->caption());
  }
  EXPECT_EQ(Accessible(window->Lab_MR)->text(QAccessible::Value), QStringLiteral(" 18.2 Ncm"));
  EXPECT_EQ(Accessible(window->Lab_SR)->text(QAccessible::Value), QStringLiteral("  8.5 Ncm"));
}

TEST_F(AccessibilityTest, StaticLabelsAreReadOutByTheirCaptions) {
  for (CaptionLabel* label : {window->Label1, window->Label2, window->Label3, window->Label4,
                              window->Label5, window->Label6, window->Label7}) {
    QAccessibleInterface* accessible = Accessible(label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), label->caption());
  }
  EXPECT_EQ(Accessible(window->Label4)->text(QAccessible::Name), QStringLiteral("Speed [m/s] :"));
}

// The labels open with the results of the opening texts, and so do their tooltips, although
// nothing has been recalculated and the window's CalcState is still as it started.
TEST_F(AccessibilityTest, ResultTooltipsShowTheOpeningMomentsBeforeAnyChange) {
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(Moments(window->Lab_MR), QString::fromUtf8("4.24 N·cm = 0.432 kg·cm = 6.00 oz·in = 0.375 lb·in"));
  EXPECT_EQ(Moments(window->Lab_SR), QString::fromUtf8("1.99 N·cm = 0.202 kg·cm = 2.81 oz·in = 0.176 lb·in"));
  EXPECT_EQ(state.MR, 0.0);
  EXPECT_EQ(state.SR, 0.0);
  EXPECT_EQ(state.Phi, 0.0);
  EXPECT_TRUE(state.ResultText.view().empty());
}

struct TooltipCase {
  QLineEdit* TKelvamor::*field;
  const char* text;
  const char* hinge;  // UTF-8
  const char* servo;
};

// Each row retypes one field, on top of the rows before it. The expected moments are those
// of the stored model, converted with 1 kg·cm = 9.80665 N·cm, 1 oz·in = 0.706155 N·cm and 1 lb·in = 11.2985 N·cm
// and rounded to three significant digits by hand.
const TooltipCase kTooltipCases[] = {
    {&TKelvamor::TVm, "30", "4.24 N·cm = 0.432 kg·cm = 6.00 oz·in = 0.375 lb·in",
     "1.99 N·cm = 0.202 kg·cm = 2.81 oz·in = 0.176 lb·in"},
    {&TKelvamor::TTK, "85", "18.2 N·cm = 1.86 kg·cm = 25.8 oz·in = 1.61 lb·in",
     "8.53 N·cm = 0.870 kg·cm = 12.1 oz·in = 0.755 lb·in"},
    {&TKelvamor::TTK, "40", "4.24 N·cm = 0.432 kg·cm = 6.00 oz·in = 0.375 lb·in",
     "1.99 N·cm = 0.202 kg·cm = 2.81 oz·in = 0.176 lb·in"},
    {&TKelvamor::TVm, "45", "9.53 N·cm = 0.972 kg·cm = 13.5 oz·in = 0.843 lb·in",
     "4.47 N·cm = 0.456 kg·cm = 6.33 oz·in = 0.395 lb·in"},
};

TEST_F(AccessibilityTest, ResultTooltipsShowTheStoredMomentsInEveryUnit) {
  for (const TooltipCase& c : kTooltipCases) {
    SCOPED_TRACE(c.text);
    Retype(window.get()->*c.field, QString::fromLatin1(c.text));
    EXPECT_EQ(Moments(window->Lab_MR), QString::fromUtf8(c.hinge));
    EXPECT_EQ(Moments(window->Lab_SR), QString::fromUtf8(c.servo));
  }
}

TEST_F(AccessibilityTest, NoResultTooltipWhileTheLabelsReadEingabefehler) {
  Retype(window->TTK, QStringLiteral("85"));
  ASSERT_FALSE(window->Lab_MR->toolTip().isEmpty());
  Retype(window->TTK, QStringLiteral("200"));
  ASSERT_EQ(window->Lab_MR->caption(), QStringLiteral("Eingabefehler"));
  EXPECT_TRUE(window->Lab_MR->toolTip().isEmpty());
  EXPECT_TRUE(window->Lab_SR->toolTip().isEmpty());
  QTest::keyClick(window->TTK, Qt::Key_Backspace);  // "20": a number again
  EXPECT_EQ(Moments(window->Lab_MR), QString::fromStdString(MomentTooltip(state.MR)));
  EXPECT_EQ(Moments(window->Lab_SR), QString::fromStdString(MomentTooltip(state.SR)));
  EXPECT_NE(window->Lab_MR->toolTip(), window->Lab_SR->toolTip());
}

// The window has no menu and no button: the result tooltips' second line is where a user
// learns of the servo companion, and it names the key that really opens it.
TEST_F(AccessibilityTest, ResultTooltipsNameTheServoCompanionInASecondLine) {
  const QString hint = QStringLiteral("Servo und Anlenkung: F2 oder Rechtsklick");
  ASSERT_EQ(window->servoAction()->shortcut(), QKeySequence(Qt::Key_F2));
  for (const QString& text : {QStringLiteral("30"), QStringLiteral("45")}) {  // opening, changed
    Retype(window->TVm, text);
    for (CaptionLabel* label : {window->Lab_MR, window->Lab_SR}) {
      EXPECT_EQ(label->toolTip(), QString::fromStdString(MomentTooltip(label == window->Lab_MR
                                                                            ? state.MR
                                                                            : state.SR)) +
                                      QLatin1Char('\n') + hint);
    }
  }
}

TEST_F(AccessibilityTest, AFaultLeavesTheTooltipsWithTheLabels) {
  Retype(window->TTK, QStringLiteral("85"));
  const QString hinge = window->Lab_MR->toolTip();
  const QString servo = window->Lab_SR->toolTip();
  window->TTF->setFocus(Qt::TabFocusReason);
  window->TTF->selectAll();
  QTest::keyClick(window->TTF, Qt::Key_Delete);  // an empty surface chord divides by zero
  ASSERT_EQ(faults, std::vector<std::string>{"EZeroDivide"});
  EXPECT_EQ(window->Lab_MR->toolTip(), hinge);
  EXPECT_EQ(window->Lab_SR->toolTip(), servo);
}

// A text that is not a number as a whole counts as its bare digits. The field shows it: a
// pale red background, and its tooltip and description say what it is read as. Each row
// retypes one field on top of the rows before it.
struct ReadingCase {
  QLineEdit* TKelvamor::*field;
  const char* text;
  const char* note;  // what the description adds, UTF-8; nullptr: no mark
};

const ReadingCase kReadingCases[] = {
    {&TKelvamor::TCa, "0.9 ", "Keine vollständige Zahl, gelesen als 9"},
    {&TKelvamor::TSH, "7.5mm", "Keine vollständige Zahl, gelesen als 75"},
    {&TKelvamor::TRH, "7,5", "Keine vollständige Zahl, gelesen als 7"},
    {&TKelvamor::TCa, "0.9", nullptr},  // TSH and TRH stay marked meanwhile
    {&TKelvamor::TSH, "", nullptr},     // an emptied field is 0, nothing to say
    {&TKelvamor::TVm, "abc", "Keine vollständige Zahl, gelesen als 0"},
    {&TKelvamor::TVm, "1.5e", "Keine vollständige Zahl, gelesen als 15"},
    {&TKelvamor::TVm, "1.5e3", nullptr},
};

TEST_F(AccessibilityTest, AFieldThatIsNotANumberSaysWhatItIsReadAs) {
  // Every field opens unmarked, in the window's white.
  std::map<QLineEdit*, QString> opening;
  const QColor white = window->TVm->palette().color(QPalette::Base);
  for (const FieldCase& c : kFieldCases) {
    QLineEdit* field = window.get()->*c.field;
    opening[field] = Accessible(field)->text(QAccessible::Description);
    EXPECT_EQ(field->palette().color(QPalette::Base), white);
  }
  EXPECT_NE(white, QColor(255, 204, 204));

  for (const ReadingCase& c : kReadingCases) {
    QLineEdit* field = window.get()->*c.field;
    SCOPED_TRACE(field->objectName().toStdString() + " '" + c.text + "'");
    Retype(field, QString::fromLatin1(c.text));
    if (QString::fromLatin1(c.text).isEmpty()) QTest::keyClick(field, Qt::Key_Delete);
    ASSERT_EQ(field->text(), QString::fromLatin1(c.text));
    const QString description = Accessible(field)->text(QAccessible::Description);
    if (c.note == nullptr) {
      EXPECT_EQ(description, opening[field]);
      EXPECT_EQ(field->palette().color(QPalette::Base), white);
    } else {
      EXPECT_EQ(description, opening[field] + QStringLiteral(". ") + QString::fromUtf8(c.note));
      EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 204, 204));
    }
    EXPECT_EQ(field->toolTip(), Accessible(field)->text(QAccessible::Name) + QStringLiteral(": ") + description);
  }
  // The value is still the one the texts are read as: TRH "7,5" counts as 7.
  EXPECT_EQ(state.RH, 7.0);
  EXPECT_EQ(window->TRH->palette().color(QPalette::Base), QColor(255, 204, 204));
}

TEST_F(AccessibilityTest, ALongRunOfDigitsIsCutInTheNote) {
  window->TBK->setFocus(Qt::TabFocusReason);
  QApplication::clipboard()->setText(QString(30, QLatin1Char('4')) + QStringLiteral(" mm"));
  QTest::keySequence(window->TBK, QKeySequence::Paste);
  EXPECT_TRUE(window->TBK->toolTip().endsWith(
      QString::fromUtf8("gelesen als 44444444444444444444… (30 Ziffern)")))
      << window->TBK->toolTip().toStdString();
}

// A fault does not keep the mark from showing: it is set before the recalculation.
TEST_F(AccessibilityTest, TheMarkShowsAlsoWhenTheRecalculationFaults) {
  Retype(window->TTF, QStringLiteral("0 "));  // "0 " counts as 0: a division by zero
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(window->TTF->palette().color(QPalette::Base), QColor(255, 204, 204));
  EXPECT_TRUE(window->TTF->toolTip().endsWith(QString::fromUtf8("gelesen als 0")));
}

}  // namespace
}  // namespace kelvamor::testing
