// SPDX-License-Identifier: GPL-3.0-or-later
// PrepareExtendedArithmetic: from whatever control word a process starts with, the x87 unit
// afterwards computes as the calculation is defined (calc/fp_environment.h); SoftExtended
// computes so without it and leaves the unit alone.
#include "calc/fp_environment.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "recalc_helpers.h"
#include "calc/recalculation.h"
#include "frontend/fields.h"

namespace kelvamor {
namespace {

using testing::With;

// Recalculations whose label texts change when the unit rounds to a 53-bit significand,
// with the texts of the extended format rounded to nearest. SoftExtended gives these without
// the x87 unit, and the exact integer model of tests/reference gives the same.
struct SensitiveCase {
  const char* name;
  FieldTexts texts;
  const char* hinge;
  const char* servo;
};

const SensitiveCase kSensitive[] = {
    // 1 - Lam cancels in A1 - B1: at 53 bits "-146.9 Ncm" and "-68.9 Ncm".
    {"surface chord 1e13", With({{Feld::TTF, "1e13"}}), "  3.7 Ncm", "  1.7 Ncm"},
    // Fifteen digits of a moment of 7e14 N·cm: at 53 bits 717291514649798 and ...093.
    {"airspeed 12345678901", With({{Feld::TVm, "12345678901"}}), "717291514649796",
     "336230397492092"},
    // Twenty digits, more than a 53-bit significand holds while they are read.
    {"servo arm of 20 digits", With({{Feld::TSH, "12345678901234567890"}}), "  4.2 Ncm",
     "326815949316076"},
};

std::string Labels(const FieldTexts& texts) {
  CalcState state;
  const Outcome outcome = Recalculate(state, texts);
  if (outcome.fault) return std::string(outcome.fault->className);
  return std::string(outcome.hinge.view()) + " / " + std::string(outcome.servo.view());
}

#if defined(__x86_64__) || defined(__i386__)

#if KELVAMOR_SOFT_EXTENDED
constexpr bool kSoftExtended = true;
#else
constexpr bool kSoftExtended = false;
#endif

std::uint16_t ControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

// No flag is pending afterwards, even with exceptions unmasked.
void LoadControlWord(std::uint16_t word) { asm volatile("fnclex\n\tfldcw %0" : : "m"(word)); }

constexpr std::uint16_t kWindowsStart = 0x027F;  // 53-bit significand, else as 0x037F

// Each test ends with the control word it began with.
class ExtendedArithmetic : public ::testing::Test {
 protected:
  void TearDown() override { LoadControlWord(before_); }

 private:
  std::uint16_t before_ = ControlWord();
};

TEST_F(ExtendedArithmetic, PrepareLoadsTheCalculationsControlWordFromAnyStart) {
  const struct {
    const char* name;
    std::uint16_t start;
  } cases[] = {
      {"53-bit significand (Windows' start)", kWindowsStart},
      {"24-bit significand", 0x007F},
      {"rounding toward zero", 0x0F7F},
      {"rounding up, 53-bit significand", 0x0A7F},
      {"rounding down", 0x077F},
      {"invalid, division by zero and overflow unmasked", 0x1332},
      {"already the calculation's", kCalculationControlWord},
  };
  for (const auto& c : cases) {
    LoadControlWord(c.start);
    const std::uint16_t loaded = ControlWord();
    PrepareExtendedArithmetic();
    const std::uint16_t after = ControlWord();
    LoadControlWord(kCalculationControlWord);  // before anything else computes
    EXPECT_EQ(after, kSoftExtended ? loaded : kCalculationControlWord)
        << c.name << ": " << std::hex << after;
  }
}

TEST_F(ExtendedArithmetic, RecalculationsStartedAt53BitsGiveTheExtendedTextsOncePrepared) {
  for (const SensitiveCase& c : kSensitive) {
    SCOPED_TRACE(c.name);
    const std::string expected = std::string(c.hinge) + " / " + c.servo;
    LoadControlWord(kWindowsStart);
    if (!kSoftExtended) {
      // Else the case could not tell whether the call made any difference.
      EXPECT_NE(Labels(c.texts), expected) << "the same at 53 bits";
    }
    PrepareExtendedArithmetic();
    EXPECT_EQ(Labels(c.texts), expected);
  }
}

#else

TEST(ExtendedArithmetic, RecalculationsGiveTheExtendedTextsOncePrepared) {
  for (const SensitiveCase& c : kSensitive) {
    SCOPED_TRACE(c.name);
    PrepareExtendedArithmetic();
    EXPECT_EQ(Labels(c.texts), std::string(c.hinge) + " / " + c.servo);
  }
}

#endif

}  // namespace
}  // namespace kelvamor
