// SPDX-License-Identifier: GPL-3.0-or-later
// The real window wired by the frame: faults of a recalculation in the fault box.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "app/frame.h"
#include "app/startup.h"
#include "tests/app/box_closer.h"
#include "tests/ui/window_fixture.h"
#include "ui/servo_dialog.h"

namespace kelvamor::testing {
namespace {

// One user change: the field's whole text is replaced by pasting the new one over it, or,
// when the new one is empty, deleted; then the box it should bring up, if any.
struct Step {
  QLineEdit* TKelvamor::*field;
  const char* text;
  const char* box;  // nullptr: no box, the labels show the new results
};

struct FaultCase {
  const char* name;
  std::vector<Step> steps;
};

class FaultReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TKelvamor>(state, FrameFaultReport());
    ShowAndActivate(*window);
  }

  void Apply(QLineEdit* TKelvamor::*member, const char* text) {
    QLineEdit* field = window.get()->*member;
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    if (*text == '\0') {
      QTest::keyClick(field, Qt::Key_Delete);
    } else {
      QApplication::clipboard()->setText(QString::fromUtf8(text));
      QTest::keySequence(field, QKeySequence::Paste);
    }
  }

  Texts FieldTextsNow() const {
    Texts texts;
    for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = window->Fields()[i]->text().toStdString();
    return texts;
  }

  CalcState state;
  std::unique_ptr<TKelvamor> window;
};

TEST_F(FaultReportTest, FaultsShowTheirTextCaptionedAppTitleAndLeaveLabelsAndField) {
  const char* const kZeroDivide = "Gleitkommadivision durch Null.";
  const char* const kInvalidOp = "Ungültige Gleitkommaoperation.";
  const char* const kOverflow = "Gleitkommaüberlauf.";
  const FaultCase cases[] = {
      {"surface chord cleared",
       {{&TKelvamor::TTF, "", kZeroDivide}, {&TKelvamor::TTF, "170", nullptr}}},
      {"flap chord equal to surface chord",
       {{&TKelvamor::TTK, "170", kZeroDivide}, {&TKelvamor::TTK, "85", nullptr}}},
      {"airspeed 1e200", {{&TKelvamor::TVm, "1e200", kOverflow}, {&TKelvamor::TVm, "30", nullptr}}},
      {"faults in a row",
       {{&TKelvamor::TTF, "0", kZeroDivide},
        {&TKelvamor::TTK, "0", kInvalidOp},
        {&TKelvamor::TTF, "170", kZeroDivide},
        {&TKelvamor::TTK, "40", nullptr}}},
      // No hinge angle has been computed yet, so the moment is 0 and 0 / 0 is invalid.
      {"flap chord too large first, then the horn emptied",
       {{&TKelvamor::TTK, "400", nullptr},
        {&TKelvamor::TRH, "", kInvalidOp},
        {&TKelvamor::TRH, "16", nullptr},
        {&TKelvamor::TTK, "40", nullptr}}},
  };
  for (const FaultCase& c : cases) {
    state = CalcState{};  // as in a fresh process
    SetUp();
    BoxCloser closer;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::string(c.name) + ": " + step.text);
      const QString hingeBefore = window->Lab_MR->caption();
      const QString servoBefore = window->Lab_SR->caption();
      const std::size_t boxesBefore = closer.seen.size();
      Apply(step.field, step.text);
      // The field keeps the text just entered, whatever happened.
      EXPECT_EQ((window.get()->*step.field)->text(), QString::fromUtf8(step.text));
      if (step.box == nullptr) {
        EXPECT_EQ(closer.seen.size(), boxesBefore);
        const auto [hinge, servo] = Expected(FieldTextsNow());
        EXPECT_EQ(window->Lab_MR->caption(), hinge);
        EXPECT_EQ(window->Lab_SR->caption(), servo);
        continue;
      }
      ASSERT_EQ(closer.seen.size(), boxesBefore + 1);
      const SeenBox& box = closer.seen.back();
      EXPECT_EQ(box.text, QString::fromUtf8(step.box));
      EXPECT_EQ(box.caption, QStringLiteral("Kelvamor_app_tests"));
      EXPECT_EQ(box.icon, QMessageBox::Critical);
      EXPECT_EQ(box.buttons, QMessageBox::Ok);
      EXPECT_EQ(box.modality, Qt::ApplicationModal);
      EXPECT_EQ(box.parent, window.get()) << "shown over the active window, on its monitor";
      EXPECT_EQ(window->Lab_MR->caption(), hingeBefore);
      EXPECT_EQ(window->Lab_SR->caption(), servoBefore);
      EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));  // active again afterwards
    }
  }
}

TEST_F(FaultReportTest, SurfaceChordClearedAndTypedBackOneCharacterAtATime) {
  BoxCloser closer;
  Apply(&TKelvamor::TTF, "");
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("4.2 Ncm"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("2.0 Ncm"));
  const struct {
    char key;
    const char* hinge;
  } steps[] = {{'1', "Eingabefehler"}, {'7', "Eingabefehler"}, {'0', "  4.2 Ncm"}};
  for (const auto& step : steps) {
    QTest::keyClick(window->TTF, step.key);
    EXPECT_EQ(window->Lab_MR->caption(), QString::fromLatin1(step.hinge)) << step.key;
  }
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("  2.0 Ncm"));
  EXPECT_EQ(closer.seen.size(), 1u);
}

TEST_F(FaultReportTest, WhileTheBoxIsOpenTheWindowTakesNoInput) {
  // A key sent through the window system, as a user's would be, while the box is open.
  BoxCloser closer([this](QMessageBox*) { QTest::keyClick(window->windowHandle(), Qt::Key_7); });
  window->TTF->setFocus(Qt::TabFocusReason);
  QTest::keyClick(window->TTF, Qt::Key_Delete);
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(window->TTF->text(), QString());
  // The same key once the box is gone reaches the field: the check above can fail.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window->windowHandle(), Qt::Key_7);
  EXPECT_EQ(window->TTF->text(), QStringLiteral("7"));
}

// With the servo companion open a fault comes up in the same box over the window, which is
// active again afterwards; while the box is open the companion already names the fault and,
// the box being application-modal, takes no input either.
TEST_F(FaultReportTest, WithTheServoCompanionOpenTheFaultBoxIsAsBefore) {
  window->OpenServoDialog();
  ServoDialog* dialog = window->servoDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  // The user goes back to the window to type (the box opens over the active window).
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
  QString noteWhileOpen;
  QString torqueWhileOpen;
  BoxCloser closer([&](QMessageBox*) {
    noteWhileOpen = dialog->Notes()->text();
    QTest::keyClick(dialog->windowHandle(), Qt::Key_5);  // into the focused torque input
    torqueWhileOpen = dialog->Input(ServoInput::kTorque)->text();
  });
  Apply(&TKelvamor::TTF, "");
  ASSERT_EQ(closer.seen.size(), 1u);
  const SeenBox& box = closer.seen.back();
  EXPECT_EQ(box.text, QStringLiteral("Gleitkommadivision durch Null."));
  EXPECT_EQ(box.modality, Qt::ApplicationModal);
  EXPECT_EQ(box.parent, window.get());
  EXPECT_EQ(noteWhileOpen, QStringLiteral("Kein Servomoment: Gleitkommadivision durch Null."));
  EXPECT_EQ(torqueWhileOpen, QString());
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("4.2 Ncm"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("2.0 Ncm"));
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(dialog->isVisible());
  // The same key once the box is gone reaches the input: the check above can fail.
  QTest::keyClick(dialog->windowHandle(), Qt::Key_5);
  EXPECT_EQ(dialog->Input(ServoInput::kTorque)->text(), QStringLiteral("5"));
}

TEST(GermanQtTexts, ContextMenuOfAFieldIsGerman) {
  ASSERT_TRUE(LoadGermanQtTexts());
  QLineEdit field(QStringLiteral("30"));
  std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_TRUE(texts.contains(QStringLiteral("&Rückgängig"))) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("&Ausschneiden")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Alles auswählen")));
}

}  // namespace
}  // namespace kelvamor::testing
