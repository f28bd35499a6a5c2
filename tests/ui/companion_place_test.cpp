// SPDX-License-Identifier: GPL-3.0-or-later
// Where the companion opens on a screen with a window manager: beside the window, its frame
// level with the window's, the first time and again after it was closed. ctest runs this on
// a virtual X screen managed by openbox (openbox-run), twenty times over: there a resize on
// the companion's first showing could carry the place Qt read back while openbox was still
// framing it, and the companion opened at the top left of the screen, over the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <QTest>
#include <QWindow>
#include <string>

#include "tests/ui/window_fixture.h"
#include "ui/servo_dialog.h"

namespace kelvamor::testing {
namespace {

// How long the window manager may go on moving a window after it is exposed; on openbox
// the misplaced companion moved within a tenth of a second.
constexpr int kSettleMs = 500;

std::string Describe(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
         std::to_string(r.x()) + "+" + std::to_string(r.y());
}

class CompanionPlaceTest : public ShownWindowTest {};

TEST_F(CompanionPlaceTest, OpensBesideTheWindowLevelWithIt) {
  for (int opening = 1; opening <= 2; ++opening) {
    window->OpenServoDialog();
    ServoDialog* dialog = window->servoDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(kSettleMs);
    // The frames as the platform knows them now: a widget's own copy of its frame is only
    // brought up to date by a move or resize that comes after the frame.
    const QRect main = window->windowHandle()->frameGeometry();
    const QRect companion = dialog->windowHandle()->frameGeometry();
    const std::string where =
        "window " + Describe(main) + ", companion " + Describe(companion) + " around " +
        Describe(dialog->geometry()) + ", opening " + std::to_string(opening);
    EXPECT_FALSE(companion.intersects(main)) << where;
    EXPECT_GT(companion.left(), main.right()) << where;
    EXPECT_EQ(companion.top(), main.top()) << where;
    dialog->close();
    QApplication::processEvents();
  }
}

}  // namespace
}  // namespace kelvamor::testing
