// SPDX-License-Identifier: GPL-3.0-or-later
// The field texts the recalculation benchmarks feed in: held as strings, so that every
// version reads the same bytes, and viewed as the calculation's FieldTexts.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "calc/calc_state.h"
#include "calc/momente.h"

namespace kelvamor::bench {

using OwnedTexts = std::array<std::string, kFeldCount>;

FieldTexts Views(const OwnedTexts& owned);

// The window's opening texts.
OwnedTexts DefaultTexts();

// The first `count` lines of the batch input (bench/batch_lines.h) that recalculate without
// fault and without input error: varied everyday texts. Chosen by this build's calculation;
// the x87 unit and SoftExtended differ at most in the last bit of the hinge angle, never in
// whether a line faults, so every arithmetic gets the same lines.
std::vector<OwnedTexts> VariedTexts(std::size_t count);

}  // namespace kelvamor::bench
