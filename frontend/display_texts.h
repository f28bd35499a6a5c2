// SPDX-License-Identifier: GPL-3.0-or-later
// Texts every front-end shows beside the calculation's labels, in UTF-8: the result labels'
// tooltips with the moment in the units builders read, and the note on a field whose text is
// not a number as a whole. The desktop window and the web page show the same bytes.
#pragma once

#include <string>

#include "calc/feldwert.h"

namespace kelvamor {

// The tooltip of a result label for a moment of `ncm` N·cm, in N·cm, kg·cm and oz·in with
// three significant digits and a point: 42.1 gives "42.1 N·cm = 4.29 kg·cm = 59.6 oz·in".
// Below 0.001 and from a million on the numbers are written with an exponent ("1.23e+06").
std::string MomentTooltip(double ncm);

// What a field whose text is not a number counts as: "Keine vollständige Zahl, gelesen als
// 9", or for a long run of digits "… gelesen als 12345678901234567890… (1000 Ziffern)".
std::string ReadingNote(const FieldReading& reading);

}  // namespace kelvamor
