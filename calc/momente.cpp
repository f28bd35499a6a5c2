// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/momente.h"

#include "calc/extended.h"
#include "calc/feldwert.h"
#include "calc/power_tables.h"
#include "calc/result_text.h"

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC
namespace {

using tables::kDegreesPerRadian;
using tables::kFourOverPi;
using tables::kGravity;
using tables::kPointSeven;
using tables::kTwoPi;

// A stored double read back as an extended operand (exact).
Extended X(double stored) { return ExtendedOf(stored); }

constexpr Extended kOne = ExtendedOfInteger(1);
constexpr Extended kTwo = ExtendedOfInteger(2);
constexpr Extended kThree = ExtendedOfInteger(3);
constexpr Extended kFour = ExtendedOfInteger(4);
constexpr Extended kSixteen = ExtendedOfInteger(16);
constexpr Extended kHundred = ExtendedOfInteger(100);
constexpr ConstantDivisor kByThousand = DivisorOf(ExtendedOfInteger(1000));
constexpr ConstantDivisor kByDegreesPerRadian = DivisorOf(kDegreesPerRadian);

double Convert(const FieldTexts& texts, Feld feld) {
  return StoredFeldWert(texts[static_cast<std::size_t>(feld)]);
}

// The operations of the formulas as calc/extended.h checks them: each raises its fault as
// soon as its result shows one.
struct Checked {
  static constexpr bool kInOrder = true;
  static Extended Mul(Extended a, Extended b) { return kelvamor::Mul(a, b); }
  static Extended Div(Extended a, Extended b) { return kelvamor::Div(a, b); }
  static Extended Div(Extended a, const ConstantDivisor& b) { return kelvamor::Div(a, b); }
  static Extended Add(Extended a, Extended b) { return kelvamor::Add(a, b); }
  static Extended Sub(Extended a, Extended b) { return kelvamor::Sub(a, b); }
  static Extended Sqrt(Extended a) { return kelvamor::Sqrt(a); }
  static double StoreDouble(Extended x) { return kelvamor::StoreDouble(x); }
};

// 1. Conversion: each value is stored before the next text is read.
void ConvertFields(CalcState& s, const FieldTexts& texts) {
  s.Vm = Convert(texts, Feld::TVm);
  s.TF = Convert(texts, Feld::TTF);
  s.TK = Convert(texts, Feld::TTK);
  s.BK = Convert(texts, Feld::TBK);
  s.eta = Convert(texts, Feld::Teta);
  s.Ca = Convert(texts, Feld::TCa);
  s.SH = Convert(texts, Feld::TSH);
  s.RH = Convert(texts, Feld::TRH);
}

// 2.-15., from the stored field values to the moments, with the operations of `Op`. With
// Op::kInOrder every operation comes in the order of the steps, as the first fault must be
// found; without (the x87 unit's flagged operations, which report faults only afterwards)
// the values that do not need the hinge angle come first, so that they are computed while
// the angle's chain of operations and FPATAN run, rather than after FPATAN, whose microcode
// lets little else run beside it.
template <typename Op>
[[gnu::always_inline]] inline void Formulas(CalcState& s) {
  // 2. Millimetres to metres, degrees to radians (by 57.3, not 180/pi).
  s.TF = Op::StoreDouble(Op::Div(X(s.TF), kByThousand));
  s.TK = Op::StoreDouble(Op::Div(X(s.TK), kByThousand));
  s.BK = Op::StoreDouble(Op::Div(X(s.BK), kByThousand));
  s.eta = Op::StoreDouble(Op::Div(X(s.eta), kByDegreesPerRadian));

  // 3. Chord ratio.
  s.Lam = Op::StoreDouble(Op::Div(X(s.TK), X(s.TF)));

  // 4. A flap wider than the surface is reported as an input error, and the model runs
  // on with Lam = 1 and the hinge angle of the last recalculation that computed one.
  s.InputError = false;
  if (s.Lam > 1) {
    s.InputError = true;
    s.Lam = 1;
  }
  const auto hinge_angle = [&s] {
    if (s.InputError) return;
    const Extended root_lam = Op::Sqrt(X(s.Lam));
    const Extended root_rest = Op::Sqrt(Op::Sub(kOne, X(s.Lam)));
    s.Phi = Op::StoreDouble(PartialArctan(Op::Div(root_lam, root_rest)));
  };
  if constexpr (Op::kInOrder) hinge_angle();
  const Extended lam = X(s.Lam);

  // 5.-8. Coefficient per unit lift coefficient.
  s.K1 = Op::StoreDouble(Op::Div(kOne, Op::Mul(Op::Mul(kTwoPi, lam), lam)));
  const Extended lam_root = Op::Sqrt(Op::Mul(Op::Sub(kOne, lam), lam));
  s.A1 = Op::StoreDouble(Op::Mul(lam_root, Op::Sub(kThree, Op::Mul(kTwo, lam))));

  // 9.-10. (in order: after step 8) The chord part of the coefficient per radian.
  const auto chord_part = [&s, lam] {
    s.Q1 = Op::StoreDouble(Op::Div(Op::Sub(kOne, lam), lam));
    const Extended q1 = X(s.Q1);
    s.P1 = Op::StoreDouble(Op::Mul(Op::Sqrt(Op::Mul(Op::Mul(q1, q1), q1)), kFourOverPi));
  };
  if constexpr (!Op::kInOrder) {
    chord_part();
    hinge_angle();
  }

  s.B1 = Op::StoreDouble(Op::Mul(Op::Sub(kThree, Op::Mul(kFour, lam)), X(s.Phi)));
  s.CHa = Op::StoreDouble(Op::Mul(Op::Mul(Op::Sub(X(s.A1), X(s.B1)), X(s.K1)), tables::kHalf));

  // 9.-12. Coefficient per radian of deflection.
  if constexpr (Op::kInOrder) chord_part();
  s.D1 = Op::StoreDouble(Op::Sub(X(s.Phi), lam_root));
  s.CHe = Op::StoreDouble(Op::Mul(Op::Mul(X(s.P1), X(s.D1)), kPointSeven));

  // 13. Hinge-moment coefficient.
  // (Operands are evaluated in named steps: the order of faults is left to right.)
  const Extended lift_part = Op::Mul(X(s.CHa), X(s.Ca));
  const Extended deflection_part = Op::Mul(X(s.CHe), X(s.eta));
  s.CH = Op::StoreDouble(Op::Add(lift_part, deflection_part));

  // 14. Hinge moment: coefficient x dynamic pressure x flap area x flap chord, in N cm.
  Extended mr = X(s.CH);
  mr = Op::Mul(mr, X(s.BK));
  mr = Op::Mul(mr, X(s.TK));
  mr = Op::Mul(mr, X(s.TK));
  mr = Op::Mul(mr, X(s.Vm));
  mr = Op::Mul(mr, X(s.Vm));
  mr = Op::Mul(mr, kHundred);
  mr = Op::Div(mr, kSixteen);
  mr = Op::Mul(mr, kGravity);
  s.MR = Op::StoreDouble(mr);

  // 15. Moment at the servo: scaled by the lever ratio servo arm / control horn.
  s.SR = Op::StoreDouble(Op::Div(Op::Mul(X(s.MR), X(s.SH)), X(s.RH)));
}

#if KELVAMOR_SOFT_EXTENDED

void ComputeMoments(CalcState& s) { Formulas<Checked>(s); }

#else

// The x87 unit's operations without a check after each. Each raises, as a sticky flag of
// the unit, what the check of its checked twin would raise (x87::FaultFlags), and gives the
// same bits whether it faults or not.
struct Flagged {
  static constexpr bool kInOrder = false;
  static Extended Mul(Extended a, Extended b) { return a * b; }
  static Extended Div(Extended a, Extended b) { return a / b; }
  static Extended Div(Extended a, const ConstantDivisor& b) { return a / b.value; }
  static Extended Add(Extended a, Extended b) { return a + b; }
  static Extended Sub(Extended a, Extended b) { return a - b; }
  static Extended Sqrt(Extended a) { return __builtin_sqrtl(a); }
  static double StoreDouble(Extended x) { return static_cast<double>(x); }
};

// The formulas again with every check, for a recalculation that raised a fault flag: they
// raise the first fault where it occurs, with what was stored before it stored.
[[gnu::noinline, gnu::cold]] void ComputeMomentsChecked(CalcState& s) { Formulas<Checked>(s); }

// The formulas on the x87 unit run unchecked on a copy of the values, and the unit's fault
// flags are looked at once, after the last operation: the checks after each operation were
// a quarter of a recalculation's time. Without a flag the copy's values are the ones the
// checked formulas store, bit for bit, and go into `s`; with one, `s` is still as the
// fields left it and the checked formulas run on it, raising the fault where it occurs.
// (The copy goes into `s` value by value: the compiler would otherwise copy pairs of them
// with 16-byte loads, which the processor cannot forward from the two 8-byte stores that
// wrote each pair.)
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::optimize("no-tree-slp-vectorize")]]
#endif
void ComputeMoments(CalcState& s) {
  // Flags left by an earlier fault (or by other code) would send every recalculation the
  // checked way. Looked at after the fields, whose loads below come after the look, so no
  // operation of the formulas can be moved before it.
  if (x87::FaultFlags() != 0) [[unlikely]] x87::ClearFaultFlags();
  CalcState c;
  c.Vm = s.Vm;
  c.TF = s.TF;
  c.TK = s.TK;
  c.BK = s.BK;
  c.eta = s.eta;
  c.Ca = s.Ca;
  c.SH = s.SH;
  c.RH = s.RH;
  c.Phi = s.Phi;  // carried over when not computed
  Formulas<Flagged>(c);
  // Every operation's result leads to SR: taken as the look's operand, it keeps them all
  // before the look.
  if (x87::FaultFlagsAfter(c.SR) != 0) [[unlikely]] {
    ComputeMomentsChecked(s);
    return;
  }
  s.TF = c.TF;
  s.TK = c.TK;
  s.BK = c.BK;
  s.eta = c.eta;
  s.Lam = c.Lam;
  s.InputError = c.InputError;
  s.Phi = c.Phi;
  s.K1 = c.K1;
  s.A1 = c.A1;
  s.B1 = c.B1;
  s.CHa = c.CHa;
  s.Q1 = c.Q1;
  s.P1 = c.P1;
  s.D1 = c.D1;
  s.CHe = c.CHe;
  s.CH = c.CH;
  s.MR = c.MR;
  s.SR = c.SR;
}

#endif

// 16. Result texts, the hinge moment first.
MomentTexts ResultTexts(CalcState& s) {
  MomentTexts result;
  MakeResultText(s, s.MR);
  result.hinge = s.ResultText;
  MakeResultText(s, s.SR);
  result.servo = s.ResultText;
  return result;
}

}  // namespace

MomentTexts MomenteRechnen(CalcState& s, const FieldTexts& texts) {
  ConvertFields(s, texts);
  ComputeMoments(s);
  return ResultTexts(s);
}

#if !KELVAMOR_SOFT_EXTENDED
MomentTexts MomenteRechnenCheckingEachStep(CalcState& s, const FieldTexts& texts) {
  ConvertFields(s, texts);
  ComputeMomentsChecked(s);
  return ResultTexts(s);
}
#endif

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
