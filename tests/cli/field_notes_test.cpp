// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/field_notes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "frontend/fields.h"
#include "tests/calc/recalc_helpers.h"

namespace kelvamor::cli {
namespace {

using kelvamor::testing::With;

// Builds one expected line from literal parts. `quoted` already carries its quotes and escapes,
// and the closing newline lets the notes for several fields be joined with +.
std::string Note(std::string_view option, std::string_view quoted, std::string_view counts) {
  return "kelvamor-calc: note: " + std::string(option) + " " + std::string(quoted) +
         " is not a number as a whole; it counts as " + std::string(counts) + "\n";
}

// In these rows the count takes digits up to the first character that cannot continue a number,
// passing over sign and point and dropping leading zeros: "7.5mm" gives 75, "7,5" stops at the
// comma and gives 7, "-0.05 " gives 005 and so 5, and "abc" gives 0. A leading blank is accepted,
// a trailing one is not, and an empty text gets no note.
TEST(FieldNotes, NameTheTextAndWhatItCountsAs) {
  const std::string ones(1000, '1');
  // The x makes 1001 characters but leaves 1000 digits, so the two shortened parts of the note
  // must report different lengths.
  const std::string long_text = ones + "x";
  const struct {
    const char* name;
    FieldTexts texts;
    std::string notes;
  } cases[] = {
      {"defaults", kDefaultFieldTexts, ""},
      {"numbers", With({{Feld::TVm, "-30"}, {Feld::TTF, " 1.7e2"}, {Feld::TCa, ".9"}}), ""},
      {"emptied field", With({{Feld::TTF, ""}}), ""},
      {"trailing blank", With({{Feld::TCa, "0.9 "}}), Note("--ca", "'0.9 '", "9")},
      {"unit typed", With({{Feld::TSH, "7.5mm"}}), Note("--servo-arm", "'7.5mm'", "75")},
      {"decimal comma", With({{Feld::TSH, "7,5"}}), Note("--servo-arm", "'7,5'", "7")},
      {"sign and zeros", With({{Feld::TVm, "-0.05 "}}), Note("--speed", "'-0.05 '", "5")},
      {"no digits", With({{Feld::TRH, "abc"}}), Note("--horn", "'abc'", "0")},
      {"exponent cut", With({{Feld::TBK, "4.5e"}}), Note("--flap-span", "'4.5e'", "45")},
      {"control bytes", With({{Feld::Teta, "9\x1B[2J"}}), Note("--deflection", "'9\\x1B[2J'", "9")},
      // A degree sign typed in a UTF-8 terminal shows as typed; the byte B0 of a
      // Windows-1252 text is no UTF-8 and shows as its escape.
      {"UTF-8 degrees", With({{Feld::Teta, "9\xC2\xB0"}}), Note("--deflection", "'9°'", "9")},
      {"byte B0", With({{Feld::Teta, "9\xB0"}}), Note("--deflection", "'9\\xB0'", "9")},
      {"many digits", With({{Feld::TTK, long_text}}),
       Note("--flap-chord", "'" + ones.substr(0, 40) + "'... (1001 characters)",
            ones.substr(0, 20) + "... (1000 digits)")},
      {"two fields, in field order", With({{Feld::TRH, "16 "}, {Feld::TVm, "30 "}}),
       Note("--speed", "'30 '", "30") + Note("--horn", "'16 '", "16")},
  };
  // Comparing the whole string also catches a surplus note for a field the row left at its
  // default.
  for (const auto& c : cases) EXPECT_EQ(c.notes, FieldNotes(c.texts)) << c.name;
}

// A sweep makes the swept field's texts itself; the others are the user's.
TEST(FieldNotes, LeaveOutTheSweptField) {
  // Both texts would earn a note, so each call below shows one suppressed and the other kept.
  const FieldTexts texts = With({{Feld::TCa, "x"}, {Feld::TRH, "16 "}});
  EXPECT_EQ(Note("--horn", "'16 '", "16"), FieldNotes(texts, Feld::TCa));
  EXPECT_EQ(Note("--ca", "'x'", "0"), FieldNotes(texts, Feld::TRH));
}

}  // namespace
}  // namespace kelvamor::cli
