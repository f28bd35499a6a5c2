// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point unit after a fault: same modes, nothing pending, nothing on the
// register stack, and the next recalculation bit for bit what a fresh state gives.
//
// The faults are checks on rounded results, not traps, so the unit keeps the process's
// modes throughout. What a fault may leave behind are the sticky exception flags of the
// operation that produced the infinity or NaN; they are masked, so nothing is pending. The
// x87 build's recalculation reads the fault flags after its formulas and clears any it
// finds raised before them (calc/momente.cpp), so flags left behind must change nothing:
// the follow-ups below run once with the flags as the fault left them and once with every
// flag raised on purpose.
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bits.h"
#include "recalc_helpers.h"
#include "calc/momente.h"
#include "frontend/fields.h"

namespace kelvamor {
namespace {

using testing::FaultOf;
using testing::kStoredDoubles;
using testing::SameBits;
using testing::With;

#if defined(__x86_64__) || defined(__i386__)

struct Fpu {
  std::uint16_t control;  // x87 control word (fnstcw)
  std::uint16_t status;   // x87 status word (fnstsw)
  std::uint8_t tags;      // abridged tag word: bit i set when register i holds a value
  std::uint32_t mxcsr;    // SSE control and status (stmxcsr)
};

Fpu ReadFpu() {
  Fpu fpu{};
  asm volatile("fnstcw %0" : "=m"(fpu.control));
  asm volatile("fnstsw %0" : "=m"(fpu.status));
  asm volatile("stmxcsr %0" : "=m"(fpu.mxcsr));
  // fxsave leaves the unit as it is (fnstenv would mask every exception).
  alignas(16) unsigned char area[512];
  asm volatile("fxsave %0" : "=m"(area));
  std::memcpy(&fpu.tags, area + 4, sizeof fpu.tags);
  return fpu;
}

void ClearFlags() { asm volatile("fnclex"); }

constexpr std::uint16_t kX87Flags = 0x3F;  // IE DE ZE OE UE PE
constexpr std::uint16_t kStackFault = 1u << 6;
constexpr std::uint16_t kErrorSummary = 1u << 7;
constexpr std::uint16_t kTop = 7u << 11;
constexpr std::uint16_t kBusy = 1u << 15;
constexpr std::uint32_t kMxcsrFlags = 0x3F;
#if KELVAMOR_SOFT_EXTENDED
constexpr bool kSoftExtended = true;
#else
constexpr bool kSoftExtended = false;
#endif

::testing::AssertionResult Failure(const Fpu& before, const Fpu& after) {
  char text[160];
  std::snprintf(text, sizeof text,
                "before: cw %04x sw %04x tags %02x mxcsr %08x; after: cw %04x sw %04x tags "
                "%02x mxcsr %08x",
                before.control, before.status, before.tags, before.mxcsr, after.control,
                after.status, after.tags, after.mxcsr);
  return ::testing::AssertionFailure() << text;
}

// The rounding, precision and exception modes, not the sticky flags.
::testing::AssertionResult SameModes(const Fpu& before, const Fpu& after) {
  if ((after.mxcsr & ~kMxcsrFlags) != (before.mxcsr & ~kMxcsrFlags)) {
    return Failure(before, after) << " (MXCSR modes changed)";
  }
  // With SoftExtended the calculation runs no x87 instruction: the unit's state says nothing
  // about it there, and only the SSE modes (doubles) are checked.
  if (!kSoftExtended && after.control != before.control) {
    return Failure(before, after) << " (control word changed)";
  }
  return ::testing::AssertionSuccess();
}

// The unit after a fault, against the unit before it.
::testing::AssertionResult CleanAfterFault(const Fpu& before, const Fpu& after) {
  if (auto same = SameModes(before, after); !same || kSoftExtended) return same;
  // A flag whose exception is unmasked would trap at the next x87 instruction.
  if ((after.status & kX87Flags & ~after.control) != 0 || (after.status & kErrorSummary) != 0) {
    return Failure(before, after) << " (exception pending)";
  }
  if ((after.status & kStackFault) != 0) {
    return Failure(before, after) << " (register stack over- or underflow)";
  }
  if ((after.status & (kTop | kBusy)) != 0 || after.tags != 0) {
    return Failure(before, after) << " (registers left on the stack)";
  }
  return ::testing::AssertionSuccess();
}

#elif defined(__aarch64__)

// ARM64 has no pending exceptions and no register stack: the flags in FPSR are sticky and
// never trap while FPCR leaves the traps disabled, so what must survive a fault is FPCR
// (rounding mode, trap enables, flush-to-zero).
struct Fpu {
  std::uint64_t fpcr;
};

Fpu ReadFpu() {
  Fpu fpu{};
  asm volatile("mrs %0, fpcr" : "=r"(fpu.fpcr));
  return fpu;
}

void ClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

::testing::AssertionResult SameModes(const Fpu& before, const Fpu& after) {
  if (after.fpcr == before.fpcr) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "FPCR " << std::hex << before.fpcr << " became " << after.fpcr;
}

::testing::AssertionResult CleanAfterFault(const Fpu& before, const Fpu& after) {
  return SameModes(before, after);
}

#else
#error "the floating-point state test knows the x86 and ARM64 units"
#endif

const std::string kHugeMantissa = "2" + std::string(4932, '0');  // beyond the extended range

struct Fault {
  const char* name;
  FieldTexts texts;
  const char* fault;
};

const Fault kFaults[] = {
    {"surface chord emptied", With({{Feld::TTF, ""}}), "EZeroDivide"},
    {"both chords zero", With({{Feld::TTF, "0"}, {Feld::TTK, "0"}}), "EInvalidOp"},
    {"flap chord equal to surface chord", With({{Feld::TTK, "170"}}), "EZeroDivide"},
    {"chords of opposite signs", With({{Feld::TTK, "-40"}}), "EInvalidOp"},
    {"flap chord zero", With({{Feld::TTK, "0"}}), "EZeroDivide"},
    {"horn zero", With({{Feld::TRH, "0"}}), "EZeroDivide"},
    {"horn zero, no airspeed", With({{Feld::TVm, "0"}, {Feld::TRH, ""}}), "EInvalidOp"},
    {"airspeed 1e200", With({{Feld::TVm, "1e200"}}), "EOverflow"},
    {"airspeed 1e309", With({{Feld::TVm, "1e309"}}), "EOverflow"},
    {"airspeed 1e5000", With({{Feld::TVm, "1e5000"}}), "EOverflow"},
    {"mantissa beyond the extended range", With({{Feld::TBK, kHugeMantissa}}), "EOverflow"},
    {"infinite airspeed, no span", With({{Feld::TVm, "1e5120"}, {Feld::TBK, "0"}}), "EInvalidOp"},
};

// Recalculations that complete, flap chord within the surface chord and beyond it.
const FieldTexts kFollowUps[] = {
    kDefaultFieldTexts,
    With({{Feld::TTK, "85"}}),
    With({{Feld::TTK, "169.999"}}),
    With({{Feld::TTF, "-170"}, {Feld::TTK, "-40"}}),
    With({{Feld::TBK, "-450"}, {Feld::Teta, "-9"}}),
    With({{Feld::TVm, "1e-160"}}),  // a subnormal moment
    With({{Feld::TVm, "1e-200"}}),  // moments that underflow to 0
    With({{Feld::TCa, "1e5120"}}),  // infinite moments
    With({{Feld::TVm, "1.5e-3"}, {Feld::TCa, "0.9 "}, {Feld::TSH, "12abc"}}),
    With({{Feld::TTK, "200"}}),  // Eingabefehler: the hinge angle carries over
};

// `texts` on `state` against the same on a fresh state that has only the one value a
// recalculation carries over, the hinge angle: every double bit for bit, the flag, the
// texts.
::testing::AssertionResult SameAsFresh(CalcState& state, const FieldTexts& texts) {
  CalcState fresh;
  fresh.Phi = state.Phi;
  const MomentTexts expected = MomenteRechnen(fresh, texts);
  const MomentTexts actual = MomenteRechnen(state, texts);
  if (expected.hinge.view() != actual.hinge.view() || expected.servo.view() != actual.servo.view()) {
    return ::testing::AssertionFailure() << "texts '" << actual.hinge.str() << "' / '"
                                         << actual.servo.str() << "', fresh '"
                                         << expected.hinge.str() << "' / '" << expected.servo.str() << "'";
  }
  for (const auto& d : kStoredDoubles) {
    if (auto same = SameBits(fresh.*d.member, state.*d.member); !same) return same << " in " << d.name;
  }
  if (fresh.InputError != state.InputError) return ::testing::AssertionFailure() << "InputError differs";
  if (fresh.ResultText.view() != state.ResultText.view()) {
    return ::testing::AssertionFailure() << "ResultText differs";
  }
  return ::testing::AssertionSuccess();
}

TEST(FloatingPointState, EachFaultLeavesTheUnitAsItWasAndTheNextRecalculationExact) {
  for (const Fault& f : kFaults) {
    for (const bool raiseAllFlags : {false, true}) {
      for (const FieldTexts& next : kFollowUps) {
        SCOPED_TRACE(std::string(f.name) + (raiseAllFlags ? ", all flags raised" : ""));
        CalcState state;
        MomenteRechnen(state, kDefaultFieldTexts);
        ClearFlags();
        const Fpu before = ReadFpu();
        ASSERT_EQ(f.fault, FaultOf(state, f.texts));
        EXPECT_TRUE(CleanAfterFault(before, ReadFpu()));
        if (raiseAllFlags) std::feraiseexcept(FE_ALL_EXCEPT);  // masked: flags only
        EXPECT_TRUE(SameAsFresh(state, next));
      }
    }
  }
}

// The first recalculation after start faulting: nothing computed yet, the angle still 0.
TEST(FloatingPointState, AFaultAsTheVeryFirstRecalculation) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.name);
    CalcState state;
    const Fpu before = ReadFpu();
    ASSERT_EQ(f.fault, FaultOf(state, f.texts));
    EXPECT_TRUE(CleanAfterFault(before, ReadFpu()));
    EXPECT_TRUE(SameAsFresh(state, With({{Feld::TTK, "400"}})));
    EXPECT_TRUE(SameAsFresh(state, kDefaultFieldTexts));
  }
}

// Thousands of faults in a row, interleaved with recalculations that complete, in a fixed
// pseudo-random order; after each fault the unit, after each completion the values.
TEST(FloatingPointState, ThousandsOfFaultsInterleaved) {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> pickFault(0, std::size(kFaults) - 1);
  std::uniform_int_distribution<std::size_t> pickNext(0, std::size(kFollowUps) - 1);
  std::uniform_int_distribution<int> runLength(1, 6);
  CalcState state;
  const Fpu start = ReadFpu();
  int faults = 0;
  int completions = 0;
  int longestRun = 0;
  while (faults < 5000) {
    const int run = runLength(random);  // faults in a row before the next completion
    longestRun = std::max(longestRun, run);
    for (int i = 0; i < run; ++i, ++faults) {
      const Fault& f = kFaults[pickFault(random)];
      const Fpu before = ReadFpu();
      ASSERT_EQ(f.fault, FaultOf(state, f.texts)) << f.name << ", fault " << faults;
      ASSERT_TRUE(CleanAfterFault(before, ReadFpu())) << f.name << ", fault " << faults;
    }
    ASSERT_TRUE(SameAsFresh(state, kFollowUps[pickNext(random)])) << "after fault " << faults;
    ++completions;
  }
  const Fpu end = ReadFpu();
  EXPECT_TRUE(SameModes(start, end));
  EXPECT_EQ(longestRun, 6);
  EXPECT_GT(completions, 1000);
}

}  // namespace
}  // namespace kelvamor
