// SPDX-License-Identifier: GPL-3.0-or-later
// User text inside kelvamor-calc's messages: a bounded excerpt, quoted and escaped, so that
// a long or binary argument neither floods standard error nor drives the terminal.
//
// It only formats; which messages quote what is the job of their writers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvamor::cli {

// At most this many characters of a text are shown (a character: a well-formed UTF-8
// sequence, or a byte that is not part of one).
inline constexpr std::size_t kExcerptCharacters = 40;

// `text` in single quotes, escaped as frontend/terminal_text.h's AppendEscaped escapes it,
// with \ and ' written \\ and \' besides. Printable characters of any script stay as they
// are; an ASCII control character, DEL and a byte that is not part of well-formed UTF-8
// are \xNN; a C1 control, a bidirectional control or an invisible character (U+200B,
// U+2060..U+2064, U+FEFF) is \u{N}, its code point in hex. A text of more than
// kExcerptCharacters characters is cut there, never inside a character, and "..." and its
// length in characters follow the closing quote:
//   abc                   'abc'
//   it's                  'it\'s'
//   a\x41                 'a\\x41'
//   0.9° (UTF-8)          '0.9°'
//   ESC [2J               '\x1B[2J'
//   "30" LF               '30\x0A'
//   0.9 and byte B0       '0.9\xB0'            (Windows-1252 "°", not UTF-8)
//   C2 9B (U+009B)        '\u{9B}'
//   U+202E "gk"           '\u{202E}gk'
//   100000 times "a"      'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'... (100000 characters)
//   41 times "ä"          40 times "ä" in quotes, then ... (41 characters)
std::string QuotedExcerpt(std::string_view text);

}  // namespace kelvamor::cli
