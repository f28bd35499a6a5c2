// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/zehnerpotenz.h"

#include "calc/power_tables.h"

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC

Extended Zehnerpotenz(Extended x, std::int64_t n) {
  if (n == 0) return x;
  if (n >= kZehnerpotenzLimit) return ExtendedInfinity();
  if (n <= -kZehnerpotenzLimit) return Extended{};  // +0
  // Below 32 in magnitude only the first table takes part (b and c below are 0): one
  // rounded operation, the everyday case of a field's point or exponent.
  if (n > -32 && n < 32) {
    return n > 0 ? Mul(x, tables::kPowersOfTen[n]) : Div(x, tables::kPowersOfTen[-n]);
  }

  const auto magnitude = static_cast<unsigned>(n < 0 ? -n : n);
  const unsigned a = magnitude % 32;
  const unsigned b = magnitude / 32 % 16;
  const unsigned c = magnitude / 512;

  if (n > 0) {
    x = Mul(x, tables::kPowersOfTen[a]);
    if (b > 0) x = Mul(x, tables::kPowersOfTen32[b - 1]);
    if (c > 0) x = Mul(x, tables::kPowersOfTen512[c - 1]);
  } else {
    x = Div(x, tables::kPowersOfTen[a]);
    if (b > 0) x = Div(x, tables::kPowersOfTen32[b - 1]);
    if (c > 0) x = Div(x, tables::kPowersOfTen512[c - 1]);
  }
  return x;
}

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
