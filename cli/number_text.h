// SPDX-License-Identifier: GPL-3.0-or-later
// Moments as numbers for scripts: the shortest decimal that reads back as the same double.
#pragma once

#include <string>

namespace kelvamor::cli {

// Appends `value` as the shortest text from which strtod (or Python's float) gives back
// exactly `value`, in plain or exponent form, whichever is shorter: 4.240612496379466,
// 0.0001, 1e-05, 1e+20, -0. Infinities are "inf" and "-inf".
void AppendMomentNumber(std::string& out, double value);

}  // namespace kelvamor::cli
