// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/messages.h"

namespace kelvamor {
namespace {

// One front-end per process sets it as it starts; the page's module and the windows change
// it only between two presentations, on their one thread.
Language g_language = Language::kGerman;

}  // namespace

std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const LanguageFacts& facts : kLanguages) {
    // The match is exact and case-sensitive, so "DE" or "de-DE" gives nothing.
    if (facts.code == code) return facts.language;
  }
  return std::nullopt;
}

std::string LanguageChoices() {
  std::string choices;
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const LanguageFacts& facts = kLanguages[i];
    // The last entry gets " or ", those between a comma: with two languages, i = 1 gives 1 + 1 ==
    // 2, hence " or ".
    if (i > 0) choices += i + 1 == kLanguages.size() ? " or " : ", ";
    choices.append(facts.code).append(" (").append(facts.name);
    if (facts.language == Language::kGerman) choices += ", the default";
    choices += ')';
  }
  return choices;
}

Language CurrentLanguage() { return g_language; }
void SetLanguage(Language language) { g_language = language; }

std::string Tr(Msg msg, Language language, std::initializer_list<std::string_view> args) {
  // The span only borrows the list's array, which outlives this call; the result owns its
  // characters.
  return Tr(msg, language, std::span<const std::string_view>(args.begin(), args.size()));
}

std::string Tr(Msg msg, Language language, std::span<const std::string_view> args) {
  const std::string_view text = msg.In(language);
  std::string out;
  out.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bound keeps text[i + 2] readable. Anything but one digit in braces, such as "{10}", is
    // copied as it stands.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '0');
      // A placeholder without an argument vanishes. Inserted text is not scanned again, so an
      // argument holding "{1}" appears literally.
      if (n < args.size()) out.append(args[n]);
      // With the loop's own ++i this passes all three characters.
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string Tr(Msg msg, std::initializer_list<std::string_view> args) {
  return Tr(msg, CurrentLanguage(), args);
}

}  // namespace kelvamor
