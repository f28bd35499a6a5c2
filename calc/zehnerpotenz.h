// SPDX-License-Identifier: GPL-3.0-or-later
// Zehnerpotenz: scaling of an extended value by a power of ten, with table powers.
//
// It does not parse or format anything; FeldWert and FormatMoment build on it.
#pragma once

#include <cstdint>

#include "calc/extended.h"

namespace kelvamor {

// |n| at or beyond this gives +inf (n > 0) or +0 (n < 0), whatever x is.
inline constexpr std::int64_t kZehnerpotenzLimit = 5120;

// x * 10^n. For |n| = 512c + 32b + a (a < 32, b < 16, c < 10) x is multiplied (n > 0)
// or divided (n < 0) by the table entries 10^a, then 10^(32b) if b > 0, then 10^(512c)
// if c > 0, each step rounded to extended. So Zehnerpotenz(3, -1) is 3/10 rounded
// once, and Zehnerpotenz(1, 5000) overflows (faults) while Zehnerpotenz(0, 5120) is +inf.
// Underflow is gradual and silent.
KELVAMOR_BEGIN_ARITHMETIC
Extended Zehnerpotenz(Extended x, std::int64_t n);
KELVAMOR_END_ARITHMETIC

}  // namespace kelvamor
