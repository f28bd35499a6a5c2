// SPDX-License-Identifier: GPL-3.0-or-later
// The closest known key for a misspelt one: the edit distance, what counts as close, and
// that a key of any length costs little.
#include "frontend/nearest_key.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace kelvamor {
namespace {

constexpr std::optional<std::size_t> kFar = std::nullopt;

TEST(KeyDistance, EditsSwapsAndFolding) {
  // clang-format off
  const struct {
    std::string_view a, b;
    std::size_t bound;
    std::optional<std::size_t> distance;
  } cases[] = {
      {"speed",      "speed",      2, 0},
      {"flap_chord", "flap-chord", 2, 0},     // '_' as '-'
      {"Flap Chord", "flap-chord", 2, 0},     // ' ' as '-', case folded
      {"SPEED",      "speed",      2, 0},
      {"spped",      "speed",      2, 1},     // a substitution
      {"sped",       "speed",      2, 1},     // a deletion
      {"speeed",     "speed",      2, 1},     // an insertion
      {"defelction", "deflection", 2, 1},     // two neighbours swapped: one edit
      {"unti",       "unit",       2, 1},
      {"horn",       "chord",      2, 2},
      {"ca",         "ac",         2, 1},
      {"wing",       "unit",       2, kFar},  // 3 edits
      {"torque",     "travel",     2, kFar},
      {"horn",       "chord",      1, kFar},  // within 2, not within 1
      {"abc",        "abcdef",     2, kFar},  // the lengths alone say so
      {"",           "ca",         2, 2},
      {"",           "",           0, 0},
      {"ä",          "a",          2, 2},     // UTF-8 bytes are compared as bytes
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(c.distance, KeyDistance(c.a, c.b, c.bound)) << c.a << " / " << c.b;
    EXPECT_EQ(c.distance, KeyDistance(c.b, c.a, c.bound)) << c.b << " / " << c.a;
  }
}

TEST(NearestKey, TheClosestKnownKeyIfAnyIsClose) {
  const std::array<std::string_view, 6> known = {"speed", "chord", "flap-chord",
                                                 "ca",    "horn",  "servo-arm"};
  // clang-format off
  const struct {
    std::string_view key;
    std::optional<std::size_t> nearest;
  } cases[] = {
      {"flap_chord", 2},
      {"FlapChord",  2},     // one edit in ten characters
      {"spead",      0},
      {"cord",       1},     // "chord" is one edit away; "horn" two and only 4 long
      {"CA",         3},     // folded: no edit
      {"cb",         kFar},  // one edit is half of "ca": too far
      {"hron",       4},
      {"servoarm",   5},
      {"colour",     kFar},
      {"",           kFar},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.nearest, NearestKey(c.key, known)) << c.key;
}

// A key longer than any known one by more than the rule allows is not compared, one of
// kKeyCompareLimit + 1 characters not at all, even when it folds to a known key; two keys
// of a million characters are compared in a band, not a square (as a square this would not
// end in the test's time).
TEST(NearestKey, LongKeys) {
  const std::string limit(kKeyCompareLimit, 'a');
  const std::string beyond(kKeyCompareLimit + 1, 'a');
  const std::array<std::string_view, 2> known = {limit, beyond};
  EXPECT_EQ(0u, NearestKey(limit, known));
  EXPECT_EQ(kFar, NearestKey(beyond, known));
  const std::string huge(1'000'000, 'x');
  EXPECT_EQ(kFar, NearestKey(huge, known));
  EXPECT_EQ(1u, KeyDistance(huge, "y" + huge.substr(1), 2));
  EXPECT_EQ(kFar, KeyDistance(huge, "yy" + huge.substr(4) + "yy", 2));
}

}  // namespace
}  // namespace kelvamor
