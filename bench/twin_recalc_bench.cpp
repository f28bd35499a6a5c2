// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation on the x87 unit and on SoftExtended, side by side in one run.
//
// This source is compiled twice into kelvamor_bench: as it is, beside the x87 build's
// calculation, and with KELVAMOR_SOFT_EXTENDED=1 against kelvamor_calc_soft_twin (the
// same calculation on SoftExtended, its functions in kelvamor::on_soft). The two
// compilations register the same benchmarks under BM_Twin_X87_* and BM_Twin_Soft_*:
// Recalc_Default, Recalc_Varied, FeldWert_Everyday and FormatMoment_Everyday, the bodies of
// bench/calculation_bench.h on the same inputs as recalc_bench.cpp, conversion_bench.cpp and
// format_bench.cpp.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/calculation_bench.h"

namespace kelvamor::bench {
namespace {

#if KELVAMOR_SOFT_EXTENDED
constexpr std::string_view kSide = "Soft";
#else
constexpr std::string_view kSide = "X87";
#endif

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
