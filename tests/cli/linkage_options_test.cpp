// SPDX-License-Identifier: GPL-3.0-or-later
// The linkage helper in kelvamor-calc: --arm-holes and --horn-holes as the parser takes them,
// the table after the servo lines and the "linkage" member of --json. The ranking and the
// texts are frontend/linkage_helper.h's (tests/frontend); these tests hold the layout.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/linkage_output.h"
#include "cli/single_use.h"
#include "frontend/json_reader.h"
#include "tests/frontend/servo_settings.h"

namespace kelvamor::cli {
namespace {

using kelvamor::testing::Settings;

// The glider's aileron with a 10 mm arm on an 18 mm horn.
constexpr FieldTexts kGlider = {"35", "220", "55", "600", "25", "1.0", "10", "18"};

// The arguments start at the first option, without a program name; taking the vector by value lets
// a test pass a braced list.
CommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(LinkageOptions, HoleListsBecomeServoSettings) {
  // One list comes as an argument of its own, the other after '='; both spellings must fill the
  // same settings.
  const CommandLine both = Parse({"--arm-holes", "8, 10", "--horn-holes=12;21"});
  ASSERT_EQ(Mode::kSingle, both.mode) << both.error;
  // An ASSERT, because the lines below dereference `servo`; the hole lists alone must be enough to
  // create it.
  ASSERT_TRUE(both.servo);
  // The settings keep each list as typed, with its blanks and separators, not as parsed numbers.
  EXPECT_EQ("8, 10", both.servo->armHoles);
  EXPECT_EQ("12;21", both.servo->hornHoles);
  // The other servo settings keep their defaults.
  EXPECT_EQ("1.5", both.servo->text(ServoInput::kFactor));
  EXPECT_EQ("", both.servo->text(ServoInput::kTorque));

  const CommandLine with_json =
      Parse({"--servo-torque", "3kgcm", "--arm-holes", "8", "--horn-holes", "12", "--json"});
  EXPECT_EQ(SingleOutput::kJson, with_json.output);
  // The unit comes from the suffix of "3kgcm"; the hole lists must not disturb it.
  EXPECT_EQ(MomentUnit::kKgcm, with_json.servo->unit);
}

TEST(LinkageOptions, UsageErrors) {
  // Each case breaks one rule, and the message must match to the letter. "8,5" could be 8.5 or two
  // holes, so it is refused, while "8, 5" would be two. In the list of 13, the first twelve fit
  // the limit and the message names the 13th.
  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } cases[] = {
      {{"--arm-holes", "8,5", "--horn-holes", "12"},
       "--arm-holes '8,5' is ambiguous: write decimals with a point (8.5) and separate holes "
       "with blanks, ';' or ', ' (8, 5)"},
      {{"--arm-holes", "8", "--horn-holes", " "},
       "--horn-holes needs the holes' distances from the axis in mm, e.g. '12 15 18 21'"},
      {{"--arm-holes", "8 x", "--horn-holes", "12"},
       "--arm-holes 'x' is not a number (holes in mm, separated by blanks)"},
      {{"--arm-holes", "8 -1", "--horn-holes", "12"}, "--arm-holes '-1' must be above 0"},
      {{"--arm-holes", "8", "--horn-holes", "12 2000"},
       "--horn-holes '2000' is longer than 1000 mm"},
      {{"--arm-holes", "1 2 3 4 5 6 7 8 9 10 11 12 13", "--horn-holes", "12"},
       "--arm-holes takes at most 12 different holes; '13' would be the 13th"},
      {{"--arm-holes", "8"}, "--arm-holes and --horn-holes go together: give both lists"},
      {{"--arm-holes", "8", "--arm-holes", "9", "--horn-holes", "12"},
       "option --arm-holes given twice"},
      {{"--arm-holes", "8", "--horn-holes", "12", "--sweep", "deflection=0:30:10"},
       "--arm-holes and --horn-holes do not go with --sweep"},
      {{"--arm-holes"}, "option --arm-holes needs a field text"},
  };
  for (const auto& c : cases) {
    // All cases share the checks below, so the expected message tells which one failed.
    SCOPED_TRACE(c.error);
    const CommandLine command = Parse(c.args);
    EXPECT_EQ(Mode::kUsageError, command.mode);
    EXPECT_EQ(c.error, command.error);
  }
  // For --batch and --model only the refusal is held, not its wording.
  EXPECT_EQ(Mode::kUsageError, Parse({"--batch", "--arm-holes", "8", "--horn-holes", "12"}).mode);
  EXPECT_EQ(Mode::kUsageError,
            Parse({"--model", "m.json", "--arm-holes", "8", "--horn-holes", "12"}).mode);
}

// Returns standard output. The check is an EXPECT because ASSERT cannot be used in a function that
// returns a value. Status 0 is expected even where no pair reaches the deflection: a poor verdict
// is a result, not a fault.
std::string RunChecked(const FieldTexts& texts, SingleOutput output, const ServoSettings& servo) {
  std::ostringstream out, err;
  EXPECT_EQ(0, RunSingle(texts, output, MomentUnit::kNcm, out, err, servo)) << err.str();
  return out.str();
}

// Changes its own copy and puts the texts in directly, so these tests do not pass through the
// command line parser.
ServoSettings WithHoles(ServoSettings settings, std::string arm, std::string horn) {
  settings.armHoles = std::move(arm);
  settings.hornHoles = std::move(horn);
  return settings;
}

// The travels by hand, sin 25° = 0.42262: 12 ÷ 8 × 0.42262 = 0.63393, θ = 39.3°; 12 ÷ 10:
// 30.5°; 21 ÷ 10: 62.6°, beyond ±45°; 21 ÷ 8 = 1.109: unreachable. The loads: 8/12 holds
// 31.08 N·cm × 8/12 × cos 39.34° ÷ cos 25° = 17.68 N·cm = 1.80 kg·cm, × 1.5 = 2.70 ≤ 3.
TEST(LinkageTable, AfterTheServoLines) {
  const std::string out = RunChecked(kGlider, SingleOutput::kLabels,
                                     WithHoles(Settings("3", MomentUnit::kKgcm), "8 10", "12 21"));
  // The verdict outranks the load: 10 mm on 21 mm has the smallest load, 0.941 × 1.5 = 1.41 kg·cm,
  // well within 3, but comes third because 62.6° is beyond the travel. 10 mm on 12 mm needs 2.51 ×
  // 1.5 = 3.77 and is too weak. The 49.5° above the table belongs to the typed 10 mm arm and 18 mm
  // horn. Columns are padded by characters, not bytes, as θ, ° and — take several bytes in UTF-8.
  const std::string table =
      "Servoweg = 49.5° über dem Servoweg (±45°)\n"
      "Lochpaare, das beste zuerst:\n"
      "Rang  Servohebel  Ruderhorn  Servoweg                   Größte Last  Prüfung\n"
      "1     8 mm        12 mm      θ 39.3°                    1.80 kg·cm   reicht\n"
      "2     10 mm       12 mm      θ 30.5°                    2.51 kg·cm   zu schwach\n"
      "3     10 mm       21 mm      θ 62.6° über dem Servoweg  0.941 kg·cm  über dem Servoweg\n"
      "4     8 mm        21 mm      nicht erreichbar           —            nicht erreichbar\n";
  // Without this guard a shorter output would make the subtraction below wrap around and substr
  // throw.
  ASSERT_GE(out.size(), table.size());
  // Comparing the tail also holds that nothing follows the table.
  EXPECT_EQ(table, out.substr(out.size() - table.size()));
}

TEST(LinkageTable, WithoutTorqueAndWhenNoPairReaches) {
  // No rated torque: no Prüfung column. 12 mm × sin 25° = 5.07 mm > the longest arm, 4 mm.
  const std::string out = RunChecked(kGlider, SingleOutput::kLabels,
                                     WithHoles(Settings("", MomentUnit::kNcm), "3 4", "12"));
  // Among unreachable pairs the longer arm leads, though the list was typed "3 4".
  const std::string table =
      "Lochpaare, das beste zuerst:\n"
      "Rang  Servohebel  Ruderhorn  Servoweg          Größte Last\n"
      "1     4 mm        12 mm      nicht erreichbar  —\n"
      "2     3 mm        12 mm      nicht erreichbar  —\n"
      "Hinweis: Kein Lochpaar erreicht den Ausschlag: schon das kürzeste Ruderhorn braucht "
      "12 mm × sin 25° = 5.07 mm Weg der Schubstange, mehr als der längste Servohebel (4 mm) "
      "geben kann\n";
  ASSERT_GE(out.size(), table.size());
  EXPECT_EQ(table, out.substr(out.size() - table.size()));
}

TEST(LinkageJson, PairsInFullPrecision) {
  const std::string out = RunChecked(kGlider, SingleOutput::kJson,
                                     WithHoles(Settings("3", MomentUnit::kKgcm), "8 10", "12 21"));
  JsonReader reader;
  const std::optional<JsonValue> json = reader.Read(out);
  ASSERT_TRUE(json) << reader.Error();
  const JsonValue& linkage = (*json)["linkage"];
  ASSERT_EQ(JsonValue::Kind::kObject, linkage.kind);
  ASSERT_EQ(2u, linkage["arm_holes"].items.size());
  EXPECT_EQ(10, linkage["arm_holes"].items[1].Number());
  const std::vector<JsonValue>& pairs = linkage["pairs"].items;
  // Two arms by two horns; the pairs come ranked as in the table, so index 0 is the best and index
  // 3 the unreachable one.
  ASSERT_EQ(4u, pairs.size());
  const JsonValue& best = pairs[0];
  EXPECT_EQ(1, best["rank"].Number());
  EXPECT_EQ(8, best["arm"].Number());
  EXPECT_EQ(12, best["horn"].Number());
  EXPECT_NEAR(39.3405, best["travel"]["angle"].Number(), 5e-5);
  EXPECT_EQ("im Servoweg", best["travel"]["verdict"].text);
  // The peak stays in N·cm although the torque was given in kg·cm.
  EXPECT_NEAR(17.68, best["peak"]["servo_moment"].Number(), 0.005);
  // `required` is in the torque's unit: 17.68 × 1.5 ÷ 9.80665 = 2.704 kg·cm. The tolerance leaves
  // room for the rounding of 17.68, which alone can shift it by 0.0008.
  EXPECT_NEAR(17.68 * 1.5 / 9.80665, best["required"].Number(), 0.001);
  EXPECT_EQ("reicht", best["verdict"].text);
  const JsonValue& unreachable = pairs[3];
  // 21 ÷ 8 × sin 25° = 1.109 has no arcsine, so angle and peak are null while both verdicts still
  // carry text.
  EXPECT_EQ(JsonValue::Kind::kNull, unreachable["travel"]["angle"].kind);
  EXPECT_EQ("nicht erreichbar", unreachable["travel"]["verdict"].text);
  EXPECT_EQ(JsonValue::Kind::kNull, unreachable["peak"].kind);
  EXPECT_EQ("nicht erreichbar", unreachable["verdict"].text);
  // Some pairs reach the deflection, so the hint about no pair reaching it must not appear.
  EXPECT_TRUE(linkage["notes"].items.empty());

  // Without hole lists there is no member; after a fault it is null.
  const std::string plain =
      RunChecked(kGlider, SingleOutput::kJson, Settings("3", MomentUnit::kKgcm));
  EXPECT_EQ(std::string::npos, plain.find("\"linkage\""));
  FieldTexts fault = kGlider;
  // Emptying this field makes the calculation divide by zero; the hole lists themselves are fine.
  fault[static_cast<std::size_t>(Feld::TTF)] = "";
  std::ostringstream out_fault, err_fault;
  // Called directly because RunChecked expects status 0.
  EXPECT_EQ(1, RunSingle(fault, SingleOutput::kJson, MomentUnit::kNcm, out_fault, err_fault,
                         WithHoles(Settings("3", MomentUnit::kKgcm), "8", "12")));
  // The closing brace in the search text also holds `linkage` as the last member of its object.
  EXPECT_NE(std::string::npos, out_fault.str().find(",\"linkage\":null}"));
}

}  // namespace
}  // namespace kelvamor::cli
