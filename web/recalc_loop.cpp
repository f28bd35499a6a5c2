// SPDX-License-Identifier: GPL-3.0-or-later
// A benchmark's module, not part of the site: the recalculation alone, without the page's
// JSON, as kelvamor_bench's BM_Recalc_Default_MomenteRechnen and
// BM_Recalc_Varied_MomenteRechnen make it natively, so that web/tests/page_bench.py can set
// WebAssembly in Chromium (and Node) beside the native build:
//
//   kelvamor_recalc_loop(0, n)   MomenteRechnen n times on one state, the opening texts
//   kelvamor_recalc_loop(1, n)   the same over 256 everyday lines of the batch input in turn
//
// Built twice from the same calculation: as the window module has it (-Oz) and as the whole
// module has it (kelvamor_calc_speed's objects, built at the Release level, linked at -Oz). The caller times the call;
// the answer is a checksum of the result texts' first characters, so nothing is left out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/bench_texts.h"
#include "calc/calc_state.h"
#include "calc/faults.h"
#include "calc/momente.h"

namespace {

using namespace kelvamor;

struct Lines {
  std::vector<bench::OwnedTexts> owned;
  std::vector<FieldTexts> texts;
};

const Lines& TheLines(int which) {
  static const Lines opening = [] {
    Lines lines;
    lines.owned.push_back(bench::DefaultTexts());
    lines.texts.push_back(bench::Views(lines.owned.back()));
    return lines;
  }();
  static const Lines varied = [] {
    Lines lines;
    lines.owned = bench::VariedTexts(256);
    for (const bench::OwnedTexts& o : lines.owned) lines.texts.push_back(bench::Views(o));
    return lines;
  }();
  return which == 0 ? opening : varied;
}

}  // namespace

extern "C" {

// Makes the lines before the clock starts.
void kelvamor_recalc_prepare() {
  TheLines(0);
  TheLines(1);
}

std::uint32_t kelvamor_recalc_loop(int which, int count) {
  const Lines& lines = TheLines(which);
  static CalcState state;
  std::uint32_t sum = 0;
  std::size_t next = 0;
  for (int i = 0; i < count; ++i) {
    try {
      const MomentTexts result = MomenteRechnen(state, lines.texts[next]);
      sum = sum * 31 + static_cast<unsigned char>(result.hinge.view()[2]);
    } catch (const Exception&) {
      sum = sum * 31 + 1;  // the varied lines hold some faults, as the batch input does
    }
    next = next + 1 == lines.texts.size() ? 0 : next + 1;
  }
  return sum;
}

}  // extern "C"
