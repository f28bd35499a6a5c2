// SPDX-License-Identifier: GPL-3.0-or-later
// FormatMoment against snprintf("%5.1Lf") on everyday moments.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>

#include "bench/calculation_bench.h"
#include "calc/result_text.h"

namespace kelvamor::bench {
namespace {

void BM_Format_FormatMoment(benchmark::State& state) {
  double value = kEverydayMoments[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    // Hides the value from the optimizer, which could otherwise format the constant once, outside
    // the loop.
    benchmark::DoNotOptimize(value);
    NumberText text = FormatMoment(value);
    benchmark::DoNotOptimize(text);
  }
  // `text` ends with each iteration, so the label is formatted anew, after the timing.
  state.SetLabel(std::string(FormatMoment(value).view()));
}
// DenseRange includes both ends: five moments give the arguments 0 to 4.
BENCHMARK(BM_Format_FormatMoment)->DenseRange(0, kEverydayMoments.size() - 1);

void BM_Format_snprintf(benchmark::State& state) {
  double value = kEverydayMoments[static_cast<std::size_t>(state.range(0))];
  char text[48];
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    // %Lf reads a long double, so the cast is required. A width of 5 with one decimal turns 4.24
    // into "  4.2".
    const int length = std::snprintf(text, sizeof text, "%5.1Lf", static_cast<long double>(value));
    benchmark::DoNotOptimize(length);
    benchmark::DoNotOptimize(text);
  }
  std::snprintf(text, sizeof text, "%5.1Lf", static_cast<long double>(value));
  state.SetLabel(text);
}
BENCHMARK(BM_Format_snprintf)->DenseRange(0, kEverydayMoments.size() - 1);

// All five moments per iteration: the figure the target is judged on.
void BM_Format_Everyday_FormatMoment(benchmark::State& state) { EverydayFormatMoment(state); }
BENCHMARK(BM_Format_Everyday_FormatMoment);

void BM_Format_Everyday_snprintf(benchmark::State& state) {
  std::array<double, kEverydayMoments.size()> values = kEverydayMoments;
  char text[48];
  for (auto _ : state) {
    benchmark::DoNotOptimize(values);
    for (double value : values) {
      const int length =
          std::snprintf(text, sizeof text, "%5.1Lf", static_cast<long double>(value));
      benchmark::DoNotOptimize(length);
      // Makes each pass really write the buffer, though the next one overwrites it.
      benchmark::DoNotOptimize(text);
    }
  }
  // Counts moments, not iterations, so items per second compares with the single-moment runs: 10
  // iterations are 50 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_Format_Everyday_snprintf);

}  // namespace
}  // namespace kelvamor::bench
