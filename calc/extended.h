// SPDX-License-Identifier: GPL-3.0-or-later
// Checked x87 extended-precision operations: the only arithmetic the calculation uses.
//
// Every operation works on `Extended` (the x87 80-bit format: 64-bit significand,
// 15-bit exponent), rounds its result once to nearest with ties to even, and raises the
// fault the x87 unit raises under the control word 0x1332 (invalid operation, division
// by zero and overflow unmasked; underflow, denormal and inexact masked):
//
//   invalid operation  0 x inf, 0 / 0, inf / inf, inf - inf, sqrt of a value below -0
//   division by zero   finite non-zero / 0          (inf / 0 is inf, no fault)
//   overflow           finite operands whose rounded result is beyond the extended range;
//                      a finite value that rounds beyond the double range when stored
//
// The checks look at the rounded result, so the fast path is one x87 instruction and a
// compare. Operands are never NaN: nothing in the calculation can produce one without
// faulting first, so a NaN result means exactly "invalid operation".
//
// These are checks, not traps: the floating-point environment stays at its default
// (everything masked), because GCC does not keep floating-point operations ordered
// against fetestexcept and a SIGFPE cannot safely become a C++ exception.
#pragma once

#include <cmath>
#include <limits>

#include "calc/faults.h"

namespace kelvamor {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the calculation needs the x87 80-bit extended format for long double");
static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754 binary64");

namespace detail {

// A non-finite result from operands that were both finite.
inline bool Overflowed(Extended r, Extended a, Extended b) {
  return std::isinf(r) && std::isfinite(a) && std::isfinite(b);
}

}  // namespace detail

inline Extended Mul(Extended a, Extended b) {
  const Extended r = a * b;
  if (!std::isfinite(r)) [[unlikely]] {
    if (std::isnan(r)) RaiseMathFault(MathFault::kInvalidOp);
    if (detail::Overflowed(r, a, b)) RaiseMathFault(MathFault::kOverflow);
  }
  return r;
}

inline Extended Div(Extended a, Extended b) {
  const Extended r = a / b;
  if (!std::isfinite(r)) [[unlikely]] {
    if (std::isnan(r)) RaiseMathFault(MathFault::kInvalidOp);
    if (b == 0 && std::isfinite(a)) RaiseMathFault(MathFault::kZeroDivide);
    if (detail::Overflowed(r, a, b)) RaiseMathFault(MathFault::kOverflow);
  }
  return r;
}

inline Extended Add(Extended a, Extended b) {
  const Extended r = a + b;
  if (!std::isfinite(r)) [[unlikely]] {
    if (std::isnan(r)) RaiseMathFault(MathFault::kInvalidOp);
    if (detail::Overflowed(r, a, b)) RaiseMathFault(MathFault::kOverflow);
  }
  return r;
}

inline Extended Sub(Extended a, Extended b) {
  const Extended r = a - b;
  if (!std::isfinite(r)) [[unlikely]] {
    if (std::isnan(r)) RaiseMathFault(MathFault::kInvalidOp);
    if (detail::Overflowed(r, a, b)) RaiseMathFault(MathFault::kOverflow);
  }
  return r;
}

// The root of -0 is -0; of anything below it, an invalid operation.
inline Extended Sqrt(Extended a) {
  if (a < 0 || std::isnan(a)) [[unlikely]] RaiseMathFault(MathFault::kInvalidOp);
  return __builtin_sqrtl(a);
}

// Rounds to double, nearest with ties to even, as a store of the x87 unit does.
// Infinities are stored as they are; a finite value beyond the double range overflows.
inline double StoreDouble(Extended x) {
  const double d = static_cast<double>(x);
  if (std::isinf(d) && !std::isinf(x)) [[unlikely]] RaiseMathFault(MathFault::kOverflow);
  return d;
}

// arctan(y / 1) by the x87 partial-arctangent instruction FPATAN, the operation the
// hinge angle is defined by (libm's atanl may take another route to its last bit).
// For finite y it raises nothing that is unmasked.
inline Extended PartialArctan(Extended y) {
  Extended r;
  asm("fpatan" : "=t"(r) : "u"(y), "0"(1.0L) : "st(1)");
  return r;
}

}  // namespace kelvamor
