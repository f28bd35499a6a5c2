// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation on the x87 unit and on SoftExtended, side by side in one run.
//
// This source is compiled twice into kelvamor_bench: as it is, beside the x87 build's
// calculation, and with KELVAMOR_SOFT_EXTENDED=1 against kelvamor_calc_soft_twin (the
// same calculation on SoftExtended, its functions in kelvamor::on_soft). The two
// compilations register the same benchmarks under BM_Twin_X87_* and BM_Twin_Soft_*:
//
//   Recalc_Default   MomenteRechnen on a long-lived CalcState, the window's default texts
//   Recalc_Varied    the same over 256 everyday lines of the batch input in turn
//   FeldWert         the five everyday field texts, one FeldWert each
//   FormatMoment     the five everyday moments, one FormatMoment each
//
// The inputs are those of recalc_bench.cpp, conversion_bench.cpp and format_bench.cpp.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_texts.h"
#include "calc/faults.h"
#include "calc/feldwert.h"
#include "calc/momente.h"
#include "calc/result_text.h"
#include "frontend/fields.h"

namespace kelvamor::bench {
namespace {

#if KELVAMOR_SOFT_EXTENDED
constexpr std::string_view kSide = "Soft";
#else
constexpr std::string_view kSide = "X87";
#endif

void RecalcDefault(benchmark::State& state) {
  const OwnedTexts owned = DefaultTexts();
  FieldTexts texts = Views(owned);
  CalcState calc;
  {
    const MomentTexts check = MomenteRechnen(calc, texts);
    if (check.hinge.view() != "  4.2 Ncm" || check.servo.view() != "  2.0 Ncm") {
      state.SkipWithError("unexpected result texts");
      return;
    }
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(texts);
    MomentTexts result = MomenteRechnen(calc, texts);
    benchmark::DoNotOptimize(result);
  }
}

constexpr std::size_t kVariedCount = 256;

void RecalcVaried(benchmark::State& state) {
  const std::vector<OwnedTexts> owned = VariedTexts(kVariedCount);
  std::vector<FieldTexts> texts;
  for (const OwnedTexts& o : owned) texts.push_back(Views(o));
  CalcState calc;
  std::size_t next = 0;
  for (auto _ : state) {
    MomentTexts result = MomenteRechnen(calc, texts[next]);
    benchmark::DoNotOptimize(result);
    next = next + 1 == texts.size() ? 0 : next + 1;
  }
}

constexpr std::array<std::string_view, 5> kEverydayTexts = {"30", "0.9", "7.5", "1.5e-3", "169.999"};

void EverydayFeldWert(benchmark::State& state) {
  std::array<std::string, kEverydayTexts.size()> owned;
  std::array<std::string_view, kEverydayTexts.size()> texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = owned[i] = kEverydayTexts[i];
  for (auto _ : state) {
    benchmark::DoNotOptimize(texts);
    for (std::string_view text : texts) {
      Extended value = FeldWert(text);
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

constexpr std::array<double, 5> kEverydayMoments = {4.24, 1.99, 18.2, -0.04, 123.45};

void EverydayFormatMoment(benchmark::State& state) {
  std::array<double, kEverydayMoments.size()> values = kEverydayMoments;
  for (auto _ : state) {
    benchmark::DoNotOptimize(values);
    for (double value : values) {
      NumberText text = FormatMoment(value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

// The names carry the side, so they are made at run time rather than by BENCHMARK().
const bool kRegistered = [] {
  const auto add = [](std::string_view what, void (*fn)(benchmark::State&)) {
    const std::string name = "BM_Twin_" + std::string(kSide) + "_" + std::string(what);
    benchmark::RegisterBenchmark(name.c_str(), fn);
  };
  add("Recalc_Default", RecalcDefault);
  add("Recalc_Varied", RecalcVaried);
  add("FeldWert_Everyday", EverydayFeldWert);
  add("FormatMoment_Everyday", EverydayFormatMoment);
  return true;
}();

}  // namespace
}  // namespace kelvamor::bench
