// SPDX-License-Identifier: GPL-3.0-or-later
// User text on its way to a terminal: surface names, notes, file names, a model's version.
// A terminal acts on some characters instead of showing them: ESC [2J clears the screen,
// ESC ]0;…BEL sets the window's title, a newline ends a table's row, U+202E shows the text
// after it backwards. Those are written as visible escapes; every other character stays as
// it is, in any script. Texts are cut to a bound, and measured in the columns a terminal
// gives each character, so that a table's columns line up.
//
// What is escaped, and how:
//   \xNN     a byte: an ASCII control character (00..1F), DEL (7F), or a byte that is not
//            part of well-formed UTF-8 (each such byte on its own)
//   \u{N}    a character that is well-formed but acts on the terminal or hides text, its
//            code point in hex: the C1 controls U+0080..U+009F, the bidirectional controls
//            U+061C, U+200E, U+200F, U+202A..U+202E and U+2066..U+2069, the line and
//            paragraph separators U+2028 and U+2029, and the invisible U+200B,
//            U+2060..U+2064 and U+FEFF
// The joiners U+200C and U+200D stay: emoji sequences and several scripts are written
// with them. For example (AppendEscaped):
//   Querruder links            Querruder links
//   ESC [2J                    \x1B[2J
//   ESC ]0;x BEL               \x1B]0;x\x07
//   "Quer" LF "ruder"          Quer\x0Aruder
//   TAB "45"                   \x0945
//   C2 9B (U+009B, CSI)        \u{9B}
//   9B alone (no UTF-8)        \x9B
//   E2 80 AE "abc" (U+202E)    \u{202E}abc
//   Höhe, 升降舵, e + U+0301, 🛩    as they are
//
// It only cleans and measures; which texts go through it is the business of each front-end.
// JSON keeps the exact text (it escapes controls itself).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvamor {

// Whether the character `code` (a Unicode scalar value) goes to a terminal as it is.
bool ShownAsItIs(char32_t code);

// Appends `text` with each character that is not ShownAsItIs written as its escape (above),
// and each byte that is not part of well-formed UTF-8 as \xNN. Each ASCII character in
// `with_backslash` gets a backslash before it: "\\'" makes a quoted excerpt unambiguous,
// it's -> it\'s, a\x41 -> a\\x41.
void AppendEscaped(std::string& out, std::string_view text, std::string_view with_backslash = {});

// Whether AppendEscaped (without `with_backslash`) would change `text`.
bool NeedsEscapes(std::string_view text);

// The columns a terminal gives the character `code`: 0 for combining and enclosing marks
// and format characters (general category Mn, Me, Cf, but the soft hyphen U+00AD) and for
// the control characters, 2 for East Asian wide and fullwidth characters (W, F: CJK, kana,
// Hangul syllables, emoji), 1 for everything else, the ambiguous ones (°, —, ±) included.
// From the Unicode 15.0 Character Database (frontend/display_width_ranges.h).
std::size_t CharacterWidth(char32_t code);

// The columns of `utf8` on a terminal, the sum of its characters' CharacterWidth; a byte
// that is not part of well-formed UTF-8 counts 1 (the terminal shows U+FFFD for it).
//   "Querruder" 9, "升降舵" 6, "e" U+0301 1, "🛩" 1 (U+1F6E9 is not wide), "🚀" 2.
std::size_t DisplayWidth(std::string_view utf8);

// `text` escaped as AppendEscaped does and cut to at most `columns` display columns
// (columns >= 1): a text that does not fit keeps as many whole characters (with the marks
// that combine with them) and escapes as fit in columns - 1, and "…" follows. Never cuts
// inside a character or an escape.
//   ("Querruder links", 10)    "Querruder…"
//   ("升降舵升降舵", 5)         "升降…"
//   ("a" LF "b", 40)           "a\x0Ab"
//   ("ab" ESC "[2J", 5)        "ab…"
std::string TerminalText(std::string_view text, std::size_t columns);

// A table for a terminal: the headings and the rows in columns two blanks apart, padded by
// display width (DisplayWidth), trailing blanks dropped, one line each, ending in a newline.
// A column empty in every row is left out, but column `kept` (the rows' names). The cells
// must already be safe to show (TerminalText).
//   titles {"Fläche", "Bedarf", "Hinweise"}, rows {{"Querruder", "0.290 kg·cm", ""}}:
//   "Fläche     Bedarf\nQuerruder  0.290 kg·cm\n"
// The titles are strings or catalogue texts (frontend/messages.h).
template <typename Title, std::size_t N>
std::string TerminalColumns(const std::array<Title, N>& titles,
                            const std::vector<std::array<std::string, N>>& rows,
                            std::size_t kept = 0) {
  std::array<std::size_t, N> widths{};
  std::array<bool, N> used{};
  used[kept] = true;
  for (std::size_t c = 0; c < N; ++c) widths[c] = DisplayWidth(std::string_view(titles[c]));
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < N; ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
      if (!row[c].empty()) used[c] = true;
    }
  }
  std::string text;
  const auto append_line = [&](const auto& cells) {
    std::string line;
    for (std::size_t c = 0; c < N; ++c) {
      if (!used[c]) continue;
      if (!line.empty()) line.append(2, ' ');
      const std::string_view cell(cells[c]);
      line.append(cell);
      line.append(widths[c] - DisplayWidth(cell), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text.append(line).push_back('\n');
  };
  append_line(titles);
  for (const auto& row : rows) append_line(row);
  return text;
}

// Counting for excerpts: a character is a well-formed UTF-8 sequence or a single byte that
// is not part of one. "0.9°" holds 4, "\xB0\xFF" 2.
std::size_t CharacterCount(std::string_view text);

// The first `count` characters of `text` (all of it when it has fewer).
std::string_view FirstCharacters(std::string_view text, std::size_t count);

}  // namespace kelvamor
