// SPDX-License-Identifier: GPL-3.0-or-later
// The texts beside the labels that the desktop window and the page share.
#include "frontend/display_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvamor {
namespace {

// These tests pin the exact wording of numbers shown to people by running tables of inputs against
// expected strings. The tooltip repeats one moment in four units, each rounded on its own from the
// N·cm value: 42.1 ÷ 9.80665 = 4.293 gives 4.29 kg·cm. The later tests cover the plain number, the
// echo of a typed value and the note for a text that is no number.
TEST(MomentTooltip, ThreeSignificantDigitsInEachUnit) {
  const struct {
    double ncm;
    const char* tooltip;  // UTF-8
  } cases[] = {
      {42.1, "42.1 N·cm = 4.29 kg·cm = 59.6 oz·in = 3.73 lb·in"},
      {-4.2, "-4.20 N·cm = -0.428 kg·cm = -5.95 oz·in = -0.372 lb·in"},
      {0.0, "0 N·cm = 0 kg·cm = 0 oz·in = 0 lb·in"},
      {-0.0, "0 N·cm = 0 kg·cm = 0 oz·in = 0 lb·in"},
      {999.96, "1000 N·cm = 102 kg·cm = 1416 oz·in = 88.5 lb·in"},
      {123456.7, "123457 N·cm = 12589 kg·cm = 174829 oz·in = 10927 lb·in"},
      {1e7, "1e+07 N·cm = 1.02e+06 kg·cm = 1.42e+07 oz·in = 885075 lb·in"},
      {0.0005, "0.0005 N·cm = 5.1e-05 kg·cm = 0.000708 oz·in = 4.43e-05 lb·in"},
      {1.0 / 0.0, "inf N·cm = inf kg·cm = inf oz·in = inf lb·in"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.tooltip, MomentTooltip(c.ncm)) << c.ncm;
}

// Three digits after rounding: a value just below a power of ten rounds up into the next
// decade and keeps three digits, not four.
TEST(PeopleNumber, ThreeSignificantDigitsAcrossDecades) {
  // Whole digits are not rounded away below a million: 999999.4 keeps six, while 1e6 switches to
  // an exponent.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.2249, "1.22"}, {9.996, "10.0"}, {0.99951, "1.00"}, {99.95, "100"},
      {0.30368, "0.304"}, {0.001, "0.00100"}, {0.000999, "0.000999"}, {-12.345, "-12.3"},
      {999999.4, "999999"}, {1e6, "1e+06"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, PeopleNumber(c.value)) << c.value;
}

TEST(EchoNumber, WhatWasTypedAsShortAsItReads) {
  EXPECT_EQ("3", EchoNumber(3));
  EXPECT_EQ("1.5", EchoNumber(1.5));
  EXPECT_EQ("7.5", EchoNumber(7.5));
  // Negative zero compares equal to zero but prints as "-0" by default, so its sign has to be
  // dropped.
  EXPECT_EQ("0", EchoNumber(-0.0));
  EXPECT_EQ("0.1", EchoNumber(0.1));
  EXPECT_EQ("1e+20", EchoNumber(1e20));
}

TEST(ReadingNote, SaysWhatTheTextCountsAs) {
  const struct {
    const char* text;
    // The point is skipped and a comma ends the digits: "1.5e" gives 15, "7,5" gives 7. A long run
    // is cut and its digit count added.
    const char* note;  // UTF-8
  } cases[] = {
      {"0.9 ", "Keine vollständige Zahl, gelesen als 9"},
      {"7,5", "Keine vollständige Zahl, gelesen als 7"},
      {"abc", "Keine vollständige Zahl, gelesen als 0"},
      {"1.5e", "Keine vollständige Zahl, gelesen als 15"},
      {"4444444444444444444444444444444x",
       "Keine vollständige Zahl, gelesen als 44444444444444444444… (31 Ziffern)"},
  };
  for (const auto& c : cases) {
    const FieldReading reading = ReadingOf(c.text);
    // A text that reads as a number ends the test here, since the note is meant for the others.
    ASSERT_FALSE(reading.number) << c.text;
    EXPECT_EQ(c.note, ReadingNote(reading)) << c.text;
  }
}

}  // namespace
}  // namespace kelvamor
