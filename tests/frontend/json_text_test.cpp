// SPDX-License-Identifier: GPL-3.0-or-later
// JSON string literals: what is escaped, what passes as it is, and what an invalid byte
// becomes.
#include "frontend/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvamor {
namespace {

TEST(AppendJsonString, EscapesQuotesBackslashesAndControlsOnly) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"Querruder links", R"("Querruder links")"},
      {R"(say "3" \ 4)", R"("say \"3\" \\ 4")"},
      {"a\nb\tc\x1b[2J", R"("a\u000ab\u0009c\u001b[2J")"},
      {"\x7f", R"("\u007f")"},
      {"\xc2\x85\xc2\x9b", R"("\u0085\u009b")"},                   // C1 controls
      {"H\xc3\xb6henruder 3\xc2\xb7" "5", "\"H\xc3\xb6henruder 3\xc2\xb7" "5\""},  // ö, ·
      {"\xe5\x8d\x87\xf0\x9f\x9a\x80", "\"\xe5\x8d\x87\xf0\x9f\x9a\x80\""},        // 升, 🚀
      {"a\xff" "b", "\"a\xef\xbf\xbd" "b\""},  // an invalid byte is U+FFFD
      {"\xe2\x82" "A", "\"\xef\xbf\xbd" "A\""},  // a cut sequence too, once
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, "x" + c.json) << c.json;
  }
}

}  // namespace
}  // namespace kelvamor
