// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/excerpt.h"

namespace kelvamor::cli {

std::string QuotedExcerpt(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const std::string_view shown = text.substr(0, kExcerptBytes);
  std::string quoted = "'";
  for (const char c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '\'') {
      quoted.push_back('\\');
      quoted.push_back(c);
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted.push_back(c);
    } else {
      quoted.append("\\x");
      quoted.push_back(kHex[byte >> 4]);
      quoted.push_back(kHex[byte & 0xF]);
    }
  }
  quoted.push_back('\'');
  if (shown.size() < text.size()) {
    quoted.append("... (").append(std::to_string(text.size())).append(" bytes)");
  }
  return quoted;
}

}  // namespace kelvamor::cli
