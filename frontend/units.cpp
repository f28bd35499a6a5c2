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

}  // namespace

std::span<const MomentUnitInfo> MomentUnits() { return kUnits; }

const MomentUnitInfo& InfoOf(MomentUnit unit) {
  for (const auto& info : kUnits) {
    if (info.unit == unit) return info;
  }
  return kUnits[0];
}

std::optional<MomentUnit> ParseMomentUnit(std::string_view name) {
  for (const auto& info : kUnits) {
    if (info.name == name) return info.unit;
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
