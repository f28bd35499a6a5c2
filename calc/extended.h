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
// With KELVAMOR_SOFT_EXTENDED the same names map to SoftExtended (calc/soft_extended.h),
// which computes the same format with integers; the steps of the calculation are written
// against the names below only, so they read alike in both builds.
//
// These are checks, not traps: the floating-point environment stays at its default
// (everything masked), because GCC does not keep floating-point operations ordered
// against fetestexcept and a SIGFPE cannot safely become a C++ exception. (The x87 build's
// formulas read the unit's sticky flags once instead of checking each operation, through
// FaultFlagsAfter below, whose operand keeps the operations before it.)
//
// The x87 operations round as the unit's control word says: they give the results above
// only with a 64-bit significand and rounding to nearest, which every program loads first
// with PrepareExtendedArithmetic (calc/fp_environment.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "calc/faults.h"

// The calculation's own functions (FeldWert, Zehnerpotenz, MomenteRechnen, FormatMoment,
// Recalculate, ...) and the `Extended` names below are declared between these two macros,
// in an inline namespace named after the arithmetic they were compiled for. Their mangled
// names would otherwise be the same in both builds (a function's return type is not part
// of its name, and `Recalculate(CalcState&, ...)` has no Extended at all), so objects of
// the two builds linked into one program, as the fuzz target and the benchmarks that put
// the x87 unit beside SoftExtended do, would silently share one definition. Callers are
// unaffected: `kelvamor::FeldWert` still names the function of the build's own arithmetic.
// The types both builds exchange (CalcState, FieldTexts, Outcome) stay outside.
#if KELVAMOR_SOFT_EXTENDED
#define KELVAMOR_BEGIN_ARITHMETIC inline namespace on_soft {
#else
#define KELVAMOR_BEGIN_ARITHMETIC inline namespace on_x87 {
#endif
#define KELVAMOR_END_ARITHMETIC }

// The x87 unit's operations, on every x86 build: the calculation's in the default build,
// and what the soft build's tests check SoftExtended against.
#if __LDBL_MANT_DIG__ == 64

namespace kelvamor::x87 {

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

// A stored double read back as an extended operand (exact).
constexpr Extended ExtendedOf(double stored) { return stored; }

// A small non-negative integer, exactly: ExtendedOfInteger(1000) is 1000.
constexpr Extended ExtendedOfInteger(std::uint32_t v) { return static_cast<Extended>(v); }
constexpr Extended ExtendedOfDigit(int digit) { return static_cast<Extended>(digit); }
// Any 64-bit integer, exactly (the significand has 64 bits).
inline Extended ExtendedOfUint64(std::uint64_t v) { return static_cast<Extended>(v); }

constexpr Extended ExtendedInfinity() { return std::numeric_limits<Extended>::infinity(); }

inline Extended Abs(Extended x) { return std::fabs(x); }

// The exponent e of a normal positive value, 2^e <= x < 2^(e+1), read from its bits
// (libm's ilogbl is a call, and this runs once per scaling step of FormatMoment).
inline int BinaryExponent(Extended x) {
  std::uint16_t sign_exponent;
  std::memcpy(&sign_exponent, reinterpret_cast<const char*>(&x) + 8, sizeof sign_exponent);
  return (sign_exponent & 0x7FFF) - 16383;
}

// x rounded to an integer, ties to even (the x87 default rounding; one FISTP). Defined
// for x that rounds into [0, 2^63).
inline std::uint64_t RoundToUint64(Extended x) {
  return static_cast<std::uint64_t>(__builtin_llrintl(x));
}

// The unit's sticky exception flags of the three faults: invalid operation (IE, bit 0),
// division by zero (ZE, bit 2) and overflow (OE, bit 3) of the status word. Masked, as the
// calculation runs, the unit raises each of them exactly where the checks above find the
// fault: a NaN from operands that are not NaN (0 x inf, 0 / 0, inf / inf, inf - inf, the
// root of a value below -0), a finite non-zero value divided by 0, a finite result or a
// stored double rounded beyond its range. It raises nothing else of them for the
// operations above, and the flags stay raised until cleared. So a run of operations
// without the checks, followed by one look at the flags, tells whether any of them
// faulted; which one, and where, the checked operations tell when the run is repeated.
inline constexpr std::uint16_t kFaultFlags = 0x0D;

// The fault flags raised now (0 when none).
inline std::uint16_t FaultFlags() {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : : "memory");
  return status & kFaultFlags;
}

// The same, read after `last` has been computed: operations whose results lead to it
// cannot be moved past the look.
inline std::uint16_t FaultFlagsAfter(double last) {
  std::uint16_t status;
  asm volatile("fnstsw %0" : "=a"(status) : "X"(last) : "memory");
  return status & kFaultFlags;
}

// Clears every sticky exception flag of the unit (modes and registers stay).
inline void ClearFaultFlags() { asm volatile("fnclex" : : : "memory"); }

}  // namespace kelvamor::x87

#endif  // __LDBL_MANT_DIG__ == 64

#if KELVAMOR_SOFT_EXTENDED

#include <bit>

#include "calc/soft_extended.h"

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC

using Extended = SoftExtended;
static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754 binary64");

// A stored double read back as an extended operand (exact).
inline Extended ExtendedOf(double stored) { return SoftExtended::FromDouble(stored); }

// A small non-negative integer, exactly: ExtendedOfInteger(1000) is 1000.
constexpr Extended ExtendedOfInteger(std::uint32_t v) {
  if (v == 0) return SoftExtended::Zero();
  const int e = static_cast<int>(std::bit_width(v)) - 1;
  return SoftExtended::FromBits(std::uint64_t{v} << (63 - e), static_cast<std::uint16_t>(16383 + e),
                                false);
}
constexpr Extended ExtendedOfDigit(int digit) {
  return ExtendedOfInteger(static_cast<std::uint32_t>(digit));
}
// Any 64-bit integer, exactly (the significand has 64 bits).
constexpr Extended ExtendedOfUint64(std::uint64_t v) {
  if (v == 0) return SoftExtended::Zero();
  const int e = static_cast<int>(std::bit_width(v)) - 1;
  return SoftExtended::FromBits(v << (63 - e), static_cast<std::uint16_t>(16383 + e), false);
}

constexpr Extended ExtendedInfinity() { return SoftExtended::Infinity(); }

constexpr Extended Abs(Extended x) { return x.Abs(); }

// The exponent e of a normal positive value, 2^e <= x < 2^(e+1).
inline int BinaryExponent(Extended x) { return x.BinaryExponent(); }

// RoundToUint64(SoftExtended) is declared with the type: ties to even, as FISTP.

// A divisor known when the program is compiled (1000, 57.3), with the reciprocal that Div
// would otherwise find at run time: Div(a, DivisorOf(b)) is Div(a, b), bit for bit.
struct ConstantDivisor {
  Extended value;
  std::uint64_t reciprocal;
};
constexpr ConstantDivisor DivisorOf(Extended b) {
  return {b, b.Significand() >> 63 != 0 ? DivisorReciprocal(b) : 0};
}
inline Extended Div(Extended a, const ConstantDivisor& b) { return DivByReciprocal(a, b.value, b.reciprocal); }

// arctan(y / 1), correctly rounded (but for results within about 2^-88 of a midpoint).
// FPATAN, which the x87 build uses, differs from it in the last bit for 1.7 to 1.8 % of the
// chord ratios sqrt(Lam) / sqrt(1 - Lam); that changes the stored Phi for about 1 in 10^5
// of them and, in 2 * 10^7 samples measured, no label text (bench/soft_arctan_compare.cpp).
inline Extended PartialArctan(Extended y) { return Arctan(y); }

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor

#else

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC

using x87::Extended;
using x87::Mul;
using x87::Div;
using x87::Add;
using x87::Sub;
using x87::Sqrt;
using x87::StoreDouble;
using x87::PartialArctan;
using x87::ExtendedOf;
using x87::ExtendedOfInteger;
using x87::ExtendedOfDigit;
using x87::ExtendedOfUint64;
using x87::ExtendedInfinity;
using x87::Abs;
using x87::BinaryExponent;
using x87::RoundToUint64;

// A divisor known when the program is compiled: on the x87 unit simply the value.
struct ConstantDivisor {
  Extended value;
};
constexpr ConstantDivisor DivisorOf(Extended b) { return {b}; }
inline Extended Div(Extended a, const ConstantDivisor& b) { return x87::Div(a, b.value); }

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor

#endif  // KELVAMOR_SOFT_EXTENDED
