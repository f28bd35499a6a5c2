// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvamor::cli {
namespace {

TEST(QuotedExcerpt, EscapesEverythingButPrintableAscii) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", "''"},
      {"kgcm", "'kgcm'"},
      {" 0.9 ", "' 0.9 '"},
      {"\x1B[2J", "'\\x1B[2J'"},                 // would clear the terminal
      {std::string("a\0b", 3), "'a\\x00b'"},     // a NUL
      {"\t\r\n\x7F", "'\\x09\\x0D\\x0A\\x7F'"},  // controls and DEL
      {"0.9\xC2\xB0", "'0.9\\xC2\\xB0'"},        // UTF-8 "°"
      {"\xB0\xFF", "'\\xB0\\xFF'"},              // bytes that are no UTF-8
      {"it's", "'it\\'s'"},                      // the quote cannot end the excerpt
      {"a\\x41", "'a\\\\x41'"},                  // nor a backslash fake an escape
  };
  for (const auto& c : cases) EXPECT_EQ(c.quoted, QuotedExcerpt(c.text)) << c.quoted;
}

TEST(QuotedExcerpt, LongTextsAreCutWithTheirLength) {
  const std::string forty(kExcerptBytes, 'a');
  EXPECT_EQ("'" + forty + "'", QuotedExcerpt(forty));
  EXPECT_EQ("'" + forty + "'... (41 bytes)", QuotedExcerpt(forty + "b"));
  EXPECT_EQ("'" + forty + "'... (131072 bytes)", QuotedExcerpt(std::string(131072, 'a')));
  // The cut counts bytes of the text, not of their escapes.
  std::string escapes;
  for (std::size_t i = 0; i < kExcerptBytes; ++i) escapes += "\\x1B";
  EXPECT_EQ("'" + escapes + "'... (50 bytes)", QuotedExcerpt(std::string(50, '\x1B')));
}

}  // namespace
}  // namespace kelvamor::cli
