// SPDX-License-Identifier: GPL-3.0-or-later
// The strict reading of the servo check's inputs.
#include "frontend/servo_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kelvamor {
namespace {

// The whole text has to be one number. Blanks and tabs around it are dropped, a sign or an
// exponent is allowed, and digits may be missing on one side of the point, but not on both.
TEST(ReadDecimal, NumbersAsAWhole) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.5", 1.5}, {" 45 ", 45}, {"\t3\t", 3}, {"-2", -2}, {"+2", 2}, {".5", 0.5}, {"5.", 5},
      {"3e1", 30}, {"2.5E-1", 0.25}, {"0", 0}, {"0.1", 0.1},
      // Correctly rounded: the nearest double, not a double rounding.
      {"1.9854069099638245", 1.9854069099638245},
      {"9007199254740993", 9007199254740992.0},  // 2^53 + 1: a tie, to even
      {"1e-400", 0},                              // below every double: as good as 0
  };
  for (const auto& c : cases) {
    const ReadValue read = ReadDecimal(c.text);
    EXPECT_TRUE(read.ok()) << c.text;
    // Compared without a tolerance, so a reader that is off by the last bit of the double fails
    // here.
    EXPECT_EQ(c.value, read.value) << c.text;
  }
  // -0 and 0 compare equal, so the table above could not tell them apart; only the sign bit shows
  // that the minus was kept.
  EXPECT_TRUE(std::signbit(ReadDecimal("-0").value));
}

// Several rows are texts the C library's strtod would take in full or in part: "inf", "nan",
// "0x10", "3x". The strict reader refuses them all. A single comma in place of the point gets its
// own problem, a second comma makes the text no number. Overflow is a problem in both signs,
// whereas the underflow in the test above reads as 0.
TEST(ReadDecimal, Problems) {
  const struct {
    const char* text;
    InputProblem problem;
  } cases[] = {
      {"", InputProblem::kEmpty},          {"   ", InputProblem::kEmpty},
      {"abc", InputProblem::kNotANumber},  {"3x", InputProblem::kNotANumber},
      {"1..5", InputProblem::kNotANumber}, {".", InputProblem::kNotANumber},
      {"e5", InputProblem::kNotANumber},   {"1e", InputProblem::kNotANumber},
      {"inf", InputProblem::kNotANumber},  {"nan", InputProblem::kNotANumber},
      {"0x10", InputProblem::kNotANumber}, {"1 5", InputProblem::kNotANumber},
      {"--1", InputProblem::kNotANumber},  {"1,5", InputProblem::kDecimalComma},
      {",5", InputProblem::kDecimalComma}, {"1,5,5", InputProblem::kNotANumber},
      {"1e999", InputProblem::kTooLarge},  {"-1e400", InputProblem::kTooLarge},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem, ReadDecimal(c.text).problem) << c.text;
}

// The range check comes on top of the decimal reading. Accepted are a torque from 0, a factor
// above 0, a travel above 0 up to and including 180, and a counter-throw from 0 to below 90.
TEST(ReadServoInput, EachInputItsRange) {
  EXPECT_TRUE(ReadServoInput(ServoInput::kTorque, "0").ok());
  // Where 0 is allowed, a value below it is kNegative; where 0 is refused as well, as for the
  // factor, both 0 and -1.5 are kNotPositive.
  EXPECT_EQ(InputProblem::kNegative, ReadServoInput(ServoInput::kTorque, "-0.1").problem);
  EXPECT_EQ(InputProblem::kNotPositive, ReadServoInput(ServoInput::kFactor, "0").problem);
  EXPECT_EQ(InputProblem::kNotPositive, ReadServoInput(ServoInput::kFactor, "-1.5").problem);
  EXPECT_TRUE(ReadServoInput(ServoInput::kFactor, "0.8").ok());  // below 1 is the user's call
  EXPECT_EQ(InputProblem::kNotPositive, ReadServoInput(ServoInput::kTravel, "0").problem);
  EXPECT_TRUE(ReadServoInput(ServoInput::kTravel, "180").ok());
  EXPECT_EQ(InputProblem::kAboveHalfTurn, ReadServoInput(ServoInput::kTravel, "180.5").problem);
  EXPECT_TRUE(ReadServoInput(ServoInput::kCounterThrow, "0").ok());  // one side only
  EXPECT_TRUE(ReadServoInput(ServoInput::kCounterThrow, "89.9").ok());
  // The upper bound is exclusive here, unlike the travel's: 90 is refused while 180 passes there.
  EXPECT_EQ(InputProblem::kQuarterTurn, ReadServoInput(ServoInput::kCounterThrow, "90").problem);
  EXPECT_EQ(InputProblem::kNegative, ReadServoInput(ServoInput::kCounterThrow, "-10").problem);
  // The defaults read as they are, or are the empty texts that may stay empty.
  for (const ServoInputFacts& facts : kServoInputFacts) {
    const ReadValue read = ReadServoInput(facts.input, facts.defaultText);
    // An empty default passes only for an input that MayStayEmpty allows; any other problem in a
    // default fails the test.
    EXPECT_TRUE(read.ok() || (read.problem == InputProblem::kEmpty && MayStayEmpty(facts.input)))
        << facts.name.German();
  }
}

TEST(ReadTorqueWithUnit, NumberAndUnit) {
  const struct {
    const char* text;
    // The number comes back as the text that was typed, not as a double: "5." keeps its point and
    // "3e1" its exponent. In "1e-3 N-m" the first hyphen belongs to the exponent, the second to
    // the unit.
    const char* number;
    MomentUnit unit;
  } cases[] = {
      {"3kgcm", "3", MomentUnit::kKgcm},     {"3 kgcm", "3", MomentUnit::kKgcm},
      {"3KGCM", "3", MomentUnit::kKgcm},     {"3 kg·cm", "3", MomentUnit::kKgcm},
      {"29.4Ncm", "29.4", MomentUnit::kNcm}, {"0.3Nm", "0.3", MomentUnit::kNm},
      {"40ozin", "40", MomentUnit::kOzin},   {"2.5lbin", "2.5", MomentUnit::kLbin},
      {"3e1Ncm", "3e1", MomentUnit::kNcm},   {" 3 lb·in ", "3", MomentUnit::kLbin},
      // Datasheet spellings: the unit is ParseMomentUnit's, its separators no part of the
      // number, nor the number's point and exponent part of the unit.
      {"3 oz-in", "3", MomentUnit::kOzin},   {"3kg-cm", "3", MomentUnit::kKgcm},
      {"3 kgf·cm", "3", MomentUnit::kKgcm},  {"3kp·cm", "3", MomentUnit::kKgcm},
      {"29.4 N.cm", "29.4", MomentUnit::kNcm}, {"3.5N.cm", "3.5", MomentUnit::kNcm},
      {"5.N.cm", "5.", MomentUnit::kNcm},    {".5N-m", ".5", MomentUnit::kNm},
      {"1e-3 N-m", "1e-3", MomentUnit::kNm}, {"2E+1N*m", "2E+1", MomentUnit::kNm},
      {"3 N · cm", "3", MomentUnit::kNcm},   {"3 N cm", "3", MomentUnit::kNcm},
      {"42OZ-IN", "42", MomentUnit::kOzin},  {"2.6 lbf⋅in", "2.6", MomentUnit::kLbin},
      {"-3Ncm", "-3", MomentUnit::kNcm},     // the sign too (ReadServoInput refuses it)
  };
  for (const auto& c : cases) {
    const TorqueWithUnit torque = ReadTorqueWithUnit(c.text);
    EXPECT_EQ(InputProblem::kNone, torque.problem) << c.text;
    EXPECT_EQ(c.number, torque.number) << c.text;
    EXPECT_EQ(c.unit, torque.unit) << c.text;
  }
}

// The rows fix which problem is named when several could be. A unit without a number is kEmpty, a
// number without a unit kMissingUnit. In "3x5kgcm" the unit is known, so the fault lies in the
// number "3x5"; in "3 x N.cm" the rest after the 3 is no unit. A hyphen directly after the digits,
// as in "3-Ncm", spoils the number. The lone byte B7 is not the UTF-8 middle dot, so that unit is
// unknown.
TEST(ReadTorqueWithUnit, Problems) {
  const struct {
    const char* text;
    InputProblem problem;
  } cases[] = {
      {"3", InputProblem::kMissingUnit},      {"", InputProblem::kEmpty},
      {"kgcm", InputProblem::kEmpty},         {"3kg", InputProblem::kUnknownUnit},
      {"3 Nmm", InputProblem::kUnknownUnit},  {"abc", InputProblem::kNotANumber},
      {"3x5kgcm", InputProblem::kNotANumber}, {"1,5kgcm", InputProblem::kDecimalComma},
      {"1e999Ncm", InputProblem::kTooLarge},
      {"3 in-oz", InputProblem::kUnknownUnit}, {"3 N.cm.", InputProblem::kUnknownUnit},
      {"3 N..cm", InputProblem::kUnknownUnit}, {"3 kg\xB7" "cm", InputProblem::kUnknownUnit},
      {"3 x N.cm", InputProblem::kUnknownUnit}, {"3.", InputProblem::kMissingUnit},
      {"3 -", InputProblem::kNotANumber},       {"3-Ncm", InputProblem::kNotANumber},
      {"N.cm", InputProblem::kEmpty},           {"1,5 N.cm", InputProblem::kDecimalComma},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem, ReadTorqueWithUnit(c.text).problem) << c.text;
}

TEST(ProblemText, SaysWhatAndHow) {
  // The blanks around the typed text are left out of the quote, and the suggestion in brackets is
  // the same text with its comma turned into a point.
  EXPECT_EQ("Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)",
            ProblemText("Sicherheitsfaktor", " 1,5 ", InputProblem::kDecimalComma));
  EXPECT_EQ("Nennmoment: „3“ ohne Einheit (Ncm, Nm, kgcm, ozin oder lbin)",
            ProblemText("Nennmoment", "3", InputProblem::kMissingUnit));
  // Without a problem there are no words at all, not even the input's name.
  EXPECT_EQ("", ProblemText("Nennmoment", "3", InputProblem::kNone));
  // What was typed is quoted shortly and without control characters.
  const std::string long_text(100, '7');
  // The quote holds at most 40 characters; of the 100 sevens 40 remain, and the ellipsis marks the
  // cut.
  EXPECT_EQ("Servoweg: „" + std::string(40, '7') + "…“ ist zu groß",
            ProblemText("Servoweg", long_text, InputProblem::kTooLarge));
  // The literal is split because "b" is a hex digit: written in one piece, the escape would run on
  // and swallow it.
  EXPECT_EQ("Servoweg: „a?b“ ist keine Zahl",
            ProblemText("Servoweg", "a\x1b" "b", InputProblem::kNotANumber));
  // Bytes that are not UTF-8 (from a command line) are no part of the words.
  EXPECT_EQ("Servoweg: „?3?“ ist keine Zahl",
            ProblemText("Servoweg", "\xdd" "3\xc2\x85", InputProblem::kNotANumber));
  // A cut sequence is one "?", and a stray byte after it another.
  EXPECT_EQ("Servoweg: „3?°?“ ist keine Zahl",
            ProblemText("Servoweg", "3\xe2\x82\xc2\xb0\x80", InputProblem::kNotANumber));
  // A cut never splits a UTF-8 character.
  const std::string umlauts = std::string(39, 'x') + "ääää";
  // The limit counts characters, not bytes. The text has 39 + 4 = 43 characters, so the 39 x and
  // one ä stay, which is 41 bytes; a cut after 40 bytes would fall inside that ä.
  EXPECT_EQ("Servoweg: „" + std::string(39, 'x') + "ä…“ ist keine Zahl",
            ProblemText("Servoweg", umlauts, InputProblem::kNotANumber));
}

}  // namespace
}  // namespace kelvamor
