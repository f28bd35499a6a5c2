// SPDX-License-Identifier: GPL-3.0-or-later
// Field texts are 8-bit texts in Windows-1252, the code page of the German Windows setting.
// These map its bytes to Unicode code points and back, for the window (which holds Unicode
// text) and for the batch tool's JSON (which writes UTF-8). The calculation itself only
// looks at ASCII bytes.
#pragma once

#include <array>
#include <optional>

namespace kelvamor {

namespace detail {

// Bytes 80..9F by code point. The five bytes the code page leaves undefined (81, 8D, 8F,
// 90, 9D) stand for the C1 controls of the same value, as Windows maps them.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

}  // namespace detail

// The code point of a Windows-1252 byte: 0xB0 is U+00B0 "°", 0x80 is U+20AC "€".
constexpr char32_t FromWindows1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? detail::kWindows1252High[byte - 0x80] : byte;
}

// The Windows-1252 byte of a code point, or nothing when the code page cannot hold it.
constexpr std::optional<unsigned char> ToWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < detail::kWindows1252High.size(); ++i) {
    if (detail::kWindows1252High[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace kelvamor
