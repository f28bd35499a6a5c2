// SPDX-License-Identifier: GPL-3.0-or-later
// The same 80 bits as the x87 unit's long double and as a SoftExtended, both ways, for the
// tests and measurements that put the two implementations side by side. x86 only.
#pragma once

#include "calc/soft_extended.h"
#include "tests/softfloat/hardware_bits.h"

namespace kelvamor::testing {

inline long double Hardware(SoftExtended x) {
  return softfloat::ToHardware({x.Significand(), x.SignExponent()});
}

inline SoftExtended Soft(long double x) {
  const softfloat::X87Bits bits = softfloat::BitsOf(x);
  return SoftExtended::FromBits(bits.significand, bits.sign_exponent & 0x7FFF,
                                (bits.sign_exponent & 0x8000) != 0);
}

}  // namespace kelvamor::testing
