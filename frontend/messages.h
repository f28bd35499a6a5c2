// SPDX-License-Identifier: GPL-3.0-or-later
// The message catalogue: every text a window, the page and kelvamor-calc's notes show, in
// German and in English, one row per text in frontend/message_table.h.
//
// A text is keyed by its German wording, which stays the default byte for byte. The key is
// looked up when the program is compiled, so a text that is not in the table, or a row
// without its English, does not build:
//
//   Tr(Msg("Hinweise"))                                   // "Hinweise", or "Notes"
//   Tr(Msg("Keine vollständige Zahl, gelesen als {0}"), {"9"})
//                                       // "Keine vollständige Zahl, gelesen als 9", or
//                                       // "Not a whole number, read as 9"
//
// The program has one language, chosen once by the front-end as it starts (a command-line
// option, a remembered setting) and changed only where a window offers the switch; German
// unless it is told otherwise, whatever the environment's locale says. What is not a text
// for people stays the same in every language: the batch tool's ok/fault/error lines, the
// calculation's fault messages, the keys of JSON and model files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvamor {

enum class Language : std::uint8_t { kGerman, kEnglish };

struct LanguageFacts {
  Language language;
  std::string_view code;  // "de": what --language, ?lang= and a stored setting take
  std::string_view name;  // "Deutsch": in its own words
};
inline constexpr std::array<LanguageFacts, 2> kLanguages = {{
    {Language::kGerman, "de", "Deutsch"},
    {Language::kEnglish, "en", "English"},
}};

constexpr const LanguageFacts& FactsOf(Language language) {
  return kLanguages[static_cast<std::size_t>(language)];
}

// The language whose code is `code` exactly ("de", "en"), or nothing.
std::optional<Language> LanguageOfCode(std::string_view code);

// The languages offered, for a message that refuses another: "de (Deutsch, the default) or
// en (English)".
std::string LanguageChoices();

// The program's language; German until SetLanguage says otherwise.
Language CurrentLanguage();
void SetLanguage(Language language);

// Sets the language for as long as it lives, then puts the one before it back: for a test,
// or for a text that must be made in a language of its own.
class LanguageScope {
 public:
  explicit LanguageScope(Language language) : before_(CurrentLanguage()) { SetLanguage(language); }
  ~LanguageScope() { SetLanguage(before_); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

 private:
  Language before_;
};

// One text in both languages. "{0}" to "{9}" stand for what Tr puts in; each appears in the
// English as often as in the German, in whatever order the sentence needs.
struct Message {
  std::string_view de;
  std::string_view en;
};

}  // namespace kelvamor

#include "frontend/message_table.h"

namespace kelvamor {

namespace detail {

constexpr std::size_t MessageIndex(std::string_view german) {
  for (std::size_t i = 0; i < kMessages.size(); ++i) {
    if (kMessages[i].de == german) return i;
  }
  // Reached only while compiling: the text needs a row in frontend/message_table.h.
  throw "this German text is not in the message catalogue";
}

// How often "{digit}" appears in `text`, for each digit.
constexpr std::array<int, 10> PlaceholderCounts(std::string_view text) {
  std::array<int, 10> counts{};
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}')
      ++counts[static_cast<std::size_t>(text[i + 1] - '0')];
  }
  return counts;
}

constexpr bool EveryRowComplete() {
  for (std::size_t i = 0; i < kMessages.size(); ++i) {
    const Message& row = kMessages[i];
    if (row.de.empty() || row.en.empty()) return false;
    if (PlaceholderCounts(row.de) != PlaceholderCounts(row.en)) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kMessages[j].de == row.de) return false;  // a key must name one row
    }
  }
  return true;
}

}  // namespace detail

static_assert(detail::EveryRowComplete(),
              "every row of the message catalogue needs its German and its English, with the "
              "same placeholders, and a German text of its own");

// A text of the catalogue, named by its German wording; only a literal that is in the table
// makes one. It holds its row's two texts, not the row's place in the table, so a program
// carries only the texts it shows (the page's first module knows the classic window's words
// and none of the rest).
// A Msg made with no text reads "" in every language: an input without a placeholder.
class Msg {
 public:
  constexpr Msg() = default;
  consteval Msg(const char* german)  // NOLINT: implicit
      : Msg(kMessages[detail::MessageIndex(german)]) {}

  std::string_view In(Language language) const {
    return language == Language::kEnglish ? en_ : de_;
  }
  std::string_view German() const { return de_; }
  // Wherever a text is wanted, a Msg reads in the program's language.
  operator std::string_view() const;  // NOLINT: implicit
  // One row per German text, so the German names the text.
  bool operator==(const Msg& other) const { return German() == other.German(); }

 private:
  // The row's literals, which end in NUL: two pointers are half of two views, and every
  // table of texts and every call that passes one carries them.
  constexpr explicit Msg(const Message& row) : de_(row.de.data()), en_(row.en.data()) {}

  const char* de_ = "";
  const char* en_ = "";
};

// The text in the program's language.
inline std::string_view Tr(Msg msg) { return msg.In(CurrentLanguage()); }
inline Msg::operator std::string_view() const { return Tr(*this); }
// The text with "{0}", "{1}", ... replaced by args[0], args[1], ...
std::string Tr(Msg msg, std::initializer_list<std::string_view> args);
std::string Tr(Msg msg, Language language, std::initializer_list<std::string_view> args);
std::string Tr(Msg msg, Language language, std::span<const std::string_view> args);

}  // namespace kelvamor
