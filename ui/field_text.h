// SPDX-License-Identifier: GPL-3.0-or-later
// ToFieldText: the text of an edit field as the recalculation reads it, 8-bit Windows-1252.
//
// The recalculation works on the bytes of the German ANSI code page. ASCII and the Latin-1
// range U+00A0..U+00FF map to the byte of the same value ("°" is B0, "ß" is DF), the
// typographic characters of 80..9F to their Windows-1252 bytes ("€" is 80). Anything the
// code page cannot hold becomes "?", one per character, which ends a number like any other
// letter would: ‹3٣› reads as 3. It does not parse anything.
#pragma once

#include <QString>
#include <string>

namespace kelvamor {

std::string ToFieldText(const QString& text);

}  // namespace kelvamor
