// SPDX-License-Identifier: GPL-3.0-or-later
// Moment units for showing a moment beside N·cm: servo datasheets give torque in kg·cm,
// oz·in or lb·in. Plain double conversions for display; the recalculation itself works in N·cm.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvamor {

enum class MomentUnit { kNcm, kNm, kKgcm, kOzin, kLbin };

struct MomentUnitInfo {
  MomentUnit unit;
  std::string_view name;    // as a script names it: "Ncm", "Nm", "kgcm", "ozin", "lbin"
  std::string_view symbol;  // as a person reads it, UTF-8: "N·cm", "N·m", "kg·cm", "oz·in", "lb·in"
  double ncm_per_unit;      // how many N·cm one unit is
};

// 1 kgf = 9.80665 N (standard gravity); 1 ozf = 0.45359237 kg / 16 x 9.80665 m/s^2 and
// 1 in = 2.54 cm, so 1 oz·in = 0.706155181... N·cm; 1 lbf = 0.45359237 kg x 9.80665 m/s^2,
// so 1 lb·in = 11.2984829... N·cm.
inline constexpr double kNcmPerKgcm = 9.80665;
inline constexpr double kNcmPerOzin = 0.45359237 / 16 * 9.80665 * 2.54;
inline constexpr double kNcmPerLbin = 0.45359237 * 9.80665 * 2.54;

// All units, N·cm first.
std::span<const MomentUnitInfo> MomentUnits();

const MomentUnitInfo& InfoOf(MomentUnit unit);

// The unit named `name`, or nothing: the one reading of a unit name for every input (the
// command line's --unit and --servo-torque, a model file's "unit", the page). A name is a
// force and a length, in any case (ASCII letters), joined directly or by one separator:
// "·" (U+00B7), "⋅" (U+22C5), "∙" (U+2219), "*", ".", "-" or a blank, with blanks around
// it or not:
//   N·cm   force N              length cm    Ncm, N.cm, N-cm, N cm, NCM, n * cm
//   N·m    force N              length m     Nm, N.m, N-m, N·m
//   kg·cm  force kg, kgf or kp  length cm    kgcm, kg-cm, kgf·cm, kgfcm, kp·cm, KGCM
//   oz·in  force oz or ozf      length in    ozin, oz-in, ozf·in, ozfin, oz.in
//   lb·in  force lb or lbf      length in    lbin, lb-in, lbf·in, lbfin
// (kp, the kilopond, is the kilogram-force of German datasheets.) Nothing else: no blank
// before or after the name, no plural ("lbs"), no reversed order ("in-oz").
std::optional<MomentUnit> ParseMomentUnit(std::string_view name);

// The units' names as a list for a message, the last joined by `last`: with " or ",
// "Ncm, Nm, kgcm, ozin or lbin"; with " oder ", the German.
std::string MomentUnitNames(std::string_view last);

// A moment in N·cm expressed in `unit`. Infinities stay infinite.
double ConvertMoment(double ncm, MomentUnit unit);

}  // namespace kelvamor
