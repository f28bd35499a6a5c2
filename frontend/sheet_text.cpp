// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sheet_text.h"

#include "frontend/sheet_font_widths.h"
#include "frontend/terminal_text.h"
#include "frontend/text_encoding.h"

namespace kelvamor {
namespace {

// Lies beyond Latin-1, so it is measured as one em: 2.3 mm at size 2.3.
constexpr std::string_view kEllipsis = "…";

// Thousandths of an em.
unsigned CharacterAdvance(char32_t code, bool bold) {
  // The tables begin at the first character of their range: 'A' (0x41) is entry 33.
  if (code >= 0x20 && code < 0x7F) {
    return (bold ? sheet_font::kBoldAscii : sheet_font::kBookAscii)[code - 0x20];
  }
  if (code >= 0xA0 && code <= 0xFF) {
    return (bold ? sheet_font::kBoldLatin1 : sheet_font::kBookLatin1)[code - 0xA0];
  }
  // The terminal width serves only to tell characters that take no room from the rest; a
  // double-width one still counts one em, not two.
  return CharacterWidth(code) == 0 ? 0 : 1000;
}

// The characters of `utf8` with their advances, in order.
struct Piece {
  // A view into the text given to Pieces, which has to outlive the pieces.
  std::string_view bytes;
  double width;
};
std::vector<Piece> Pieces(std::string_view utf8, double size, bool bold) {
  std::vector<Piece> pieces;
  while (!utf8.empty()) {
    // An invalid sequence becomes one piece, measured as the replacement character but keeping its
    // own bytes.
    const Decoded d = DecodeUtf8(utf8);
    const char32_t code = d.valid ? d.code : kReplacementCharacter;
    pieces.push_back({utf8.substr(0, d.length), CharacterAdvance(code, bold) * size / 1000});
    utf8.remove_prefix(d.length);
  }
  return pieces;
}

// A hair's room for rounding: a text measured exactly as wide as its box fits.
constexpr double kSlack = 1e-9;

}  // namespace

double SheetTextWidth(std::string_view utf8, double size, bool bold) {
  double width = 0;
  for (const Piece& piece : Pieces(utf8, size, bold)) width += piece.width;
  return width;
}

std::string FitSheetText(std::string_view utf8, double width, double size, bool bold) {
  if (SheetTextWidth(utf8, size, bold) <= width + kSlack) return std::string(utf8);
  return EndedWithEllipsis(utf8, width, size, bold);
}

std::string EndedWithEllipsis(std::string_view utf8, double width, double size, bool bold) {
  // At width 15 and size 2.3 this leaves 12.7, enough for "Querruder" at 11.85. A negative room
  // stops the loop at the first piece, leaving the ellipsis alone.
  const double room = width - SheetTextWidth(kEllipsis, size, bold);
  std::string out;
  double used = 0;
  for (const Piece& piece : Pieces(utf8, size, bold)) {
    if (used + piece.width > room + kSlack) break;
    used += piece.width;
    out.append(piece.bytes);
  }
  // No blank before the ellipsis: "Querruder…", not "Querruder …".
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out + std::string(kEllipsis);
}

std::vector<std::string> WrapSheetText(std::string_view utf8, double width, double size,
                                       bool bold) {
  // Starting with one empty line keeps lines.back() valid and gives an empty text its single line.
  std::vector<std::string> lines(1);
  double used = 0;   // the width of lines.back()
  std::string word;  // the word being read, not yet placed
  double wordWidth = 0;
  const double blank = SheetTextWidth(" ", size, bold);
  // Puts the finished word on the current line or a new one. An empty word does nothing, which is
  // how leading, trailing and repeated blanks disappear.
  const auto place_word = [&] {
    if (word.empty()) return;
    const double before = lines.back().empty() ? 0 : blank;
    if (!lines.back().empty() && used + before + wordWidth > width + kSlack) {
      lines.emplace_back();
      used = 0;
    }
    // Asked again because the step above may just have begun a new line, which takes no blank.
    if (!lines.back().empty()) {
      lines.back() += ' ';
      used += blank;
    }
    if (used + wordWidth <= width + kSlack) {
      lines.back() += word;
      used += wordWidth;
    } else {  // a word wider than a whole line: broken between its characters
      for (const Piece& piece : Pieces(word, size, bold)) {
        // A line takes its first character even if that alone is too wide, so no empty line
        // arises. With a width of 5, five characters of 2 each split into 2, 2 and 1, and the next
        // word may follow the last one.
        if (used > 0 && used + piece.width > width + kSlack) {
          lines.emplace_back();
          used = 0;
        }
        lines.back().append(piece.bytes);
        used += piece.width;
      }
    }
    word.clear();
    wordWidth = 0;
  };
  for (const Piece& piece : Pieces(utf8, size, bold)) {
    // Only the plain blank separates words; a no-break space stays inside its word.
    if (piece.bytes == " ") {
      place_word();
      continue;
    }
    word.append(piece.bytes);
    wordWidth += piece.width;
  }
  // The last word has no blank after it to place it.
  place_word();
  return lines;
}

// Belongs before measuring: a newline counts no width, but its escape \x0A is four visible
// characters.
std::string SheetUserText(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

}  // namespace kelvamor
