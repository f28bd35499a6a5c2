// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_texts.h"

#include <string_view>
#include <utility>

#include "bench/batch_lines.h"
#include "calc/faults.h"
#include "frontend/fields.h"

namespace kelvamor::bench {

// The views point into the strings of `owned`, which must outlive them and stay unchanged.
FieldTexts Views(const OwnedTexts& owned) {
  FieldTexts views;
  for (std::size_t i = 0; i < kFeldCount; ++i) views[i] = owned[i];
  return views;
}

OwnedTexts DefaultTexts() {
  OwnedTexts owned;
  for (std::size_t i = 0; i < kFeldCount; ++i) owned[i] = std::string(kDefaultFieldTexts[i]);
  return owned;
}

std::vector<OwnedTexts> VariedTexts(std::size_t count) {
  // Twice the wanted number leaves room for the lines dropped below; should they still run out,
  // the result is shorter than `count`.
  const std::string lines = MakeBatchLines(count * 2);
  std::vector<OwnedTexts> result;
  CalcState probe;
  std::string_view rest = lines;
  while (!rest.empty() && result.size() < count) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    // The + 1 skips the newline, which ends every line.
    rest.remove_prefix(line.size() + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    OwnedTexts owned;
    std::size_t fields = 0;
    for (;;) {
      const std::size_t tab = line.find('\t');
      if (fields < kFeldCount) owned[fields] = std::string(line.substr(0, tab));
      // Fields past the last slot are counted but not stored, so the check after the loop rejects
      // lines with too many fields as well as too few.
      ++fields;
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (fields != kFeldCount) continue;
    try {
      MomenteRechnen(probe, Views(owned));
    } catch (const Exception&) {
      continue;
    }
    if (probe.InputError) continue;
    result.push_back(std::move(owned));
  }
  return result;
}

}  // namespace kelvamor::bench
