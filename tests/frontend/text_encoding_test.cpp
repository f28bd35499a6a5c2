// SPDX-License-Identifier: GPL-3.0-or-later
// Text between UTF-8, UTF-16 and Windows-1252: what is valid, what an invalid sequence
// counts as, and the code page's bytes both ways. Expected bytes and units are written out
// in hex, from the Unicode and Windows-1252 tables, not from the code under test.
#include "frontend/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace kelvamor {
namespace {

using namespace std::string_view_literals;

// "30 2E 39 B0": bytes as the tables below write them.
std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char two[4];
    std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(c));
    if (!out.empty()) out.push_back(' ');
    out.append(two);
  }
  return out;
}

// "0033 D83D DE00": UTF-16 units.
std::string Hex(std::u16string_view units) {
  std::string out;
  for (const char16_t u : units) {
    char four[8];
    std::snprintf(four, sizeof four, "%04X", static_cast<unsigned>(u));
    if (!out.empty()) out.push_back(' ');
    out.append(four);
  }
  return out;
}

TEST(DecodeUtf8, OneCharacterAtTheStart) {
  // clang-format off
  const struct {
    std::string_view utf8;
    char32_t code;
    std::size_t length;
    bool valid;
  } cases[] = {
      // Valid, one to four bytes, at the ends of each length's range.
      {"A"sv,                     0x41,     1, true},
      {"\0"sv,                    0x00,     1, true},
      {"\x7F"sv,                  0x7F,     1, true},
      {"\xC2\x80"sv,              0x80,     2, true},
      {"\xC2\xB0" "5"sv,          0xB0,     2, true},   // "°5": the first character only
      {"\xDF\xBF"sv,              0x7FF,    2, true},
      {"\xE0\xA0\x80"sv,          0x800,    3, true},
      {"\xE2\x82\xAC"sv,          0x20AC,   3, true},   // "€"
      {"\xED\x9F\xBF"sv,          0xD7FF,   3, true},   // just below the surrogates
      {"\xEE\x80\x80"sv,          0xE000,   3, true},   // just above them
      {"\xEF\xBF\xBF"sv,          0xFFFF,   3, true},
      {"\xF0\x90\x80\x80"sv,      0x10000,  4, true},
      {"\xF0\x9F\x98\x80"sv,      0x1F600,  4, true},   // an emoji
      {"\xF4\x8F\xBF\xBF"sv,      0x10FFFF, 4, true},
      // Overlong: a shorter form exists. No valid sequence starts C0, C1, E0 80..9F or
      // F0 80..8F, so the lead alone is the invalid character.
      {"\xC0\xAF"sv,              0xFFFD,   1, false},
      {"\xC1\xBF"sv,              0xFFFD,   1, false},
      {"\xE0\x80\xAF"sv,          0xFFFD,   1, false},
      {"\xE0\x9F\xBF"sv,          0xFFFD,   1, false},
      {"\xF0\x80\x80\xAF"sv,      0xFFFD,   1, false},
      {"\xF0\x8F\xBF\xBF"sv,      0xFFFD,   1, false},
      // Surrogates written in UTF-8.
      {"\xED\xA0\x80"sv,          0xFFFD,   1, false},  // U+D800
      {"\xED\xBF\xBF"sv,          0xFFFD,   1, false},  // U+DFFF
      // Beyond U+10FFFF.
      {"\xF4\x90\x80\x80"sv,      0xFFFD,   1, false},  // U+110000
      {"\xF5\x80\x80\x80"sv,      0xFFFD,   1, false},
      {"\xF7\xBF\xBF\xBF"sv,      0xFFFD,   1, false},
      {"\xFE"sv,                  0xFFFD,   1, false},
      {"\xFF"sv,                  0xFFFD,   1, false},
      // Truncated: the start of a valid sequence is one invalid character.
      {"\xC2"sv,                  0xFFFD,   1, false},
      {"\xC2" "A"sv,              0xFFFD,   1, false},
      {"\xE2\x82"sv,              0xFFFD,   2, false},
      {"\xE2\x82" "A"sv,          0xFFFD,   2, false},
      {"\xE2\xC2\xB0"sv,          0xFFFD,   1, false},  // a new lead ends it
      {"\xF0\x9F\x98"sv,          0xFFFD,   3, false},
      {"\xF0\x9F\x98" "A"sv,      0xFFFD,   3, false},
      {"\xF4\x8F"sv,              0xFFFD,   2, false},
      // Stray continuation bytes, one at a time.
      {"\x80"sv,                  0xFFFD,   1, false},
      {"\xBF\x80"sv,              0xFFFD,   1, false},
      // A Windows-1252 "°" read as UTF-8.
      {"\xB0"sv,                  0xFFFD,   1, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    const Decoded one = DecodeUtf8(c.utf8);
    EXPECT_EQ(c.code, one.code) << Hex(c.utf8);
    EXPECT_EQ(c.length, one.length) << Hex(c.utf8);
    EXPECT_EQ(c.valid, one.valid) << Hex(c.utf8);
    EXPECT_EQ(c.valid, IsValidUtf8(c.utf8.substr(0, c.length))) << Hex(c.utf8);
  }
}

TEST(DecodeUtf8, EveryCodePointBackFromItsBytes) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c == 0xD800) c = 0xE000;
    std::string utf8;
    AppendUtf8(utf8, c);
    const std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    const Decoded one = DecodeUtf8(utf8);
    ASSERT_TRUE(one.valid && one.code == c && one.length == length && utf8.size() == length)
        << std::hex << static_cast<unsigned long>(c);
  }
}

TEST(IsValidUtf8, WholeTexts) {
  // clang-format off
  const struct {
    std::string_view text;
    bool valid;
  } cases[] = {
      {""sv,                                   true},
      {"0.9 N\xC2\xB7" "cm"sv,                 true},   // "0.9 N·cm"
      {"a\0b"sv,                               true},   // NUL is a character
      {"\xEF\xBB\xBF{}"sv,                     true},   // a byte order mark is one too
      {"3\xF0\x9F\x98\x80"sv,                  true},
      {"\xC3\xA4\xC3"sv,                       false},  // "ä", then a cut one at the end
      {"Ruder \xFC" "ber"sv,                   false},  // Windows-1252 "ü" inside
      {"\xE2\x82\xAC\x80"sv,                   false},  // a continuation too many
      {"\xED\xA0\xBD\xED\xB8\x80"sv,           false},  // an emoji as two surrogates
      {"{\0\"\0"sv,                            true},   // UTF-16 of ASCII is valid UTF-8
      {"\xFF\xFE{\0"sv,                        false},  // UTF-16 with its mark is not
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.valid, IsValidUtf8(c.text)) << Hex(c.text);
}

TEST(DecodeUtf16, PairsAndLoneSurrogates) {
  // clang-format off
  const struct {
    std::u16string_view utf16;
    char32_t code;
    std::size_t length;
    bool valid;
  } cases[] = {
      {u"A"sv,                 0x41,     1, true},
      {u"\x00B0"sv,            0xB0,     1, true},
      {u"\xD7FF"sv,            0xD7FF,   1, true},
      {u"\xE000"sv,            0xE000,   1, true},
      {u"\xFFFF"sv,            0xFFFF,   1, true},
      {u"\xD800\xDC00"sv,      0x10000,  2, true},
      {u"\xD83D\xDE00"sv,      0x1F600,  2, true},
      {u"\xDBFF\xDFFF"sv,      0x10FFFF, 2, true},
      {u"\xD83D"sv,            0xFFFD,   1, false},  // a lone high one at the end
      {u"\xD83D" u"A"sv,       0xFFFD,   1, false},  // ... before a letter
      {u"\xD83D\xD83D"sv,      0xFFFD,   1, false},  // ... before another high one
      {u"\xDE00"sv,            0xFFFD,   1, false},  // a lone low one
      {u"\xDE00\xD83D"sv,      0xFFFD,   1, false},  // a pair the wrong way round
  };
  // clang-format on
  for (const auto& c : cases) {
    const Decoded one = DecodeUtf16(c.utf16);
    EXPECT_EQ(c.code, one.code) << Hex(c.utf16);
    EXPECT_EQ(c.length, one.length) << Hex(c.utf16);
    EXPECT_EQ(c.valid, one.valid) << Hex(c.utf16);
  }
}

TEST(AppendUtf, WhatNeitherFormCanWriteIsAReplacement) {
  // clang-format off
  const struct {
    char32_t code;
    const char* utf8;
    const char* utf16;
  } cases[] = {
      {0x00B0,     "C2 B0",       "00B0"},
      {0x10FFFF,   "F4 8F BF BF", "DBFF DFFF"},
      {0xD800,     "EF BF BD",    "FFFD"},
      {0xDFFF,     "EF BF BD",    "FFFD"},
      {0x110000,   "EF BF BD",    "FFFD"},
      {0xFFFFFFFF, "EF BF BD",    "FFFD"},
  };
  // clang-format on
  for (const auto& c : cases) {
    std::string utf8;
    std::u16string utf16;
    AppendUtf8(utf8, c.code);
    AppendUtf16(utf16, c.code);
    EXPECT_EQ(c.utf8, Hex(utf8)) << c.utf8;
    EXPECT_EQ(c.utf16, Hex(utf16)) << c.utf16;
  }
}

TEST(Utf16, BetweenUtf8AndUtf16) {
  // clang-format off
  const struct {
    std::string_view utf8;
    std::u16string_view utf16;
    const char* utf8From16;  // Utf8FromUtf16(utf16)
    const char* utf16From8;  // Utf16FromUtf8(utf8)
  } cases[] = {
      {""sv, u""sv, "", ""},
      {"A\xC2\xB0\xE2\x82\xAC\xF0\x9F\x98\x80"sv, u"A\x00B0\x20AC\xD83D\xDE00"sv,
       "41 C2 B0 E2 82 AC F0 9F 98 80", "0041 00B0 20AC D83D DE00"},
      // Invalid on either side: one U+FFFD per invalid character.
      {"\xE2\x82" "A"sv, u"\xD83D" u"A"sv, "EF BF BD 41", "FFFD 0041"},
      {"\xED\xA0\x80"sv, u"\xDE00\xD83D"sv, "EF BF BD EF BF BD", "FFFD FFFD FFFD"},
      {"\xC0\xAF"sv, u"\xDE00"sv, "EF BF BD", "FFFD FFFD"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(c.utf8From16, Hex(Utf8FromUtf16(c.utf16))) << c.utf8From16;
    EXPECT_EQ(c.utf16From8, Hex(Utf16FromUtf8(c.utf8))) << c.utf16From8;
  }
}

TEST(Windows1252, TheByteOfEachCodePoint) {
  // clang-format off
  const struct {
    char32_t code;
    int byte;  // -1: the code page has none
  } cases[] = {
      {0x0000, 0x00}, {0x0041, 0x41}, {0x007F, 0x7F},
      // The letters of 80..9F.
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F},
      // The five bytes the code page leaves free stand for the C1 controls of their value;
      // the other C1 controls have no byte (80..9F hold letters).
      {0x0081, 0x81}, {0x008D, 0x8D}, {0x008F, 0x8F}, {0x0090, 0x90}, {0x009D, 0x9D},
      {0x0080, -1},   {0x0085, -1},   {0x009F, -1},
      // Latin-1.
      {0x00A0, 0xA0}, {0x00B0, 0xB0}, {0x00B5, 0xB5}, {0x00DF, 0xDF}, {0x00E4, 0xE4},
      {0x00FF, 0xFF},
      // Beyond.
      {0x0100, -1}, {0x0663, -1}, {0x2192, -1}, {0xFFFD, -1}, {0x1F600, -1}, {0x110000, -1},
  };
  // clang-format on
  for (const auto& c : cases) {
    const std::optional<unsigned char> byte = ToWindows1252(c.code);
    EXPECT_EQ(c.byte, byte ? *byte : -1) << std::hex << static_cast<unsigned long>(c.code);
    if (byte) {
      EXPECT_EQ(c.code, FromWindows1252(*byte)) << std::hex << c.byte;
    }
  }
}

TEST(Windows1252, FieldTextsFromUtf8) {
  // clang-format off
  const struct {
    std::string_view utf8;
    const char* bytes;
  } cases[] = {
      {""sv,                                          ""},
      {"0.9\xC2\xB0"sv,                               "30 2E 39 B0"},  // "0.9°"
      {"3\xE2\x82\xAC"sv,                             "33 80"},        // "3€"
      {"\0\x1F\x7F"sv,                                "00 1F 7F"},
      {"\xE2\x80\x9E\xE2\x80\x93\xE2\x84\xA2\xC5\xB8"sv, "84 96 99 9F"},  // „–™Ÿ
      {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"sv,  "81 8D 8F 90 9D"},
      {"\xC2\x80\xC2\x85"sv,                          "3F 3F"},        // C1 controls without a byte
      {"\xC2\xA0\xC3\x9F\xC3\xA4\xC3\xBF"sv,          "A0 DF E4 FF"},  // NBSP ß ä ÿ
      {"4\xE2\x86\x92" "5"sv,                         "34 3F 35"},     // "4→5"
      {"3\xF0\x9F\x98\x80"sv,                         "33 3F"},        // an emoji: one "?"
      {"3\xE2\x82" "A"sv,                             "33 3F 41"},     // a cut sequence: one "?"
      {"\x80" "1"sv,                                  "3F 31"},        // a stray continuation
      {"\xB0"sv,                                      "3F"},           // already Windows-1252
      {"\xED\xA0\xBD\xED\xB8\x80"sv,                  "3F 3F 3F 3F 3F 3F"},  // surrogates
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.bytes, Hex(Windows1252FromUtf8(c.utf8))) << c.bytes;
}

TEST(Windows1252, FieldTextsFromUtf16) {
  // clang-format off
  const struct {
    std::u16string_view utf16;
    const char* bytes;
  } cases[] = {
      {u""sv,                               ""},
      {u"0.9\x00B0"sv,                      "30 2E 39 B0"},
      {u"3\x20AC"sv,                        "33 80"},
      {u"\x201E\x2013\x2122\x0178"sv,       "84 96 99 9F"},
      {u"\x0081\x008D\x008F\x0090\x009D"sv, "81 8D 8F 90 9D"},
      {u"\x00A0\x00DF\x00E4\x00FF"sv,       "A0 DF E4 FF"},
      {u"3\xD83D\xDE00"sv,                  "33 3F"},     // an emoji, two units: one "?"
      {u"\xD83D" u"3"sv,                    "3F 33"},     // a lone high surrogate
      {u"3\xDE00"sv,                        "33 3F"},     // a lone low one
      {u"\xDE00\xD83D"sv,                   "3F 3F"},     // a pair the wrong way round
      {u"\x0663\xFFFD"sv,                   "3F 3F"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.bytes, Hex(Windows1252FromUtf16(c.utf16))) << c.bytes;
}

TEST(Windows1252, LabelTextsToUtf8AndUtf16) {
  // clang-format off
  const struct {
    std::string_view bytes;
    const char* utf8;
    const char* utf16;
  } cases[] = {
      {""sv,                     "",
                                 ""},
      {"4.2 Ncm"sv,              "34 2E 32 20 4E 63 6D",
                                 "0034 002E 0032 0020 004E 0063 006D"},
      {"\0\x7F"sv,               "00 7F",
                                 "0000 007F"},
      {"\x80\x84\x99\x9F"sv,     "E2 82 AC E2 80 9E E2 84 A2 C5 B8",
                                 "20AC 201E 2122 0178"},
      {"\x81\x8D\x8F\x90\x9D"sv, "C2 81 C2 8D C2 8F C2 90 C2 9D",
                                 "0081 008D 008F 0090 009D"},
      {"\xA0\xB0\xDF\xFF"sv,     "C2 A0 C2 B0 C3 9F C3 BF",
                                 "00A0 00B0 00DF 00FF"},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(c.utf8, Hex(Utf8FromWindows1252(c.bytes))) << c.utf8;
    EXPECT_EQ(c.utf16, Hex(Utf16FromWindows1252(c.bytes))) << c.utf16;
  }
}

// Every byte the calculation can be given comes back from the window's text and from UTF-8.
TEST(Windows1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Utf8FromWindows1252(all);
  const std::u16string utf16 = Utf16FromWindows1252(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(256u, utf16.size());  // all in the Basic Multilingual Plane
  EXPECT_EQ(Hex(all), Hex(Windows1252FromUtf8(utf8)));
  EXPECT_EQ(Hex(all), Hex(Windows1252FromUtf16(utf16)));
  EXPECT_EQ(Hex(utf8), Hex(Utf8FromUtf16(utf16)));
  EXPECT_EQ(Hex(utf16), Hex(Utf16FromUtf8(utf8)));
}

}  // namespace
}  // namespace kelvamor
