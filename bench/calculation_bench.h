// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation's side of the benchmarks, compiled once per arithmetic: recalc_bench.cpp,
// conversion_bench.cpp and format_bench.cpp register these for the build's own calculation,
// and twin_recalc_bench.cpp registers them once more against the soft twin. They sit in the
// arithmetic's namespace (calc/extended.h), so the x87 and the SoftExtended copies in one
// program are different functions.
//
//   RecalcDefault          MomenteRechnen on a long-lived CalcState, the window's opening texts
//   RecalcVaried           the same over 256 everyday lines of the batch input in turn
//   EverydayFeldWert       the five everyday field texts, one FeldWert each
//   EverydayFormatMoment   the five everyday moments, one FormatMoment each
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_texts.h"
#include "calc/extended.h"
#include "calc/feldwert.h"
#include "calc/momente.h"
#include "calc/result_text.h"

namespace kelvamor::bench {

// Field texts as typed: whole numbers, decimals, an exponent, the longest ordinary text.
inline constexpr std::array<std::string_view, 5> kEverydayTexts = {"30", "0.9", "7.5", "1.5e-3",
                                                                   "169.999"};

// Moments of the default surface, of a half-chord flap, a tiny negative one and a
// large one.
inline constexpr std::array<double, 5> kEverydayMoments = {4.24, 1.99, 18.2, -0.04, 123.45};

inline constexpr std::size_t kVariedCount = 256;

KELVAMOR_BEGIN_ARITHMETIC

inline void RecalcDefault(benchmark::State& state) {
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
    benchmark::DoNotOptimize(texts);  // the texts may have changed: no folding
    MomentTexts result = MomenteRechnen(calc, texts);
    benchmark::DoNotOptimize(result);
  }
}

inline void RecalcVaried(benchmark::State& state) {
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

inline void EverydayFeldWert(benchmark::State& state) {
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

inline void EverydayFormatMoment(benchmark::State& state) {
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

KELVAMOR_END_ARITHMETIC

}  // namespace kelvamor::bench
