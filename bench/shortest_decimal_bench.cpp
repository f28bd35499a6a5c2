// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest decimal of a double three ways, side by side: ShortestDecimal (what the web
// edition uses), std::to_chars (what the native programs use) and the printf/strtod search
// the web edition used before (bench/printf_shortest.h). Then the whole number text of
// kelvamor-calc, AppendMomentNumber's two paths.
//
// Each benchmark walks through 4096 values of one set, one value per iteration:
//   /0  moments in kg·cm as kelvamor-calc --unit kgcm prints them (mostly 16 or 17 digits)
//   /1  random bit patterns, finite and not zero (every binade alike)
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/printf_shortest.h"
#include "cli/number_text.h"
#include "frontend/shortest_decimal.h"
#include "frontend/units.h"

namespace kelvamor::bench {
namespace {

const std::vector<double>& Values(std::int64_t set) {
  static const std::vector<double> sets[2] = {
      [] {
        // Hinge moments of a few hundredths to some hundred N·cm, with three decimals or
        // none as typed values give them, converted as --unit does.
        std::vector<double> values;
        std::mt19937_64 random(1);
        std::uniform_real_distribution<double> exponent(-2.0, 2.5);
        for (int i = 0; i < 4096; ++i) {
          double ncm = std::pow(10.0, exponent(random));
          if (i % 4 == 0) ncm = std::round(ncm * 1000) / 1000;
          values.push_back(ConvertMoment(ncm, MomentUnit::kKgcm));
        }
        return values;
      }(),
      [] {
        std::vector<double> values;
        std::mt19937_64 random(2);
        while (values.size() < 4096) {
          const double v = std::bit_cast<double>(random());
          if (std::isfinite(v) && v != 0) values.push_back(v);
        }
        return values;
      }(),
  };
  return sets[set];
}

template <typename Shortest>
void RunDigits(benchmark::State& state, Shortest shortest) {
  const std::vector<double>& values = Values(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    double v = values[i++ & 4095];
    benchmark::DoNotOptimize(v);
    const DecimalDigits d = shortest(v);
    benchmark::DoNotOptimize(d);
  }
}

void BM_Shortest_Ours(benchmark::State& state) { RunDigits(state, ShortestDecimal); }
BENCHMARK(BM_Shortest_Ours)->DenseRange(0, 1);

void BM_Shortest_PrintfStrtod(benchmark::State& state) { RunDigits(state, PrintfShortestDecimal); }
BENCHMARK(BM_Shortest_PrintfStrtod)->DenseRange(0, 1);

// to_chars's shortest form in exponent form: the same digits, written as text.
void BM_Shortest_ToChars(benchmark::State& state) {
  const std::vector<double>& values = Values(state.range(0));
  std::size_t i = 0;
  char buffer[40];
  for (auto _ : state) {
    double v = values[i++ & 4095];
    benchmark::DoNotOptimize(v);
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    benchmark::DoNotOptimize(written.ptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Shortest_ToChars)->DenseRange(0, 1);

// The text kelvamor-calc prints: std::to_chars natively, ShortestDecimal's digits laid out
// by cli/number_text.cpp where the library has no to_chars for doubles.
template <typename Append>
void RunText(benchmark::State& state, Append append) {
  const std::vector<double>& values = Values(state.range(0));
  std::size_t i = 0;
  std::string text;
  text.reserve(64);
  for (auto _ : state) {
    double v = values[i++ & 4095];
    benchmark::DoNotOptimize(v);
    text.clear();
    append(text, v);
    benchmark::DoNotOptimize(text.data());
    benchmark::ClobberMemory();
  }
}

void BM_MomentNumber_ToChars(benchmark::State& state) { RunText(state, cli::AppendMomentNumber); }
BENCHMARK(BM_MomentNumber_ToChars)->DenseRange(0, 1);

void BM_MomentNumber_Ours(benchmark::State& state) { RunText(state, cli::detail::AppendShortestWithoutToChars); }
BENCHMARK(BM_MomentNumber_Ours)->DenseRange(0, 1);

}  // namespace
}  // namespace kelvamor::bench
