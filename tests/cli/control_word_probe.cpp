// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the x87 control word main starts with, as four hexadecimal digits: shows that a
// program started with start_at_53_bits preloaded runs main with a 53-bit significand.
#include <cstdint>
#include <cstdio>

int main() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  std::printf("%04x\n", word);
  return 0;
}
