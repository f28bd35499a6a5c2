// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/json_text.h"

#include <array>
#include <cstdint>

#include "frontend/text_encoding.h"

namespace kelvamor {
namespace {

void AppendEscape(std::string& out, char32_t c) {
  constexpr char kHex[] = "0123456789abcdef";
  out.append("\\u00");
  out.push_back(kHex[(c >> 4) & 0xF]);
  out.push_back(kHex[c & 0xF]);
}

// One character of either kind: quote and backslash escaped, controls as \u00XX.
void AppendCharacter(std::string& out, char32_t c) {
  if (c == '"' || c == '\\') {
    out.push_back('\\');
    out.push_back(static_cast<char>(c));
  } else if (IsControl(c)) {
    AppendEscape(out, c);
  } else {
    AppendUtf8(out, c);
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view utf8) {
  out.push_back('"');
  // Runs of printable ASCII, the bulk of every text here, are copied whole; only what may
  // need escaping is decoded one character at a time.
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t run = i;
    while (run < utf8.size()) {
      const auto byte = static_cast<unsigned char>(utf8[run]);
      if (byte < 0x20 || byte >= 0x7F || byte == '"' || byte == '\\') break;
      ++run;
    }
    out.append(utf8.substr(i, run - i));
    if (run == utf8.size()) break;
    const Decoded one = DecodeUtf8(utf8.substr(run));
    AppendCharacter(out, one.code);
    i = run + one.length;
  }
  out.push_back('"');
}

void AppendJsonMember(std::string& out, std::string_view key, std::string_view text) {
  AppendJsonString(out, key);
  out.push_back(':');
  AppendJsonString(out, text);
}

void AppendJsonStringCp1252(std::string& out, std::string_view bytes) {
  out.push_back('"');
  for (const char b : bytes) {
    const auto byte = static_cast<std::uint8_t>(b);
    AppendCharacter(out, FromWindows1252(byte));
  }
  out.push_back('"');
}

}  // namespace kelvamor
