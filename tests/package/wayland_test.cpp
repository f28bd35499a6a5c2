// SPDX-License-Identifier: GPL-3.0-or-later
// The window on Wayland, as the package's recommendation of qt6-wayland promises: under
// weston's headless compositor, started the way a Wayland desktop starts it (WAYLAND_DISPLAY
// set, no DISPLAY, no QT_QPA_PLATFORM), kelvamor must open a native Wayland toplevel with its
// caption and desktop entry, draw its window, and let Qt say nothing on the way.
//
// Exits 77 (skipped) where weston, weston-screenshooter or Qt's Wayland plugin is missing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QString kSocket = QStringLiteral("kelvamor-test-0");

// Not timings: ceilings, so that a compositor or a program that never gets there cannot
// hang the suite. Everything waited for normally happens within a second or two.
constexpr int kCeilingMs = 60000;

bool WaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer ceiling(kCeilingMs);
  while (!condition()) {
    if (ceiling.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

QString ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString QtWaylandPlugin() {
  return QLibraryInfo::path(QLibraryInfo::PluginsPath) +
         QStringLiteral("/platforms/libqwayland-generic.so");
}

// What is missing for this test, or an empty text.
QString MissingTool() {
  for (const char* tool : {"weston", "weston-screenshooter"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      return QString::fromLatin1(tool);
    }
  }
  if (!QFileInfo::exists(QtWaylandPlugin()))
    return QtWaylandPlugin() + QStringLiteral(" (qt6-wayland)");
  return QString();
}

class WaylandTest : public ::testing::Test {
 protected:
  // One compositor for the whole run: headless, drawn by pixman so that a screenshot has the
  // pixels, and with the screenshooter allowed (--debug).
  static void SetUpTestSuite() {
    runtime_ = std::make_unique<QTemporaryDir>();  // mode 0700, as XDG_RUNTIME_DIR must be
    ASSERT_TRUE(runtime_->isValid());
    weston_ = std::make_unique<QProcess>();
    weston_->setProcessEnvironment(Environment());
    weston_->setWorkingDirectory(runtime_->path());
    weston_->setStandardOutputFile(runtime_->filePath(QStringLiteral("weston.log")));
    weston_->setStandardErrorFile(runtime_->filePath(QStringLiteral("weston.log")),
                                  QIODevice::Append);
    weston_->start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                    QStringLiteral("--width=640"), QStringLiteral("--height=480"),
                    QStringLiteral("--socket=") + kSocket, QStringLiteral("--idle-time=0"),
                    QStringLiteral("--no-config"), QStringLiteral("--debug")});
    ASSERT_TRUE(weston_->waitForStarted()) << weston_->errorString().toStdString();
    ASSERT_TRUE(WaitFor([] {
      return QFileInfo::exists(runtime_->filePath(kSocket)) &&
             ReadFile(runtime_->filePath(QStringLiteral("weston.log")))
                 .contains(QStringLiteral("launching"));
    })) << ReadFile(runtime_->filePath(QStringLiteral("weston.log"))).toStdString();
  }

  static void TearDownTestSuite() {
    if (weston_) {
      weston_->terminate();
      if (!weston_->waitForFinished(kCeilingMs)) weston_->kill();
      weston_->waitForFinished();
    }
    weston_.reset();
    runtime_.reset();
  }

  void TearDown() override {
    if (kelvamor_ && kelvamor_->state() != QProcess::NotRunning) {
      kelvamor_->kill();
      kelvamor_->waitForFinished();
    }
  }

  // A Wayland desktop's environment: the compositor's socket and nothing of X11 or Qt's
  // platform choice.
  static QProcessEnvironment Environment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    // A model remembered before, in a place of the test's own: the window opens alone, as on
    // every start but the very first, and the user's files stay untouched.
    const QString model = runtime_->filePath(QStringLiteral("model.json"));
    if (QFile out(model); !out.exists() && out.open(QIODevice::WriteOnly)) {
      out.write(R"({"kelvamor": "model", "version": 1, "name": "", "surfaces": []})");
    }
    env.insert(QStringLiteral("KELVAMOR_MODEL_FILE"), model);
    return env;
  }

  // Starts the window with the Wayland protocol traced (WAYLAND_DEBUG) to kelvamor.log.
  void StartKelvamor() {
    kelvamor_ = std::make_unique<QProcess>();
    QProcessEnvironment env = Environment();
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    kelvamor_->setProcessEnvironment(env);
    kelvamor_->setStandardOutputFile(runtime_->filePath(QStringLiteral("kelvamor.out")));
    kelvamor_->setStandardErrorFile(Log());
    kelvamor_->start(QStringLiteral(KELVAMOR_PROGRAM), {});
    ASSERT_TRUE(kelvamor_->waitForStarted()) << kelvamor_->errorString().toStdString();
  }

  static QString Log() { return runtime_->filePath(QStringLiteral("kelvamor.log")); }

  // Waits until the window has sent a buffer for its toplevel surface: the trace shows the
  // toplevel, an attach of a buffer and a commit after it.
  static bool WaitForFirstFrame() {
    return WaitFor([] {
      const QString log = ReadFile(Log());
      qsizetype at = log.indexOf(QStringLiteral("xdg_toplevel@"));
      if (at >= 0) at = log.indexOf(QStringLiteral(".attach(wl_buffer@"), at);
      return at >= 0 && log.indexOf(QStringLiteral(".commit()"), at) >= 0;
    });
  }

  // The lines of the trace that are not the protocol trace itself: what Qt (or anything
  // else) printed.
  static QStringList Messages() {
    static const QRegularExpression traced(QStringLiteral(R"(^\[\s*\d+\.\d+\] )"));
    QStringList messages;
    for (const QString& line : ReadFile(Log()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      if (!traced.match(line).hasMatch()) messages << line;
    }
    return messages;
  }

  // A picture of the compositor's output, by weston-screenshooter.
  static QImage Screenshot() {
    QDir dir(runtime_->filePath(QStringLiteral("shots")));
    dir.removeRecursively();
    if (!dir.mkpath(QStringLiteral("."))) return QImage();
    QProcess shooter;
    shooter.setProcessEnvironment(Environment());
    shooter.setWorkingDirectory(dir.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(kCeilingMs)) {
      shooter.kill();
      shooter.waitForFinished();
      return QImage();
    }
    const QStringList shots = dir.entryList({QStringLiteral("*.png")}, QDir::Files);
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
  }

  static std::unique_ptr<QTemporaryDir> runtime_;
  static std::unique_ptr<QProcess> weston_;
  std::unique_ptr<QProcess> kelvamor_;
};

std::unique_ptr<QTemporaryDir> WaylandTest::runtime_;
std::unique_ptr<QProcess> WaylandTest::weston_;

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++count;
    }
  }
  return count;
}

TEST_F(WaylandTest, WindowIsANativeToplevelWithItsCaptionAndDesktopEntry) {
  StartKelvamor();
  ASSERT_TRUE(WaitForFirstFrame()) << ReadFile(Log()).right(3000).toStdString();
  const QString log = ReadFile(Log());
  // Qt took its Wayland plugin: the window is an xdg-shell toplevel, not an X11 window.
  EXPECT_TRUE(log.contains(QStringLiteral(".set_title(\"Kelvamor V1.2\")")));
  // The desktop matches the window to the menu entry (and its icon) by this id.
  EXPECT_TRUE(log.contains(QStringLiteral(".set_app_id(\"de.kelvamor.Kelvamor\")")));
  EXPECT_EQ(kelvamor_->state(), QProcess::Running);
  // Qt printed nothing: no missing plugin, no unsupported request, no font warning.
  EXPECT_EQ(Messages(), QStringList()) << Messages().join(QLatin1Char('\n')).toStdString();
}

// The compositor shows the window: the drawing with its cyan surface and yellow flap on the
// window's silver ground. The desktop's background and panel use none of these colours.
TEST_F(WaylandTest, CompositorShowsTheWindowsDrawing) {
  // The desktop alone has no yellow (a window of an earlier test is gone once the compositor
  // has noticed its end).
  QImage before;
  EXPECT_TRUE(WaitFor([&] {
    before = Screenshot();
    return !before.isNull() && CountPixels(before, qRgb(255, 255, 0)) < 100;
  })) << (before.isNull() ? "weston-screenshooter made no picture" : "yellow without the window");

  StartKelvamor();
  ASSERT_TRUE(WaitForFirstFrame()) << ReadFile(Log()).right(3000).toStdString();
  // The frame reaches the output with the compositor's next repaint; a shot taken just
  // before that shows the desktop alone, so shots are taken until the window is in one.
  QImage shot;
  const bool shown = WaitFor([&] {
    shot = Screenshot();
    return !shot.isNull() && CountPixels(shot, qRgb(255, 255, 0)) > 3000;
  });
  if (!shot.isNull()) shot.save(runtime_->filePath(QStringLiteral("kelvamor.png")));
  ASSERT_TRUE(shown) << "no window in the screenshot";
  EXPECT_EQ(shot.size(), QSize(640, 480));
  EXPECT_GT(CountPixels(shot, qRgb(0, 255, 255)), 10000);    // the surface
  EXPECT_GT(CountPixels(shot, qRgb(192, 192, 192)), 20000);  // the window's ground
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // no display needed: it reads pictures, starts processes
  const QString missing = MissingTool();
  if (!missing.isEmpty()) {
    std::printf("skipped: %s is not installed\n", qPrintable(missing));
    return 77;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
