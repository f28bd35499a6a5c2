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
  return StoreDouble(FeldWert(texts[static_cast<std::size_t>(feld)]));
}

}  // namespace

MomentTexts MomenteRechnen(CalcState& s, const FieldTexts& texts) {
  // 1. Conversion: each value is stored before the next text is read.
  s.Vm = Convert(texts, Feld::TVm);
  s.TF = Convert(texts, Feld::TTF);
  s.TK = Convert(texts, Feld::TTK);
  s.BK = Convert(texts, Feld::TBK);
  s.eta = Convert(texts, Feld::Teta);
  s.Ca = Convert(texts, Feld::TCa);
  s.SH = Convert(texts, Feld::TSH);
  s.RH = Convert(texts, Feld::TRH);

  // 2. Millimetres to metres, degrees to radians (by 57.3, not 180/pi).
  s.TF = StoreDouble(Div(X(s.TF), kByThousand));
  s.TK = StoreDouble(Div(X(s.TK), kByThousand));
  s.BK = StoreDouble(Div(X(s.BK), kByThousand));
  s.eta = StoreDouble(Div(X(s.eta), kByDegreesPerRadian));

  // 3. Chord ratio.
  s.Lam = StoreDouble(Div(X(s.TK), X(s.TF)));

  // 4. A flap wider than the surface is reported as an input error, and the model runs
  // on with Lam = 1 and the hinge angle of the last recalculation that computed one.
  s.InputError = false;
  if (s.Lam > 1) {
    s.InputError = true;
    s.Lam = 1;
  } else {
    const Extended root_lam = Sqrt(X(s.Lam));
    const Extended root_rest = Sqrt(Sub(kOne, X(s.Lam)));
    s.Phi = StoreDouble(PartialArctan(Div(root_lam, root_rest)));
  }
  const Extended lam = X(s.Lam);

  // 5.-8. Coefficient per unit lift coefficient.
  s.K1 = StoreDouble(Div(kOne, Mul(Mul(kTwoPi, lam), lam)));
  const Extended lam_root = Sqrt(Mul(Sub(kOne, lam), lam));
  s.A1 = StoreDouble(Mul(lam_root, Sub(kThree, Mul(kTwo, lam))));
  s.B1 = StoreDouble(Mul(Sub(kThree, Mul(kFour, lam)), X(s.Phi)));
  s.CHa = StoreDouble(Mul(Mul(Sub(X(s.A1), X(s.B1)), X(s.K1)), tables::kHalf));

  // 9.-12. Coefficient per radian of deflection.
  s.Q1 = StoreDouble(Div(Sub(kOne, lam), lam));
  const Extended q1 = X(s.Q1);
  s.P1 = StoreDouble(Mul(Sqrt(Mul(Mul(q1, q1), q1)), kFourOverPi));
  s.D1 = StoreDouble(Sub(X(s.Phi), lam_root));
  s.CHe = StoreDouble(Mul(Mul(X(s.P1), X(s.D1)), kPointSeven));

  // 13. Hinge-moment coefficient.
  // (Operands are evaluated in named steps: the order of faults is left to right.)
  const Extended lift_part = Mul(X(s.CHa), X(s.Ca));
  const Extended deflection_part = Mul(X(s.CHe), X(s.eta));
  s.CH = StoreDouble(Add(lift_part, deflection_part));

  // 14. Hinge moment: coefficient x dynamic pressure x flap area x flap chord, in N cm.
  Extended mr = X(s.CH);
  mr = Mul(mr, X(s.BK));
  mr = Mul(mr, X(s.TK));
  mr = Mul(mr, X(s.TK));
  mr = Mul(mr, X(s.Vm));
  mr = Mul(mr, X(s.Vm));
  mr = Mul(mr, kHundred);
  mr = Div(mr, kSixteen);
  mr = Mul(mr, kGravity);
  s.MR = StoreDouble(mr);

  // 15. Moment at the servo: scaled by the lever ratio servo arm / control horn.
  s.SR = StoreDouble(Div(Mul(X(s.MR), X(s.SH)), X(s.RH)));

  // 16. Result texts, the hinge moment first.
  MomentTexts result;
  MakeResultText(s, s.MR);
  result.hinge = s.ResultText;
  MakeResultText(s, s.SR);
  result.servo = s.ResultText;
  return result;
}

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
