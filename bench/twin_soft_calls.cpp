// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled with KELVAMOR_SOFT_EXTENDED=1: MomenteRechnen below is kelvamor::on_soft's.
#include "bench/twin_soft_calls.h"

#if !KELVAMOR_SOFT_EXTENDED
#error "twin_soft_calls.cpp belongs to the soft build of the calculation"
#endif

namespace kelvamor::bench {

MomentTexts MomenteRechnenOnSoft(CalcState& state, const FieldTexts& texts) {
  return MomenteRechnen(state, texts);
}

}  // namespace kelvamor::bench
