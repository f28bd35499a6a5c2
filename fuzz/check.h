// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a check that stops the run with a message, and the bits
// of hardware values in the model's terms.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tests/softfloat/model/soft_extended.h"

namespace kelvamor::fuzz {

// libFuzzer keeps the input that reaches an abort as a crash reproducer.
[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "\nCHECK FAILED: %s\n  %.*s\n", what, static_cast<int>(detail.size() > 400 ? 400 : detail.size()),
               detail.data());
  std::abort();
}

#define FUZZ_CHECK(condition, detail) \
  do {                                \
    if (!(condition)) ::kelvamor::fuzz::Fail(#condition, (detail)); \
  } while (false)

inline softfloat::X87Bits BitsOf(long double x) {
  softfloat::X87Bits bits;
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.sign_exponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

inline std::uint64_t BitsOf(double x) { return std::bit_cast<std::uint64_t>(x); }

}  // namespace kelvamor::fuzz
