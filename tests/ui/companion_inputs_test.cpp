// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's four inputs edit as the window's fields do (they are FieldEdits): one
// change to undo, and Ctrl+Z again undoes the undo; no length limit; a paste leaves nothing
// in Qt's own history, so that long pastes keep the memory bounded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "frontend/servo_inputs.h"
#include "tests/ui/resident_memory.h"
#include "tests/ui/window_fixture.h"
#include "ui/servo_dialog.h"

namespace kelvamor::testing {
namespace {

class CompanionInputsTest : public ShownWindowTest {
 protected:
  void SetUp() override {
    ShownWindowTest::SetUp();
    window->OpenServoDialog();
    dialog = window->servoDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  }

  QLineEdit* Input(std::size_t i) const { return dialog->Input(static_cast<ServoInput>(i)); }

  static void CtrlZ(QLineEdit* input) { QTest::keyClick(input, Qt::Key_Z, Qt::ControlModifier); }

  static void PasteOverAll(QLineEdit* input, const QString& text) {
    QApplication::clipboard()->setText(text);
    input->selectAll();
    QTest::keySequence(input, QKeySequence::Paste);
  }

  ServoDialog* dialog = nullptr;
};

// Typing over the selected text is one change; Ctrl+Z takes it back, and Ctrl+Z again puts
// it back, as in the window's fields (Qt's own undo would stop at the text it began with).
TEST_F(CompanionInputsTest, CtrlZUndoesTheLastChangeAndCtrlZAgainUndoesTheUndo) {
  for (std::size_t i = 0; i < kServoInputCount; ++i) {
    QLineEdit* input = Input(i);
    input->setFocus(Qt::TabFocusReason);
    const QString before = input->text();
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("12"));
    ASSERT_EQ(input->text(), QStringLiteral("12")) << i;
    CtrlZ(input);
    EXPECT_EQ(input->text(), before) << i;
    CtrlZ(input);
    EXPECT_EQ(input->text(), QStringLiteral("12")) << i;
  }
}

// A paste of a million characters is taken whole and is one change to undo, and Qt's own
// history, which kept 16 bytes for every character removed and inserted, holds none of it.
TEST_F(CompanionInputsTest, APasteIsTakenWholeAndLeavesNothingInQtsHistory) {
  const QString pasted = QString(999999, u'0') + QStringLiteral("3");
  for (std::size_t i = 0; i < kServoInputCount; ++i) {
    QLineEdit* input = Input(i);
    input->setFocus(Qt::TabFocusReason);
    const QString before = input->text();
    PasteOverAll(input, pasted);
    EXPECT_TRUE(input->text() == pasted) << "input " << i << " holds " << input->text().size()
                                         << " characters";
    EXPECT_FALSE(input->isUndoAvailable()) << "Qt's history holds the paste, input " << i;
    CtrlZ(input);
    EXPECT_EQ(input->text(), before) << i;
  }
}

// Replacing a text of 200,000 characters by another twenty times: without a bound each
// replacement left 400,000 entries of 16 bytes in Qt's history for good, 115 MB in all.
TEST_F(CompanionInputsTest, MemoryStaysBoundedOverLongPastes) {
  const QString texts[] = {QString(199999, u'0') + QStringLiteral("3"),
                           QString(199999, u'0') + QStringLiteral("4")};
  QLineEdit* torque = Input(static_cast<std::size_t>(ServoInput::kTorque));
  torque->setFocus(Qt::TabFocusReason);
  long afterTwo = 0;
  for (int i = 1; i <= 20; ++i) {
    PasteOverAll(torque, texts[i % 2]);
    QApplication::processEvents();
    ASSERT_TRUE(torque->text() == texts[i % 2]) << i;
    if (i == 2) afterTwo = ResidentKb();
  }
  const long afterTwenty = ResidentKb();
  std::printf("resident after 2 pastes %ld kB, after 20 %ld kB\n", afterTwo, afterTwenty);
  ASSERT_GT(afterTwo, 0);
  EXPECT_LT(afterTwenty - afterTwo, 8 * 1024);
}

}  // namespace
}  // namespace kelvamor::testing
