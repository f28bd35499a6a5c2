// SPDX-License-Identifier: GPL-3.0-or-later
// The linkage helper: which hole of the servo arm goes with which hole of the control horn.
// Given the holes each offers (frontend/hole_lists.h), every pair is checked as if its two
// lengths were typed into the servo-arm and horn fields: a recalculation with those texts
// on a state of its own, and CheckServo with the servo settings as they are. So a pair's
// travel, largest load and verdict are exactly what the servo panel would show for it.
//
// The ranking, best first:
//   1. by the pair's travel: within the usable travel, then beyond it, then unreachable;
//   2. within the travel, the larger horn ÷ arm first: it turns the servo furthest (largest
//      |θ| at the end of the throw that needs more, so the servo's resolution is used best)
//      and, at the same throw, loads it least. The two aims agree: the load at every
//      position is the hinge moment × cos θ ÷ (horn ÷ arm × cos δ), which falls as
//      horn ÷ arm grows, while sin θ = horn ÷ arm × sin δ grows with it. Beyond the travel
//      and unreachable, the smaller horn ÷ arm first: the pair that misses by least;
//   3. of equal horn ÷ arm, the lower largest load as shown (three significant digits in
//      the rated torque's unit), a pair without one last;
//   4. then the longer horn (the same play in the holes moves the flap less), then the
//      longer arm.
// horn ÷ arm is one correctly rounded division, so 12 ÷ 8 and 18 ÷ 12 tie exactly.
//
// Worked example, the glider's aileron (35 m/s, 220 mm, flap 55 × 600 mm, 25°, Ca 1.0),
// arm holes 8 10 12 14, horn holes 12 15 18 21, ±45°: sin 25° = 0.4226, so horn ÷ arm = 1.5
// needs θ = asin(1.5 × 0.4226) = 39.3°, 1.75 needs 47.7° (beyond), 21 ÷ 8 = 2.625 would
// need sin θ = 1.11 (unreachable). The order: 14/21, 12/18, 10/15, 8/12 (all 39.3°), 14/18
// (32.9°), 12/15 (31.9°), 10/12 (30.5°), 14/15 (26.9°), 12/12 (25°), 14/12 (21.2°); then
// beyond: 12/21 (47.7°), 10/18 (49.5°), 8/15 (52.4°), 10/21 (62.6°), 8/18 (72.0°); last
// 8/21, unreachable.
//
// The texts are German, UTF-8, numbers as PeopleNumber writes them; every front-end shows
// the rows of LinkageHelper and decides nothing of its own.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/momente.h"
#include "frontend/hole_lists.h"
#include "frontend/messages.h"
#include "frontend/servo_check.h"
#include "frontend/servo_inputs.h"
#include "frontend/tone.h"

namespace kelvamor {

// One pair of holes, checked.
struct LinkagePair {
  std::string armText;   // the entry as typed, the servo-arm field's text: "8"
  std::string hornText;  // the horn field's text: "12"
  double arm = 0;        // mm
  double horn = 0;       // mm
  ServoReport report;    // CheckServo with the pair's texts
};

// Both lists read and every pair ranked; no pairs when a list has a problem.
struct LinkagePairs {
  HoleList arm;
  HoleList horn;
  std::vector<LinkagePair> pairs;  // best first
};

// The pairs of `settings.armHoles` and `settings.hornHoles` for the eight field texts
// (Windows-1252, as the recalculation reads them), checked with `settings`.
LinkagePairs RankLinkagePairs(const FieldTexts& texts, const ServoSettings& settings);

enum class LinkageColumn { kRank, kArm, kHorn, kTravel, kLoad, kVerdict };
inline constexpr std::size_t kLinkageColumnCount = 6;

// The columns' keys and headings, in LinkageColumn order.
inline constexpr std::array<std::string_view, kLinkageColumnCount> kLinkageColumnKeys = {
    "rank", "arm", "horn", "travel", "load", "verdict"};
inline constexpr std::array<Msg, kLinkageColumnCount> kLinkageColumnTitles = {
    "Rang", "Servohebel", "Ruderhorn", "Servoweg", "Größte Last", "Prüfung"};

struct LinkageCell {
  std::string text;  // "1", "8 mm", "12 mm", "θ 39.3°", "1.27 kg·cm", "reicht"
  Tone tone = Tone::kNone;
  bool operator==(const LinkageCell&) const = default;
};

struct LinkageRow {
  std::array<LinkageCell, kLinkageColumnCount> cells;
  bool sufficient = false;  // the servo "reicht" with this pair
  // For screen readers, the whole row in one sentence: "Rang 1: Servohebel 14 mm,
  // Ruderhorn 21 mm, Servoweg θ 39.3°, größte Last 1.27 kg·cm, reicht".
  std::string accessibleName;
  bool operator==(const LinkageRow&) const = default;

  const LinkageCell& cell(LinkageColumn column) const {
    return cells[static_cast<std::size_t>(column)];
  }
};

// One of the helper's two inputs: "armHoles" or "hornHoles".
struct HoleInputView {
  std::string_view key;     // "armHoles", "hornHoles": the servo call's JSON keys
  std::string text;         // as typed
  std::string caption;      // "Löcher am Servohebel"
  char accessKey = 0;       // 'V', 'D'
  std::string suffix;       // "mm"
  std::string placeholder;  // "8 10 12 14"
  bool marked = false;      // the list has a problem, named in the tooltip and the notes
  std::string accessibleName;
  std::string accessibleDescription;
  std::string tooltip;
  bool operator==(const HoleInputView&) const = default;
};

// What every front-end shows of the helper.
struct LinkageView {
  std::string title;                    // "Lochpaare"
  std::string description;              // what it does, for screen readers and a tooltip
  std::array<HoleInputView, 2> inputs;  // by HoleSide
  // Whether there is anything to show beside the inputs: a list was given.
  bool active = false;
  std::vector<LinkageRow> rows;  // best first
  // The lists' problems, and that no pair reaches the throw: "Kein Lochpaar erreicht den
  // Ausschlag: …".
  std::vector<std::string> notes;
  bool operator==(const LinkageView&) const = default;

  const HoleInputView& input(HoleSide side) const { return inputs[static_cast<std::size_t>(side)]; }
};

// The view of the pairs ranked for `settings` (whose hole texts it echoes). Neither list
// given: inactive, the inputs alone.
LinkageView PresentLinkage(const LinkagePairs& pairs, const ServoSettings& settings);

// Both steps: what the servo panel shows for the field texts and settings.
LinkageView LinkageHelper(const FieldTexts& texts, const ServoSettings& settings);

// Whether `settings` ask for the helper: a hole list holds more than blanks.
bool WantsLinkageHelper(const ServoSettings& settings);

}  // namespace kelvamor
