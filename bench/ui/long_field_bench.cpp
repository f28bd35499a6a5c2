// SPDX-License-Identifier: GPL-3.0-or-later
// Very long texts in a field, FieldEdit beside a bare QLineEdit of the same font and size
// (what the window had before), so the figures read as ratios:
//   LongField/Idle/<kind>/n       the process's CPU time (user + system, getrusage) while the
//                                 event loop idles with the caret in a field of n
//                                 characters; counter cpu_share is CPU seconds per second;
//   LongField/Keystroke/<kind>/n  one key typed at the end of n characters ('5' and
//                                 Backspace in turn) until the field is repainted;
//   LongField/Pastes/<kind>       twenty replacements of the whole text by a paste of 10^6
//                                 characters; counter grown_kb is the resident memory after
//                                 the twentieth less that after the second, rss_kb the
//                                 resident memory after the twentieth.
// <kind> is FieldEdit or QLineEdit; for Pastes also QLineEditEmptied, a bare QLineEdit whose
// undo history is emptied by setText() of its own text after every paste: the vector of
// Qt's history keeps its capacity, which FieldEdit avoids by doing large edits itself. Run
// the Pastes benchmarks one per process (--benchmark_filter) to compare rss_kb: memory one
// of them gave back to the C library is not always given back to the system.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <limits>
#include <memory>

#include "tests/ui/resident_memory.h"
#include "ui/field_edit.h"
#include "ui/main_window.h"

namespace {

using kelvamor::testing::ResidentKb;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A window of the window's size with one field where TBK sits, in the fields' bold font.
struct FieldWindow {
  explicit FieldWindow(bool fieldEdit) {
    window.resize(403, 247);
    field = fieldEdit ? new kelvamor::FieldEdit(&window) : new QLineEdit(&window);
    QFont bold = kelvamor::WindowFont();
    bold.setBold(true);
    field->setFont(bold);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setGeometry(328, 120, 41, 21);
    window.show();
    ok = QTest::qWaitForWindowExposed(&window);
    window.activateWindow();
    ok = ok && QTest::qWaitForWindowActive(&window);
  }
  // The caret at the end of n zeros, the field focused, everything painted.
  void Fill(qsizetype n) {
    field->setFocus(Qt::MouseFocusReason);
    QApplication::clipboard()->setText(QString(n, u'0'));
    field->selectAll();
    QTest::keySequence(field, QKeySequence::Paste);  // as a user would: FieldEdit sees it
    field->end(false);
    QApplication::processEvents();
  }
  QWidget window;
  QLineEdit* field = nullptr;
  bool ok = false;
};

void Idle(benchmark::State& state, bool fieldEdit) {
  FieldWindow w(fieldEdit);
  if (!w.ok) state.SkipWithError("window not exposed");
  w.Fill(state.range(0));
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double before = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    const double used = ProcessCpuSeconds() - before;
    cpu += used;
    wall += static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    state.SetIterationTime(used);
  }
  state.counters["cpu_share"] = cpu / wall;
}
BENCHMARK_CAPTURE(Idle, FieldEdit, true)
    ->Name("LongField/Idle/FieldEdit")
    ->Arg(2)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Idle, QLineEdit, false)
    ->Name("LongField/Idle/QLineEdit")
    ->Arg(2)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void Keystroke(benchmark::State& state, bool fieldEdit) {
  FieldWindow w(fieldEdit);
  if (!w.ok) state.SkipWithError("window not exposed");
  const qsizetype n = state.range(0);
  w.Fill(n);
  bool add = true;
  for (auto _ : state) {
    QTest::keyClick(w.field, add ? Qt::Key_5 : Qt::Key_Backspace);
    QApplication::processEvents();  // the repaint
    add = !add;
  }
  if (w.field->text().size() != n + (add ? 0 : 1)) state.SkipWithError("a key went astray");
}
BENCHMARK_CAPTURE(Keystroke, FieldEdit, true)
    ->Name("LongField/Keystroke/FieldEdit")
    ->Arg(2)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(Keystroke, QLineEdit, false)
    ->Name("LongField/Keystroke/QLineEdit")
    ->Arg(2)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

enum class PasteField { kFieldEdit, kQLineEdit, kQLineEditEmptied };

void Pastes(benchmark::State& state, PasteField kind) {
  const QString texts[] = {QString(999997, u'0') + QStringLiteral("450"),
                           QString(999997, u'0') + QStringLiteral("225")};
  double grown = 0, resident = 0;
  for (auto _ : state) {
    FieldWindow w(kind == PasteField::kFieldEdit);
    w.field->setFocus(Qt::MouseFocusReason);
    long afterTwo = 0;
    for (int i = 1; i <= 20; ++i) {
      QApplication::clipboard()->setText(texts[i % 2]);
      w.field->selectAll();
      QTest::keySequence(w.field, QKeySequence::Paste);
      if (kind == PasteField::kQLineEditEmptied) w.field->setText(w.field->text());
      QApplication::processEvents();
      if (i == 2) afterTwo = ResidentKb();
    }
    resident += static_cast<double>(ResidentKb());
    grown += static_cast<double>(ResidentKb() - afterTwo);
  }
  state.counters["grown_kb"] = benchmark::Counter(grown, benchmark::Counter::kAvgIterations);
  state.counters["rss_kb"] = benchmark::Counter(resident, benchmark::Counter::kAvgIterations);
}
// FieldEdit first: what the bare field leaves behind must not count against it.
BENCHMARK_CAPTURE(Pastes, FieldEdit, PasteField::kFieldEdit)
    ->Name("LongField/Pastes/FieldEdit")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pastes, QLineEditEmptied, PasteField::kQLineEditEmptied)
    ->Name("LongField/Pastes/QLineEditEmptied")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Pastes, QLineEdit, PasteField::kQLineEdit)
    ->Name("LongField/Pastes/QLineEdit")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
