// SPDX-License-Identifier: GPL-3.0-or-later
// Field texts far longer than a field: pasted whole, read whole, recalculated once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QStyleHints>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/main_window.h"

namespace kelvamor::testing {
namespace {

class LongTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TKelvamor>(state, FailOnFault);
    recorder.Watch(*window);
    ShowAndActivate(*window);
  }

  CalcState state;
  RecalculationRecorder recorder;
  std::unique_ptr<TKelvamor> window;
};

// QLineEdit cuts at 32767 characters unless told otherwise; the cut-off text of zeros
// would read as 0 and the labels would show a moment of 0.
TEST_F(LongTextTest, APasteBeyondQtsDefaultLimitIsKeptWhole) {
  for (const int zeros : {32767, 100000, 1000000}) {
    SCOPED_TRACE(zeros);
    const QString text = QString(zeros, QLatin1Char('0')) + QStringLiteral("450");
    window->TBK->setFocus(Qt::TabFocusReason);
    window->TBK->selectAll();
    QApplication::clipboard()->setText(text);
    const std::size_t before = recorder.calls.size();
    QTest::keySequence(window->TBK, QKeySequence::Paste);
    ASSERT_EQ(window->TBK->text().size(), text.size());
    ASSERT_EQ(recorder.calls.size(), before + 1);
    EXPECT_EQ(recorder.calls.back()[static_cast<std::size_t>(Feld::TBK)].size(),
              static_cast<std::size_t>(text.size()));
    EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("  4.2 Ncm"));
    EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("  2.0 Ncm"));
  }
}

TEST_F(LongTextTest, TypingGoesOnAfterAMillionCharacters) {
  const QString text = QStringLiteral("0.") + QString(1000000, QLatin1Char('0'));
  window->TCa->setFocus(Qt::TabFocusReason);
  window->TCa->selectAll();
  QApplication::clipboard()->setText(text);
  QTest::keySequence(window->TCa, QKeySequence::Paste);
  QTest::keyClick(window->TCa, Qt::Key_End);
  QTest::keyClick(window->TCa, '9');  // 9e-1000001: no lift, as with Ca 0
  EXPECT_EQ(window->TCa->text().size(), text.size() + 1);
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("  2.7 Ncm"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("  1.3 Ncm"));
}

// Selecting, copying, cutting, pasting back and undoing a million characters, with the caret
// held steady (the field does not blink at that length): the whole text every time, one
// recalculation per change.
TEST_F(LongTextTest, AMillionCharactersAreSelectedCopiedCutAndPastedWhole) {
  // Reads as 450 however often it is repeated: the digits before the first letter count.
  const QString text = QStringLiteral("450") + QString(999997, QLatin1Char('x'));
  QLineEdit* field = window->TBK;
  field->setFocus(Qt::TabFocusReason);
  QApplication::clipboard()->setText(text);
  QTest::keySequence(field, QKeySequence::Paste);
  ASSERT_EQ(field->text(), text);
  EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);

  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(field->selectionStart(), 0);
  EXPECT_EQ(field->selectedText().size(), text.size());
  QApplication::clipboard()->clear();
  QTest::keySequence(field, QKeySequence::Copy);
  EXPECT_EQ(QApplication::clipboard()->text(), text);

  const std::size_t before = recorder.calls.size();
  QTest::keySequence(field, QKeySequence::Cut);
  EXPECT_EQ(field->text(), QString());
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);  // the cut text back, selected
  EXPECT_EQ(field->text(), text);
  EXPECT_EQ(field->selectedText().size(), text.size());
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClick(field, Qt::Key_Right);
  EXPECT_EQ(field->cursorPosition(), 1);
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keySequence(field, QKeySequence::Paste);  // the text less its last "x", and again
  EXPECT_EQ(field->text().size(), 2 * text.size() - 1);
  EXPECT_EQ(field->cursorPosition(), 2 * text.size() - 1);
  EXPECT_EQ(recorder.calls.size(), before + 4);
  EXPECT_EQ(recorder.calls.back()[static_cast<std::size_t>(Feld::TBK)].size(),
            static_cast<std::size_t>(2 * text.size() - 1));
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("  4.2 Ncm"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("  2.0 Ncm"));
}

}  // namespace
}  // namespace kelvamor::testing
