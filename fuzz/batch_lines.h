// SPDX-License-Identifier: GPL-3.0-or-later
// A fuzz input read as a batch run reads it, for the targets that recalculate whole lines:
// lines ended by LF (a trailing CR dropped), each split at TABs into the eight field texts.
// Missing fields keep the window's opening texts and extra ones are ignored, so that every
// line recalculates; at most kMaxLines lines, so that one input stays quick.
#pragma once

#include <cstddef>
#include <string_view>

#include "calc/momente.h"
#include "frontend/fields.h"

namespace kelvamor::fuzz {

inline constexpr std::size_t kMaxLines = 64;

// Calls recalculate(texts) for each line of `input`, in order.
template <class Recalculate>
void ForEachBatchLine(std::string_view input, Recalculate&& recalculate) {
  for (std::size_t line_no = 0; line_no < kMaxLines && !input.empty(); ++line_no) {
    const std::size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    FieldTexts texts = kDefaultFieldTexts;
    for (std::size_t i = 0; i < kFeldCount; ++i) {
      const std::size_t tab = line.find('\t');
      texts[i] = line.substr(0, tab);
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    recalculate(texts);
  }
}

}  // namespace kelvamor::fuzz
