// SPDX-License-Identifier: GPL-3.0-or-later
// Moments as numbers for scripts: the shortest decimal that reads back as the same double.
#pragma once

#include <string>

namespace kelvamor::cli {

// Appends `value` as the shortest text from which strtod (or Python's float) gives back
// exactly `value`, in plain or exponent form, whichever is shorter (plain on a tie), as
// std::to_chars writes it: 4.240612496379466, 0.001, 1e-04, 1e+20, -0; a whole number
// written plain has all its digits (123456789012345683968). Infinities are "inf" and "-inf".
void AppendMomentNumber(std::string& out, double value);

namespace detail {
// The same text from the digits of ShortestDecimal (frontend/shortest_decimal.h) and, for
// a whole number written plain, FormatFixed (frontend/decimal_format.h), for a standard
// library without std::to_chars for double; AppendMomentNumber uses it there.
void AppendShortestWithoutToChars(std::string& out, double value);
}  // namespace detail

}  // namespace kelvamor::cli
