// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window_words.h"

#include <array>

#include "calc/faults.h"
#include "frontend/messages.h"

namespace kelvamor {
namespace {

// The labels with words, by name; the German of each is its caption in kLabels.
struct LabelWords {
  std::string_view name;
  Msg words;
};
// Rows are matched by name, so their order is free; a label missing here keeps the caption from
// its layout entry.
constexpr std::array<LabelWords, 4> kLabelWords = {{
    {"Label1", "Rudermoment ="},
    {"Label5", "Achtung: alle Maßangaben in mm eingeben!"},
    {"Label6", "Ergebnisse:"},
    {"Label2", "Servomoment ="},
}};

// The calculation's messages (calc/faults.h).
constexpr std::array<Msg, 5> kFaultWords = {
    "Gleitkommadivision durch Null", "Ungültige Gleitkommaoperation", "Gleitkommaüberlauf",
    "Gleitkommaunterlauf", "Zu wenig Arbeitsspeicher",
};

}  // namespace

std::string_view LabelCaption(const LabelLayout& label) {
  for (const auto& [name, words] : kLabelWords) {
    if (name == label.name) return Tr(words);
  }
  return label.caption;
}

// data() passes a pointer without its length, so the constant's text has to be null-terminated.
std::string_view WindowDescription() { return Tr(Msg(kWindowDescription.data())); }
std::string_view PictureAccessibleName() { return Tr(Msg(kPictureAccessibleName.data())); }
std::string_view PictureAccessibleDescription() {
  return Tr(Msg(kPictureAccessibleDescription.data()));
}

std::string_view CompanionName() { return Tr(Msg("Servo und Anlenkung")); }
std::string_view CompanionAction() { return Tr(Msg("Servo und Anlenkung …")); }
std::string_view CompanionKeyNote() { return Tr(Msg(". F2 öffnet „Servo und Anlenkung“.")); }

std::string FaultWords(std::string_view message) {
  std::string_view bare = message;
  const bool dot = bare.ends_with('.');  // the fault box's "." rule, already applied
  // Shortens only the view; message keeps its dot for the fallback return.
  if (dot) bare.remove_suffix(1);
  for (const Msg words : kFaultWords) {
    // Compares with the German text, whatever language Tr returns: "Gleitkommaüberlauf." matches
    // without its dot, which is then put back after the translation.
    if (words.German() == bare) return std::string(Tr(words)) + (dot ? "." : "");
  }
  return std::string(message);
}

std::string ResultCaptionWords(std::string caption) {
  const Msg input_error = "Eingabefehler";
  // Only an exact match of the whole caption is translated; "  4.2 Ncm" passes through with its
  // leading spaces.
  if (caption == input_error.German()) return std::string(Tr(input_error));
  return caption;
}

}  // namespace kelvamor
