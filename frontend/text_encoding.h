// SPDX-License-Identifier: GPL-3.0-or-later
// Text between its forms, in one place: UTF-8 (every text the program shows, its files and
// its command line), code points, UTF-16 (what Qt and the Windows API hold) and the 8-bit
// Windows-1252 bytes of the German ANSI code page (what the calculation reads from a field).
//
// One rule for every front-end: a field's text becomes one Windows-1252 byte per character
// (code point), "?" for a character the code page cannot hold, so an emoji, which UTF-16
// writes as two units, is one "?" everywhere. Decoding is strict where a file or a command
// line is read (IsValidUtf8) and lenient where a toolkit hands over its own text: an invalid
// sequence or a lone surrogate then counts as one character the code page cannot hold.
//
// It converts only; it parses no numbers and escapes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// A control character: C0 (U+0000-U+001F), DEL or C1 (U+0080-U+009F).
constexpr bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// What a character the code page cannot hold becomes in a field text.
inline constexpr char kUnmappable = '?';

// Stands for an invalid sequence where text is decoded leniently.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// One decoded character: its code point and how many bytes (or UTF-16 units) it took.
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
  bool valid = false;  // false: an invalid sequence of `length` units, code U+FFFD
};

// The character at the start of a non-empty `utf8`, strictly: shortest form, no surrogates,
// at most U+10FFFF. An invalid sequence is the longest start of a valid one that is there
// (at least one byte), so decoding always moves on, and counts invalid characters as a
// browser's TextDecoder does: "\xE2\x82" then "A" is one invalid character, then "A";
// the overlong "\xE0\x80\x80" and the surrogate "\xED\xA0\x80" are three invalid ones
// (no valid sequence begins E0 80 or ED A0), a stray "\x80" is one.
Decoded DecodeUtf8(std::string_view utf8);

// The character at the start of a non-empty `utf16`: a surrogate pair is one character,
// a lone surrogate an invalid one of one unit.
Decoded DecodeUtf16(std::u16string_view utf16);

// Whether `text` is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

// Appends one code point; a surrogate or a value beyond U+10FFFF, which neither form can
// write, as U+FFFD, so the text stays well-formed.
void AppendUtf8(std::string& out, char32_t code);
void AppendUtf16(std::u16string& out, char32_t code);

// UTF-16 to UTF-8 and back; a lone surrogate or an invalid sequence becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);
std::u16string Utf16FromUtf8(std::string_view utf8);

// A field's text as the calculation reads it: one Windows-1252 byte per character, "?"
// for one the code page cannot hold, and for an invalid sequence. "0.9°" gives 30 2E 39 B0,
// "3€" 33 80, "3😀" 33 3F.
std::string Windows1252FromUtf8(std::string_view utf8);
std::string Windows1252FromUtf16(std::u16string_view utf16);

// Windows-1252 bytes (the label texts) to UTF-8 and UTF-16.
std::string Utf8FromWindows1252(std::string_view bytes);
std::u16string Utf16FromWindows1252(std::string_view bytes);

// Calls `visit(Decoded)` for each character of `utf8`, leniently.
template <typename Visit>
void ForEachCharacter(std::string_view utf8, Visit visit) {
  while (!utf8.empty()) {
    const Decoded one = DecodeUtf8(utf8);
    visit(one);
    utf8.remove_prefix(one.length);
  }
}

}  // namespace kelvamor
