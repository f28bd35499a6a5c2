// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/text_encoding.h"

namespace kelvamor {
namespace {

// Converts text between UTF-8, UTF-16 and Windows-1252 by way of single code points. Each
// conversion decodes one character from the front of its input, appends it in the target form and
// drops the units it took, until the input is empty. Decoding reports malformed input as a result
// flagged invalid, with a length of at least one, so these loops end on whatever bytes they get.
// No state is kept between calls.
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c < 0xE000; }

// A code point UTF-8 and UTF-16 can write: not a surrogate, at most U+10FFFF.
bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && !IsSurrogate(c); }

}  // namespace

// Reads utf8[0] unchecked, so the caller must rule out an empty view, as the loops here do.
Decoded DecodeUtf8(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return {lead, 1, true};
  // C0, C1 and F5..FF begin nothing; 80..BF continue a sequence and cannot begin one.
  const std::size_t length = lead >= 0xF5   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  if (length == 0) return {kReplacementCharacter, 1, false};
  // The second byte's range rules out, already there, the overlong forms (E0 80..9F,
  // F0 80..8F), the surrogates (ED A0..BF) and what lies beyond U+10FFFF (F4 90..BF), so
  // an invalid sequence ends at the first byte that no valid one could have.
  const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  // The shift leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t taken = 1; taken < length; ++taken) {
    // Past the end a 0 stands in for the missing byte; it lies below both lower bounds, so a
    // truncated sequence fails the same range check as a wrong byte.
    const unsigned next = taken < utf8.size() ? static_cast<unsigned char>(utf8[taken]) : 0u;
    if (next < (taken == 1 ? low : 0x80u) || next > (taken == 1 ? high : 0xBFu)) {
      // The length leaves out the offending byte, which may begin a character itself: F0 9F 41
      // gives an invalid one of two bytes, then "A".
      return {kReplacementCharacter, taken, false};
    }
    code = code << 6 | (next & 0x3Fu);
  }
  return {code, length, true};
}

Decoded DecodeUtf16(std::u16string_view utf16) {
  const char16_t unit = utf16[0];
  if (!IsSurrogate(unit)) return {unit, 1, true};
  if (unit < 0xDC00 && utf16.size() > 1 && utf16[1] >= 0xDC00 && utf16[1] < 0xE000) {
    // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    return {0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[1] - 0xDC00u), 2,
            true};
  }
  return {kReplacementCharacter, 1, false};
}

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    const Decoded one = DecodeUtf8(text);
    if (!one.valid) return false;
    text.remove_prefix(one.length);
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Replaced before the length is chosen, so U+FFFD takes the three-byte branch.
  if (!IsScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (!IsScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // Less 0x10000 a code point fits in 20 bits, ten for each half: U+1F600 leaves 0xF600, which
    // gives D83D and DE00.
    out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  while (!utf16.empty()) {
    const Decoded one = DecodeUtf16(utf16);
    AppendUtf8(out, one.code);
    utf16.remove_prefix(one.length);
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: a character takes at least as many bytes as it yields units, four
  // bytes making two units and an invalid byte one.
  out.reserve(utf8.size());
  ForEachCharacter(utf8, [&out](const Decoded& one) { AppendUtf16(out, one.code); });
  return out;
}

std::string Windows1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCharacter(utf8, [&out](const Decoded& one) {
    const std::optional<unsigned char> byte = one.valid ? ToWindows1252(one.code) : std::nullopt;
    out.push_back(byte ? static_cast<char>(*byte) : kUnmappable);
  });
  return out;
}

std::string Windows1252FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  while (!utf16.empty()) {
    const Decoded one = DecodeUtf16(utf16);
    const std::optional<unsigned char> byte = one.valid ? ToWindows1252(one.code) : std::nullopt;
    out.push_back(byte ? static_cast<char>(*byte) : kUnmappable);
    utf16.remove_prefix(one.length);
  }
  return out;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string out;
  // Only a starting size, as bytes from 80 up grow: 0x80 becomes the three bytes E2 82 AC.
  out.reserve(bytes.size());
  for (const char c : bytes) AppendUtf8(out, FromWindows1252(static_cast<unsigned char>(c)));
  return out;
}

std::u16string Utf16FromWindows1252(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  // Every Windows-1252 byte stands for a code point of the Basic Multilingual Plane.
  for (const char c : bytes) {
    out.push_back(static_cast<char16_t>(FromWindows1252(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace kelvamor
