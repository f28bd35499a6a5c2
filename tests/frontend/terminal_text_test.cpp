// SPDX-License-Identifier: GPL-3.0-or-later
// User text made safe for a terminal, and its width there.
#include "frontend/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "frontend/display_width_ranges.h"

namespace kelvamor {
namespace {

TEST(AppendEscaped, ShowsPrintableTextAndEscapesTheRest) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"Querruder links", "Querruder links"},
      {"H\xC3\xB6he \xE5\x8D\x87\xE9\x99\x8D\xE8\x88\xB5 \xF0\x9F\x9A\x80",
       "H\xC3\xB6he \xE5\x8D\x87\xE9\x99\x8D\xE8\x88\xB5 \xF0\x9F\x9A\x80"},
      {"Ae\xCC\x81ro", "Ae\xCC\x81ro"},                 // combining acute accent
      {"a\\b", "a\\b"},                                 // a Windows path keeps its backslash
      {"\x1B[2J", "\\x1B[2J"},                          // clear the screen
      {"\x1B]0;x\x07", "\\x1B]0;x\\x07"},               // set the window's title
      {"Quer\nruder", "Quer\\x0Aruder"},
      {"\t45\r", "\\x0945\\x0D"},
      {std::string("\0\x1F\x7F", 3), "\\x00\\x1F\\x7F"},
      {" ~", " ~"},                                     // the ends of printable ASCII
      {"\xC2\x80\xC2\x9B\xC2\x9F", "\\u{80}\\u{9B}\\u{9F}"},  // C1 controls
      {"\xC2\xA0\xC2\xAD", "\xC2\xA0\xC2\xAD"},         // no-break space, soft hyphen
      {"\xD8\x9C", "\\u{61C}"},                         // Arabic letter mark
      {"\xE2\x80\x8E\xE2\x80\x8F", "\\u{200E}\\u{200F}"},
      {"\xE2\x80\xAA\xE2\x80\xAE", "\\u{202A}\\u{202E}"},
      {"\xE2\x81\xA6\xE2\x81\xA9", "\\u{2066}\\u{2069}"},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\\u{2028}\\u{2029}"},  // line and paragraph separator
      {"\xE2\x80\x8B\xE2\x81\xA0\xE2\x81\xA4\xEF\xBB\xBF",
       "\\u{200B}\\u{2060}\\u{2064}\\u{FEFF}"},
      {"\xE2\x80\x8C\xE2\x80\x8D", "\xE2\x80\x8C\xE2\x80\x8D"},  // the joiners stay
      {"\xE2\x81\xA5", "\xE2\x81\xA5"},                 // U+2065, unassigned, shown
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},         // U+10FFFF
      {"\xB0", "\\xB0"},                                // a byte that is no UTF-8
      {"\xE2\x82" "A\xF4\x90\x80\x80", "\\xE2\\x82A\\xF4\\x90\\x80\\x80"},  // cut; > U+10FFFF
      {"\xC1\xBF\xED\xBF\xBF", "\\xC1\\xBF\\xED\\xBF\\xBF"},  // overlong; a surrogate
  };
  for (const auto& c : cases) {
    std::string out = ">";
    AppendEscaped(out, c.text);
    EXPECT_EQ(">" + c.shown, out) << c.shown;
    EXPECT_EQ(c.shown != c.text, NeedsEscapes(c.text)) << c.shown;
  }
}

TEST(AppendEscaped, BackslashesBeforeTheCharactersAskedFor) {
  std::string out;
  AppendEscaped(out, "it's a\\x41 \x1B", "\\'");
  EXPECT_EQ("it\\'s a\\\\x41 \\x1B", out);
  EXPECT_FALSE(NeedsEscapes("it's a\\x41"));  // without them, nothing to escape
}

// Widths from the Unicode 15.0 data, one character of each kind.
TEST(CharacterWidth, ByKind) {
  const struct {
    char32_t code;
    std::size_t width;
    const char* what;
  } cases[] = {
      {U'A', 1, "ASCII"},
      {0x00E4, 1, "ä"},
      {0x00AD, 1, "soft hyphen (Cf, shown as a hyphen)"},
      {0x00B0, 1, "° (ambiguous)"},
      {0x2014, 1, "— (ambiguous)"},
      {0x2026, 1, "… (ambiguous)"},
      {0x1B, 0, "ESC"},
      {0x7F, 0, "DEL"},
      {0x9B, 0, "C1 CSI"},
      {0x0300, 0, "combining grave (Mn), first of its block"},
      {0x0301, 0, "combining acute (Mn)"},
      {0x036F, 0, "last of the combining diacritics"},
      {0x0370, 1, "Greek, just after them"},
      {0x0488, 0, "combining Cyrillic hundred thousands (Me)"},
      {0x0903, 1, "Devanagari visarga (Mc, spacing)"},
      {0x094D, 0, "Devanagari virama (Mn)"},
      {0x1160, 0, "Hangul medial filler"},
      {0x11FF, 0, "last Hangul final consonant"},
      {0x200B, 0, "zero width space (Cf)"},
      {0x200D, 0, "zero width joiner (Cf)"},
      {0x20DD, 0, "combining enclosing circle (Me)"},
      {0xFE0F, 0, "variation selector 16 (Mn)"},
      {0xFEFF, 0, "zero width no-break space (Cf)"},
      {0x1100, 2, "Hangul initial consonant"},
      {0x3042, 2, "hiragana a"},
      {0x302A, 0, "ideographic tone mark (Mn, though W)"},
      {0x4E00, 2, "CJK ideograph, first"},
      {0x9FFF, 2, "CJK ideograph block, last"},
      {0xAC00, 2, "Hangul syllable"},
      {0xFF21, 2, "fullwidth A (F)"},
      {0xFF61, 1, "halfwidth ideographic full stop (H)"},
      {0x1F680, 2, "rocket (emoji presentation)"},
      {0x1F6E9, 1, "small airplane (text presentation)"},
      {0x1F3FB, 2, "skin tone modifier"},
      {0x20000, 2, "CJK extension B"},
      {0x3FFFD, 2, "plane 3, unassigned: W by default"},
      {0xE0001, 0, "language tag (Cf)"},
      {0xE0100, 0, "variation selector 17 (Mn)"},
      {0xF0000, 1, "private use"},
      {0x10FFFF, 1, "last code point"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.width, CharacterWidth(c.code)) << c.what;
}

// The lookup searches the ranges in halves and answers below U+0300 without them; both
// rely on the generated table's order.
TEST(CharacterWidth, TheTableIsOrderedAndStartsAtTheCombiningMarks) {
  using Ranges = std::span<const detail::CodeRange>;
  for (const Ranges ranges :
       {Ranges(detail::kZeroWidthRanges), Ranges(detail::kDoubleWidthRanges)}) {
    ASSERT_FALSE(ranges.empty());
    EXPECT_GE(ranges.front().first, 0x0300u);
    EXPECT_LE(ranges.back().last, 0x10FFFFu);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      EXPECT_LE(ranges[i].first, ranges[i].last) << i;
      if (i > 0) EXPECT_GT(ranges[i].first, ranges[i - 1].last) << i;
    }
  }
  // No code point is in both.
  for (const auto& zero : detail::kZeroWidthRanges) {
    for (const auto& wide : detail::kDoubleWidthRanges) {
      EXPECT_TRUE(zero.last < wide.first || wide.last < zero.first)
          << static_cast<std::uint32_t>(zero.first);
    }
  }
}

TEST(DisplayWidth, Texts) {
  const struct {
    std::string text;
    std::size_t width;
  } cases[] = {
      {"", 0},
      {"Querruder", 9},
      {"H\xC3\xB6henruder", 10},                          // Höhenruder
      {"\xE5\x8D\x87\xE9\x99\x8D\xE8\x88\xB5", 6},        // 升降舵
      {"Ae\xCC\x81ro", 4},                                // Aéro with a combining accent
      {"Klappe \xF0\x9F\x9A\x80", 9},                     // Klappe 🚀
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 4},  // 👨 ZWJ 👩: two emoji, no joining
      {"19.5\xC2\xB0", 5},                                // 19.5°
      {"\xEF\xBC\xA1\xEF\xBC\xA2", 4},                    // ＡＢ
      {"a\x1B" "b", 2},                                   // a control shows nothing
      {"a\xFF" "b", 3},                                   // an invalid byte shows U+FFFD
  };
  for (const auto& c : cases) EXPECT_EQ(c.width, DisplayWidth(c.text)) << c.text;
}

TEST(TerminalText, EscapesAndCutsToColumns) {
  const struct {
    std::string text;
    std::size_t columns;
    std::string shown;
  } cases[] = {
      {"Querruder links", 40, "Querruder links"},
      {"Querruder links", 15, "Querruder links"},  // exactly as wide as allowed
      {"Querruder links", 14, "Querruder lin…"},
      {"Querruder links", 10, "Querruder…"},
      {"Querruder links", 1, "…"},
      {"Quer\nruder", 40, "Quer\\x0Aruder"},
      {"ab\x1B[2J", 5, "ab…"},  // an escape is never cut: "ab\x" would mislead
      {"ab\x1B[2J", 9, "ab\\x1B[2J"},
      // Wide characters: two columns each, and "…" one.
      {"升降舵升", 8, "升降舵升"},
      {"升降舵升", 7, "升降舵…"},
      {"升降舵升", 6, "升降…"},
      {"Klappe 🚀🚀", 10, "Klappe 🚀…"},
      // The marks of the last character kept stay with it (U+0301, combining acute);
      // those of the first one dropped go.
      {"abe\u0301fe\u0301", 4, "abe\u0301…"},
      {"abce\u0301", 4, "abce\u0301"},
      {"abcde\u0301", 4, "abc…"},
  };
  for (const auto& c : cases) {
    const std::string shown = TerminalText(c.text, c.columns);
    EXPECT_EQ(c.shown, shown) << c.text << " in " << c.columns;
    EXPECT_LE(DisplayWidth(shown), c.columns) << c.text << " in " << c.columns;
  }
}

// A megabyte of name is a short cell.
TEST(TerminalText, HugeTextsStayShort) {
  // Nine whole escapes fit in 39 columns, and "…" follows.
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "\\x0A";
  EXPECT_EQ(nine + "…", TerminalText(std::string(1 << 20, '\n'), 40));
  EXPECT_EQ(std::string(39, 'x') + "…", TerminalText(std::string(1 << 20, 'x'), 40));
}

TEST(CharacterCount, CountsCharactersAndStrayBytes) {
  const struct {
    std::string text;
    std::size_t count;
    std::size_t firstTwoBytes;  // the bytes of FirstCharacters(text, 2)
  } cases[] = {
      {"", 0, 0},
      {"a", 1, 1},
      {"0.9\xC2\xB0", 4, 2},
      {"\xC2\xB0\xF0\x9F\x9A\x80x", 3, 6},  // °🚀x
      {"\xB0\xFF", 2, 2},
      {"\xE2\x82" "A", 3, 2},                // a cut sequence: each byte on its own
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.count, CharacterCount(c.text)) << c.text;
    EXPECT_EQ(c.text.substr(0, c.firstTwoBytes), FirstCharacters(c.text, 2)) << c.text;
  }
  EXPECT_EQ("", FirstCharacters("abc", 0));
}

}  // namespace
}  // namespace kelvamor
