// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest decimal as kelvamor-calc's web edition found it before ShortestDecimal: the
// nearest decimal of 1, 2, ... 17 digits (FormatExponent, printf's %.*e without the locale),
// each read back with strtod, with a look at its two neighbours where the interval is
// narrower on one side. A yardstick for the benchmarks only.
#pragma once

#include "frontend/shortest_decimal.h"

namespace kelvamor::bench {

// As ShortestDecimal: `value` finite and not zero, its sign not looked at.
DecimalDigits PrintfShortestDecimal(double value);

}  // namespace kelvamor::bench
