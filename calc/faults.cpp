// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/faults.h"

namespace kelvamor {

// Throws the exception for a fault kind, and ends box messages with a full stop under two
// different rules.
void RaiseMathFault(MathFault fault) {
  switch (fault) {
    case MathFault::kZeroDivide:
      throw EZeroDivide();
    case MathFault::kInvalidOp:
      throw EInvalidOp();
    case MathFault::kOverflow:
      throw EOverflow();
  }
  throw EInvalidOp();  // unreachable for a valid enumerator
}

std::string FaultBoxText(std::string_view message) {
  std::string text(message);
  // Compared unsigned because plain char may be signed, which would put UTF-8 bytes from 0x80 up
  // below '.' (0x2E).
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text.push_back('.');
  }
  return text;
}

std::string StartupFaultBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && text.back() != '.') text.push_back('.');
  return text;
}

}  // namespace kelvamor
