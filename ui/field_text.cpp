// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/field_text.h"

#include <cstdint>

#include "frontend/windows1252.h"

namespace kelvamor {
namespace {

// One character; "?" (not part of any number) for what the code page cannot hold.
char EncodeOne(char32_t c) { return static_cast<char>(ToWindows1252(c).value_or('?')); }

}  // namespace

std::string ToFieldText(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    char32_t c = unit.unicode();
    // A surrogate pair is one character and becomes one "?".
    if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(unit, text.at(i + 1));
      ++i;
    }
    bytes.push_back(EncodeOne(c));
  }
  return bytes;
}

}  // namespace kelvamor
