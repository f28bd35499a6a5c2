// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a check that stops the run with a message, and the bits
// of hardware values in the model's terms.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/softfloat/hardware_bits.h"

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

using softfloat::BitsOf;

}  // namespace kelvamor::fuzz
