// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts beside the labels, from the same functions as the desktop window's
// (frontend/display_texts.h): the result labels' tooltips and the note on a field whose text
// is not a number as a whole. Texts come back NUL-terminated in UTF-8 and stay valid until
// the next call of the same function.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/feldwert.h"
#include "calc/recalculation.h"
#include "frontend/display_texts.h"
#include "frontend/fields.h"

extern "C" {

// The outcome of the page's last recalculation (kelvamor_wasm.cpp).
double kelvamor_hinge_moment();
double kelvamor_servo_moment();
int kelvamor_input_error();

// The tooltip of result `which` (0 the hinge moment, 1 the servo moment) after the last
// recalculation that completed: "4.24 N·cm = 0.432 kg·cm = 6.00 oz·in"; empty after an input
// error, when the labels show no moment.
const char* kelvamor_tooltip(int which) {
  static std::string tooltip;
  tooltip.clear();
  if (!kelvamor_input_error()) {
    tooltip = kelvamor::MomentTooltip(which == 0 ? kelvamor_hinge_moment() : kelvamor_servo_moment());
  }
  return tooltip.c_str();
}

// The tooltip of result `which` for the fields' opening texts, which the labels show before
// the first change: computed on a state of its own, so the page's state stays untouched and
// nothing is recalculated for the page at load; computed once.
const char* kelvamor_opening_tooltip(int which) {
  static const std::array<std::string, 2> tooltips = [] {
    kelvamor::CalcState scratch;
    const kelvamor::Outcome outcome = kelvamor::Recalculate(scratch, kelvamor::kDefaultFieldTexts);
    if (outcome.fault || outcome.inputError) return std::array<std::string, 2>{};
    return std::array{kelvamor::MomentTooltip(outcome.MR), kelvamor::MomentTooltip(outcome.SR)};
  }();
  return tooltips[which == 0 ? 0 : 1].c_str();
}

// The note on a field text (`length` Windows-1252 bytes at `bytes`) that is not a number as
// a whole, "Keine vollständige Zahl, gelesen als 9"; empty for a number and the empty text.
const char* kelvamor_field_note(const char* bytes, std::size_t length) {
  static std::string note;
  const kelvamor::FieldReading reading = kelvamor::ReadingOf(std::string_view(bytes, length));
  note = reading.number ? std::string() : kelvamor::ReadingNote(reading);
  return note.c_str();
}

}  // extern "C"
