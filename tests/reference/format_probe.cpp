// SPDX-License-Identifier: GPL-3.0-or-later
// Prints FormatMoment and MakeResultText for each double read from stdin.
//
// Input lines: the double's 64 bits as 16 hex digits ("3FF0000000000000" is 1). Output:
// "[number text]\t[label text]\t[label text while InputError is set]", the brackets
// marking where leading and trailing blanks end.
#include <bit>
#include <cstdint>
#include <iostream>
#include <string>

#include "calc/calc_state.h"
#include "calc/result_text.h"
#include "probe_bits.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  kelvamor::CalcState state;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto bits = line.size() == 16 ? kelvamor::probe::ParseHex(line) : std::nullopt;
    if (!bits) {
      std::cerr << "format_probe: not a double: " << line << '\n';
      return 2;
    }
    const double value = std::bit_cast<double>(*bits);
    std::cout << '[' << kelvamor::FormatMoment(value).view() << "]\t[";
    state.InputError = false;
    kelvamor::MakeResultText(state, value);
    std::cout << state.ResultText.view() << "]\t[";
    state.InputError = true;
    kelvamor::MakeResultText(state, value);
    std::cout << state.ResultText.view() << "]\n";
  }
  return 0;
}
