// SPDX-License-Identifier: GPL-3.0-or-later
// Prints FeldWert of each field text read from stdin, bit for bit, before any rounding
// to double.
//
// Input lines: the text's bytes as hex digits ("302E39" is "0.9"; an empty line is the
// empty text), so that blanks, tabs, NULs and any 8-bit byte pass unchanged. Output: the
// 80-bit result as 20 hex digits, or the class name of the fault ("EOverflow").
#include <iostream>
#include <string>

#include "calc/faults.h"
#include "calc/feldwert.h"
#include "probe_bits.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  std::string text;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() % 2 != 0) {
      std::cerr << "feldwert_probe: odd hex length\n";
      return 2;
    }
    text.clear();
    for (std::size_t i = 0; i < line.size(); i += 2) {
      const auto byte = kelvamor::probe::ParseHex(std::string_view(line).substr(i, 2));
      if (!byte) {
        std::cerr << "feldwert_probe: not hex: " << line << '\n';
        return 2;
      }
      text.push_back(static_cast<char>(*byte));
    }
    try {
      std::cout << kelvamor::probe::ExtendedToHex(kelvamor::FeldWert(text)) << '\n';
    } catch (const kelvamor::Exception& fault) {
      std::cout << fault.ClassName() << '\n';
    }
  }
  return 0;
}
