// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 unit against SoftExtended, in one program: the x87 build's calculation
// (kelvamor::on_x87) beside its soft twin (kelvamor::on_soft, kelvamor_calc_soft_twin).
//
// An input whose first byte is below 8 is a list of operand pairs: after that byte, every
// 20 bytes are two extended values, each 8 bytes of significand and 2 of sign and biased
// exponent (little-endian, the x87 unit's memory layout). Pairs with a NaN or an encoding
// the x87 unit never makes (integer bit not matching the exponent field) are skipped. For
// every other pair each checked operation runs both ways and must give the same bits and
// the same fault: Mul, Div, Add, Sub (a, b), Sqrt, StoreDouble, RoundToUint64 (where
// a rounds into [0, 2^63)), BinaryExponent (normal a), the double read from a's
// significand bits, and the comparisons. FPATAN and the integer arctangent may differ in
// the last bit (FPATAN is not always correctly rounded); they must be at most one unit in
// the last place apart.
//
// Any other input is batch lines: split at LF (a trailing CR dropped), each line at TABs
// into up to eight field texts (missing ones keep the window's default texts, extra ones
// are ignored), each line recalculated by Recalculate on one long-lived CalcState per
// arithmetic. The outcomes (texts, MR, SR, input error, fault class and box text) must be
// the same, and so must the two states, bit for bit. The one allowed difference is the
// hinge angle: where the stored Phi differs, both must be the arctangent of the same
// argument rounded and stored, FPATAN's and the integer one's, differing in the extended
// result; the values computed from Phi on that line (B1 .. SR and the texts) may then
// differ too, but the outcome's kind must not, and each side's texts must be what the
// other side's formatting makes of its moments. The x87 state is then copied into the
// soft one, so the next line starts from the same state.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/calc_state.h"
#include "calc/extended.h"
#include "calc/faults.h"
#include "calc/momente.h"
#include "calc/recalculation.h"
#include "calc/result_text.h"
#include "calc/soft_extended.h"
#include "frontend/fields.h"
#include "fuzz/batch_lines.h"
#include "fuzz/check.h"
#include "fuzz/twin_soft.h"
#include "tests/calc/x87_conversions.h"

#if KELVAMOR_SOFT_EXTENDED
#error "twin_fuzz.cpp is the x87 side; the soft side is twin_soft.cpp"
#endif

namespace kelvamor::fuzz {
namespace {

using testing::Hardware;
using testing::Soft;

// ---- Single operations ---------------------------------------------------------------

enum class Fault { kNone, kZeroDivide, kInvalidOp, kOverflow };

const char* Name(Fault f) {
  switch (f) {
    case Fault::kNone: return "no fault";
    case Fault::kZeroDivide: return "EZeroDivide";
    case Fault::kInvalidOp: return "EInvalidOp";
    case Fault::kOverflow: return "EOverflow";
  }
  return "?";
}

// The operation's result (default-constructed after a fault) and its fault class.
template <class T>
struct Result {
  T value{};
  Fault fault = Fault::kNone;
};

template <class F>
auto Run(F f) -> Result<decltype(f())> {
  try {
    return {f(), Fault::kNone};
  } catch (const EZeroDivide&) {
    return {{}, Fault::kZeroDivide};
  } catch (const EInvalidOp&) {
    return {{}, Fault::kInvalidOp};
  } catch (const EOverflow&) {
    return {{}, Fault::kOverflow};
  }
}

struct Bits80 {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

Bits80 BitsOf80(long double x) {
  Bits80 b;
  std::memcpy(&b.significand, &x, 8);
  std::memcpy(&b.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return b;
}

bool SameBits(long double hard, SoftExtended soft) {
  const Bits80 b = BitsOf80(hard);
  return b.significand == soft.Significand() && b.sign_exponent == soft.SignExponent();
}

std::string Hex(long double x) {
  const Bits80 b = BitsOf80(x);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04X:%016llX", b.sign_exponent,
                static_cast<unsigned long long>(b.significand));
  return buf;
}

std::string Hex(SoftExtended x) { return Hex(Hardware(x)); }

std::string Describe(const char* op, long double a, long double b) {
  return std::string(op) + " a=" + Hex(a) + " b=" + Hex(b);
}

// A result of the x87 unit and one of SoftExtended, both extended values.
void CheckSame(const char* op, long double a, long double b, const Result<long double>& hard,
               const Result<SoftExtended>& soft) {
  FUZZ_CHECK(hard.fault == soft.fault,
             Describe(op, a, b) + ": x87 " + Name(hard.fault) + ", soft " + Name(soft.fault));
  if (hard.fault != Fault::kNone) return;
  FUZZ_CHECK(SameBits(hard.value, soft.value),
             Describe(op, a, b) + ": x87 " + Hex(hard.value) + ", soft " + Hex(soft.value));
}

// Only the encodings the x87 unit makes: an infinity (no NaN), or the integer bit set
// exactly when the biased exponent is not 0.
bool Canonical(const Bits80& b) {
  const unsigned biased = b.sign_exponent & 0x7FFFu;
  const bool integer_bit = (b.significand >> 63) != 0;
  if (biased == 0x7FFF) return b.significand == std::uint64_t{1} << 63;
  return integer_bit == (biased != 0);
}

// Position of a finite value in the order of extended values of its sign: consecutive
// values are consecutive numbers, across the subnormal/normal boundary and exponents too.
unsigned __int128 Ordinal(long double x) {
  const Bits80 b = BitsOf80(x);
  const unsigned __int128 biased = b.sign_exponent & 0x7FFFu;
  return (biased << 63) + (b.significand & ~(std::uint64_t{1} << 63));
}

void CheckArctan(long double a) {
  const Result<long double> hard = Run([&] { return x87::PartialArctan(a); });
  const Result<SoftExtended> soft = Run([&] { return Arctan(Soft(a)); });
  FUZZ_CHECK(hard.fault == soft.fault && hard.fault == Fault::kNone,
             Describe("Arctan", a, 0) + ": x87 " + Name(hard.fault) + ", soft " + Name(soft.fault));
  const long double s = Hardware(soft.value);
  const Bits80 hb = BitsOf80(hard.value), sb = BitsOf80(s);
  const unsigned __int128 ho = Ordinal(hard.value), so = Ordinal(s);
  const bool same_sign = ((hb.sign_exponent ^ sb.sign_exponent) & 0x8000) == 0 || (ho == 0 && so == 0);
  FUZZ_CHECK(same_sign && (ho > so ? ho - so : so - ho) <= 1,
             Describe("Arctan", a, 0) + ": x87 " + Hex(hard.value) + ", soft " + Hex(s) +
                 " (more than one unit in the last place apart)");
}

void CheckPair(long double a, long double b) {
  const SoftExtended sa = Soft(a), sb = Soft(b);

  CheckSame("Mul", a, b, Run([&] { return x87::Mul(a, b); }), Run([&] { return Mul(sa, sb); }));
  CheckSame("Div", a, b, Run([&] { return x87::Div(a, b); }), Run([&] { return Div(sa, sb); }));
  CheckSame("Add", a, b, Run([&] { return x87::Add(a, b); }), Run([&] { return Add(sa, sb); }));
  CheckSame("Sub", a, b, Run([&] { return x87::Sub(a, b); }), Run([&] { return Sub(sa, sb); }));
  CheckSame("Sqrt", a, b, Run([&] { return x87::Sqrt(a); }), Run([&] { return Sqrt(sa); }));

  const Result<double> hard_store = Run([&] { return x87::StoreDouble(a); });
  const Result<double> soft_store = Run([&] { return StoreDouble(sa); });
  FUZZ_CHECK(hard_store.fault == soft_store.fault,
             Describe("StoreDouble", a, b) + ": x87 " + Name(hard_store.fault) + ", soft " +
                 Name(soft_store.fault));
  FUZZ_CHECK(BitsOf(hard_store.value) == BitsOf(soft_store.value), Describe("StoreDouble", a, b));

  // Defined for values that round into [0, 2^63): from -0.5 (a tie, rounds to 0) up to
  // below 2^63 - 0.5 (a tie too, rounds to the even 2^63).
  if (a >= -0.5L && a < 0x1p63L - 0.5L) {
    const std::uint64_t hard = x87::RoundToUint64(a), soft = RoundToUint64(sa);
    FUZZ_CHECK(hard == soft, Describe("RoundToUint64", a, b) + ": x87 " + std::to_string(hard) +
                                 ", soft " + std::to_string(soft));
  }

  const unsigned biased = BitsOf80(a).sign_exponent & 0x7FFFu;
  if (biased != 0 && biased != 0x7FFF) {
    FUZZ_CHECK(x87::BinaryExponent(x87::Abs(a)) == sa.Abs().BinaryExponent(),
               Describe("BinaryExponent", a, b));
  }

  double d;
  const std::uint64_t d_bits = BitsOf80(a).significand;
  std::memcpy(&d, &d_bits, 8);
  if (d == d) {  // not a NaN
    FUZZ_CHECK(SameBits(x87::ExtendedOf(d), SoftExtended::FromDouble(d)),
               Describe("FromDouble", a, b));
  }

  FUZZ_CHECK((a < b) == (sa < sb), Describe("<", a, b));
  FUZZ_CHECK((a <= b) == (sa <= sb), Describe("<=", a, b));
  FUZZ_CHECK((a > b) == (sa > sb), Describe(">", a, b));
  FUZZ_CHECK((a >= b) == (sa >= sb), Describe(">=", a, b));
  FUZZ_CHECK((a == b) == (sa == sb), Describe("==", a, b));
  FUZZ_CHECK((a != b) == (sa != sb), Describe("!=", a, b));

  CheckArctan(a);
}

long double FromBytes(const std::uint8_t* p) {
  long double x = 0;
  std::memcpy(&x, p, 10);
  return x;
}

void RunPairs(const std::uint8_t* data, std::size_t size) {
  for (; size >= 20; data += 20, size -= 20) {
    const long double a = FromBytes(data), b = FromBytes(data + 10);
    if (!Canonical(BitsOf80(a)) || !Canonical(BitsOf80(b))) continue;
    CheckPair(a, b);
  }
}

// ---- Batch lines ---------------------------------------------------------------------

std::string Describe(const FieldTexts& texts, std::string_view what) {
  std::string s(what);
  s += " on line:";
  for (std::string_view t : texts) s += " [" + std::string(t.substr(0, 40)) + "]";
  return s;
}

bool Same(double a, double b) { return BitsOf(a) == BitsOf(b); }

// The fields a recalculation stores without reading Phi, and what it keeps across lines.
bool SameApartFromPhi(const CalcState& a, const CalcState& b) {
  return Same(a.Vm, b.Vm) && Same(a.TF, b.TF) && Same(a.TK, b.TK) && Same(a.BK, b.BK) &&
         Same(a.eta, b.eta) && Same(a.Ca, b.Ca) && Same(a.SH, b.SH) && Same(a.RH, b.RH) &&
         Same(a.Lam, b.Lam) && Same(a.K1, b.K1) && Same(a.A1, b.A1) && Same(a.Q1, b.Q1) &&
         Same(a.P1, b.P1) && a.InputError == b.InputError;
}

// The fields computed from Phi.
bool SameFromPhi(const CalcState& a, const CalcState& b) {
  return Same(a.B1, b.B1) && Same(a.CHa, b.CHa) && Same(a.D1, b.D1) && Same(a.CHe, b.CHe) &&
         Same(a.CH, b.CH) && Same(a.MR, b.MR) && Same(a.SR, b.SR) && a.ResultText == b.ResultText;
}

bool SameKind(const Outcome& a, const Outcome& b) {
  if (a.fault.has_value() != b.fault.has_value()) return false;
  if (a.fault) return a.fault->className == b.fault->className && a.fault->boxText == b.fault->boxText;
  return a.inputError == b.inputError;
}

bool SameOutcome(const Outcome& a, const Outcome& b) {
  return SameKind(a, b) && a.hinge == b.hinge && a.servo == b.servo && Same(a.MR, b.MR) &&
         Same(a.SR, b.SR);
}

std::string Show(const Outcome& o) {
  if (o.fault) return "fault " + std::string(o.fault->className) + " '" + o.fault->boxText + "'";
  return "'" + o.hinge.str() + "' '" + o.servo.str() + "'" + (o.inputError ? " (input error)" : "");
}

// The hinge angle of step 4 of MomenteRechnen from a stored chord ratio, with FPATAN and
// with the integer arctangent: arctan(sqrt(Lam) / sqrt(1 - Lam)), stored as a double.
// Checks that the argument is the same both ways and the extended arctangents differ.
struct Angles {
  double hard;
  double soft;
};

Angles AnglesOf(double lam, const FieldTexts& texts) {
  const long double y = x87::Div(x87::Sqrt(x87::ExtendedOf(lam)),
                                 x87::Sqrt(x87::Sub(1.0L, x87::ExtendedOf(lam))));
  const SoftExtended one = SoftExtended::FromInteger(1);
  const SoftExtended soft_lam = SoftExtended::FromDouble(lam);
  const SoftExtended soft_y = Div(Sqrt(soft_lam), Sqrt(Sub(one, soft_lam)));
  FUZZ_CHECK(SameBits(y, soft_y), Describe(texts, "the arctangent's argument differs"));
  const long double hard = x87::PartialArctan(y);
  const SoftExtended soft = Arctan(soft_y);
  FUZZ_CHECK(!SameBits(hard, soft), Describe(texts, "Phi differs but the arctangents do not"));
  return {x87::StoreDouble(hard), StoreDouble(soft)};
}

// What one side's formatting makes of a moment, as the label text.
ResultTextBuffer TextOnX87(const CalcState& s, double value) {
  CalcState copy = s;
  MakeResultText(copy, value);
  return copy.ResultText;
}

ResultTextBuffer TextOnSoft(const CalcState& s, double value) {
  CalcState copy = s;
  MakeResultTextOnSoft(copy, value);
  return copy.ResultText;
}

void RunLine(CalcState& hard_state, CalcState& soft_state, const FieldTexts& texts) {
  const Outcome hard = Recalculate(hard_state, texts);
  const Outcome soft = RecalculateOnSoft(soft_state, texts);

  FUZZ_CHECK(SameApartFromPhi(hard_state, soft_state), Describe(texts, "stored values differ"));
  if (Same(hard_state.Phi, soft_state.Phi)) {
    FUZZ_CHECK(SameFromPhi(hard_state, soft_state), Describe(texts, "values after Phi differ"));
    FUZZ_CHECK(SameOutcome(hard, soft),
               Describe(texts, "outcomes differ: x87 " + Show(hard) + ", soft " + Show(soft)));
    return;
  }

  // Only a recalculation that computes the angle can store a different one.
  FUZZ_CHECK(!hard_state.InputError, Describe(texts, "Phi differs on an input error"));
  const Angles angles = AnglesOf(hard_state.Lam, texts);
  FUZZ_CHECK(Same(angles.hard, hard_state.Phi) && Same(angles.soft, soft_state.Phi),
             Describe(texts, "Phi differs, not as the two arctangents do"));
  FUZZ_CHECK(SameKind(hard, soft),
             Describe(texts, "outcomes differ after Phi: x87 " + Show(hard) + ", soft " + Show(soft)));
  if (!hard.fault) {
    FUZZ_CHECK(TextOnX87(soft_state, soft.MR) == soft.hinge && TextOnX87(soft_state, soft.SR) == soft.servo &&
                   TextOnSoft(hard_state, hard.MR) == hard.hinge &&
                   TextOnSoft(hard_state, hard.SR) == hard.servo,
               Describe(texts, "the texts of the moments differ: x87 " + Show(hard) + ", soft " + Show(soft)));
  }
  soft_state = hard_state;
}

void RunLines(std::string_view input) {
  CalcState hard_state, soft_state;
  ForEachBatchLine(input, [&](const FieldTexts& texts) { RunLine(hard_state, soft_state, texts); });
}

}  // namespace
}  // namespace kelvamor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 0 && data[0] < 8) {
    kelvamor::fuzz::RunPairs(data + 1, size - 1);
  } else {
    kelvamor::fuzz::RunLines(std::string_view(reinterpret_cast<const char*>(data), size));
  }
  return 0;
}
