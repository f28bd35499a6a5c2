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
#include <QTest>
#include <QTimer>

#include "frontend/servo_check.h"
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
    {"a servo with ±10° only", nullptr, ServoInput::kTravel, "10"},
    {"a factor of 20", nullptr, ServoInput::kFactor, "20"},
    {"a factor with a comma", nullptr, ServoInput::kFactor, "1,5"},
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
      verdictsSeen.insert(row.verdict);
    }
    QStringList notes;
    for (const std::string& note : panel.notes) notes << QString::fromStdString(note);
    EXPECT_EQ(dialog->Notes()->text(), notes.join(QLatin1Char('\n')));
    for (const ServoInputView& input : panel.inputs) {
      const auto which = static_cast<ServoInput>(&input - panel.inputs.data());
      EXPECT_EQ(dialog->Input(which)->accessibleDescription(),
                QString::fromStdString(input.accessibleDescription));
    }
  }
  // The rows above pass through every kind of verdict the panel has.
  for (const char* verdict : {"reicht", "zu schwach", "nicht erreichbar", "über dem Servoweg",
                              "Moment reicht, Servoweg nicht"}) {
    EXPECT_TRUE(verdictsSeen.count(verdict)) << verdict;
  }
  EXPECT_TRUE(faults.empty());
}

// The verdicts stand out: green for "reicht", red for "zu schwach" and "nicht erreichbar",
// amber for "über dem Servoweg", each on a filled ground; and the rules are in the tooltips.
TEST_F(ServoDialogTest, VerdictsAreColouredAndExplainTheirRules) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  auto ground = [](QLabel* label) {
    return label->autoFillBackground() ? label->palette().color(QPalette::Window) : QColor();
  };
  const QColor good = ground(dialog->Verdict());
  EXPECT_TRUE(good.isValid());
  EXPECT_GT(good.green(), good.red());
  EXPECT_TRUE(dialog->Verdict()->font().bold());
  EXPECT_EQ(dialog->Verdict()->accessibleDescription(),
            QString::fromUtf8("Reicht, wenn das Nennmoment mindestens Servomoment × "
                              "Sicherheitsfaktor ist: 0.202 kg·cm × 1.5 = 0.304 kg·cm ≤ "
                              "3 kg·cm. Reserve = Nennmoment ÷ Servomoment."));
  EXPECT_TRUE(dialog->Verdict()->toolTip().contains(QString::fromUtf8("≤ 3 kg·cm")));
  EXPECT_TRUE(dialog->Travel()->toolTip().contains(
      QString::fromUtf8("Das Hebelverhältnis gilt in Neutralstellung, wie beim Servomoment.")));

  Retype(dialog->Input(ServoInput::kTorque), QStringLiteral("0.1"));
  ASSERT_EQ(dialog->Verdict()->text(), QStringLiteral("zu schwach"));
  const QColor bad = ground(dialog->Verdict());
  EXPECT_GT(bad.red(), bad.green());

  Retype(dialog->Input(ServoInput::kTravel), QStringLiteral("10"));
  ASSERT_EQ(dialog->TravelVerdict()->text(), QString::fromUtf8("über dem Servoweg"));
  const QColor warning = ground(dialog->TravelVerdict());
  EXPECT_TRUE(warning.isValid());
  EXPECT_NE(warning, bad);
  EXPECT_TRUE(dialog->TravelVerdict()->accessibleDescription().contains(
      QString::fromUtf8("mehr als ±10°")));

  window->activateWindow();
  Retype(window->Teta, QStringLiteral("90"));
  ASSERT_EQ(dialog->TravelVerdict()->text(), QStringLiteral("nicht erreichbar"));
  EXPECT_EQ(ground(dialog->TravelVerdict()), bad);

  // Without a rated torque there is nothing to judge: no verdict and no colour.
  Retype(dialog->Input(ServoInput::kTorque), QString());
  EXPECT_EQ(dialog->ValueOf(ServoValue::kVerdict)->text(), QString::fromUtf8("—"));
  EXPECT_FALSE(dialog->ValueOf(ServoValue::kVerdict)->autoFillBackground());
  EXPECT_FALSE(dialog->Verdict()->isVisible());
  EXPECT_EQ(dialog->Input(ServoInput::kTorque)->palette().color(QPalette::Base),
            dialog->Input(ServoInput::kFactor)->palette().color(QPalette::Base));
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
    const QString description = QString::fromUtf8(FactsOf(c.input).description);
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

TEST_F(ServoDialogTest, EveryControlHasAGermanNameAndDescription) {
  ServoDialog* dialog = OpenByKey();
  ASSERT_NE(dialog, nullptr);
  for (const ServoInputFacts& facts : kServoInputFacts) {
    QLineEdit* edit = dialog->Input(facts.input);
    EXPECT_EQ(edit->accessibleName(), QString::fromUtf8(facts.name));
    EXPECT_EQ(edit->accessibleDescription(), QString::fromUtf8(facts.description));
    EXPECT_EQ(edit->text(), QString::fromUtf8(facts.defaultText));  // "", "1.5", "45"
  }
  // Each input has a caption whose access key moves to it: Alt+N, Alt+S, Alt+W.
  const struct {
    ServoInput input;
    const char* caption;
  } keys[] = {{ServoInput::kTorque, "&Nennmoment:"},
              {ServoInput::kFactor, "&Sicherheitsfaktor:"},
              {ServoInput::kTravel, "Servo&weg ±:"}};
  for (const auto& k : keys) {
    QStringList captions;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->buddy() == dialog->Input(k.input)) captions << label->text();
    }
    EXPECT_EQ(captions, QStringList{QString::fromUtf8(k.caption)});
  }
  ChooseServo(*dialog, QStringLiteral("3"), MomentUnit::kKgcm);
  Retype(dialog->Input(ServoInput::kTravel), QStringLiteral("10"));  // a travel warning
  const QWidget* described[] = {dialog->Unit(),   dialog->Required(), dialog->Margin(),
                                dialog->Verdict(), dialog->Travel(),  dialog->TravelVerdict()};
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
      {dialog->Required(), "Bedarf", "0.304 kg·cm"},
      {dialog->Margin(), "Reserve", "14.8"},
      {dialog->Verdict(), "Prüfung", "Moment reicht, Servoweg nicht"},  // ±10° only
      {dialog->Travel(), "Nötiger Servoweg", "19.5°"},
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
