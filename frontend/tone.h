// SPDX-License-Identifier: GPL-3.0-or-later
// How a value or a verdict is marked where it is shown: dark text on a pale ground, green for
// what is fine, red for what fails, amber for a warning. The words always say the same, for
// those who do not see the colour and on paper; a tone only repeats them.
#pragma once

#include <cstdint>
#include <string_view>

namespace kelvamor {

enum class Tone : std::uint8_t { kNone, kGood, kBad, kWarning };

// "", "good", "bad", "warning": the names the page's style sheet and the JSON use.
constexpr std::string_view ToneName(Tone tone) {
  switch (tone) {
    case Tone::kGood:
      return "good";
    case Tone::kBad:
      return "bad";
    case Tone::kWarning:
      return "warning";
    case Tone::kNone:
      break;
  }
  return "";
}

}  // namespace kelvamor
