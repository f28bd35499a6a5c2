// SPDX-License-Identifier: GPL-3.0-or-later
// The companion "Servo und Anlenkung" driven as a user would: opened by F2 or the context
// menu, following what is typed in the window's fields, its own inputs read strictly, and
// the window as it was for everyone who never opens it.
#include "ui/servo_dialog.h"

#include <gtest/gtest.h>

#include <set>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include "frontend/servo_check.h"
#include "frontend/servo_texts.h"
#include "frontend/tone.h"
#include "tests/app/box_closer.h"
#include "tests/ui/window_fixture.h"
#include "ui/main_window.h"

namespace kelvamor::testing {
namespace {

class ServoDialogTest : public ShownWindowTest {
 protected:
  // Replaces the whole text of `field` as a paste would: one change, one recalculation.
  static void Retype(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Delete);
    } else {
      QTest::keyClicks(field, text);
    }
  }

  // F2 in the window's focused field; the companion comes up.
  ServoDialog* OpenByKey() {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ServoDialog* dialog = window->servoDialog();
    EXPECT_NE(dialog, nullptr);
    if (dialog == nullptr) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_TRUE(dialog->isVisible());
    return dialog;
  }

  // The servo's rated torque typed into the companion, in `unit` ("kgcm").
  static void ChooseServo(ServoDialog& dialog, const QString& torque, MomentUnit unit) {
    // The unit's choice holds its name, as a model file writes it.
    dialog.Unit()->setCurrentIndex(
        dialog.Unit()->findData(QString::fromUtf8(InfoOf(unit).name.data(),
                                                  static_cast<qsizetype>(InfoOf(unit).name.size()))));
    Retype(dialog.Input(ServoInput::kTorque), torque);
  }

  // The popup menu that a right click on `target` brings up, or nullptr.
  static QMenu* RightClick(QWidget* target) {
    const QPoint at = target->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &click);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
};

// Whoever never opens the companion sees the window as it always was: one window on the
// screen, no dialog made, and nothing of the companion among the window's controls.
TEST_F(ServoDialogTest, NothingNewIsVisibleByDefault) {
  QApplication::processEvents();
  EXPECT_EQ(window->servoDialog(), nullptr);
  EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty());
  EXPECT_TRUE(window->findChildren<QMenu*>().isEmpty());
  QWidgetList shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) shown << w;
  }
  EXPECT_EQ(shown, QWidgetList{window.get()});
  EXPECT_EQ(window->findChildren<QLineEdit*>().size(), qsizetype{kFeldCount});
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ServoDialogTest, F2OpensTheCompanionFromEveryFieldWithoutChangingIt) {
  for (QLineEdit* field : window->Fields()) {
    SCOPED_TRACE(field->objectName().toStdString());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus(Qt::TabFocusReason);
    const QString text = field->text();
    ServoDialog* dialog = OpenByKey();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(field->text(), text);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
  }
  EXPECT_EQ(window->findChildren<ServoDialog*>().size(), 1);  // one companion, reopened
  EXPECT_TRUE(recorder.calls.empty());  // opening it recalculates nothing
  EXPECT_EQ(state.MR, 0.0);
}

// With room on the screen the companion opens beside the window, so both can be seen while
// typing; the rated torque has the focus.
TEST_F(ServoDialogTest, OpensBesideTheWindowWithTheTorqueFocused) {
  window->move(0, 0);
  QApplication::processEvents();
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_FALSE(dialog->frameGeometry().intersects(window->frameGeometry()));
  EXPECT_GT(dialog->x(), window->frameGeometry().right());
  EXPECT_EQ(QApplication::focusWidget(), dialog->Input(ServoInput::kTorque));
}

TEST_F(ServoDialogTest, TheContextMenuOfTheDrawingAndTheLabelsOpensTheCompanion) {
  for (QWidget* target : {static_cast<QWidget*>(window->Lab_MR),
                          static_cast<QWidget*>(window->Lab_SR),
                          static_cast<QWidget*>(window->Label6),
                          static_cast<QWidget*>(window->Image1)}) {
    SCOPED_TRACE(target->objectName().toStdString());
    QMenu* menu = RightClick(target);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions(), QList<QAction*>{window->servoAction()});
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Servo und Anlenkung …"));
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(window->servoAction()).center());
    ASSERT_NE(window->servoDialog(), nullptr);
    EXPECT_TRUE(window->servoDialog()->isVisible());
    EXPECT_FALSE(menu->isVisible());
    window->servoDialog()->close();
  }
  // A field keeps its own edit menu, without the companion.
  QMenu* edit = RightClick(window->TVm);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(edit->actions().contains(window->servoAction()));
  edit->close();
  EXPECT_TRUE(recorder.calls.empty());
}

// Each row retypes one input, of the window or of the companion, on top of the rows before.
// What the panel says is the presenter's (tests/frontend/presenter_test.cpp); here the
// dialog must show exactly that, row by row, and follow the right changes.
struct FollowCase {
  const char* what;
  QLineEdit* TKelvamor::*field;  // nullptr: the companion's input below
  ServoInput input;
  const char* text;
};

const FollowCase kFollowCases[] = {
    {"the opening texts, a 3 kg·cm servo", nullptr, ServoInput::kTorque, "3"},
    {"a flap wider than the surface", &TKelvamor::TTK, {}, "200"},
    {"a deflection the horn cannot reach", &TKelvamor::Teta, {}, "90"},
    {"the flap fits again", &TKelvamor::TTK, {}, "40"},
    {"a weak servo", nullptr, ServoInput::kTorque, "1"},
    {"back to 9°", &TKelvamor::Teta, {}, "9"},
    {"a factor of 20", nullptr, ServoInput::kFactor, "20"},
    {"a servo with ±10° only, too weak as well", nullptr, ServoInput::kTravel, "10"},
    {"a factor with a comma", nullptr, ServoInput::kFactor, "1,5"},
    {"the factor and the travel as they were", nullptr, ServoInput::kFactor, "1.5"},
    {"±45° again", nullptr, ServoInput::kTravel, "45"},
    {"5° of deflection", &TKelvamor::Teta, {}, "5"},
    {"a counter-throw of 18°, the worst position on the other side", nullptr,
     ServoInput::kCounterThrow, "18"},
    {"a counter-throw of 20°, beyond the travel", nullptr, ServoInput::kCounterThrow, "20"},
    {"a counter-throw that is no number", nullptr, ServoInput::kCounterThrow, "abc"},
    {"a counter-throw of a quarter turn", nullptr, ServoInput::kCounterThrow, "90"},
    {"the counter-throw as large as the deflection again", nullptr, ServoInput::kCounterThrow,
     ""},
};

TEST_F(ServoDialogTest, ShowsThePresentersPanelAfterEachChange) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  dialog->Unit()->setCurrentIndex(dialog->Unit()->findData(QStringLiteral("kgcm")));
  std::set<std::string> verdictsSeen;
  for (const FollowCase& c : kFollowCases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = recorder.calls.size();
    if (c.field != nullptr) {
      window->activateWindow();
      Retype(window.get()->*c.field, QString::fromUtf8(c.text));
      EXPECT_GT(recorder.calls.size(), before);
    } else {
      Retype(dialog->Input(c.input), QString::fromUtf8(c.text));
      EXPECT_EQ(recorder.calls.size(), before);  // the window recalculates nothing for it
    }
    const ServoPanelView& panel = window->presenter().View().servoPanel;
    EXPECT_EQ(panel.unit, "kgcm");
    for (const ServoValueView& row : panel.values) {
      const auto which = static_cast<ServoValue>(&row - panel.values.data());
      SCOPED_TRACE(row.key);
      EXPECT_EQ(dialog->ValueOf(which)->text(), QString::fromStdString(row.value));
      EXPECT_EQ(dialog->ValueOf(which)->isVisible(), !row.value.empty());
      EXPECT_EQ(dialog->VerdictOf(which)->text(), QString::fromStdString(row.verdict));
      EXPECT_EQ(dialog->VerdictOf(which)->isVisible(), !row.verdict.empty());
      EXPECT_EQ(dialog->VerdictOf(which)->autoFillBackground(), row.tone != Tone::kNone);
      if (row.tone != Tone::kNone) {
        const Rgb ground = ColoursOf(row.tone).ground;
        EXPECT_EQ(dialog->VerdictOf(which)->palette().color(QPalette::Window),
                  QColor(ground.red, ground.green, ground.blue));
      }
      verdictsSeen.insert(row.verdict);
    }
    QStringList notes;
    for (const std::string& note : panel.notes) notes << QString::fromStdString(note);
    EXPECT_EQ(dialog->Notes()->text(), notes.join(QLatin1Char('\n')));
    for (const ServoInputView& input : panel.inputs) {
      const auto which = static_cast<ServoInput>(&input - panel.inputs.data());
      EXPECT_EQ(dialog->Input(which)->accessibleDescription(),
                QString::fromStdString(input.accessibleDescription));
      EXPECT_EQ(dialog->Input(which)->palette().color(QPalette::Base) == NotANumberBackground(),
                input.marked)
          << input.key;
    }
  }
  // The rows above pass through every kind of verdict the panel has.
  for (const char* verdict : {"reicht", "zu schwach", "nicht erreichbar", "über dem Servoweg"}) {
    EXPECT_TRUE(verdictsSeen.count(verdict)) << verdict;
  }
  EXPECT_TRUE(faults.empty());
}

// The verdicts stand out: green for "reicht", red for every reason against the servo ("zu
// schwach", "über dem Servoweg", "nicht erreichbar"), each on a filled ground; the travel's
// own warning beside the angle in amber; and the rules are in the tooltips.
TEST_F(ServoDialogTest, VerdictsAreColouredAndExplainTheirRules) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  auto ground = [](QLabel* label) {
    return label->autoFillBackground() ? label->palette().color(QPalette::Window) : QColor();
  };
  ASSERT_EQ(dialog->Verdict()->text(), QStringLiteral("reicht"));
  const QColor good = ground(dialog->Verdict());
  EXPECT_TRUE(good.isValid());
  EXPECT_GT(good.green(), good.red());
  EXPECT_TRUE(dialog->Verdict()->font().bold());
  EXPECT_EQ(dialog->Verdict()->accessibleDescription(),
            QString::fromUtf8("Reicht, wenn das Nennmoment mindestens größte Last × "
                              "Sicherheitsfaktor ist und der Servoweg beide Ausschläge "
                              "erreicht: 0.193 kg·cm × 1.5 = 0.290 kg·cm ≤ 3 kg·cm. "
                              "Reserve = Nennmoment ÷ größte Last."));
  EXPECT_TRUE(dialog->Verdict()->toolTip().contains(QString::fromUtf8("≤ 3 kg·cm")));
  // The largest load says how it is found, and why it is not the window's "Servomoment".
  const QString peakTip = dialog->Peak()->toolTip();
  EXPECT_TRUE(peakTip.contains(QString::fromUtf8("Von 9° bis -9°: 0.193 kg·cm bei 9°")))
      << peakTip.toStdString();
  EXPECT_TRUE(peakTip.endsWith(
      QString::fromUtf8(kWorstPositionNote.data(), static_cast<qsizetype>(kWorstPositionNote.size()))
          .toHtmlEscaped() +
      QStringLiteral("</p>")))
      << peakTip.toStdString();
  EXPECT_TRUE(dialog->Travel()->toolTip().contains(
      QString::fromUtf8("asin(16 mm × sin 9° ÷ 7.5 mm) = 19.5°, innerhalb ±45°")))
      << dialog->Travel()->toolTip().toStdString();

  Retype(dialog->Input(ServoInput::kTorque), QStringLiteral("0.1"));
  ASSERT_EQ(dialog->Verdict()->text(), QStringLiteral("zu schwach"));
  const QColor bad = ground(dialog->Verdict());
  EXPECT_GT(bad.red(), bad.green());

  // Torque enough, but the linkage needs more than the servo turns: no "reicht", the
  // linkage's reason on red; beside the angle the travel's warning in amber.
  Retype(dialog->Input(ServoInput::kTorque), QStringLiteral("3"));
  Retype(dialog->Input(ServoInput::kTravel), QStringLiteral("10"));
  ASSERT_EQ(dialog->Verdict()->text(), QString::fromUtf8("über dem Servoweg"));
  EXPECT_EQ(ground(dialog->Verdict()), bad);
  EXPECT_EQ(dialog->Notes()->text(), QString());
  ASSERT_EQ(dialog->TravelVerdict()->text(), QString::fromUtf8("über dem Servoweg"));
  const QColor warning = ground(dialog->TravelVerdict());
  EXPECT_TRUE(warning.isValid());
  EXPECT_NE(warning, bad);
  EXPECT_TRUE(dialog->TravelVerdict()->accessibleDescription().contains(
      QString::fromUtf8("mehr als ±10°")));

  // Too weak as well: the verdict keeps the first reason, the notes name the other.
  Retype(dialog->Input(ServoInput::kTorque), QStringLiteral("0.1"));
  EXPECT_EQ(dialog->Verdict()->text(), QString::fromUtf8("über dem Servoweg"));
  EXPECT_EQ(ground(dialog->Verdict()), bad);
  EXPECT_TRUE(dialog->Notes()->text().startsWith(QString::fromUtf8("Außerdem zu schwach: ")))
      << dialog->Notes()->text().toStdString();

  window->activateWindow();
  Retype(window->Teta, QStringLiteral("90"));
  ASSERT_EQ(dialog->TravelVerdict()->text(), QStringLiteral("nicht erreichbar"));
  EXPECT_EQ(ground(dialog->TravelVerdict()), bad);
  EXPECT_EQ(dialog->Verdict()->text(), QStringLiteral("nicht erreichbar"));
  EXPECT_EQ(ground(dialog->Verdict()), bad);

  // Without a rated torque there is nothing to judge: no verdict and no colour.
  Retype(dialog->Input(ServoInput::kTorque), QString());
  EXPECT_EQ(dialog->ValueOf(ServoValue::kVerdict)->text(), QString::fromUtf8("—"));
  EXPECT_FALSE(dialog->ValueOf(ServoValue::kVerdict)->autoFillBackground());
  EXPECT_FALSE(dialog->Verdict()->isVisible());
  EXPECT_EQ(dialog->Input(ServoInput::kTorque)->palette().color(QPalette::Base),
            dialog->Input(ServoInput::kFactor)->palette().color(QPalette::Base));
}

// The throw to the other side, typed into the companion: the worst position, what the servo
// must hold and the travel the linkage needs follow it, without a recalculation of the
// window. Each row types on top of the rows before it, with a deflection of 5° and a
// 3 kg·cm servo.
struct CounterThrowCase {
  const char* text;
  const char* peak;      // UTF-8, as the rows show them
  const char* required;
  const char* margin;
  const char* verdict;
  const char* travel;
};

const CounterThrowCase kCounterThrowCases[] = {
    {"", "0.144 kg·cm bei 5°", "0.215 kg·cm", "20.9", "reicht", "10.7°"},
    {"9", "0.144 kg·cm bei 5°", "0.215 kg·cm", "20.9", "reicht", "-19.5°"},
    {"18", "0.144 kg·cm bei -18°", "0.216 kg·cm", "20.9", "reicht", "-41.2°"},
    {"20", "0.153 kg·cm bei -20°", "0.230 kg·cm", "19.6", "über dem Servoweg", "-46.9°"},
    {"", "0.144 kg·cm bei 5°", "0.215 kg·cm", "20.9", "reicht", "10.7°"},
};

TEST_F(ServoDialogTest, ACounterThrowChangesTheFigures) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  window->activateWindow();
  Retype(window->Teta, QStringLiteral("5"));
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  const std::size_t recalculations = recorder.calls.size();
  QLineEdit* counter = dialog->Input(ServoInput::kCounterThrow);
  for (const CounterThrowCase& c : kCounterThrowCases) {
    SCOPED_TRACE(std::string("counter-throw '") + c.text + "'");
    Retype(counter, QString::fromUtf8(c.text));
    EXPECT_EQ(dialog->Peak()->text(), QString::fromUtf8(c.peak));
    EXPECT_EQ(dialog->Required()->text(), QString::fromUtf8(c.required));
    EXPECT_EQ(dialog->Margin()->text(), QString::fromUtf8(c.margin));
    EXPECT_EQ(dialog->Verdict()->text(), QString::fromUtf8(c.verdict));
    EXPECT_EQ(dialog->Travel()->text(), QString::fromUtf8(c.travel));
    EXPECT_EQ(dialog->Notes()->text(), QString());
    // An empty counter-throw is no problem: it shows what it stands for, unmarked.
    EXPECT_EQ(counter->palette().color(QPalette::Base),
              dialog->Input(ServoInput::kFactor)->palette().color(QPalette::Base));
  }
  EXPECT_EQ(counter->placeholderText(), QStringLiteral("wie Ausschlag"));
  EXPECT_EQ(recorder.calls.size(), recalculations);
  EXPECT_TRUE(faults.empty());
}

// Texts in the companion's inputs that are not usable values: the input turns pale red, its
// tooltip and description name the problem, the notes list it, and no box comes up. Each
// row types on top of the rows before it.
struct InputCase {
  ServoInput input;
  const char* text;
  const char* note;  // UTF-8; nullptr: the input is fine again
};

const InputCase kInputCases[] = {
    {ServoInput::kFactor, "1,5", "Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)"},
    {ServoInput::kTravel, "abc", "Servoweg: „abc“ ist keine Zahl"},
    {ServoInput::kFactor, "1.5", nullptr},
    {ServoInput::kTravel, "", "Servoweg: bitte eine Zahl eingeben"},
    {ServoInput::kTravel, "270", "Servoweg: höchstens 180°"},
    {ServoInput::kFactor, "0", "Sicherheitsfaktor: muss größer als 0 sein"},
    {ServoInput::kFactor, "1.5", nullptr},
    {ServoInput::kTorque, "<b>3</b>", "Nennmoment: „<b>3</b>“ ist keine Zahl"},
    {ServoInput::kTravel, "45", nullptr},
    {ServoInput::kCounterThrow, "abc", "Gegenausschlag: „abc“ ist keine Zahl"},
    {ServoInput::kCounterThrow, "90", "Gegenausschlag: muss kleiner als 90° sein"},
    {ServoInput::kCounterThrow, "", nullptr},
    {ServoInput::kTorque, "3", nullptr},
};

TEST_F(ServoDialogTest, InputsThatAreNoNumbersAreMarkedAndNamedWithoutABox) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  BoxCloser boxes;
  const QColor white = dialog->Input(ServoInput::kFactor)->palette().color(QPalette::Base);
  for (const InputCase& c : kInputCases) {
    QLineEdit* edit = dialog->Input(c.input);
    SCOPED_TRACE(edit->accessibleName().toStdString() + " '" + c.text + "'");
    Retype(edit, QString::fromUtf8(c.text));
    const QString description = QString::fromUtf8(FactsOf(c.input).description.German());
    if (c.note == nullptr) {
      EXPECT_EQ(edit->palette().color(QPalette::Base), white);
      EXPECT_EQ(edit->accessibleDescription(), description);
      EXPECT_FALSE(dialog->Notes()->text().contains(edit->accessibleName() + QLatin1Char(':')));
    } else {
      const QString note = QString::fromUtf8(c.note);
      EXPECT_EQ(edit->palette().color(QPalette::Base), NotANumberBackground());
      EXPECT_EQ(edit->accessibleDescription(), description + QStringLiteral(". ") + note);
      EXPECT_TRUE(edit->toolTip().contains(note.toHtmlEscaped())) << edit->toolTip().toStdString();
      EXPECT_TRUE(dialog->Notes()->text().split(QLatin1Char('\n')).contains(note))
          << dialog->Notes()->text().toStdString();
    }
  }
  EXPECT_EQ(dialog->Notes()->text(), QString());
  EXPECT_EQ(dialog->Verdict()->text(), QStringLiteral("reicht"));
  EXPECT_TRUE(boxes.seen.empty());
  EXPECT_TRUE(faults.empty());
  EXPECT_TRUE(recorder.calls.empty());
}

// A fault of the window's recalculation goes to its report as ever, and the labels keep
// what they showed; the companion names it.
TEST_F(ServoDialogTest, AFaultOfTheWindowShowsAsANote) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  window->activateWindow();
  Retype(window->TVm, QStringLiteral("45"));
  const QString hinge = window->Lab_MR->caption();
  const QString servo = window->Lab_SR->caption();

  Retype(window->TTF, QString());  // an empty surface chord divides by zero
  ASSERT_EQ(faults, std::vector<std::string>{"EZeroDivide"});
  EXPECT_EQ(window->Lab_MR->caption(), hinge);
  EXPECT_EQ(window->Lab_SR->caption(), servo);
  EXPECT_EQ(dialog->Notes()->text(),
            QString::fromUtf8("Kein Servomoment: Gleitkommadivision durch Null."));
  EXPECT_EQ(dialog->Required()->text(), QString::fromUtf8("—"));
  EXPECT_EQ(dialog->Travel()->text(), QString::fromUtf8("19.5°"));  // from the texts alone

  Retype(window->TTF, QStringLiteral("170"));
  EXPECT_EQ(faults.size(), 1u);
  EXPECT_EQ(dialog->Notes()->text(), QString());
  EXPECT_EQ(dialog->Verdict()->text(), QStringLiteral("reicht"));
}

// Opened late, the companion shows the last recalculation as it went on the program's
// CalcState, whose kept hinge angle can decide the fault: after a computed angle, an input
// error and an emptied horn divide a moment by zero (a fresh record would give 0 / 0).
TEST_F(ServoDialogTest, OpenedLateItShowsTheLastRecalculationAsItWent) {
  Retype(window->TVm, QStringLiteral("31"));
  Retype(window->TTK, QStringLiteral("400"));
  Retype(window->TRH, QString());
  ASSERT_EQ(faults.back(), "EZeroDivide");
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Notes()->text(),
            QString::fromUtf8("Kein Servomoment: Gleitkommadivision durch Null."));
}

// Return in an input leaves the companion open, Escape closes it. Closed, it keeps its
// inputs and still takes every recalculation; opened again it shows the latest.
TEST_F(ServoDialogTest, ClosedItKeepsItsInputsForTheSession) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  Retype(dialog->Input(ServoInput::kFactor), QStringLiteral("2"));
  QTest::keyClick(dialog->Input(ServoInput::kFactor), Qt::Key_Return);  // no default button
  ASSERT_TRUE(dialog->isVisible());
  QTest::keyClick(dialog->Input(ServoInput::kFactor), Qt::Key_Escape);  // closes it
  ASSERT_FALSE(dialog->isVisible());
  ASSERT_TRUE(window->isVisible());
  window->activateWindow();
  Retype(window->TTK, QStringLiteral("200"));
  window->TTK->setFocus();
  ASSERT_EQ(OpenByKey(), dialog);
  EXPECT_EQ(dialog->Input(ServoInput::kTorque)->text(), QStringLiteral("3"));
  EXPECT_EQ(dialog->Input(ServoInput::kFactor)->text(), QStringLiteral("2"));
  EXPECT_EQ(dialog->Settings().unit, MomentUnit::kKgcm);
  EXPECT_EQ(dialog->Notes()->text(), QStringLiteral("Kein Servomoment: Eingabefehler"));
}

// The texts a label shows each time it paints.
class PaintedTexts : public QObject {
 public:
  std::vector<QString> texts;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) texts.push_back(static_cast<QLabel*>(watched)->text());
    return false;
  }
};

// Closed, the companion hears of no keystroke in the window (the presenter leaves its servo
// check out), but it never paints what it showed before: opened again, every value it
// paints is the last recalculation's, as a panel made for it afresh says.
TEST_F(ServoDialogTest, OpenedAgainItNeverPaintsAnEarlierPanel) {
  const struct {
    const char* what;
    std::vector<std::pair<QLineEdit* TKelvamor::*, const char*>> typed;
  } cases[] = {
      {"a faster flight and more throw", {{&TKelvamor::TVm, "100"}, {&TKelvamor::Teta, "20"}}},
      {"a fault", {{&TKelvamor::TVm, "31"}, {&TKelvamor::TTK, "400"}, {&TKelvamor::TRH, ""}}},
      {"back to the opening texts", {{&TKelvamor::TVm, "30"}, {&TKelvamor::TTK, "40"},
                                     {&TKelvamor::TRH, "16"}, {&TKelvamor::Teta, "9"}}},
  };
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString peakBefore = dialog->Peak()->text();
    QTest::keyClick(dialog->Input(ServoInput::kFactor), Qt::Key_Escape);  // closes it
    ASSERT_FALSE(dialog->isVisible());
    window->activateWindow();
    for (const auto& [field, text] : c.typed) Retype(window.get()->*field, QString::fromUtf8(text));
    ASSERT_TRUE(window->presenter().View().servoPanelStale);

    std::array<PaintedTexts, kServoValueCount> painted;
    for (std::size_t i = 0; i < kServoValueCount; ++i) {
      dialog->ValueOf(static_cast<ServoValue>(i))->installEventFilter(&painted[i]);
      dialog->VerdictOf(static_cast<ServoValue>(i))->installEventFilter(&painted[i]);
    }
    ASSERT_EQ(OpenByKey(), dialog);
    QApplication::processEvents();
    const ServoPanelView expected = PresentServoPanel(
        window->presenter().LastOutcome(), window->presenter().LastTexts(), dialog->Settings());
    ASSERT_NE(QString::fromStdString(expected.value(ServoValue::kPeak).value), peakBefore);
    bool paintedAny = false;
    for (std::size_t i = 0; i < kServoValueCount; ++i) {
      const ServoValueView& row = expected.values[i];
      SCOPED_TRACE(row.key);
      const QString value = QString::fromStdString(row.value);
      const QString verdict = QString::fromStdString(row.verdict);
      EXPECT_EQ(dialog->ValueOf(static_cast<ServoValue>(i))->text(), value);
      EXPECT_EQ(dialog->VerdictOf(static_cast<ServoValue>(i))->text(), verdict);
      for (const QString& text : painted[i].texts) EXPECT_TRUE(text == value || text == verdict) << text.toStdString();
      paintedAny |= !painted[i].texts.empty();
      dialog->ValueOf(static_cast<ServoValue>(i))->removeEventFilter(&painted[i]);
      dialog->VerdictOf(static_cast<ServoValue>(i))->removeEventFilter(&painted[i]);
    }
    EXPECT_TRUE(paintedAny);
  }
}

TEST_F(ServoDialogTest, EveryControlHasAGermanNameAndDescription) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  for (const ServoInputFacts& facts : kServoInputFacts) {
    QLineEdit* edit = dialog->Input(facts.input);
    EXPECT_EQ(edit->accessibleName(), QString::fromUtf8(facts.name.German()));
    EXPECT_EQ(edit->accessibleDescription(), QString::fromUtf8(facts.description.German()));
    EXPECT_EQ(edit->text(), QString::fromUtf8(facts.defaultText));  // "", "1.5", "45", ""
    EXPECT_EQ(edit->placeholderText(), QString::fromUtf8(facts.placeholder.German()));
  }
  // Each input has a caption whose access key moves to it: Alt+N, Alt+S, Alt+W, Alt+G.
  const struct {
    ServoInput input;
    const char* caption;
    Qt::Key key;
  } keys[] = {{ServoInput::kTorque, "&Nennmoment:", Qt::Key_N},
              {ServoInput::kFactor, "&Sicherheitsfaktor:", Qt::Key_S},
              {ServoInput::kTravel, "Servo&weg ±:", Qt::Key_W},
              {ServoInput::kCounterThrow, "&Gegenausschlag:", Qt::Key_G}};
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  for (const auto& k : keys) {
    SCOPED_TRACE(k.caption);
    QStringList captions;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->buddy() == dialog->Input(k.input)) captions << label->text();
    }
    EXPECT_EQ(captions, QStringList{QString::fromUtf8(k.caption)});
    // From another input, so that each key really moves the focus.
    QLineEdit* elsewhere = dialog->Input(k.input == ServoInput::kTorque ? ServoInput::kFactor
                                                                       : ServoInput::kTorque);
    elsewhere->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), elsewhere);
    QTest::keyClick(elsewhere, k.key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog->Input(k.input));
  }
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  Retype(dialog->Input(ServoInput::kTravel), QStringLiteral("10"));  // a travel warning
  const QWidget* described[] = {dialog->Unit(),   dialog->Peak(),   dialog->Required(),
                                dialog->Margin(), dialog->Verdict(), dialog->Travel(),
                                dialog->TravelVerdict()};
  for (const QWidget* control : described) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_FALSE(control->accessibleName().isEmpty());
    EXPECT_FALSE(control->accessibleDescription().isEmpty());
  }
  EXPECT_EQ(dialog->Notes()->accessibleName(), QStringLiteral("Hinweise"));
  // A result is read out with its caption and its value, as the main window's results are.
  const struct {
    QLabel* label;
    const char* name;
    const char* value;
  } read[] = {
      {dialog->Peak(), "Größte Last", "0.193 kg·cm bei 9°"},
      {dialog->Required(), "Bedarf", "0.290 kg·cm"},
      {dialog->Margin(), "Reserve", "15.5"},
      {dialog->Verdict(), "Prüfung", "über dem Servoweg"},  // ±10° only
      {dialog->Travel(), "Nötiger Servoweg", "19.5°"},
      {dialog->TravelVerdict(), "Nötiger Servoweg", "über dem Servoweg"},
  };
  for (const auto& r : read) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(r.label);
    ASSERT_NE(accessible, nullptr) << r.name;
    EXPECT_EQ(accessible->role(), QAccessible::StaticText) << r.name;
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(r.name));
    EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromUtf8(r.value)) << r.name;
    ASSERT_NE(accessible->textInterface(), nullptr) << r.name;
    EXPECT_EQ(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
              QString::fromUtf8(r.value));
  }
  QStringList units;
  for (int i = 0; i < dialog->Unit()->count(); ++i) units << dialog->Unit()->itemText(i);
  EXPECT_EQ(units, QString::fromUtf8("N·cm N·m kg·cm oz·in lb·in").split(QLatin1Char(' ')));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Servo und Anlenkung"));
  EXPECT_FALSE(dialog->isModal());
}

// What an empty input shows ("Datenblatt", "wie Ausschlag") is there in full, not cut
// short with an ellipsis: the room QLineEdit gives its text, less its margins, holds it.
TEST_F(ServoDialogTest, EveryPlaceholderIsShownInFull) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  int placeholders = 0;
  for (const ServoInputFacts& facts : kServoInputFacts) {
    QLineEdit* edit = dialog->Input(facts.input);
    SCOPED_TRACE(edit->objectName().toStdString());
    if (edit->placeholderText().isEmpty()) continue;
    ++placeholders;
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.rect = edit->rect();
    frame.lineWidth = edit->hasFrame()
                          ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit)
                          : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
    constexpr int kLineEditMargin = 2;  // QLineEdit's own, each side of the text
    const int room = contents.width() - edit->textMargins().left() - edit->textMargins().right() -
                     2 * kLineEditMargin;
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->placeholderText()), room)
        << edit->placeholderText().toStdString();
  }
  EXPECT_EQ(placeholders, 2);  // the rated torque's and the counter-throw's
  // The inputs stand in one column of one width.
  for (const ServoInputFacts& facts : kServoInputFacts) {
    EXPECT_EQ(dialog->Input(facts.input)->width(), dialog->Input(ServoInput::kTorque)->width());
  }
}

// Tab runs through the inputs from top to bottom, the unit right after the torque it
// belongs to, and Shift+Tab back.
TEST_F(ServoDialogTest, TabRunsThroughTheInputsInTheirOrder) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  const QWidget* order[] = {dialog->Input(ServoInput::kTorque), dialog->Unit(),
                            dialog->Input(ServoInput::kFactor), dialog->Input(ServoInput::kTravel),
                            dialog->Input(ServoInput::kCounterThrow)};
  ASSERT_EQ(QApplication::focusWidget(), order[0]);
  for (std::size_t step = 1; step < std::size(order); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[step]) << "after " << step << " tabs";
  }
  for (std::size_t step = std::size(order) - 1; step > 0; --step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), order[step - 1]) << "back to " << step - 1;
  }
  EXPECT_TRUE(recorder.calls.empty());
}

// Closing the companion leaves the program running; closing the window ends it, companion
// and all. Each in the application's own event loop, as the program runs it.
TEST_F(ServoDialogTest, ClosingTheCompanionKeepsTheProgramClosingTheWindowEndsIt) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QApplication::quitOnLastWindowClosed());
  constexpr int kStillRunning = 7;
  QTimer::singleShot(0, dialog, [dialog] { dialog->close(); });
  QTimer::singleShot(300, qApp, [] { QApplication::exit(kStillRunning); });
  EXPECT_EQ(QApplication::exec(), kStillRunning);
  EXPECT_TRUE(window->isVisible());

  window->OpenServoDialog();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  bool ended = false;
  QObject watch;
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &watch, [&ended] { ended = true; });
  QTimer::singleShot(0, window.get(), [this] { window->close(); });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, [] { QApplication::exit(kStillRunning); });
  guard.start(3000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(ended);
  window.reset();  // as the program's main does after its loop: the companion goes with it
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
}

}  // namespace
}  // namespace kelvamor::testing
