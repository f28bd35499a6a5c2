// SPDX-License-Identifier: GPL-3.0-or-later
// A strict JSON reader: RFC 8259 grammar, strings checked to be valid UTF-8 with no raw
// control characters, \u escapes (surrogate pairs included) decoded to UTF-8, numbers kept
// as written. Small on purpose; it reads one document and says where it stopped when the
// text is not JSON. Model files are read with it, and the tests read kelvamor-calc --json.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>
#include <version>

#include "frontend/text_encoding.h"

namespace kelvamor {

struct JsonMember;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  std::string text;  // a string's UTF-8, or a number as written
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;

  // The member `key` of an object; a null value when there is none.
  const JsonValue& operator[](std::string_view key) const;
  bool Has(std::string_view key) const;
  // A number's value, read with a point whatever the locale: std::from_chars where the
  // library has it for doubles (beyond the range, ±infinity or ±0 as strtod gives them);
  // elsewhere, in the page, strtod, whose C library (musl) knows no decimal comma.
  double Number() const {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const char* const last = text.data() + text.size();
    double value = 0;
    if (std::from_chars(text.data(), last, value).ec != std::errc::result_out_of_range) {
      return value;
    }
    // Above the range when the first significant digit stands left of the point once the
    // exponent has moved it ("1e400", "12e399"), else below it ("1e-400", "0.01e-398").
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    const std::size_t point = std::min(text.find('.'), e);
    const std::size_t first = text.find_first_of("123456789");
    long exponent = 0;
    if (e < text.size()) {
      const char* digits = text.data() + e + 1;
      if (*digits == '+') ++digits;
      if (std::from_chars(digits, last, exponent).ec != std::errc()) {
        exponent = *digits == '-' ? -100000 : 100000;  // beyond a long: beyond any double
      }
    }
    const bool above = static_cast<long>(point) - static_cast<long>(first) + exponent > 0;
    const double magnitude = above ? HUGE_VAL : 0.0;
    return text.front() == '-' ? -magnitude : magnitude;
#else
    return std::strtod(text.c_str(), nullptr);
#endif
  }
};

// A member of an object, named as a std::pair's are. A pair of an incomplete JsonValue
// could not be declared inside JsonValue; a vector of this struct can.
struct JsonMember {
  std::string first;
  JsonValue second;
};

// Defined after the class is complete: a member of it is only complete from here on.
inline const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue kMissing;
  for (const auto& [name, value] : members) {
    if (name == key) return value;
  }
  return kMissing;
}

inline bool JsonValue::Has(std::string_view key) const {
  for (const auto& member : members) {
    if (member.first == key) return true;
  }
  return false;
}

class JsonReader {
 public:
  // The document in `json`, or nothing with Error() saying where it is not JSON.
  std::optional<JsonValue> Read(std::string_view json) {
    text_ = json;
    pos_ = 0;
    error_.clear();
    duplicate_key_.clear();
    JsonValue value;
    if (!ReadValue(value, 0)) return std::nullopt;
    SkipBlanks();
    if (pos_ != text_.size()) return Fail("text after the document");
    return value;
  }
  const std::string& Error() const { return error_; }
  // The byte at which the text stopped being JSON (after a failed Read).
  std::size_t ErrorOffset() const { return error_offset_; }
  // The key an object names twice, when that is why Read failed; else empty.
  const std::string& DuplicateKey() const { return duplicate_key_; }

 private:
  std::nullopt_t Fail(std::string what) {
    if (error_.empty()) {
      error_ = what + " at byte " + std::to_string(pos_);
      error_offset_ = pos_;
    }
    return std::nullopt;
  }
  bool Failed(std::string what) {
    Fail(std::move(what));
    return false;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool ReadValue(JsonValue& value, int depth) {
    if (depth > 64) return Failed("nesting too deep");
    SkipBlanks();
    if (pos_ >= text_.size()) return Failed("end of text where a value belongs");
    const char c = text_[pos_];
    if (c == '{') return ReadObject(value, depth);
    if (c == '[') return ReadArray(value, depth);
    if (c == '"') {
      value.kind = JsonValue::Kind::kString;
      return ReadString(value.text);
    }
    if (TakeWord("null")) return true;
    for (const bool b : {true, false}) {
      if (TakeWord(b ? "true" : "false")) {
        value.kind = JsonValue::Kind::kBool;
        value.boolean = b;
        return true;
      }
    }
    return ReadNumber(value);
  }

  // Whether `object` already has `key`: a plain search while the object is small, a set of
  // its keys (made once it is needed) when it is large, so that a file of a hundred thousand
  // keys is read in linear time, not quadratic.
  static bool HasKey(const JsonValue& object, const std::string& key,
                     std::unordered_set<std::string>& seen) {
    constexpr std::size_t kSearched = 16;
    if (object.members.size() < kSearched) return object.Has(key);
    if (seen.empty()) {
      for (const JsonMember& member : object.members) seen.insert(member.first);
    }
    return !seen.insert(key).second;
  }

  bool ReadObject(JsonValue& value, int depth) {
    std::unordered_set<std::string> seen;
    value.kind = JsonValue::Kind::kObject;
    ++pos_;
    SkipBlanks();
    if (Take('}')) return true;
    for (;;) {
      SkipBlanks();
      std::string key;
      const std::size_t key_at = pos_;
      if (!Take('"') || (--pos_, !ReadString(key))) return Failed("object key expected");
      // A key twice: which of the two values is meant nobody can tell, and JSON readers
      // differ (the first, the last), so a file edited by hand would be read silently wrong.
      if (HasKey(value, key, seen)) {
        pos_ = key_at;
        duplicate_key_ = key;
        return Failed("duplicate key");
      }
      SkipBlanks();
      if (!Take(':')) return Failed("':' expected");
      JsonValue member;
      if (!ReadValue(member, depth + 1)) return false;
      value.members.push_back({std::move(key), std::move(member)});
      SkipBlanks();
      if (Take('}')) return true;
      if (!Take(',')) return Failed("',' or '}' expected");
    }
  }

  bool ReadArray(JsonValue& value, int depth) {
    value.kind = JsonValue::Kind::kArray;
    ++pos_;
    SkipBlanks();
    if (Take(']')) return true;
    for (;;) {
      JsonValue item;
      if (!ReadValue(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
      SkipBlanks();
      if (Take(']')) return true;
      if (!Take(',')) return Failed("',' or ']' expected");
    }
  }

  bool Digits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > start;
  }

  bool ReadNumber(JsonValue& value) {
    const std::size_t start = pos_;
    Take('-');
    if (Take('0')) {
      if (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
        return Failed("leading zero in a number");
      }
    } else if (!Digits()) {
      return Failed("not a value");
    }
    if (Take('.') && !Digits()) return Failed("digits expected after '.'");
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return Failed("digits expected in the exponent");
    }
    value.kind = JsonValue::Kind::kNumber;
    value.text = std::string(text_.substr(start, pos_ - start));
    return true;
  }

  bool ReadHex4(std::uint32_t& code) {
    code = 0;
    for (int i = 0; i < 4; ++i, ++pos_) {
      if (pos_ >= text_.size()) return false;
      const char h = text_[pos_];
      const int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  // One UTF-8 sequence starting at pos_, shortest form, no surrogates, at most U+10FFFF.
  bool ReadUtf8(std::string& out) {
    const Decoded one = DecodeUtf8(text_.substr(pos_));
    if (!one.valid) return Failed("invalid UTF-8");
    out.append(text_.substr(pos_, one.length));
    pos_ += one.length;
    return true;
  }

  bool ReadString(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= text_.size()) return Failed("unterminated string");
      const auto c = static_cast<std::uint8_t>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return Failed("raw control character in a string");
      if (c >= 0x80) {
        if (!ReadUtf8(out)) return false;
        continue;
      }
      ++pos_;
      if (c != '\\') {
        out.push_back(static_cast<char>(c));
        continue;
      }
      if (pos_ >= text_.size()) return Failed("unterminated escape");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          std::uint32_t code;
          if (!ReadHex4(code)) return Failed("bad \\u escape");
          // Beyond U+FFFF a character is two escapes, the units of a UTF-16 surrogate pair.
          char16_t units[2] = {static_cast<char16_t>(code), 0};
          std::size_t count = 1;
          if (code >= 0xD800 && code < 0xDC00) {
            std::uint32_t low;
            if (!TakeWord("\\u") || !ReadHex4(low)) return Failed("lone high surrogate");
            units[count++] = static_cast<char16_t>(low);
          }
          const Decoded one = DecodeUtf16(std::u16string_view(units, count));
          if (!one.valid) {
            return Failed(code >= 0xDC00 ? "lone low surrogate" : "lone high surrogate");
          }
          AppendUtf8(out, one.code);
          break;
        }
        default:
          return Failed("unknown escape");
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
  std::size_t error_offset_ = 0;
  std::string duplicate_key_;
};

}  // namespace kelvamor
