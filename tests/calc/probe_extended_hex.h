// SPDX-License-Identifier: GPL-3.0-or-later
// ExtendedToHex for the reference probes of the build whose Extended is SoftExtended: the
// same 20 hex digits tests/reference/probe_bits.h writes for a long double ("4003F000000000000000"
// is 30). tests/reference/CMakeLists.txt includes it ahead of the probe's own headers.
#pragma once

#include <cstdio>
#include <string>

#include "calc/soft_extended.h"

namespace kelvamor::probe {

inline std::string ExtendedToHex(SoftExtended x) {
  char out[24];
  std::snprintf(out, sizeof out, "%04X%016llX", static_cast<unsigned>(x.SignExponent()),
                static_cast<unsigned long long>(x.Significand()));
  return out;
}

}  // namespace kelvamor::probe
