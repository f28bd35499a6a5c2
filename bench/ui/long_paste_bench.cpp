// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting a long text into a field of the real window, through to both labels set and the
// window repainted, for 10^4, 10^5 and 10^6 characters; counter per_char is the time per
// pasted character, which should stay flat across the range:
//   LongPaste/Kelvamor/n     TKelvamor on its CalcState: the paste, the field's layout, the
//                            recalculation of all eight texts (one of them n characters)
//                            and the two labels;
//   LongPaste/PlainField/n   the same paste into a bare QLineEdit with no limit that nothing
//                            listens to: what Qt costs on its own.
// The texts are n - 3 zeros and "450" or "225", in turn, so the span changes and both labels
// with it. Between iterations, untimed, the field is set back to a short text: that also
// drops the field's undo history, which keeps one entry per pasted character.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <limits>

#include "app/frame.h"
#include "calc/calc_state.h"
#include "ui/main_window.h"

namespace {

void PasteInTurn(benchmark::State& state, QLineEdit* field, QWidget* window,
                 const std::function<bool(bool)>& labelsShow) {
  const auto n = static_cast<qsizetype>(state.range(0));
  const QString texts[] = {QString(n - 3, u'0') + QStringLiteral("450"),
                           QString(n - 3, u'0') + QStringLiteral("225")};
  field->setFocus();
  bool second = false;
  for (auto _ : state) {
    state.PauseTiming();
    field->setText(QStringLiteral("1"));
    field->selectAll();
    QApplication::clipboard()->setText(texts[second]);
    QApplication::processEvents();
    state.ResumeTiming();

    QTest::keySequence(field, QKeySequence::Paste);
    QApplication::processEvents();  // the repaint of the field and the labels

    state.PauseTiming();
    if (field->text().size() != n || !labelsShow(second)) {
      state.SkipWithError("the paste did not arrive whole");
      state.ResumeTiming();
      break;
    }
    second = !second;
    state.ResumeTiming();
  }
  state.counters["per_char"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(window);
}

void LongPaste_Kelvamor(benchmark::State& state) {
  kelvamor::CalcState calc;
  kelvamor::TKelvamor window(calc, kelvamor::FrameFaultReport());
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not exposed");
  // Half the span halves both moments: 4.24 and 1.99 N cm become 2.12 and 1.00.
  PasteInTurn(state, window.TBK, &window, [&window](bool half) {
    return window.Lab_MR->caption() == (half ? QStringLiteral("  2.1 Ncm") : QStringLiteral("  4.2 Ncm")) &&
           window.Lab_SR->caption() == (half ? QStringLiteral("  1.0 Ncm") : QStringLiteral("  2.0 Ncm"));
  });
}
BENCHMARK(LongPaste_Kelvamor)->Name("LongPaste/Kelvamor")->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);

void LongPaste_PlainField(benchmark::State& state) {
  QWidget window;
  window.resize(403, 247);
  auto* field = new QLineEdit(&window);
  QFont bold = kelvamor::WindowFont();  // the fields' font: shaping costs differ by face
  bold.setBold(true);
  field->setFont(bold);
  field->setMaxLength(std::numeric_limits<int>::max());
  field->setGeometry(328, 120, 41, 21);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not exposed");
  PasteInTurn(state, field, &window, [](bool) { return true; });
}
BENCHMARK(LongPaste_PlainField)->Name("LongPaste/PlainField")->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
