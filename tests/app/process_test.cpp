// SPDX-License-Identifier: GPL-3.0-or-later
// The exit codes of the program's main sequence, run as a process of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

struct ProbeRun {
  int exitCode;
  QString output;
};

ProbeRun RunProbe(const char* mode) {
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(KELVAMOR_STARTUP_PROBE), {QString::fromLatin1(mode)});
  // Not a timing: a ceiling so that a broken probe cannot hang the suite.
  if (!probe.waitForFinished(60000)) {
    probe.kill();
    probe.waitForFinished();
    return {-1, QStringLiteral("timed out")};
  }
  EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
  return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
}

TEST(Process, FaultDuringStartUpShowsTheApplicationErrorBoxAndEndsWithOne) {
  const ProbeRun run = RunProbe("fault");
  EXPECT_EQ(run.exitCode, 1);
  const QRegularExpression box(QStringLiteral(
      "^Anwendungsfehler\\nException EResNotFound in Modul kelvamor_startup_probe bei "
      "([0-9A-F]{8})\\.\\nRessource TKelvamor nicht gefunden\\.\\n$"));
  const QRegularExpressionMatch match = box.match(run.output);
  ASSERT_TRUE(match.hasMatch()) << run.output.toStdString();
  // The address lies inside the program file.
  const qulonglong address = match.captured(1).toULongLong(nullptr, 16);
  EXPECT_GT(address, 0u);
  EXPECT_LT(address, static_cast<qulonglong>(QFile(QStringLiteral(KELVAMOR_STARTUP_PROBE)).size()));
}

TEST(Process, ClosingTheWindowEndsWithZeroAndAsksNothing) {
  const ProbeRun run = RunProbe("close");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, QString());  // no box was shown
}

}  // namespace
