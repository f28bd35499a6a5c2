// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frame.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include <QRegularExpression>

#include "app/startup.h"
#include "calc/faults.h"
#include "tests/app/box_closer.h"

namespace kelvamor {
namespace {

// The title is what follows the last slash or backslash, up to its first dot, with the first
// letter raised and the rest lowered. In "/opt/v1.2/bin/kelvamor-Test" the directory's dot plays
// no part and "-Test" becomes "-test"; ".hidden" starts with its dot, so nothing is left. The
// umlaut cases require case mapping beyond ASCII.
TEST(AppTitleFromPath, LastComponentCutAtTheFirstDotWithOneCapital) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"ABC.DEF.EXE", "Abc"},
      {"wing.exe", "Wing"},
      {"C:\\Programme\\KELVAMOR.EXE", "Kelvamor"},
      {"/usr/local/bin/kelvamor", "Kelvamor"},
      {"/opt/v1.2/bin/kelvamor-Test", "Kelvamor-test"},
      {"./ÄRGER.exe", "Ärger"},
      {"ärger", "Ärger"},
      {"x", "X"},
      {"/home/me/.hidden", ""},
      {"/usr/bin/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppTitleFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
  }
}

// This is what the path rule gives for a program named kelvamor_app_tests.
TEST(AppTitle, IsThisProgramsTitle) {
  EXPECT_EQ(AppTitle(), QStringLiteral("Kelvamor_app_tests"));
}

TEST(ReportFault, ShowsTheFaultInItsBox) {
  const struct {
    std::function<void()> raise;
    const char* boxText;
  } cases[] = {
      {[] { throw EZeroDivide(); }, "Gleitkommadivision durch Null."},
      {[] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher."},
      {[] { throw Exception("Fertig."); }, "Fertig."},
  };
  for (const auto& c : cases) {
    // Must exist before ReportFault blocks in the modal box, since its timer presses OK from
    // there. A new one per case starts with an empty list, so seen[0] belongs to this case.
    testing::BoxCloser closer;
    try {
      c.raise();
    } catch (const std::exception& fault) {
      // Caught by reference, so the fault keeps its dynamic type and bad_alloc can get a German
      // text of its own.
      ReportFault(nullptr, fault);  // returns once the box is closed
    }
    ASSERT_EQ(closer.seen.size(), 1u) << c.boxText;
    EXPECT_EQ(closer.seen[0].text, QString::fromUtf8(c.boxText));
    EXPECT_EQ(closer.seen[0].caption, AppTitle());
    EXPECT_EQ(closer.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(closer.seen[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(closer.seen[0].modality, Qt::ApplicationModal);
  }
}

// Overrides ClassName because the start-up text is expected to show that name.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EResNotFound"; }
};

TEST(StartupFaultText, ClassModuleAddressAndMessageWithItsDot) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Ressource TKelvamor nicht gefunden", "Ressource TKelvamor nicht gefunden."},
      {"Achtung!", "Achtung!."},  // unlike the fault box, any last character but "." gets one
      {"Fertig.", "Fertig."},
      {"", ""},
  };
  for (const auto& c : cases) {
    // A function of this program serves as the fault address, matching the module name expected
    // below.
    const QString text =
        StartupFaultText(EResNotFound(c.message), reinterpret_cast<const void*>(&AppTitleFromPath));
    // The address varies between builds, so only its form is checked: eight uppercase hex digits.
    // The message is escaped so that its dots match literally.
    const QRegularExpression format(
        QStringLiteral("^Exception EResNotFound in Modul kelvamor_app_tests bei [0-9A-F]{8}\\.\\n") +
        QRegularExpression::escape(QString::fromUtf8(c.shown)) + QStringLiteral("$"));
    EXPECT_TRUE(format.match(text).hasMatch()) << text.toStdString();
  }
}

// Of the commands listed, 3 maximises and 7 minimises without activation; the others, 0 included,
// start normally.
TEST(ShowModeFromCommand, OnlyMaximisedAndMinimisedWithoutActivationChangeTheStart) {
  const struct {
    int command;
    ShowMode mode;
  } cases[] = {
      {0, ShowMode::kNormal},  {1, ShowMode::kNormal},  {2, ShowMode::kNormal},
      {3, ShowMode::kMaximized}, {5, ShowMode::kNormal}, {6, ShowMode::kNormal},
      {7, ShowMode::kMinimizedNoActivate}, {10, ShowMode::kNormal},
  };
  for (const auto& c : cases) EXPECT_EQ(ShowModeFromCommand(c.command), c.mode) << c.command;
}

}  // namespace
}  // namespace kelvamor
