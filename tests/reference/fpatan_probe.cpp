// SPDX-License-Identifier: GPL-3.0-or-later
// Prints FPATAN(y, 1), the x87 partial arctangent of y / 1, for each y read from stdin.
//
// Input lines: an extended value as 20 hex digits ("3FFE8000000000000000" is 0.5), or a
// hex-float text ("0x1p-1"). Output: the result as 20 hex digits, one line per input line.
// The reference model takes the hinge angle's arctangent from here: it is the hardware's
// own operation, whose last bit no rational model reproduces.
#include <cstdlib>
#include <iostream>
#include <string>

#include "probe_bits.h"

namespace {

long double Fpatan(long double y) {
  long double r;
  asm("fpatan" : "=t"(r) : "u"(y), "0"(1.0L) : "st(1)");
  return r;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::optional<long double> y = kelvamor::probe::ExtendedFromHex(line);
    if (!y && line.find("0x") != std::string::npos) {
      char* end = nullptr;
      const long double v = std::strtold(line.c_str(), &end);
      if (end != line.c_str() && *end == '\0') y = v;
    }
    if (!y) {
      std::cerr << "fpatan_probe: not a value: " << line << '\n';
      return 2;
    }
    std::cout << kelvamor::probe::ExtendedToHex(Fpatan(*y)) << '\n';
  }
  return 0;
}
