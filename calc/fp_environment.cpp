// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/fp_environment.h"

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC

void PrepareExtendedArithmetic() {
#if !KELVAMOR_SOFT_EXTENDED
  // Every mask stays set, so no flag a start-up left behind can become pending.
  const std::uint16_t controlWord = kCalculationControlWord;
  asm volatile("fldcw %0" : : "m"(controlWord));
#endif
}

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
