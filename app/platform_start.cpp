// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform_start.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelvamor {
namespace {

// A non-fatal message kept for replay. The category is an owned copy because the log context
// carries only a bare pointer, which need not outlive the handler call.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};

// The guard's state; Qt's message handler is a plain function. There is one start.
PlatformStart g_start;
std::vector<HeldMessage> g_held;

// Every message goes into g_start.messages before the type is looked at, so NoPlatformLine can
// search the fatal text along with the earlier hints.
void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  g_start.messages.push_back(text);
  if (type != QtFatalMsg) {
    g_held.push_back({type, QByteArray(context.category ? context.category : ""), text});
    return;
  }
  // Qt would abort after this handler returns: say what is wrong and end here instead.
  const QByteArray line = NoPlatformLine(g_start).toLocal8Bit() + '\n';
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  std::fflush(stderr);
  // _Exit runs no destructors, so the held messages are never replayed and this line is all the
  // user sees; the flush above is needed because _Exit need not flush stdio.
  std::_Exit(1);
}

bool Contains(const std::vector<QString>& messages, const QString& text) {
  for (const QString& message : messages) {
    if (message.contains(text, Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

// Depends only on `start`. The first matching case wins, so a missing plugin is named before a
// failed connection to its display.
QString NoPlatformLine(const PlatformStart& start) {
  // Qt tries Wayland first when WAYLAND_DISPLAY is set, then X11 when DISPLAY is; an
  // explicit platform replaces that choice.
  const QString plugin = start.platform.section(QLatin1Char(':'), 0, 0);
  const auto missing = [&](const QString& name) {
    return Contains(start.messages, "could not find the qt platform plugin \"" + name + '"');
  };
  // With no explicit platform and both variables set, this is false and the X11 cases apply, since
  // X11 was tried last: WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives a line about ":0".
  const bool wayland = plugin.startsWith(QLatin1String("wayland")) ||
                       (plugin.isEmpty() && !start.waylandDisplay.isEmpty() && start.display.isEmpty());
  const bool x11 = plugin == QLatin1String("xcb") || (plugin.isEmpty() && !wayland);

  QString what;
  if (!plugin.isEmpty() && missing(plugin)) {
    what = QStringLiteral("Qt has no platform plugin \"%1\" (from -platform or QT_QPA_PLATFORM)")
               .arg(plugin);
    if (wayland) what += QStringLiteral("; Debian has it in the package qt6-wayland");
  } else if (plugin.isEmpty() && start.display.isEmpty() && start.waylandDisplay.isEmpty()) {
    what = QStringLiteral("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  } else if (wayland && missing(QStringLiteral("wayland"))) {
    what = QStringLiteral("WAYLAND_DISPLAY is set, but Qt's Wayland platform plugin is not "
                          "installed (Debian package qt6-wayland)");
  } else if (wayland) {
    // The empty case arises only for an explicit wayland platform; without one, `wayland` already
    // requires WAYLAND_DISPLAY to be non-empty.
    what = start.waylandDisplay.isEmpty()
               ? QStringLiteral("no Wayland display: WAYLAND_DISPLAY is not set")
               : QStringLiteral("cannot connect to the Wayland display \"%1\" (WAYLAND_DISPLAY)")
                     .arg(start.waylandDisplay);
  } else if (x11 && missing(QStringLiteral("xcb"))) {
    what = QStringLiteral("Qt's X11 platform plugin is not installed (Debian package "
                          "libqt6gui6)");
  } else if (x11 && Contains(start.messages, QStringLiteral("could not connect to display"))) {
    what = start.display.isEmpty()
               ? QStringLiteral("no X display: DISPLAY is not set")
               : QStringLiteral("cannot connect to the X display \"%1\" (DISPLAY)").arg(start.display);
  } else if (!plugin.isEmpty()) {
    what = QStringLiteral("the Qt platform plugin \"%1\" could not be started").arg(plugin);
  } else {
    what = QStringLiteral("no Qt platform plugin could be started");
  }
  return QStringLiteral("kelvamor: %1. Start it on a desktop, or on a virtual screen: "
                        "xvfb-run -a kelvamor")
      .arg(what);
}

// Must run before the QApplication is constructed. The handler goes in last, so Hold finds the
// platform and display values already filled in.
PlatformStartGuard::PlatformStartGuard(int argc, char** argv) {
  g_start = PlatformStart{};
  g_held.clear();
  g_start.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  // The bound keeps argv[i + 1] inside the arguments, so a trailing -platform without a value is
  // ignored. A later option replaces an earlier one, and either replaces QT_QPA_PLATFORM.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      g_start.platform = QString::fromLocal8Bit(argv[i + 1]);
    }
  }
  g_start.display = qEnvironmentVariable("DISPLAY");
  g_start.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
  previous_ = qInstallMessageHandler(Hold);
}

// The previous handler is restored before the replay; otherwise a message logged meanwhile would
// reach Hold and grow g_held while the loop walks it.
PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(previous_);
  for (const HeldMessage& message : g_held) {
    // File, line and function were not kept, so the replayed context carries only the category.
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    if (previous_ != nullptr) {
      previous_(message.type, context, message.text);
    } else {
      std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
  }
  g_held.clear();
}

}  // namespace kelvamor
