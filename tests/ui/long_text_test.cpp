// SPDX-License-Identifier: GPL-3.0-or-later
// Field texts far longer than a field: pasted whole, read whole, recalculated once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "tests/ui/window_fixture.h"
#include "ui/main_window.h"

namespace kelvamor::testing {
namespace {

class LongTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TKelvamor>(
        recorder.AsRecalculation(), [](QWidget*, const std::function<void()>& handler) {
          try {
            handler();
          } catch (const std::exception& e) {
            ADD_FAILURE() << "fault escaped Rechnen: " << e.what();
          }
        });
    ShowAndActivate(*window);
  }

  CalcState state;
  RecordingRecalculation recorder{state};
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

}  // namespace
}  // namespace kelvamor::testing
