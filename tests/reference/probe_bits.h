// SPDX-License-Identifier: GPL-3.0-or-later
// Bit patterns as text for the probe programs: an 80-bit extended value as 20 hex digits
// (sign and exponent, then the 64-bit significand with its explicit integer bit), a double
// as 16 hex digits. Hex text keeps -0, subnormals and infinities exact across a pipe.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kelvamor::probe {

inline std::optional<std::uint64_t> ParseHex(std::string_view text) {
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  return v;
}

// "4003F000000000000000" is 30.
inline std::optional<long double> ExtendedFromHex(std::string_view text) {
  if (text.size() != 20) return std::nullopt;
  const auto high = ParseHex(text.substr(0, 4));
  const auto low = ParseHex(text.substr(4));
  if (!high || !low) return std::nullopt;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &*low, 8);
  const auto se = static_cast<std::uint16_t>(*high);
  std::memcpy(bytes + 8, &se, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

inline std::string ExtendedToHex(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand;
  std::uint16_t se;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&se, bytes + 8, 2);
  char out[24];
  std::snprintf(out, sizeof out, "%04X%016llX", static_cast<unsigned>(se),
                static_cast<unsigned long long>(significand));
  return out;
}

}  // namespace kelvamor::probe
