// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/units.h"

#include <array>

namespace kelvamor {
namespace {

constexpr std::array<MomentUnitInfo, 5> kUnits = {{
    {MomentUnit::kNcm, "Ncm", "N·cm", 1.0},
    {MomentUnit::kNm, "Nm", "N·m", 100.0},
    {MomentUnit::kKgcm, "kgcm", "kg·cm", kNcmPerKgcm},
    {MomentUnit::kOzin, "ozin", "oz·in", kNcmPerOzin},
    {MomentUnit::kLbin, "lbin", "lb·in", kNcmPerLbin},
}};

// How a unit's name may be written: one of its forces, a separator or none, its length.
struct UnitSpelling {
  MomentUnit unit;
  std::array<std::string_view, 3> forces;  // lowercase; unused ones empty
  std::string_view length;                 // lowercase
};

constexpr std::array<UnitSpelling, 5> kSpellings = {{
    {MomentUnit::kNcm, {"n"}, "cm"},
    {MomentUnit::kNm, {"n"}, "m"},
    {MomentUnit::kKgcm, {"kgf", "kg", "kp"}, "cm"},
    {MomentUnit::kOzin, {"ozf", "oz"}, "in"},
    {MomentUnit::kLbin, {"lbf", "lb"}, "in"},
}};

// The separators between force and length besides a blank, in UTF-8.
constexpr std::array<std::string_view, 6> kSeparators = {
    "\xC2\xB7",      // U+00B7 MIDDLE DOT, the symbol's own: N·cm
    "\xE2\x8B\x85",  // U+22C5 DOT OPERATOR
    "\xE2\x88\x99",  // U+2219 BULLET OPERATOR
    "*", ".", "-",
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` starts with `lower` (lowercase ASCII) in any case; if so, it is removed.
bool TakePrefix(std::string_view& text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (Lower(text[i]) != lower[i]) return false;
  }
  text.remove_prefix(lower.size());
  return true;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

// Removes what may stand between force and length: blanks, at most one separator among them.
void SkipSeparator(std::string_view& text) {
  SkipBlanks(text);
  for (const std::string_view separator : kSeparators) {
    if (text.starts_with(separator)) {
      text.remove_prefix(separator.size());
      break;
    }
  }
  SkipBlanks(text);
}

bool Spells(std::string_view name, const UnitSpelling& spelling) {
  for (const std::string_view force : spelling.forces) {
    std::string_view rest = name;
    if (force.empty() || !TakePrefix(rest, force)) continue;
    SkipSeparator(rest);
    if (TakePrefix(rest, spelling.length) && rest.empty()) return true;
  }
  return false;
}

}  // namespace

std::span<const MomentUnitInfo> MomentUnits() { return kUnits; }

const MomentUnitInfo& InfoOf(MomentUnit unit) {
  for (const auto& info : kUnits) {
    if (info.unit == unit) return info;
  }
  return kUnits[0];
}

std::optional<MomentUnit> ParseMomentUnit(std::string_view name) {
  // Blanks around the name are no part of it, not even around a separator at its ends.
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return std::nullopt;
  for (const UnitSpelling& spelling : kSpellings) {
    if (Spells(name, spelling)) return spelling.unit;
  }
  return std::nullopt;
}

std::string MomentUnitNames(std::string_view last) {
  std::string list;
  for (std::size_t i = 0; i < kUnits.size(); ++i) {
    if (i > 0) list.append(i + 1 == kUnits.size() ? last : ", ");
    list.append(kUnits[i].name);
  }
  return list;
}

double ConvertMoment(double ncm, MomentUnit unit) { return ncm / InfoOf(unit).ncm_per_unit; }

}  // namespace kelvamor
