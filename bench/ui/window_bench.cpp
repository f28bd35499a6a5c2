// SPDX-License-Identifier: GPL-3.0-or-later
// Window benchmarks, each beside a plain Qt counterpart built the same way, so that the
// figures read as ratios:
//   Keystroke/Kelvamor     a key typed into TVm until both labels are set and repainted, vs
//   Keystroke/PlainField   the same key into a bare QLineEdit that nothing listens to;
//   Startup/Kelvamor       process start to the first paint of the window, and its resident
//                          memory then (counter rss_kb), vs
//   Startup/Program        the same through the program's main sequence (KelvamorMain: the
//                          icon, the remembered language, Qt's German texts), vs
//   Startup/EmptyWindow    the same for an empty QWidget of the same size, and
//   Startup/OneLabelWindow the same with one line of text in it: the first text pays for
//                          setting up the font database, which the empty window never does;
//   Startup/SameWidgetsWindow the same for the window's controls as plain Qt widgets: eight
//                          QLineEdits and nine QLabels in the window's fonts, places and
//                          colours over the drawing, and nothing of Kelvamor's (no presenter,
//                          no calculation, no scroll area, shortcut, tooltips or accessible
//                          texts). What the window takes beyond it is Kelvamor's own; what it
//                          takes beyond the one-label window is Qt's for those controls.
// Start-up runs this program again as a child (`--child=kelvamor|program|empty|label|widgets`)
// for each iteration; the children remember an empty model in a directory of the run's own,
// so that neither the user's model nor the very first start's companion comes into it.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/frame.h"
#include "app/startup.h"
#include "calc/calc_state.h"
#include "frontend/fields.h"
#include "frontend/window_layout.h"
#include "ui/diagram.h"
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
BENCHMARK_CAPTURE(Startup, Program, "program")->Name("Startup/Program")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Startup, EmptyWindow, "empty")->Name("Startup/EmptyWindow")->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Startup, OneLabelWindow, "label")->Name("Startup/OneLabelWindow")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(Startup, SameWidgetsWindow, "widgets")->Name("Startup/SameWidgetsWindow")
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

// The drawing as a plain widget would show it: rendered at the first paint, then painted
// from the image.
class Drawing : public QWidget {
 public:
  explicit Drawing(QWidget* parent) : QWidget(parent) {
    setFixedSize(kelvamor::kDiagramWidth, kelvamor::kDiagramHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.isNull()) picture_ = kelvamor::RenderDiagram(devicePixelRatioF());
    QPainter(this).drawImage(QPoint(0, 0), picture_);
  }

 private:
  QImage picture_;
};

// The window's controls as a plain Qt program makes them, from the layout table: the drawing,
// the labels over it and the fields on top, in the window's fonts and colours, the first
// field focused with its text selected.
std::unique_ptr<QWidget> SameWidgetsWindow() {
  using namespace kelvamor;
  auto window = std::make_unique<QWidget>();
  window->setFont(WindowFont());
  QPalette silver;
  silver.setColor(QPalette::Window, kWindowSilver);
  window->setPalette(silver);
  window->setAutoFillBackground(true);
  window->resize(kClientWidth, kClientHeight);
  new Drawing(window.get());
  QFont bold = WindowFont();
  bold.setBold(true);
  const auto qt = [](std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  };
  for (const LabelLayout& entry : kLabels) {
    auto* label = new QLabel(qt(entry.caption), window.get());
    if (entry.bold) label->setFont(bold);
    label->setForegroundRole(QPalette::WindowText);  // on the button face as well
    if (entry.text) {
      QPalette palette;
      palette.setColor(QPalette::WindowText, QColor::fromRgb(DiagramRgb(*entry.text)));
      label->setPalette(palette);
    }
    switch (entry.background) {
      case LabelBackground::kWindow:
        break;
      case LabelBackground::kButtonFace:
        label->setBackgroundRole(QPalette::Button);
        label->setAutoFillBackground(true);
        break;
      case LabelBackground::kLight3D:
        label->setBackgroundRole(QPalette::Midlight);
        label->setAutoFillBackground(true);
        break;
    }
    label->move(entry.left, entry.top);
    label->adjustSize();
  }
  QLineEdit* first = nullptr;
  for (const FieldPlace& place : kFieldPlaces) {
    auto* field = new QLineEdit(qt(FactsOf(place.feld).openingText), window.get());
    field->setGeometry(place.left, place.top, place.width, kEditHeight);
    field->setFont(bold);
    if (place.feld == Feld::TVm) first = field;
  }
  first->setFocus();
  first->selectAll();
  return window;
}

enum class Child { kKelvamor, kProgram, kEmpty, kOneLabel, kSameWidgets };

// The program's main window, made by its main sequence, watched for its first paint.
std::unique_ptr<QWidget> WatchedKelvamor(kelvamor::CalcState& state) {
  static FirstPaint watcher;
  qApp->installEventFilter(&watcher);
  return kelvamor::CreateKelvamor(state);
}

int RunChild(int argc, char** argv, Child kind) {
  if (kind == Child::kProgram) return kelvamor::KelvamorMain(argc, argv, WatchedKelvamor);
  QApplication app(argc, argv);
  FirstPaint watcher;
  app.installEventFilter(&watcher);
  std::unique_ptr<QWidget> window;
  static kelvamor::CalcState calc;
  if (kind == Child::kKelvamor) {
    kelvamor::LoadGermanQtTexts();
    window = kelvamor::CreateKelvamor(calc);
  } else if (kind == Child::kSameWidgets) {
    window = SameWidgetsWindow();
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
    if (std::strcmp(argv[i], "--child=program") == 0) return RunChild(argc, argv, Child::kProgram);
    if (std::strcmp(argv[i], "--child=empty") == 0) return RunChild(argc, argv, Child::kEmpty);
    if (std::strcmp(argv[i], "--child=label") == 0) return RunChild(argc, argv, Child::kOneLabel);
    if (std::strcmp(argv[i], "--child=widgets") == 0) {
      return RunChild(argc, argv, Child::kSameWidgets);
    }
  }
  QApplication app(argc, argv);
  self = QCoreApplication::applicationFilePath();
  // The children's remembered model, and their settings beside it.
  QTemporaryDir remembered;
  QFile model(remembered.filePath(QStringLiteral("model.json")));
  if (!remembered.isValid() || !model.open(QIODevice::WriteOnly) ||
      model.write(R"({"kelvamor": "model", "version": 1, "name": "", "surfaces": []})") < 0) {
    std::fprintf(stderr, "cannot write the remembered model\n");
    return 1;
  }
  model.close();
  qputenv("KELVAMOR_MODEL_FILE", model.fileName().toLocal8Bit());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
