// SPDX-License-Identifier: GPL-3.0-or-later
// Whole batch lines through MomenteRechnen on one CalcState that lives for the whole input,
// as successive field changes of the window. The input is split into lines, each line into
// TAB-separated field texts (missing fields keep their default texts, extra ones are
// ignored, a trailing CR is dropped). Every line must
//   - give two texts of 1 to 15 characters, both "Eingabefehler" (exactly when the flap
//     chord exceeds the surface chord) or both the model's label texts of MR and SR;
//   - or end in exactly one of EZeroDivide, EInvalidOp, EOverflow, with ResultText untouched;
//   - store the eight converted values as the model converts and scales them, and fault
//     with EOverflow at the first field whose conversion or store overflows;
//   - give the same outcome as a fresh CalcState that holds nothing but the same Phi, the
//     one value that carries over (nothing else of an earlier line, or of a fault, leaks);
//   - leave the x87 control word and MXCSR as they were.
// After a fault, the default texts recalculated on a copy of the state still give
// "  4.2 Ncm" and "  2.0 Ncm".
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "calc/faults.h"
#include "calc/momente.h"
#include "fuzz/batch_lines.h"
#include "fuzz/check.h"
#include "tests/softfloat/model/decimal_model.h"
#include "frontend/fields.h"

namespace kelvamor::fuzz {
namespace {

namespace sf = softfloat;

enum class Outcome { kTexts, kZeroDivide, kInvalidOp, kOverflow };

struct LineResult {
  Outcome outcome = Outcome::kTexts;
  MomentTexts texts;
};

LineResult Recalculate(CalcState& state, const FieldTexts& texts) {
  try {
    return {Outcome::kTexts, MomenteRechnen(state, texts)};
  } catch (const EZeroDivide&) {
    return {Outcome::kZeroDivide, {}};
  } catch (const EInvalidOp&) {
    return {Outcome::kInvalidOp, {}};
  } catch (const EOverflow&) {
    return {Outcome::kOverflow, {}};
  }
  // Anything else escapes and ends the run as a crash.
}

struct FloatingPointControl {
  std::uint16_t x87;
  std::uint32_t mxcsr;
  friend bool operator==(const FloatingPointControl&, const FloatingPointControl&) = default;
};

FloatingPointControl ReadControl() {
  FloatingPointControl c{};
  asm volatile("fnstcw %0" : "=m"(c.x87));
  asm volatile("stmxcsr %0" : "=m"(c.mxcsr));
  c.mxcsr &= 0xFFC0;  // the sticky exception flags may change; the masks and modes may not
  return c;
}

std::string Describe(const FieldTexts& texts, const char* what) {
  std::string s = what;
  s += " on line:";
  for (std::string_view t : texts) s += " [" + std::string(t.substr(0, 40)) + "]";
  return s;
}

// The eight stored inputs as the model converts them, in field order, or the index of the
// first field whose conversion or store overflows.
struct ModelInputs {
  std::uint64_t stored[kFeldCount] = {};
  std::size_t overflow_at = kFeldCount;
};

ModelInputs ConvertAll(const FieldTexts& texts) {
  ModelInputs m;
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    const sf::FieldValue v = sf::ConvertFieldText(texts[i]);
    try {
      if (v.overflow) throw sf::OverflowFault{};
      m.stored[i] = sf::RoundToDoubleBits(v.value);
    } catch (const sf::OverflowFault&) {
      m.overflow_at = i;
      break;
    }
  }
  return m;
}

std::uint64_t ScaledBits(std::uint64_t stored, const sf::SoftExtended& divisor) {
  return sf::RoundToDoubleBits(sf::Div(sf::FromDoubleBits(stored), divisor));
}

void CheckStoredInputs(const CalcState& s, const ModelInputs& m, const FieldTexts& texts,
                       Outcome outcome) {
  const double raw[kFeldCount] = {s.Vm, s.TF, s.TK, s.BK, s.eta, s.Ca, s.SH, s.RH};
  if (m.overflow_at < kFeldCount) {
    FUZZ_CHECK(outcome == Outcome::kOverflow, Describe(texts, "a conversion overflows, no EOverflow"));
    for (std::size_t i = 0; i < m.overflow_at; ++i) {
      FUZZ_CHECK(BitsOf(raw[i]) == m.stored[i], Describe(texts, "stored before the overflow"));
    }
    return;
  }
  static const sf::SoftExtended kThousand = sf::SoftExtended::FromInteger(1000);
  static const sf::SoftExtended kDegreesPerRadian =
      sf::Div(sf::SoftExtended::FromInteger(573), sf::SoftExtended::FromInteger(10));
  const std::size_t as_is[] = {0, 5, 6, 7};  // Vm, Ca, SH, RH
  for (std::size_t i : as_is) {
    FUZZ_CHECK(BitsOf(raw[i]) == m.stored[i], Describe(texts, "stored input"));
  }
  const std::size_t in_metres[] = {1, 2, 3};  // TF, TK, BK
  for (std::size_t i : in_metres) {
    FUZZ_CHECK(BitsOf(raw[i]) == ScaledBits(m.stored[i], kThousand), Describe(texts, "scaled input"));
  }
  FUZZ_CHECK(BitsOf(s.eta) == ScaledBits(m.stored[4], kDegreesPerRadian), Describe(texts, "radians"));
}

void CheckTexts(const CalcState& s, const MomentTexts& t, const FieldTexts& texts) {
  for (const ResultTextBuffer* text : {&t.hinge, &t.servo}) {
    FUZZ_CHECK(text->size() >= 1 && text->size() <= 15, Describe(texts, "text length"));
  }
  FUZZ_CHECK(s.ResultText == t.servo, Describe(texts, "ResultText is not the servo text"));
  if (s.InputError) {
    FUZZ_CHECK(t.hinge.view() == "Eingabefehler" && t.servo.view() == "Eingabefehler",
               Describe(texts, "input error without Eingabefehler"));
    return;
  }
  const std::string hinge = sf::ResultLabelText(BitsOf(s.MR), false);
  const std::string servo = sf::ResultLabelText(BitsOf(s.SR), false);
  FUZZ_CHECK(t.hinge.view() == hinge, Describe(texts, ("hinge text '" + t.hinge.str() + "', model '" + hinge + "'").c_str()));
  FUZZ_CHECK(t.servo.view() == servo, Describe(texts, ("servo text '" + t.servo.str() + "', model '" + servo + "'").c_str()));
}

void CheckDefaultsAfterFault(const CalcState& state) {
  CalcState copy = state;
  const LineResult r = Recalculate(copy, kDefaultFieldTexts);
  FUZZ_CHECK(r.outcome == Outcome::kTexts && r.texts.hinge.view() == "  4.2 Ncm" &&
                 r.texts.servo.view() == "  2.0 Ncm",
             std::string_view("the default texts after a fault"));
}

void RunLine(CalcState& state, const FieldTexts& texts) {
  const FloatingPointControl control = ReadControl();
  const ResultTextBuffer before = state.ResultText;
  CalcState twin;
  twin.Phi = state.Phi;

  const LineResult r = Recalculate(state, texts);
  const LineResult twin_result = Recalculate(twin, texts);

  FUZZ_CHECK(ReadControl() == control, Describe(texts, "floating-point control changed"));
  FUZZ_CHECK(r.outcome == twin_result.outcome, Describe(texts, "outcome depends on more than Phi"));
  CheckStoredInputs(state, ConvertAll(texts), texts, r.outcome);
  if (r.outcome == Outcome::kTexts) {
    FUZZ_CHECK(r.texts.hinge == twin_result.texts.hinge && r.texts.servo == twin_result.texts.servo &&
                   BitsOf(state.MR) == BitsOf(twin.MR) && BitsOf(state.SR) == BitsOf(twin.SR),
               Describe(texts, "texts depend on more than Phi"));
    CheckTexts(state, r.texts, texts);
  } else {
    FUZZ_CHECK(state.ResultText == before, Describe(texts, "a fault changed ResultText"));
    CheckDefaultsAfterFault(state);
  }
}

}  // namespace
}  // namespace kelvamor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelvamor;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  CalcState state;
  fuzz::ForEachBatchLine(input, [&](const FieldTexts& texts) { fuzz::RunLine(state, texts); });
  return 0;
}
