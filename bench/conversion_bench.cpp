// SPDX-License-Identifier: GPL-3.0-or-later
// FeldWert against strtold on everyday field texts, and FeldWert on long digit texts
// (time per character).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/calculation_bench.h"
#include "calc/feldwert.h"

namespace kelvamor::bench {
namespace {

void BM_Parse_FeldWert(benchmark::State& state) {
  const std::string owned(kEverydayTexts[static_cast<std::size_t>(state.range(0))]);
  std::string_view text = owned;
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    Extended value = FeldWert(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(owned);
}
BENCHMARK(BM_Parse_FeldWert)->DenseRange(0, kEverydayTexts.size() - 1);

void BM_Parse_strtold(benchmark::State& state) {
  const std::string owned(kEverydayTexts[static_cast<std::size_t>(state.range(0))]);
  const char* text = owned.c_str();
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    long double value = std::strtold(text, nullptr);
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(owned);
}
BENCHMARK(BM_Parse_strtold)->DenseRange(0, kEverydayTexts.size() - 1);

// All five texts per iteration: the figure the target is judged on.
void BM_Parse_Everyday_FeldWert(benchmark::State& state) { EverydayFeldWert(state); }
BENCHMARK(BM_Parse_Everyday_FeldWert);

void BM_Parse_Everyday_strtold(benchmark::State& state) {
  std::array<std::string, kEverydayTexts.size()> owned;
  std::array<const char*, kEverydayTexts.size()> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    owned[i] = kEverydayTexts[i];
    texts[i] = owned[i].c_str();
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(texts);
    for (const char* text : texts) {
      long double value = std::strtold(text, nullptr);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_Parse_Everyday_strtold);

// Long texts that FeldWert reads to the end without overflow. Every digit costs the same
// two rounded operations whatever its value, but more than about 4,930 significant digits
// overflow the extended range, so the digits are mostly leading zeros:
//   kLeadingZeros  "000…000169999"   digits only
//   kLongFraction  "0.000…0169999"   a point after the first digit, a large negative scale
enum LongShape : std::int64_t { kLeadingZeros, kLongFraction };

std::string LongText(LongShape shape, std::size_t length) {
  std::string text(length, '0');
  text.replace(length - 6, 6, "169999");
  if (shape == kLongFraction) text[1] = '.';
  return text;
}

void BM_ParseLong_FeldWert(benchmark::State& state) {
  const auto shape = static_cast<LongShape>(state.range(0));
  const auto length = static_cast<std::size_t>(state.range(1));
  const std::string owned = LongText(shape, length);
  std::string_view text = owned;
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    Extended value = FeldWert(text);
    benchmark::DoNotOptimize(value);
  }
  const auto chars = static_cast<double>(length);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(length));
  // Seconds per character, shown as e.g. "1.9ns".
  state.counters["per_char"] = benchmark::Counter(
      chars, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(shape == kLeadingZeros ? "leading zeros" : "long fraction");
}
BENCHMARK(BM_ParseLong_FeldWert)
    ->ArgsProduct({{kLeadingZeros, kLongFraction}, {1'000, 10'000, 100'000, 1'000'000}});

}  // namespace
}  // namespace kelvamor::bench
