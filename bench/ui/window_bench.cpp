// SPDX-License-Identifier: GPL-3.0-or-later
// Window benchmarks, each beside a plain Qt counterpart built the same way, so that the
// figures read as ratios:
//   Keystroke/Kelvamor     a key typed into TVm until both labels are set and repainted, vs
//   Keystroke/PlainField   the same key into a bare QLineEdit that nothing listens to;
//   Startup/Kelvamor       process start to the first paint of the window, and its resident
//                          memory then (counter rss_kb), vs
//   Startup/EmptyWindow    the same for an empty QWidget of the same size, and
//   Startup/OneLabelWindow the same with one line of text in it: the first text pays for
//                          setting up the font database, which the empty window never does.
// Start-up runs this program again as a child (`--child=kelvamor|empty`) for each iteration.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame.h"
#include "app/startup.h"
#include "calc/calc_state.h"
#include "ui/main_window.h"

namespace {

QString self;  // this program, for the start-up children

// Types '5' after the text and deletes it again, alternately, so the text stays short.
void TypeAlternately(benchmark::State& state, QLineEdit* field, QWidget* window) {
  field->setFocus();
  field->end(false);
  bool add = true;
  for (auto _ : state) {
    QTest::keyClick(field, add ? Qt::Key_5 : Qt::Key_Backspace);
    QApplication::processEvents();  // the repaint of what changed
    add = !add;
  }
  benchmark::DoNotOptimize(window);
}

void Keystroke_Kelvamor(benchmark::State& state) {
  kelvamor::CalcState calc;
  kelvamor::TKelvamor window(calc, kelvamor::FrameFaultReport());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not exposed");
  TypeAlternately(state, window.TVm, &window);
}
BENCHMARK(Keystroke_Kelvamor)->Name("Keystroke/Kelvamor");

void Keystroke_PlainField(benchmark::State& state) {
  QWidget window;
  window.resize(403, 247);
  auto* field = new QLineEdit(QStringLiteral("30"), &window);
  field->setGeometry(24, 64, 33, 21);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not exposed");
  TypeAlternately(state, field, &window);
}
BENCHMARK(Keystroke_PlainField)->Name("Keystroke/PlainField");

void Startup(benchmark::State& state, const char* child) {
  double rssKb = 0;
  for (auto _ : state) {
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(self, {QStringLiteral("--child=") + QLatin1String(child)});
    if (!process.waitForReadyRead(60000)) {
      state.SkipWithError("child did not paint");
      break;
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    rssKb += process.readAllStandardOutput().trimmed().toDouble();
    process.waitForFinished();
  }
  state.counters["rss_kb"] = benchmark::Counter(rssKb, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(Startup, Kelvamor, "kelvamor")->Name("Startup/Kelvamor")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Startup, EmptyWindow, "empty")->Name("Startup/EmptyWindow")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Startup, OneLabelWindow, "label")->Name("Startup/OneLabelWindow")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return 0;
}

// A child: starts as the program does, reports its resident memory once the first paint
// pass is over, and ends.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%ld\n", ResidentKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

enum class Child { kKelvamor, kEmpty, kOneLabel };

int RunChild(int argc, char** argv, Child kind) {
  QApplication app(argc, argv);
  FirstPaint watcher;
  app.installEventFilter(&watcher);
  std::unique_ptr<QWidget> window;
  static kelvamor::CalcState calc;
  if (kind == Child::kKelvamor) {
    kelvamor::LoadGermanQtTexts();
    window = kelvamor::CreateKelvamor(calc);
  } else {
    window = std::make_unique<QWidget>();
    window->resize(403, 247);
    if (kind == Child::kOneLabel) new QLabel(QStringLiteral("Rudermoment ="), window.get());
  }
  window->show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--child=kelvamor") == 0) return RunChild(argc, argv, Child::kKelvamor);
    if (std::strcmp(argv[i], "--child=empty") == 0) return RunChild(argc, argv, Child::kEmpty);
    if (std::strcmp(argv[i], "--child=label") == 0) return RunChild(argc, argv, Child::kOneLabel);
  }
  QApplication app(argc, argv);
  self = QCoreApplication::applicationFilePath();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
