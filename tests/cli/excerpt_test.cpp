// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvamor::cli {
namespace {

TEST(QuotedExcerpt, PrintableTextStaysAndTheRestIsEscaped) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", "''"},
      {"kgcm", "'kgcm'"},
      {" 0.9 ", "' 0.9 '"},
      {"0.9\xC2\xB0", "'0.9°'"},                     // UTF-8 "°" as it is
      {"kg\xC2\xB7" "cm \xE5\x8D\x87 \xF0\x9F\x9A\x80", "'kg·cm 升 🚀'"},
      {"e\xCC\x81", "'e\xCC\x81'"},                   // a combining accent stays with its e
      {"\x1B[2J", "'\\x1B[2J'"},                     // would clear the terminal
      {"\x1B]0;x\x07", "'\\x1B]0;x\\x07'"},          // would set its title
      {std::string("a\0b", 3), "'a\\x00b'"},         // a NUL
      {"\t\r\n\x7F", "'\\x09\\x0D\\x0A\\x7F'"},      // controls and DEL
      {"\xC2\x9B" "2J", "'\\u{9B}2J'"},              // C1 CSI, well-formed UTF-8
      {"\xC2\x80\xC2\x9F", "'\\u{80}\\u{9F}'"},      // the ends of C1
      {"\xC2\xA0", "'\xC2\xA0'"},                    // no-break space: after C1, printable
      {"\xE2\x80\xAE" "abc", "'\\u{202E}abc'"},      // right-to-left override
      {"a\xE2\x80\x8B" "b\xEF\xBB\xBF", "'a\\u{200B}b\\u{FEFF}'"},  // invisible
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",  // a joined emoji keeps its joiner
       "'\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9'"},
      {"\xB0\xFF", "'\\xB0\\xFF'"},                  // bytes that are no UTF-8
      {"\xE2\x82" "A", "'\\xE2\\x82A'"},             // a cut sequence, byte by byte
      {"\xC0\xAF", "'\\xC0\\xAF'"},                  // an overlong "/"
      {"\xED\xA0\x80", "'\\xED\\xA0\\x80'"},         // a surrogate
      {"it's", "'it\\'s'"},                          // the quote cannot end the excerpt
      {"a\\x41", "'a\\\\x41'"},                      // nor a backslash fake an escape
  };
  for (const auto& c : cases) EXPECT_EQ(c.quoted, QuotedExcerpt(c.text)) << c.quoted;
}

TEST(QuotedExcerpt, LongTextsAreCutAfterCharactersWithTheirLength) {
  const std::string forty(kExcerptCharacters, 'a');
  EXPECT_EQ("'" + forty + "'", QuotedExcerpt(forty));
  EXPECT_EQ("'" + forty + "'... (41 characters)", QuotedExcerpt(forty + "b"));
  EXPECT_EQ("'" + forty + "'... (131072 characters)", QuotedExcerpt(std::string(131072, 'a')));
  // Characters, not bytes: 40 umlauts are 80 bytes, and the cut never splits one.
  std::string umlauts;
  for (std::size_t i = 0; i < kExcerptCharacters; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ("'" + umlauts + "'", QuotedExcerpt(umlauts));
  EXPECT_EQ("'" + umlauts + "'... (41 characters)", QuotedExcerpt(umlauts + "\xC3\xB6"));
  EXPECT_EQ("'" + forty.substr(1) + "\xF0\x9F\x9A\x80'... (42 characters)",
            QuotedExcerpt(forty.substr(1) + "\xF0\x9F\x9A\x80" "bc"));
  // The cut counts characters of the text, not of their escapes; a byte that is not
  // UTF-8 is one character.
  std::string escapes;
  for (std::size_t i = 0; i < kExcerptCharacters; ++i) escapes += "\\x1B";
  EXPECT_EQ("'" + escapes + "'... (50 characters)", QuotedExcerpt(std::string(50, '\x1B')));
  std::string bytes;
  for (std::size_t i = 0; i < kExcerptCharacters; ++i) bytes += "\\xFF";
  EXPECT_EQ("'" + bytes + "'... (41 characters)", QuotedExcerpt(std::string(41, '\xFF')));
}

}  // namespace
}  // namespace kelvamor::cli
