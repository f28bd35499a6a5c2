// SPDX-License-Identifier: GPL-3.0-or-later
// The holes a servo arm or a control horn offers, as the user lists them: "8 10 12 14",
// "8, 10, 12, 14", "8;10;12.5". Each hole is its distance from the axis in mm, read strictly
// as ReadDecimal reads a servo input: a number as a whole, or a problem named in words.
//
// The list's rule, so that no text is read two ways: entries are separated by blanks, by
// ";" and by a comma that does not stand between two digits. "8, 10", "8 ,10", "8,,10" and
// "8;10" are two holes. A comma between two digits ("8,5", "8,10") could be a decimal comma
// or a separator written without a blank; it is not guessed but named, with both ways to
// write it. Decimals take a point: "8.5". Empty entries between separators count for
// nothing ("8;;10" is 8 and 10).
//
// A hole is above 0 and at most kLongestHole mm; a list holds at least one and at most
// kMostHoles distinct holes, so that the pairs of two lists stay few (at most 144). A value
// given twice ("10 10.0") is one hole, kept with its first text, in the order typed.
//
//   ReadHoles("8, 10, 12, 14")  ->  texts "8" "10" "12" "14", values 8 10 12 14
//   ReadHoles("8,5")            ->  problem kAmbiguousComma, entry "8,5"
//   ReadHoles(" ")              ->  problem kEmpty
//
// It only reads; pairing the holes and ranking the pairs is frontend/linkage_helper.h's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvamor {

inline constexpr std::size_t kMostHoles = 12;
inline constexpr double kLongestHole = 1000;  // mm: no model's servo arm or horn is a metre

enum class HoleProblem {
  kNone,
  kEmpty,           // no entry at all
  kNotANumber,      // "abc", "8mm", "1..5"
  kAmbiguousComma,  // "8,5": a decimal comma, or a separator without a blank
  kTooLarge,        // beyond the double range, "1e999"
  kNotPositive,     // 0 or less, "-8"
  kTooLong,         // more than kLongestHole
  kTooMany,         // more than kMostHoles distinct holes: the reading stops there
};

// Which list: the servo arm's (Feld::TSH) or the control horn's (Feld::TRH).
enum class HoleSide { kArm, kHorn };

struct HoleList {
  std::vector<std::string> texts;  // each hole's entry as typed, ASCII: "8", "12.5"
  std::vector<double> values;      // mm, in the same order
  HoleProblem problem = HoleProblem::kNone;
  std::string entry;  // the entry with the problem, as typed; for kTooMany the first hole
                      // past the bound
  bool ok() const { return problem == HoleProblem::kNone; }
};

HoleList ReadHoles(std::string_view text);

// The list's name in German: "Löcher am Servohebel", "Löcher am Ruderhorn".
std::string_view HoleListName(HoleSide side);

// The list's problem in German words, after the list's name; empty without one:
//   "Löcher am Servohebel: „8,5“ ist mehrdeutig – Dezimalstellen mit Punkt (8.5), Löcher
//    mit Leerzeichen, „;“ oder „, “ getrennt (8, 5)"
std::string HoleProblemText(HoleSide side, const HoleList& list);

}  // namespace kelvamor
