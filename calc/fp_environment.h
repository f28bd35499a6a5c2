// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point environment the calculation computes in, and the one call that sets it.
//
// On the x87 unit every addition, subtraction, multiplication, division and square root of
// calc/extended.h rounds its result to the precision and in the direction the unit's control
// word says. The calculation is defined in the extended format rounded to nearest, so it
// needs the control word 0x037F:
//
//   precision control  64-bit significand (PC = 11)
//   rounding control   to nearest, ties to even (RC = 00)
//   exceptions         all masked: faults are found by checking results (calc/extended.h),
//                      never by traps
//
// Linux starts a process with it. Windows starts a 64-bit process with a 53-bit significand
// (0x027F), and whether the C runtime loads 0x037F before main depends on the runtime
// (MinGW-w64's start-up code does). At 53 bits each operation rounds to a double's
// significand: with a surface chord of "1e13" the labels show "-146.9 Ncm" and "-68.9 Ncm"
// instead of "  3.7 Ncm" and "  1.7 Ncm".
//
// So every program calls PrepareExtendedArithmetic() before its first recalculation, first
// thing in its main sequence. The control word belongs to a thread: one that recalculates
// on a thread of its own calls it there too. With SoftExtended the calculation runs no x87
// instruction, and the call does nothing.
#pragma once

#include <cstdint>

#include "calc/extended.h"

namespace kelvamor {

// The x87 control word the calculation needs (above).
inline constexpr std::uint16_t kCalculationControlWord = 0x037F;

KELVAMOR_BEGIN_ARITHMETIC

// Loads kCalculationControlWord into the x87 unit; on SoftExtended builds, nothing.
void PrepareExtendedArithmetic();

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
