// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_label.h"
#include "ui/diagram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

namespace kelvamor {
namespace {

// Counts the events on their way to the watched widget; returning false lets the widget still
// handle them, so it paints and resizes as usual.
class EventCounter : public QObject {
 public:
  int paints = 0;
  int resizes = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    if (event->type() == QEvent::Resize) ++resizes;
    return false;
  }
};

class CaptionLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.setFixedSize(300, 40);
    QPalette palette;
    palette.setColor(QPalette::Window, kWindowSilver);
    // This colour differs from the window's silver, so a pixel shows whether the label or its
    // parent painted it.
    palette.setColor(QPalette::Button, QColor(10, 200, 30));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    label = new CaptionLabel(&parent);
    label->setBackgroundRole(QPalette::Button);
    label->move(20, 10);
    label->setCaption(QStringLiteral("4.2 Ncm"));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Installed last, so the first caption's resize and the showing of the window stay out of the
    // counts.
    label->installEventFilter(&counter);
  }
  // The parent owns the label and deletes it. Members are destroyed in reverse order, so the
  // counter goes first, and Qt then drops it as a filter.
  QWidget parent;
  CaptionLabel* label = nullptr;
  EventCounter counter;
};

TEST_F(CaptionLabelTest, EqualCaptionChangesNothing) {
  const QRect before = label->geometry();
  label->setCaption(QStringLiteral("4.2 Ncm"));
  // Repaints are queued, so without this a needless one would go unnoticed and the zero would
  // prove nothing.
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(counter.resizes, 0);
  EXPECT_EQ(label->geometry(), before);
}

TEST_F(CaptionLabelTest, NewCaptionRepaintsAndResizesFromTheLeftEdge) {
  const QRect before = label->geometry();
  label->setCaption(QStringLiteral("Eingabefehler"));
  QApplication::processEvents();
  // At least one, because the window system may ask for further repaints.
  EXPECT_GE(counter.paints, 1);
  EXPECT_EQ(label->pos(), before.topLeft());
  EXPECT_GT(label->width(), before.width());
  EXPECT_EQ(label->height(), before.height());
  EXPECT_EQ(label->caption(), QStringLiteral("Eingabefehler"));
}

TEST_F(CaptionLabelTest, PaintsItsWholeRectangleThenTheText) {
  const QImage image = parent.grab().toImage();
  const QColor background(10, 200, 30);
  const QRect r = label->geometry();
  // Corners and edges of the label are background; somewhere inside the text is drawn.
  for (const QPoint p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
    EXPECT_EQ(image.pixelColor(p), background) << p.x() << "," << p.y();
  }
  bool hasText = false;
  // QRect's right() and bottom() are the last pixels inside the rectangle, hence <= here and + 2
  // for a point outside.
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) hasText |= image.pixelColor(x, y) != background;
  EXPECT_TRUE(hasText);
  // Just outside the label the parent's silver shows.
  EXPECT_EQ(image.pixelColor(r.right() + 2, r.center().y()), kWindowSilver);
}

TEST_F(CaptionLabelTest, ExpandsTabs) {
  label->setCaption(QStringLiteral("a\tb"));
  const int withTab = label->width();
  label->setCaption(QStringLiteral("a b"));
  // A tab drawn as a single space would make both widths equal.
  EXPECT_GT(withTab, label->width());
}

}  // namespace
}  // namespace kelvamor
