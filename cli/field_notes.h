// SPDX-License-Identifier: GPL-3.0-or-later
// Notes for field texts that are not a number as a whole. Such a text is no error: the
// window reads it as its bare digits ("0.9 " is 9, "7.5mm" 75, "7,5" 7), and so does
// kelvamor-calc, whose results stay exactly those of the window. For the texts of field
// options it says so on standard error, which the results never go to.
//
// The batch mode writes no notes: its standard error stays as it is.
#pragma once

#include <optional>
#include <string>

#include "calc/momente.h"

namespace kelvamor::cli {

// One line for each text in `texts` that is not a number as a whole, in field order,
// `swept` left out (a sweep makes its texts itself):
//   kelvamor-calc: note: --ca '0.9 ' is not a number as a whole; it counts as 9
// The text is quoted as QuotedExcerpt quotes it; the digits are cut after
// kReadingDigitLimit, "12345678901234567890... (1000 digits)". An emptied field is 0
// and gets no note. Empty when there is nothing to say.
std::string FieldNotes(const FieldTexts& texts, std::optional<Feld> swept = std::nullopt);

}  // namespace kelvamor::cli
