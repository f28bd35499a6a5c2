// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/excerpt.h"

#include "frontend/terminal_text.h"

namespace kelvamor::cli {

// Cuts the text before escaping it, so the limit counts characters of the text itself and an
// escape such as \x1B is never split.
std::string QuotedExcerpt(std::string_view text) {
  const std::string_view shown = FirstCharacters(text, kExcerptCharacters);
  std::string quoted = "'";
  AppendEscaped(quoted, shown, "\\'");
  quoted.push_back('\'');
  // Byte sizes suffice here, since they differ only when the text was cut.
  if (shown.size() < text.size()) {
    quoted.append("... (").append(std::to_string(CharacterCount(text))).append(" characters)");
  }
  return quoted;
}

}  // namespace kelvamor::cli
