// SPDX-License-Identifier: GPL-3.0-or-later
// How a value or a verdict is marked where it is shown: dark text on a pale ground, green for
// what is fine, red for what fails, amber for a warning. The words always say the same, for
// those who do not see the colour and on paper; a tone only repeats them.
#pragma once

#include <cstdint>
#include <string_view>

#include "frontend/diagram_shapes.h"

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

// A tone's colours on screen: dark text on a pale ground, readable for the colour-blind by
// their lightness as well. The page's style sheet holds the same values.
struct ToneColours {
  Rgb text;
  Rgb ground;
};
constexpr ToneColours ColoursOf(Tone tone) {
  switch (tone) {
    case Tone::kGood:
      return {{0, 100, 0}, {209, 237, 209}};
    case Tone::kBad:
      return {{160, 0, 0}, {255, 204, 204}};
    case Tone::kWarning:
      return {{120, 70, 0}, {255, 232, 170}};
    case Tone::kNone:
      break;
  }
  return {{0, 0, 0}, {255, 255, 255}};
}

// The ground of an input whose text cannot be used as typed (a field that is not a number
// as a whole, a servo input with a problem): the pale red of kBad, behind the bold black
// text of the field.
inline constexpr Rgb kMarkedInputGround = ColoursOf(Tone::kBad).ground;

}  // namespace kelvamor
