// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/terminal_text.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "frontend/display_width_ranges.h"
#include "frontend/text_encoding.h"

namespace kelvamor {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";
constexpr std::string_view kEllipsis = "…";  // one column

// The next unit of `text` (not empty) for escaping and counting: a well-formed character,
// or one byte that is not part of one. DecodeUtf8 takes an invalid sequence as a whole;
// here each of its bytes is a unit, so that each gets its own \xNN.
Decoded NextUnit(std::string_view text) {
  Decoded unit = DecodeUtf8(text);
  if (!unit.valid) unit.length = 1;
  return unit;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
  out.append("\\x");
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0xF]);
}

// "\u{9B}", "\u{202E}": the code point in hex, without leading zeros.
void AppendCodeEscape(std::string& out, char32_t code) {
  out.append("\\u{");
  int shift = 20;
  while (shift > 0 && (code >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out.push_back(kHex[(code >> shift) & 0xF]);
  out.push_back('}');
}

// Appends one unit of `text` (its first unit.length bytes) as a terminal may show it.
void AppendUnit(std::string& out, std::string_view text, const Decoded& unit,
                std::string_view with_backslash) {
  if (!unit.valid) {
    AppendByteEscape(out, static_cast<unsigned char>(text[0]));
  } else if (!ShownAsItIs(unit.code)) {
    if (unit.code < 0x80) {
      AppendByteEscape(out, static_cast<unsigned char>(unit.code));
    } else {
      AppendCodeEscape(out, unit.code);
    }
  } else {
    if (unit.code < 0x80 && with_backslash.find(text[0]) != std::string_view::npos)
      out.push_back('\\');
    out.append(text.substr(0, unit.length));
  }
}

bool InRanges(std::span<const detail::CodeRange> ranges, char32_t code) {
  const auto after = std::upper_bound(
      ranges.begin(), ranges.end(), code,
      [](char32_t value, const detail::CodeRange& range) { return value < range.first; });
  return after != ranges.begin() && code <= std::prev(after)->last;
}

}  // namespace

bool ShownAsItIs(char32_t code) {
  if (IsControl(code)) return false;
  switch (code) {
    case 0x061C:                                             // Arabic letter mark
    case 0x200B:                                             // zero width space
    case 0x200E: case 0x200F:                                // left-to-right, right-to-left mark
    case 0x2028: case 0x2029:                                // line, paragraph separator
    case 0x202A: case 0x202B: case 0x202C: case 0x202D: case 0x202E:  // embeddings, overrides
    case 0x2060: case 0x2061: case 0x2062: case 0x2063: case 0x2064:  // word joiner, invisibles
    case 0x2066: case 0x2067: case 0x2068: case 0x2069:      // isolates
    case 0xFEFF:                                             // zero width no-break space
      return false;
    default:
      return true;
  }
}

void AppendEscaped(std::string& out, std::string_view text, std::string_view with_backslash) {
  while (!text.empty()) {
    const Decoded unit = NextUnit(text);
    AppendUnit(out, text, unit, with_backslash);
    text.remove_prefix(unit.length);
  }
}

bool NeedsEscapes(std::string_view text) {
  while (!text.empty()) {
    const Decoded unit = NextUnit(text);
    if (!unit.valid || !ShownAsItIs(unit.code)) return true;
    text.remove_prefix(unit.length);
  }
  return false;
}

std::size_t CharacterWidth(char32_t code) {
  if (IsControl(code)) return 0;
  if (code < 0x300) return 1;  // no mark, format character or wide one before U+0300 but U+00AD
  if (InRanges(detail::kZeroWidthRanges, code)) return 0;
  if (InRanges(detail::kDoubleWidthRanges, code)) return 2;
  return 1;
}

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  while (!utf8.empty()) {
    const Decoded unit = NextUnit(utf8);
    width += unit.valid ? CharacterWidth(unit.code) : 1;
    utf8.remove_prefix(unit.length);
  }
  return width;
}

std::string TerminalText(std::string_view text, std::size_t columns) {
  columns = std::max<std::size_t>(columns, 1);
  std::string out;
  std::size_t width = 0;
  std::size_t cut = std::string::npos;  // where "…" goes if the text turns out too wide
  while (!text.empty()) {
    const Decoded unit = NextUnit(text);
    const std::size_t before = out.size();
    AppendUnit(out, text, unit, {});
    text.remove_prefix(unit.length);
    // An escape is ASCII, one column a byte; a character as it is, its own width.
    const bool as_it_is = unit.valid && ShownAsItIs(unit.code);
    const std::size_t piece = as_it_is ? CharacterWidth(unit.code) : out.size() - before;
    if (cut == std::string::npos && width + piece > columns - 1) cut = before;
    width += piece;
    if (width > columns) {
      out.resize(cut);
      out.append(kEllipsis);
      return out;
    }
  }
  return out;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) text.remove_prefix(NextUnit(text).length);
  return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t bytes = 0;
  for (; count > 0 && bytes < text.size(); --count) bytes += NextUnit(text.substr(bytes)).length;
  return text.substr(0, bytes);
}

}  // namespace kelvamor
