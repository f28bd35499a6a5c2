// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program (LD_PRELOAD), starts it with the x87 control word Windows gives a
// 64-bit process, a 53-bit significand (0x027F), where Linux gives 0x037F: main then runs
// with what the program would get there from a C runtime that leaves the word alone.
#include <cstdint>

namespace {

[[gnu::constructor]] void StartAt53Bits() {
  const std::uint16_t word = 0x027F;
  asm volatile("fldcw %0" : : "m"(word));
}

}  // namespace
