// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the calculation's extended operations (calc/extended.h: the x87 unit, or SoftExtended
// where the build computes with integers) on operands read from stdin, for the reference
// model to check bit for bit on every platform.
//
// Input lines: an operation and its operands as 20 hex digits each (see probe_bits.h):
//   mul A B, div A B, add A B, sub A B   the rounded result
//   sqrt A, arctan A                     the root; PartialArctan, the hinge angle's arctangent
//   store A                              A stored to double, as 16 hex digits
//   round A                              RoundToUint64 (A rounds into [0, 2^63)), 16 hex digits
//   less A B                             1 when A < B, else 0
//   arithmetic                           "x87" or "software": which implementation this is
// Output: one line per input line, the result or the class name of the fault ("EOverflow").
#include <bit>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "calc/extended.h"
#include "calc/faults.h"
#include "probe_bits.h"
#include "tests/softfloat/hardware_bits.h"

namespace {

using kelvamor::Extended;

std::string Hex64(std::uint64_t v) {
  char out[20];
  std::snprintf(out, sizeof out, "%016llX", static_cast<unsigned long long>(v));
  return out;
}

std::string Hex80(Extended x) {
  const kelvamor::softfloat::X87Bits bits = kelvamor::softfloat::BitsOf(x);
  char out[24];
  std::snprintf(out, sizeof out, "%04X%016llX", static_cast<unsigned>(bits.sign_exponent),
                static_cast<unsigned long long>(bits.significand));
  return out;
}

bool ReadExtended(std::istream& in, Extended& x) {
  std::string text;
  if (!(in >> text) || text.size() != 20) return false;
  const auto high = kelvamor::probe::ParseHex(std::string_view(text).substr(0, 4));
  const auto low = kelvamor::probe::ParseHex(std::string_view(text).substr(4));
  if (!high || !low) return false;
  x = kelvamor::softfloat::ToCalc({*low, static_cast<std::uint16_t>(*high)});
  return true;
}

// The answer to one line; an empty text for a line it cannot read.
std::string Answer(const std::string& line) {
  std::istringstream in(line);
  std::string op;
  in >> op;
#if KELVAMOR_SOFT_EXTENDED
  if (op == "arithmetic") return "software";
#else
  if (op == "arithmetic") return "x87";
#endif
  Extended a{}, b{};
  if (!ReadExtended(in, a)) return "";
  const bool binary = op == "mul" || op == "div" || op == "add" || op == "sub" || op == "less";
  if (binary && !ReadExtended(in, b)) return "";
  using namespace kelvamor;
  if (op == "mul") return Hex80(Mul(a, b));
  if (op == "div") return Hex80(Div(a, b));
  if (op == "add") return Hex80(Add(a, b));
  if (op == "sub") return Hex80(Sub(a, b));
  if (op == "less") return a < b ? "1" : "0";
  if (op == "sqrt") return Hex80(Sqrt(a));
  if (op == "arctan") return Hex80(PartialArctan(a));
  if (op == "store") return Hex64(std::bit_cast<std::uint64_t>(StoreDouble(a)));
  if (op == "round") return Hex64(RoundToUint64(a));
  return "";
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string answer;
    try {
      answer = Answer(line);
    } catch (const kelvamor::Exception& fault) {
      answer = fault.ClassName();
    }
    if (answer.empty()) {
      std::cerr << "operations_probe: cannot read: " << line << '\n';
      return 2;
    }
    std::cout << answer << '\n';
  }
  return 0;
}
