// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for tests that run recalculations: field texts that differ from the defaults in a
// few fields, and the fault a recalculation raises.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "calc/faults.h"
#include "calc/momente.h"
#include "frontend/fields.h"

namespace kelvamor::testing {

// The doubles of CalcState in the order a recalculation stores them.
struct StoredDouble {
  const char* name;
  double CalcState::*member;
};
inline constexpr StoredDouble kStoredDoubles[] = {
    {"Vm", &CalcState::Vm},   {"TF", &CalcState::TF},   {"TK", &CalcState::TK},
    {"BK", &CalcState::BK},   {"eta", &CalcState::eta}, {"Ca", &CalcState::Ca},
    {"SH", &CalcState::SH},   {"RH", &CalcState::RH},   {"Lam", &CalcState::Lam},
    {"Phi", &CalcState::Phi}, {"K1", &CalcState::K1},   {"A1", &CalcState::A1},
    {"B1", &CalcState::B1},   {"CHa", &CalcState::CHa}, {"Q1", &CalcState::Q1},
    {"P1", &CalcState::P1},   {"D1", &CalcState::D1},   {"CHe", &CalcState::CHe},
    {"CH", &CalcState::CH},   {"MR", &CalcState::MR},   {"SR", &CalcState::SR},
};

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
