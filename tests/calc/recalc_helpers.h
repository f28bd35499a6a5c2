// Helpers for tests that run recalculations: field texts that differ from the defaults in a
// few fields, and the fault a recalculation raises.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "calc/faults.h"
#include "calc/momente.h"

namespace kelvamor::testing {

// The default field texts with `changes` applied.
inline FieldTexts With(std::initializer_list<std::pair<Feld, std::string_view>> changes) {
  FieldTexts texts = kDefaultFieldTexts;
  for (const auto& [feld, text] : changes) texts[static_cast<std::size_t>(feld)] = text;
  return texts;
}

// The class name of the fault a recalculation raises, or "" when it completes.
inline std::string FaultOf(CalcState& state, const FieldTexts& texts) {
  try {
    MomenteRechnen(state, texts);
  } catch (const Exception& fault) {
    return fault.ClassName();
  }
  return "";
}

}  // namespace kelvamor::testing
