// SPDX-License-Identifier: GPL-3.0-or-later
// Input lines for the batch benchmarks: eight TAB-separated field texts a line, as a
// model builder's spreadsheet would export them.
//
// Most lines are ordinary surfaces (airspeeds of 8 to 60 m/s, chords of 60 to 300 mm,
// "0.9"-style lift coefficients, now and then a negative deflection, a ".5" or an
// exponent such as "1.2e1"). Every 40th line ends in CR LF; every 250th has a flap chord
// above the surface chord ("Eingabefehler"); every 1000th faults (flap chord equal to
// the surface chord, an empty control horn, or "1e5000"); every 20,000th has seven
// fields. The same count always gives the same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace kelvamor::bench {

// `count` lines, each ending in "\n".
std::string MakeBatchLines(std::size_t count);

}  // namespace kelvamor::bench
