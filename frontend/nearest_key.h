// SPDX-License-Identifier: GPL-3.0-or-later
// The known key a misspelt one most likely meant, for the notes a model file's reader gives:
// "flap_chord" is "flap-chord", "defelction" is "deflection", "Torque" is "torque".
//
// Keys are compared by their optimal string alignment distance (Levenshtein's insertions,
// deletions and substitutions, and a swap of two neighbours as one edit, as Damerau
// counts it), after folding ASCII case and writing '_' and ' ' as '-': the ways a key is
// most often mistyped cost nothing or one edit. A key counts as meant when it is at most
// two edits away and at most a third of the known key's length, so that "cb" is not taken
// for "ca" nor "horn" for "chord".
//
// It does not read files or write notes; model_file.cpp does both.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kelvamor {

// Keys longer than this are compared by their length alone: no key a file knows is longer
// than 16 characters, so such a key is more than two edits from all of them, and a file
// of a million bytes costs no more than its first bytes of each key.
inline constexpr std::size_t kKeyCompareLimit = 32;

// The edit distance above between `a` and `b`, or nothing when it is more than `bound`
// (bound <= 2 is what the rule above needs; the work is then linear in the keys' length).
//   ("flap_chord", "flap-chord") 0, ("Speed", "speed") 0, ("defelction", "deflection") 1,
//   ("spped", "speed") 1, ("horn", "chord") 2, ("wing", "unit") nothing for bound 2
std::optional<std::size_t> KeyDistance(std::string_view a, std::string_view b, std::size_t bound);

// The index in `known` of the key closest to `key` by the rule above, the first of equally
// close ones; nothing when none is close enough, or when `key` is longer than
// kKeyCompareLimit.
std::optional<std::size_t> NearestKey(std::string_view key,
                                      std::span<const std::string_view> known);

}  // namespace kelvamor
