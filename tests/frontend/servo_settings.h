// SPDX-License-Identifier: GPL-3.0-or-later
// Servo settings for tests, as a front-end makes them from what the user typed.
#pragma once

#include <string>
#include <utility>

#include "frontend/servo_inputs.h"

namespace kelvamor::testing {

// The rated torque's number `torque` ("" for none) in `unit`, and the factor, travel and
// counter-throw texts, by default those a front-end starts with.
inline ServoSettings Settings(
    std::string torque, MomentUnit unit,
    std::string factor = std::string(FactsOf(ServoInput::kFactor).defaultText),
    std::string travel = std::string(FactsOf(ServoInput::kTravel).defaultText),
    std::string counter = std::string(FactsOf(ServoInput::kCounterThrow).defaultText)) {
  ServoSettings settings;
  settings.text(ServoInput::kTorque) = std::move(torque);
  settings.text(ServoInput::kFactor) = std::move(factor);
  settings.text(ServoInput::kTravel) = std::move(travel);
  settings.text(ServoInput::kCounterThrow) = std::move(counter);
  settings.unit = unit;
  return settings;
}

}  // namespace kelvamor::testing
