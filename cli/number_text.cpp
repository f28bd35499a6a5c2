// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/number_text.h"

#include <array>
#include <charconv>

namespace kelvamor::cli {

void AppendMomentNumber(std::string& out, double value) {
  // The longest shortest form is 24 characters: "-2.2250738585072014e-308".
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

}  // namespace kelvamor::cli
