// SPDX-License-Identifier: GPL-3.0-or-later
// The linkage helper in kelvamor-calc: the options --arm-holes and --horn-holes, the table
// single use prints after the servo lines, and the "linkage" member of --json. The pairs,
// their ranking and their German texts come from frontend/linkage_helper.h; this file only
// lays them out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frontend/hole_lists.h"
#include "frontend/linkage_helper.h"

namespace kelvamor::cli {

// The list an option names: "arm-holes" the servo arm's, "horn-holes" the control horn's.
std::optional<HoleSide> HoleSideOfOption(std::string_view option);
// "arm-holes" or "horn-holes".
std::string_view HoleOption(HoleSide side);

// The usage error of a hole list that cannot be read, in one line that quotes the entry:
//   --arm-holes '8,5' is ambiguous: write decimals with a point (8.5) and separate holes
//   with blanks, ';' or ', ' (8, 5)
// Empty when the list is good.
std::string HoleListError(HoleSide side, std::string_view text);

// The table after the servo lines, one pair a line, best first, in columns two blanks apart
// (by display width; the verdict column left out without a rated torque), then the notes:
//   Lochpaare, das beste zuerst:
//   Rang  Servohebel  Ruderhorn  Servoweg                  Größte Last  Prüfung
//   1     14 mm       21 mm      θ 39.3°                   1.80 kg·cm   reicht
//   …
//   16    8 mm        21 mm      nicht erreichbar          —            nicht erreichbar
//   Hinweis: Kein Lochpaar erreicht den Ausschlag: …
// Every cell goes through TerminalText.
std::string LinkageTableText(const LinkageView& view);

// Appends the value of the "linkage" member, on one line:
//   {"arm_holes":[8,10,12,14],"horn_holes":[12,15,18,21],"pairs":[{"rank":1,"arm":14,
//    "horn":21,"travel":{"angle":39.34…,"verdict":"im Servoweg"},"peak":{"deflection":25,
//    "servo_moment":17.68…},"required":2.70…,"verdict":"reicht"},…],"notes":[]}
// Lengths in mm as read, "angle" the larger |θ| of the two ends in degrees (null when
// unreachable; "travel" null when not computed), "servo_moment" the largest load in N·cm
// (|value|; "peak" null without one), "required" that × factor in the torque's unit,
// "verdict" null without a rated torque.
void AppendJsonLinkage(std::string& out, const LinkagePairs& pairs, const LinkageView& view);

}  // namespace kelvamor::cli
