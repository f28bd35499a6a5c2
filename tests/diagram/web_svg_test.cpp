// SPDX-License-Identifier: GPL-3.0-or-later
// The page's drawing against the desktop's: the SVG of frontend/diagram_svg.cpp, shown by
// headless Chromium at 402 x 209 with no margin, compared pixel by pixel with
// RenderDiagram(1.0), the picture Qt's painter draws from the same table of shapes.
//
// Needs /usr/bin/chromium (Debian's chromium package) and skips without it. Run alone:
//   ctest --test-dir <build> -L web --output-on-failure
// With KELVAMOR_WEB_SVG_OUT=<directory> the test leaves diagram.svg, page.html, the browser's
// screenshot chromium.png, qt.png and diff.png (differing pixels in red, the rest faded) there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <map>
#include <string>

#include "frontend/diagram_shapes.h"
#include "frontend/diagram_svg.h"
#include "ui/diagram.h"

namespace kelvamor {
namespace {

const QString kChromium = QStringLiteral("/usr/bin/chromium");

std::string Name(QRgb rgb) {
  for (std::size_t i = 0; i < kDiagramPalette.size(); ++i) {
    const auto c = static_cast<DiagramColour>(i);
    if (DiagramRgb(c) == (rgb | 0xff000000u)) return std::string(NameOf(c));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xffffffu);
  return buf;
}

bool WriteText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.data(), static_cast<qint64>(text.size())) ==
         static_cast<qint64>(text.size());
}

// The page shows the SVG as an image of its own size at the top-left corner, on fuchsia, a
// colour the drawing does not use, so that a gap or a shift shows as differing pixels.
const char* const kPage =
    "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n"
    "html, body { margin: 0; padding: 0; overflow: hidden; background: #ff00ff; }\n"
    "img { display: block; }\n"
    "</style></head><body><img src=\"diagram.svg\" width=\"402\" height=\"209\" alt=\"\">"
    "</body></html>\n";

// Headless Chromium's screenshot of `page` at exactly 402 x 209 device pixels.
QImage Screenshot(const QDir& dir, const QString& page, QString& log) {
  const QString shot = dir.filePath(QStringLiteral("chromium.png"));
  QFile::remove(shot);
  QProcess chromium;
  chromium.setProcessChannelMode(QProcess::MergedChannels);
  chromium.start(kChromium,
                 {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                  QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                  QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                  QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                  QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                  QStringLiteral("--hide-scrollbars"), QStringLiteral("--force-device-scale-factor=1"),
                  QStringLiteral("--window-size=%1,%2").arg(kDiagramWidth).arg(kDiagramHeight),
                  QStringLiteral("--screenshot=") + shot,
                  QStringLiteral("file://") + page});
  if (!chromium.waitForFinished(90'000)) {
    chromium.kill();
    chromium.waitForFinished();
  }
  log = QString::fromLocal8Bit(chromium.readAll());
  return QImage(shot).convertToFormat(QImage::Format_RGB32);
}

TEST(WebSvg, ChromiumShowsTheSvgAsQtPaintsTheDrawingAt1x) {
  if (!QFileInfo(kChromium).isExecutable()) {
    GTEST_SKIP() << "no " << kChromium.toStdString()
                 << " (Debian package chromium): the SVG is not compared with the painter";
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QByteArray keep = qgetenv("KELVAMOR_WEB_SVG_OUT");
  const QDir dir(keep.isEmpty() ? scratch.path() : QString::fromLocal8Bit(keep));
  ASSERT_TRUE(dir.exists()) << dir.path().toStdString();
  ASSERT_TRUE(WriteText(dir.filePath(QStringLiteral("diagram.svg")), DiagramSvg()));
  const QString page = dir.filePath(QStringLiteral("page.html"));
  ASSERT_TRUE(WriteText(page, kPage));

  QString log;
  const QImage browser = Screenshot(dir, page, log);
  ASSERT_FALSE(browser.isNull()) << "no screenshot from chromium:\n" << log.toStdString();
  const QImage painter = RenderDiagram(1.0);
  ASSERT_EQ(browser.size(), painter.size());

  // Every differing pixel, counted by its pair of colours (painter -> browser). The browser
  // must show a colour the painter shows right beside that pixel: an outline one pixel to the
  // side, never a shape or a colour of its own.
  std::map<std::string, int> kinds;
  int differing = 0;
  std::string listed;
  std::string strays;
  QImage diff(painter.size(), QImage::Format_RGB32);
  for (int y = 0; y < painter.height(); ++y) {
    for (int x = 0; x < painter.width(); ++x) {
      const QRgb a = painter.pixel(x, y);
      const QRgb b = browser.pixel(x, y);
      const int grey = 128 + qGray(a) / 2;
      diff.setPixel(x, y, a == b ? qRgb(grey, grey, grey) : qRgb(255, 0, 0));
      if (a == b) continue;
      ++differing;
      ++kinds[Name(a) + " -> " + Name(b)];
      const std::string where =
          " (" + std::to_string(x) + "," + std::to_string(y) + ") " + Name(a) + "->" + Name(b);
      if (differing <= 40) listed += where;
      bool besideIt = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          besideIt = besideIt || (painter.rect().contains(x + dx, y + dy) &&
                                  painter.pixel(x + dx, y + dy) == b);
      if (!besideIt) strays += where;
    }
  }
  if (!keep.isEmpty()) {
    painter.save(dir.filePath(QStringLiteral("qt.png")));
    diff.save(dir.filePath(QStringLiteral("diff.png")));
  }
  std::string summary;
  for (const auto& [kind, count] : kinds) summary += "  " + kind + ": " + std::to_string(count) + "\n";
  std::printf("differing pixels: %d of %d\n%s", differing, painter.width() * painter.height(),
              summary.c_str());
  EXPECT_EQ(strays, "") << "pixels in a colour the painter shows nowhere beside them";
  // What may differ, all on the outlines of stroked and filled shapes (docs/architecture.md):
  // the hinge circle's outline (the painter flattens the ellipse and steps along it pixel by
  // pixel, the browser strokes the true curve) and single edge pixels of heavy lines, rims and
  // round ends, where an edge passes a pixel centre closer than the browser's 1/64 pixel
  // rounding of outlines resolves. Every fill, every fine line and every dot is the painter's.
  constexpr int kOutlinePixels = 24;
  EXPECT_LE(differing, kOutlinePixels) << summary << "first:" << listed;
}

}  // namespace
}  // namespace kelvamor

int main(int argc, char** argv) {
  // The painter needs no screen: run on the offscreen platform unless told otherwise.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
