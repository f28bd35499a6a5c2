// SPDX-License-Identifier: GPL-3.0-or-later
// Texts every front-end shows beside the calculation's labels, in UTF-8: the result labels'
// tooltips with the moment in the units builders read, and the note on a field whose text is
// not a number as a whole. The desktop window and the web page show the same bytes.
#pragma once

#include <string>

#include "calc/feldwert.h"

namespace kelvamor {

// A number for people: three significant digits and a point, fixed-point from 0.001 to below
// a million ("1.22", "0.304", "42.1", "1000", "123457"), else with an exponent ("1.23e+06",
// "5.1e-05"); 0 and -0 are "0", infinities "inf" and "-inf".
std::string PeopleNumber(double value);

// A number the user typed, echoed back as short as it reads back exactly (up to 15
// significant digits): 3 is "3", 1.5 "1.5", 7.5 "7.5", not "3.00" or "7.50".
std::string EchoNumber(double value);

// The tooltip of a result label for a moment of `ncm` N·cm, in N·cm, kg·cm, oz·in and lb·in
// as PeopleNumber writes them: 42.1 gives "42.1 N·cm = 4.29 kg·cm = 59.6 oz·in = 3.73 lb·in".
std::string MomentTooltip(double ncm);

// What a field whose text is not a number counts as: "Keine vollständige Zahl, gelesen als
// 9", or for a long run of digits "… gelesen als 12345678901234567890… (1000 Ziffern)".
std::string ReadingNote(const FieldReading& reading);

}  // namespace kelvamor
