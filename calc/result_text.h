// SPDX-License-Identifier: GPL-3.0-or-later
// The text a result label shows for a moment: FormatMoment and MakeResultText.
//
// Neither raises a fault for any double. Nothing here reads fields or sets labels.
#pragma once

#include "calc/bounded_text.h"
#include "calc/calc_state.h"
#include "calc/extended.h"

namespace kelvamor {

// Longest number text: a sign, 37 digits before the point, the point and one decimal.
using NumberText = BoundedText<40>;

inline constexpr std::string_view kInputErrorText = "Eingabefehler";
inline constexpr std::string_view kUnitText = " Ncm";

// The moment with one decimal, right-aligned in five characters. The value is first
// rounded to 17 decimals (a 64-bit product, ties to even), then half away from zero
// to tenths: 0.25 gives "  0.3", -0.04 gives " -0.0", and the largest double below
// 0.05 gives "  0.1" since it is 0.05 at 17 decimals. Every digit before the point is
// written out up to 2^120; from there on the short form " 1.3E+0036" (two significant
// digits, rounded half up, four exponent digits). Infinities give " +Inf" and " -Inf".
KELVAMOR_BEGIN_ARITHMETIC
NumberText FormatMoment(double value);

// FormatMoment without its short ways for the everyday moment (below 16 no scaling loop,
// and a constant rounding unit): every moment scaled by the loop and divided by a unit
// chosen at run time. The same text for every double; for the tests that compare the two.
NumberText FormatMomentTheGeneralWay(double value);
KELVAMOR_END_ARITHMETIC

// Writes the label text of `value` into state.ResultText: "Eingabefehler" while
// state.InputError is set; otherwise the number text cut to 15 characters, followed by
// as much of " Ncm" as still fits ("  4.2 Ncm", "1000000000.0 Nc").
KELVAMOR_BEGIN_ARITHMETIC
void MakeResultText(CalcState& state, double value);
KELVAMOR_END_ARITHMETIC

}  // namespace kelvamor
