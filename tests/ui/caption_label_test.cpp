// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_label.h"
#include "ui/diagram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "ui/main_window.h"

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

// The label as Qt's own drawText paints the caption: the background, then the text from the
// top left, at the device pixel ratio `ratio`.
QImage DrawnByQt(const QFont& font, const QString& caption, QSize size, qreal ratio) {
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter painter(&image);
  painter.setFont(font);
  painter.fillRect(QRect(QPoint(0, 0), size), QColor(10, 200, 30));
  painter.setPen(Qt::blue);
  painter.drawText(QRect(QPoint(0, 0), size),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, caption);
  return image;
}

QImage Rendered(CaptionLabel& label, qreal ratio) {
  QImage image((QSizeF(label.size()) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  label.render(&image);
  return image;
}

// The label shapes a caption once for its size and its paint, and keeps the caption before:
// its size must be what QFontMetrics gives and its pixels what drawText paints, in the
// window's fonts and on scaled screens, whichever caption it showed before.
TEST(CaptionLabelText, SizeAndPixelsAreThoseOfQtsDrawText) {
  const QFont normal = WindowFont();
  QFont bold = normal;
  bold.setBold(true);
  const QString captions[] = {
      QStringLiteral("4.2 Ncm"),       QStringLiteral("  4.2 Ncm"),
      QStringLiteral("-12.5 Ncm"),     QStringLiteral("438.7 Ncm"),
      QStringLiteral("Eingabefehler"), QStringLiteral("Input error"),
      QStringLiteral("Rudermoment ="), QStringLiteral("Speed [m/s] :"),
      QStringLiteral("Achtung: alle Maßangaben in mm eingeben!"),
      QStringLiteral("trailing blanks  "), QStringLiteral("≈ 1.5 kg·cm"),
      QStringLiteral("a\tb"),          QStringLiteral("R&D"),
      QString(),
  };
  QPalette palette;
  palette.setColor(QPalette::Button, QColor(10, 200, 30));
  palette.setColor(QPalette::WindowText, Qt::blue);
  for (const QFont& font : {normal, bold}) {
    CaptionLabel label;
    label.setPalette(palette);
    label.setBackgroundRole(QPalette::Button);
    label.setFont(font);
    for (int pass = 0; pass < 2; ++pass) {  // the second time each is the caption before
      for (const QString& caption : captions) {
        label.setCaption(QStringLiteral("0.0 Ncm"));
        label.setCaption(caption);
        const QSize size = QFontMetrics(font).size(
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, caption);
        EXPECT_EQ(label.size(), size) << caption.toStdString() << " bold " << font.bold();
        if (caption.isEmpty()) continue;  // nothing to paint
        for (const qreal ratio : {1.0, 1.25, 2.0}) {
          EXPECT_EQ(Rendered(label, ratio), DrawnByQt(font, caption, size, ratio))
              << caption.toStdString() << " bold " << font.bold() << " at " << ratio;
        }
      }
    }
  }
}

TEST_F(CaptionLabelTest, ANewFontShapesTheCaptionBeforeAnew) {
  label->setCaption(QStringLiteral("Eingabefehler"));
  QFont bold = label->font();
  bold.setBold(true);
  bold.setPixelSize(20);
  label->setFont(bold);
  label->setCaption(QStringLiteral("4.2 Ncm"));  // the caption before, in the old font
  EXPECT_EQ(label->size(),
            QFontMetrics(bold).size(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                    QStringLiteral("4.2 Ncm")));
}

}  // namespace
}  // namespace kelvamor
