// SPDX-License-Identifier: GPL-3.0-or-later
// The exit codes of the program's main sequence, run as a process of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/platform_start.h"

namespace {

struct ProbeRun {
  int exitCode;
  QString output;
};

// A model remembered before, as every start but the very first finds one: the companion
// stays closed until it is asked for.
const QString& RememberedModel() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString file = dir.filePath(QStringLiteral("model.json"));
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
      out.write(R"({"kelvamor": "model", "version": 1, "name": "", "surfaces": []})");
    }
    return file;
  }();
  return path;
}

// Runs the probe in `mode` with the remembered model at `modelFile`.
ProbeRun RunProbe(const char* mode, const QString& modelFile = RememberedModel()) {
  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("KELVAMOR_MODEL_FILE"), modelFile);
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

// The main sequence started with a 53-bit significand, as Windows starts a 64-bit process,
// loads the calculation's control word before the window recalculates: a surface chord of
// 1e13 shows the extended format's texts, where 53 bits give "-146.9 Ncm" and "-68.9 Ncm".
TEST(Process, TheWindowComputesInTheExtendedFormatWhateverPrecisionItStartsWith) {
  const ProbeRun run = RunProbe("precision");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output.toStdString(), "  3.7 Ncm\n  1.7 Ncm\n");
}

// The very first start, with nothing remembered, opens the companion beside the window with
// its model list in sight, and remembers the empty model; every start after it opens the
// window alone, as does one that finds a model remembered (a damaged one too: it is set
// aside and noted when the companion is made).
TEST(Process, OnlyTheVeryFirstStartOpensTheCompanionWithTheModel) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString file = home.filePath(QStringLiteral("kelvamor/model.json"));
  const ProbeRun first = RunProbe("companion", file);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.output.toStdString(), "companion with model\n");
  QFile remembered(file);
  ASSERT_TRUE(remembered.open(QIODevice::ReadOnly));
  EXPECT_TRUE(remembered.readAll().contains("\"surfaces\": []"));
  remembered.close();
  for (const char* run : {"second", "third"}) {
    SCOPED_TRACE(run);
    const ProbeRun later = RunProbe("companion", file);
    EXPECT_EQ(later.exitCode, 0);
    EXPECT_EQ(later.output.toStdString(), "no companion\n");
  }
  EXPECT_EQ(RunProbe("companion").output.toStdString(), "no companion\n");
}

struct ProgramRun {
  int exitCode = -1;
  QProcess::ExitStatus exitStatus = QProcess::CrashExit;
  QString out;
  QString err;
};

// Runs `program` with `arguments` in an environment that holds only PATH and `env`
// ("NAME=value" each), standard output going to `outputFile` when one is given.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QStringList& env,
               const QString& outputFile = QString()) {
  QProcess process;
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
  for (const QString& entry : env) {
    environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
  }
  process.setProcessEnvironment(environment);
  if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
  process.start(program, arguments);
  // Not a timing: a ceiling so that a hanging program cannot hang the suite.
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return {process.exitCode(), process.exitStatus(),
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

const QString kProgram = QStringLiteral(KELVAMOR_PROGRAM);

// Qt aborts when it finds no display or platform plugin; the program says what is wrong in
// one line instead, names the way out, and ends with 1.
TEST(Process, WithoutAUsableDisplayOneLineAndStatusOne) {
  QTemporaryDir runtime;  // a valid XDG_RUNTIME_DIR, so that only the display is missing
  ASSERT_TRUE(runtime.isValid());
  const QString xdg = QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path();
  struct Case {
    QStringList env;
    const char* reason;
  };
  const Case cases[] = {
      {{}, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {{QStringLiteral("QT_QPA_PLATFORM=bogus")}, "Qt has no platform plugin \"bogus\""},
      {{QStringLiteral("DISPLAY=:97")}, "cannot connect to the X display \":97\""},
      {{QStringLiteral("QT_QPA_PLATFORM=xcb")}, "no X display: DISPLAY is not set"},
      {{QStringLiteral("HOME=/nonexistent"), QStringLiteral("LANG=C")},
       "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env.join(QLatin1Char(' ')).toStdString());
    const ProgramRun run = RunProgram(kProgram, {}, c.env + QStringList{xdg});
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kelvamor: "))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("xvfb-run -a kelvamor"))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
  }
}

TEST(Process, HelpAndVersionNeedNoDisplay) {
  const ProgramRun help = RunProgram(kProgram, {QStringLiteral("--help")}, {});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: kelvamor"))) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains(QStringLiteral("kelvamor-calc")));
  EXPECT_EQ(help.err, QString());
  EXPECT_EQ(RunProgram(kProgram, {QStringLiteral("-h")}, {}).out, help.out);
  // Qt's options may come first; the program's own option is still answered.
  EXPECT_EQ(RunProgram(kProgram, {QStringLiteral("-platform"), QStringLiteral("bogus"), QStringLiteral("--help")}, {}).out,
            help.out);

  const ProgramRun version = RunProgram(kProgram, {QStringLiteral("--version")}, {});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, QStringLiteral("kelvamor " KELVAMOR_VERSION_TEXT "\n"));
}

// A language that is not offered ends the start before Qt, with one line naming those that
// are, like kelvamor-calc.
TEST(Process, ALanguageThatIsNotOfferedEndsWithTwo) {
  const struct {
    QStringList args;
    const char* line;
  } cases[] = {
      {{QStringLiteral("--language"), QStringLiteral("fr")},
       "kelvamor: --language 'fr' is not offered: de (Deutsch, the default) or en (English)\n"},
      {{QStringLiteral("--language=EN")},
       "kelvamor: --language 'EN' is not offered: de (Deutsch, the default) or en (English)\n"},
      {{QStringLiteral("--language")},
       "kelvamor: option --language needs a language: de (Deutsch, the default) or en "
       "(English)\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(kProgram, c.args, {});
    EXPECT_EQ(run.exitCode, 2) << c.line;
    EXPECT_EQ(run.err, QString::fromUtf8(c.line));
    EXPECT_EQ(run.out, QString());
  }
  EXPECT_TRUE(RunProgram(kProgram, {QStringLiteral("--help")}, {}).out.contains(QStringLiteral("--language L")));
}

TEST(Process, HelpAndVersionThatCannotBeWrittenEndWithOne) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    const ProgramRun run = RunProgram(kProgram, {QString::fromLatin1(option)}, {}, QStringLiteral("/dev/full"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("kelvamor: cannot write the output: No space left on device\n"));
  }
}

// A missing or read-only home, no XDG_RUNTIME_DIR, a C locale: the window still starts and
// ends normally (Qt may warn on standard error).
TEST(Process, StartsInABrokenEnvironment) {
  const QStringList environments[] = {
      {},
      {QStringLiteral("HOME=/nonexistent")},
      {QStringLiteral("HOME=/proc"), QStringLiteral("XDG_CONFIG_HOME=/proc/config")},
      {QStringLiteral("HOME=/root"), QStringLiteral("LANG=C"), QStringLiteral("LC_ALL=C")},
  };
  for (const QStringList& env : environments) {
    SCOPED_TRACE(env.join(QLatin1Char(' ')).toStdString());
    const ProgramRun run = RunProgram(
        QStringLiteral(KELVAMOR_STARTUP_PROBE), {QStringLiteral("close")},
        env + QStringList{QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                          QStringLiteral("KELVAMOR_MODEL_FILE=") + RememberedModel()});
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());  // no box
  }
}

// The reasons the line gives, from what Qt said on the way. Missing plugins cannot be
// provoked in a process here, since the machine has them.
TEST(NoPlatformLine, NamesWhatIsMissing) {
  using kelvamor::PlatformStart;
  struct Case {
    PlatformStart start;
    const char* reason;
  };
  const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"");
  const Case cases[] = {
      {{QString(), QStringLiteral(":0"), QString(), {notFound.arg(QStringLiteral("xcb"))}},
       "Qt's X11 platform plugin is not installed (Debian package libqt6gui6)"},
      {{QString(), QString(), QStringLiteral("wayland-0"), {notFound.arg(QStringLiteral("wayland"))}},
       "WAYLAND_DISPLAY is set, but Qt's Wayland platform plugin is not installed"},
      {{QStringLiteral("wayland"), QString(), QString(), {notFound.arg(QStringLiteral("wayland"))}},
       "Qt has no platform plugin \"wayland\" (from -platform or QT_QPA_PLATFORM); Debian has it "
       "in the package qt6-wayland"},
      {{QString(), QString(), QStringLiteral("wayland-9"),
        {QStringLiteral("Failed to create wl_display (No such file or directory)")}},
       "cannot connect to the Wayland display \"wayland-9\""},
      {{QStringLiteral("eglfs"), QString(), QString(), {QStringLiteral("EGL not available")}},
       "the Qt platform plugin \"eglfs\" could not be started"},
  };
  for (const Case& c : cases) {
    const QString line = kelvamor::NoPlatformLine(c.start);
    EXPECT_TRUE(line.contains(QLatin1String(c.reason))) << line.toStdString();
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
  }
}

}  // namespace
