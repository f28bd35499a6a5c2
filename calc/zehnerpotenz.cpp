// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/zehnerpotenz.h"

#include <array>

#include "calc/power_tables.h"

namespace kelvamor {
KELVAMOR_BEGIN_ARITHMETIC
namespace {

#if KELVAMOR_SOFT_EXTENDED
// The reciprocals Div would look up or compute for the first table's powers, made by the
// compiler: a field's point or exponent divides by one of them (same bits as Div).
constexpr auto kPowerReciprocals = [] {
  std::array<std::uint64_t, std::size(tables::kPowersOfTen)> reciprocals{};
  for (std::size_t i = 0; i < reciprocals.size(); ++i) reciprocals[i] = DivisorReciprocal(tables::kPowersOfTen[i]);
  return reciprocals;
}();

// x / 10^i for i = 0 .. 31.
Extended DivByPowerOfTen(Extended x, unsigned i) {
  return DivByReciprocal(x, tables::kPowersOfTen[i], kPowerReciprocals[i]);
}
#else
Extended DivByPowerOfTen(Extended x, unsigned i) { return Div(x, tables::kPowersOfTen[i]); }
#endif

}  // namespace

Extended Zehnerpotenz(Extended x, std::int64_t n) {
  if (n == 0) return x;
  if (n >= kZehnerpotenzLimit) return ExtendedInfinity();
  if (n <= -kZehnerpotenzLimit) return Extended{};  // +0
  // Below 32 in magnitude only the first table takes part (b and c below are 0): one
  // rounded operation, the everyday case of a field's point or exponent.
  if (n > -32 && n < 32) {
    return n > 0 ? Mul(x, tables::kPowersOfTen[n]) : DivByPowerOfTen(x, static_cast<unsigned>(-n));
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
    x = DivByPowerOfTen(x, a);
    if (b > 0) x = Div(x, tables::kPowersOfTen32[b - 1]);
    if (c > 0) x = Div(x, tables::kPowersOfTen512[c - 1]);
  }
  return x;
}

KELVAMOR_END_ARITHMETIC
}  // namespace kelvamor
