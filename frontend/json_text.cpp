// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/json_text.h"

#include <array>
#include <cstdint>

#include "frontend/windows1252.h"

namespace kelvamor {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendEscape(std::string& out, char32_t c) {
  constexpr char kHex[] = "0123456789abcdef";
  out.append("\\u00");
  out.push_back(kHex[(c >> 4) & 0xF]);
  out.push_back(kHex[c & 0xF]);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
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
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(utf8[i]);
    if (byte < 0x80) {
      AppendCharacter(out, byte);
    } else if (byte == 0xC2 && i + 1 < utf8.size() &&
               static_cast<std::uint8_t>(utf8[i + 1]) < 0xA0) {
      // U+0080-U+009F, a C1 control, is two bytes C2 80-9F.
      AppendEscape(out, static_cast<std::uint8_t>(utf8[++i]));
    } else {
      out.push_back(utf8[i]);
    }
  }
  out.push_back('"');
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
