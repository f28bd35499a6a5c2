// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/field_notes.h"

#include "calc/feldwert.h"
#include "cli/excerpt.h"
#include "frontend/fields.h"

namespace kelvamor::cli {

// Walks the fields by index, which serves both as position in `texts` and as the Feld value, and
// gathers a line for each reading that is not a number.
std::string FieldNotes(const FieldTexts& texts, std::optional<Feld> swept) {
  std::string notes;
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    const auto feld = static_cast<Feld>(i);
    // An empty `swept` equals no field, so single use skips nothing here.
    if (feld == swept) continue;
    const FieldReading reading = ReadingOf(texts[i]);
    if (reading.number) continue;
    notes.append("kelvamor-calc: note: --").append(FactsOf(feld).option).push_back(' ');
    notes.append(QuotedExcerpt(texts[i]));
    notes.append(" is not a number as a whole; it counts as ").append(reading.digits);
    // `digits` may be shorter than the full count, which alone reveals the cut.
    if (reading.digitCount > reading.digits.size()) {
      notes.append("... (").append(std::to_string(reading.digitCount)).append(" digits)");
    }
    notes.push_back('\n');
  }
  return notes;
}

}  // namespace kelvamor::cli
