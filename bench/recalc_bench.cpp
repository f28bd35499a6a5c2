// SPDX-License-Identifier: GPL-3.0-or-later
// One recalculation, MomenteRechnen on a long-lived CalcState, against the same formulas
// written naively with strtod, double, std::atan/std::sqrt and snprintf.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_texts.h"
#include "bench/calculation_bench.h"
#include "bench/naive_recalc.h"
#include "calc/faults.h"
#include "calc/momente.h"
#include "frontend/fields.h"

namespace kelvamor::bench {
namespace {

NaiveTexts Pointers(const OwnedTexts& owned) {
  NaiveTexts pointers;
  for (std::size_t i = 0; i < kFeldCount; ++i) pointers[i] = owned[i].c_str();
  return pointers;
}

void BM_Recalc_Default_MomenteRechnen(benchmark::State& state) { RecalcDefault(state); }
BENCHMARK(BM_Recalc_Default_MomenteRechnen);

void BM_Recalc_Default_Naive(benchmark::State& state) {
  const OwnedTexts owned = DefaultTexts();
  NaiveTexts texts = Pointers(owned);
  NaiveState naive;
  NaiveRecalc(naive, texts);
  if (std::string_view(naive.hinge) != "  4.2 Ncm" ||
      std::string_view(naive.servo) != "  2.0 Ncm") {
    state.SkipWithError("unexpected result texts");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(texts);
    NaiveRecalc(naive, texts);
    benchmark::DoNotOptimize(naive.hinge);
    benchmark::DoNotOptimize(naive.servo);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Recalc_Default_Naive);

// 256 different everyday inputs in turn: the same per-recalculation work, but the
// branch predictor cannot learn one input's path.
void BM_Recalc_Varied_MomenteRechnen(benchmark::State& state) { RecalcVaried(state); }
BENCHMARK(BM_Recalc_Varied_MomenteRechnen);

void BM_Recalc_Varied_Naive(benchmark::State& state) {
  const std::vector<OwnedTexts> owned = VariedTexts(kVariedCount);
  std::vector<NaiveTexts> texts;
  for (const OwnedTexts& o : owned) texts.push_back(Pointers(o));
  NaiveState naive;
  std::size_t next = 0;
  for (auto _ : state) {
    NaiveRecalc(naive, texts[next]);
    benchmark::DoNotOptimize(naive.hinge);
    benchmark::DoNotOptimize(naive.servo);
    benchmark::ClobberMemory();
    next = next + 1 == texts.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_Recalc_Varied_Naive);

}  // namespace
}  // namespace kelvamor::bench
