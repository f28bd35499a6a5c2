// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/fields.h"

namespace kelvamor::cli {
namespace {

// Checks how an argument list becomes a CommandLine: the mode, field texts, output, unit, sweep
// and servo settings when it is usable, or kUsageError with its message when it is not. The tests
// send their arguments through Parse, many of them as rows of a table that one loop runs and
// compares member by member. The arguments are string views, so a string built at run time has to
// stay alive while it is parsed. Error messages are mostly compared whole, so a change of wording
// in the parser has to be made here too. The last tests tie the option names and the usage text to
// the field table.
CommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

using Strings = std::vector<std::string_view>;

// The two ends are tested first: no arguments leave every default in place, and a full set
// replaces every one. The odd texts after that show that the parser stores a field text without
// judging whether it is a number.
TEST(ParseCommandLine, FieldOptionsReplaceTheirDefaults) {
  const CommandLine none = Parse({});
  EXPECT_EQ(Mode::kSingle, none.mode);
  EXPECT_EQ(kDefaultFieldTexts, none.texts);

  // The values 1 to 8 are distinct and follow the order of the Feld slots, so a text stored in a
  // neighbour's slot shows up in the comparison. --horn=8 uses the joined form, which has to end
  // in the same kind of slot as the two-argument form.
  const CommandLine all = Parse({"--speed", "1", "--chord", "2", "--flap-chord", "3", "--flap-span", "4",
                                 "--deflection", "5", "--ca", "6", "--servo-arm", "7", "--horn=8"});
  EXPECT_EQ(Mode::kSingle, all.mode);
  EXPECT_EQ((FieldTexts{"1", "2", "3", "4", "5", "6", "7", "8"}), all.texts);

  // A field text is taken whatever it holds: empty, a leading "-", an "=", blanks.
  const CommandLine odd = Parse({"--chord", "", "--speed", "-30", "--ca=a=b", "--horn", " 16 "});
  EXPECT_EQ(Mode::kSingle, odd.mode);
  // Starting from the defaults and overwriting four slots also proves that the fields not named on
  // this command line are left alone.
  FieldTexts expected = kDefaultFieldTexts;
  // An empty text counts as given: it replaces the default 170 and does not fall back to it.
  expected[static_cast<std::size_t>(Feld::TTF)] = "";
  // The argument after --speed is its value even though it begins with a dash; otherwise "-30"
  // would be refused as an unknown option and no negative number could be given this way.
  expected[static_cast<std::size_t>(Feld::TVm)] = "-30";
  // Only the first "=" separates name and value, so "--ca=a=b" splits into "--ca" and "a=b".
  expected[static_cast<std::size_t>(Feld::TCa)] = "a=b";
  expected[static_cast<std::size_t>(Feld::TRH)] = " 16 ";
  EXPECT_EQ(expected, odd.texts);
}

// The mode follows from which options are present, not from their order. The checks also cover the
// members that only matter in some modes, such as the paths and the paper.
TEST(ParseCommandLine, Modes) {
  EXPECT_EQ(Mode::kBatch, Parse({"--batch"}).mode);
  EXPECT_FALSE(Parse({"--batch"}).unitGiven);  // the contract's three columns
  const CommandLine batch_numbers = Parse({"--batch", "--unit", "lbin"});
  // The parser's message is streamed into the check, so a list that is refused by mistake shows
  // its reason and not just two unequal modes.
  EXPECT_EQ(Mode::kBatch, batch_numbers.mode) << batch_numbers.error;
  // The flag is kept apart from the unit because N·cm is also the default: the unit alone could
  // not tell "--unit Ncm" from no --unit at all.
  EXPECT_TRUE(batch_numbers.unitGiven);
  EXPECT_EQ(MomentUnit::kLbin, batch_numbers.unit);
  const CommandLine model = Parse({"--model", "segler.json"});
  EXPECT_EQ(Mode::kModel, model.mode) << model.error;
  EXPECT_EQ("segler.json", model.modelPath);
  EXPECT_EQ(SingleOutput::kLabels, model.output);
  // --json comes before --model here, and "-" is kept as the path as it stands; it is not taken
  // for an option.
  const CommandLine model_json = Parse({"--json", "--model=-"});
  EXPECT_EQ(Mode::kModel, model_json.mode) << model_json.error;
  EXPECT_EQ("-", model_json.modelPath);
  EXPECT_EQ(SingleOutput::kJson, model_json.output);
  // An empty sheetPath is how a command line without --sheet looks. This looks at the first model
  // result, which has neither --sheet nor --paper.
  EXPECT_TRUE(model.sheetPath.empty());
  const CommandLine sheet = Parse({"--model", "a.json", "--sheet", "a.html"});
  EXPECT_EQ(Mode::kModel, sheet.mode) << sheet.error;
  EXPECT_EQ("a.html", sheet.sheetPath);
  // --sheet without --paper gives A4.
  EXPECT_EQ(Paper::kA4, sheet.paper);
  // --paper and --sheet stand before the --model they depend on, so whether they are allowed can
  // only be decided once the whole list has been read. The paper's name is accepted with a capital
  // letter.
  const CommandLine letter = Parse({"--paper=Letter", "--sheet=b.html", "--json", "--model", "-"});
  EXPECT_EQ(Mode::kModel, letter.mode) << letter.error;
  EXPECT_EQ("b.html", letter.sheetPath);
  EXPECT_EQ(Paper::kLetter, letter.paper);
  EXPECT_EQ(SingleOutput::kJson, letter.output);
  EXPECT_EQ(Mode::kHelp, Parse({"--help"}).mode);
  // Help wins over the field option before it: the mode is kHelp and not kSingle.
  EXPECT_EQ(Mode::kHelp, Parse({"--speed", "3", "-h"}).mode);
  EXPECT_EQ(Mode::kVersion, Parse({"--version"}).mode);
}

TEST(ParseCommandLine, UsageErrorsSayWhatIsWrong) {
  // A row is an argument list and the complete message it must give. Words with a leading dash are
  // reported as unknown options, while a bare "30" is an unexpected argument: field texts are
  // never taken by position.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--sped", "3"}, "unknown option '--sped'"},
      {{"-x"}, "unknown option '-x'"},
      {{"30"}, "unexpected argument '30'"},
      {{"--speed"}, "option --speed needs a field text"},
      {{"--speed", "1", "--speed", "2"}, "option --speed given twice"},
      {{"--batch", "--ca", "1"}, "--batch reads the field texts from standard input; field options do not go with it"},
  };
  for (const auto& c : cases) {
    const CommandLine result = Parse(c.args);
    // The expected message doubles as the label of the failing row, here and in the later tables
    // of errors.
    EXPECT_EQ(Mode::kUsageError, result.mode) << c.error;
    EXPECT_EQ(c.error, result.error);
  }
}

// In single mode --unit switches the output from labels to numbers, even for Ncm, where the unit
// itself does not change. --json takes precedence over that and keeps the unit. A sweep leaves the
// output at kLabels with or without --unit. Repeating --json is harmless, unlike repeating --unit,
// which is an error.
TEST(ParseCommandLine, OutputsUnitsAndSweeps) {
  const struct {
    std::vector<std::string_view> args;
    Mode mode;
    SingleOutput output;
    MomentUnit unit;
  } cases[] = {
      {{}, Mode::kSingle, SingleOutput::kLabels, MomentUnit::kNcm},
      {{"--unit", "kgcm"}, Mode::kSingle, SingleOutput::kNumbers, MomentUnit::kKgcm},
      {{"--unit=Ncm"},
       Mode::kSingle,
       SingleOutput::kNumbers,
       MomentUnit::kNcm},  // numbers, not labels
      {{"--unit", "Nm", "--speed", "20"}, Mode::kSingle, SingleOutput::kNumbers, MomentUnit::kNm},
      {{"--json"}, Mode::kSingle, SingleOutput::kJson, MomentUnit::kNcm},
      {{"--unit", "ozin", "--json"}, Mode::kSingle, SingleOutput::kJson, MomentUnit::kOzin},
      {{"--unit", "lbin"}, Mode::kSingle, SingleOutput::kNumbers, MomentUnit::kLbin},
      // Datasheet spellings, read by the same ParseMomentUnit as --servo-torque's unit.
      {{"--unit", "KGCM"}, Mode::kSingle, SingleOutput::kNumbers, MomentUnit::kKgcm},
      {{"--unit", "kgf\u00B7cm"}, Mode::kSingle, SingleOutput::kNumbers, MomentUnit::kKgcm},
      {{"--unit=N.m"}, Mode::kSingle, SingleOutput::kNumbers, MomentUnit::kNm},
      {{"--unit", "oz-in", "--json"}, Mode::kSingle, SingleOutput::kJson, MomentUnit::kOzin},
      {{"--json", "--json"}, Mode::kSingle, SingleOutput::kJson, MomentUnit::kNcm},
      {{"--sweep", "deflection=0:30:5"}, Mode::kSweep, SingleOutput::kLabels, MomentUnit::kNcm},
      {{"--sweep=ca=0:1:0.1", "--unit=kgcm"},
       Mode::kSweep,
       SingleOutput::kLabels,
       MomentUnit::kKgcm},
  };
  for (const auto& c : cases) {
    const CommandLine result = Parse(c.args);
    EXPECT_EQ(c.mode, result.mode) << result.error;
    EXPECT_EQ(c.output, result.output);
    EXPECT_EQ(c.unit, result.unit);
  }
}

// A range is held as whole numbers with a common decimal scale, which is the number of decimals
// needed to write its three parts. "170:100:-0.5" needs one decimal and becomes 1700, 1000, -5
// with scale 1; "0:1:0.25" needs two and becomes 0, 100, 25 with scale 2. Steps added in whole
// numbers hit TO exactly, where repeated adding of a binary 0.1 would drift.
TEST(ParseCommandLine, SweepNamesItsFieldAndKeepsTheOthers) {
  const struct {
    std::vector<std::string_view> args;
    Feld feld;
    SweepRange range;
  } cases[] = {
      {{"--sweep", "speed=10:40:10"}, Feld::TVm, {10, 40, 10, 0}},
      {{"--sweep", "chord=170:100:-0.5"}, Feld::TTF, {1700, 1000, -5, 1}},
      {{"--sweep", "flap-chord=1:2:1"}, Feld::TTK, {1, 2, 1, 0}},
      {{"--sweep", "flap-span=1:2:1"}, Feld::TBK, {1, 2, 1, 0}},
      {{"--sweep", "deflection=0:30:5"}, Feld::Teta, {0, 30, 5, 0}},
      {{"--sweep", "ca=0:1:0.25"}, Feld::TCa, {0, 100, 25, 2}},
      {{"--sweep", "servo-arm=1:2:1"}, Feld::TSH, {1, 2, 1, 0}},
      {{"--sweep", "horn=1:2:1"}, Feld::TRH, {1, 2, 1, 0}},
  };
  for (const auto& c : cases) {
    const CommandLine result = Parse(c.args);
    // ASSERT ends the test at the first row that is no sweep, since the sweep members compared
    // below would say nothing about it.
    ASSERT_EQ(Mode::kSweep, result.mode) << result.error;
    EXPECT_EQ(c.feld, result.sweep.feld);
    EXPECT_EQ(c.range.from, result.sweep.range.from);
    EXPECT_EQ(c.range.to, result.sweep.range.to);
    EXPECT_EQ(c.range.step, result.sweep.range.step);
    EXPECT_EQ(c.range.scale, result.sweep.range.scale);
  }
  // Field options stand on both sides of --sweep, and one of them is empty. Both must be kept, and
  // the swept flap chord keeps its default text because its values come from the range.
  const CommandLine with_fields =
      Parse({"--horn", "", "--sweep", "flap-chord=160:180:10", "--chord", "150"});
  FieldTexts expected = kDefaultFieldTexts;
  expected[static_cast<std::size_t>(Feld::TRH)] = "";
  expected[static_cast<std::size_t>(Feld::TTF)] = "150";
  EXPECT_EQ(expected, with_fields.texts);
}

TEST(ParseCommandLine, MalformedNewOptions) {
  // A missing value and an empty one are told apart: "--unit" at the end needs a unit, while
  // "--unit=" names the unknown unit ''. The argument after --sweep is its value even with leading
  // dashes, so '--deflection' is reported as a field name. Both ends of a range count as rows: 0
  // to 1 in steps of 0.000001 makes 1000000 steps and 1000001 rows, one over the limit. A field
  // that is both swept and given is refused in either order.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--unit"}, "option --unit needs a unit: Ncm, Nm, kgcm, ozin or lbin"},
      {{"--unit", "Nmm"}, "unknown unit 'Nmm' (Ncm, Nm, kgcm, ozin or lbin)"},
      {{"--unit", "Ncm "}, "unknown unit 'Ncm ' (Ncm, Nm, kgcm, ozin or lbin)"},
      {{"--unit", "in-oz"}, "unknown unit 'in-oz' (Ncm, Nm, kgcm, ozin or lbin)"},
      {{"--unit="}, "unknown unit '' (Ncm, Nm, kgcm, ozin or lbin)"},
      {{"--unit", "Nm", "--unit", "Nm"}, "option --unit given twice"},
      {{"--json=1"}, "option --json takes no value"},
      {{"--batch=yes"}, "option --batch takes no value"},
      {{"--sweep"}, "option --sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5)"},
      {{"--sweep", "deflection"},
       "--sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5), not 'deflection'"},
      {{"--sweep", "0:30:5"},
       "--sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5), not '0:30:5'"},
      {{"--sweep", "wing=0:30:5"},
       "unknown sweep field 'wing' (speed, chord, flap-chord, flap-span, deflection, ca, "
       "servo-arm, horn)"},
      {{"--sweep", "--deflection=0:30:5"},
       "unknown sweep field '--deflection' (speed, chord, flap-chord, flap-span, deflection, ca, "
       "servo-arm, horn)"},
      {{"--sweep", "deflection=0:30"}, "sweep range '0:30' is not FROM:TO:STEP (e.g. 0:30:5)"},
      {{"--sweep", "deflection=0:30:0"}, "sweep range '0:30:0': STEP is 0"},
      {{"--sweep", "deflection=30:0:5"}, "sweep range '30:0:5': STEP '5' leads away from TO '0'"},
      {{"--sweep", "speed=0:1:0.000001"},
       "sweep range '0:1:0.000001' makes 1000001 rows; at most 1000000"},
      {{"--sweep", "ca=0:1:1", "--sweep", "ca=0:1:1"}, "option --sweep given twice"},
      {{"--deflection", "5", "--sweep", "deflection=0:30:5"},
       "--deflection is swept by --sweep; give it only once"},
      {{"--sweep", "horn=1:2:1", "--horn="}, "--horn is swept by --sweep; give it only once"},
      {{"--sweep", "deflection=0:30:5", "--json"},
       "--json does not go with --sweep, which writes CSV"},
      {{"--batch", "--sweep", "deflection=0:30:5"}, "--sweep does not go with --batch"},
      {{"--batch", "--json"}, "--json does not go with --batch, whose output stays as it is"},
      {{"--batch", "--factor", "2"},
       "the servo options (--servo-torque, --factor, --servo-travel, --counter-throw) do not go "
       "with --batch, whose output stays as it is"},
  };
  for (const auto& c : cases) {
    const CommandLine result = Parse(c.args);
    // Should a row be accepted by mistake, its mode fails here and its empty or different message
    // fails in the next check.
    EXPECT_EQ(Mode::kUsageError, result.mode) << c.error;
    EXPECT_EQ(c.error, result.error);
  }
}

// The servo options are read as the servo check reads them; the settings keep the number's
// text, and the unit of the rated torque, else that of --unit, else N·cm.
TEST(ParseCommandLine, ServoOptionsMakeTheSettings) {
  // One servo option is enough to create the settings, and the others are filled in: factor 1.5,
  // travel 45, but an empty torque, since a rated torque has no sensible default. "--factor 2"
  // alone therefore gives "", "2", "45".
  const struct {
    std::vector<std::string_view> args;
    // The torque's text is cut before the unit and the blank in front of it, so "3 kgcm" gives "3"
    // and "1e-3 N-m" gives "1e-3" with the exponent as typed. A travel has no unit to cut off and
    // keeps its blanks: " 30 " stays " 30 ".
    std::array<std::string, kServoInputCount> texts;  // torque, factor, travel
    // "0.3Nm" beside "--unit kgcm" stays in N·m: reading 0.3 in the other unit would change the
    // servo's strength. With only "--factor 2 --unit ozin" there is no torque unit, and ozin is
    // used.
    MomentUnit unit;
  } cases[] = {
      {{"--servo-torque", "3kgcm"}, {"3", "1.5", "45"}, MomentUnit::kKgcm},
      {{"--servo-torque", "3 kgcm"}, {"3", "1.5", "45"}, MomentUnit::kKgcm},
      {{"--servo-torque", "3KGCM"}, {"3", "1.5", "45"}, MomentUnit::kKgcm},
      {{"--servo-torque", "3 kg\u00B7cm"}, {"3", "1.5", "45"}, MomentUnit::kKgcm},
      {{"--servo-torque=29.4Ncm"}, {"29.4", "1.5", "45"}, MomentUnit::kNcm},
      {{"--servo-torque", "0.3Nm", "--unit", "kgcm"}, {"0.3", "1.5", "45"}, MomentUnit::kNm},
      {{"--servo-torque", "42ozin"}, {"42", "1.5", "45"}, MomentUnit::kOzin},
      {{"--servo-torque", "2.6lbin"}, {"2.6", "1.5", "45"}, MomentUnit::kLbin},
      {{"--servo-torque", "3kg-cm"}, {"3", "1.5", "45"}, MomentUnit::kKgcm},
      {{"--servo-torque", "3.5N.cm"}, {"3.5", "1.5", "45"}, MomentUnit::kNcm},
      {{"--servo-torque", "29.4 N.cm"}, {"29.4", "1.5", "45"}, MomentUnit::kNcm},
      {{"--servo-torque", "1e-3 N-m"}, {"1e-3", "1.5", "45"}, MomentUnit::kNm},
      {{"--servo-torque", "40 oz-in"}, {"40", "1.5", "45"}, MomentUnit::kOzin},
      {{"--servo-torque", "2 lbf\u00B7in"}, {"2", "1.5", "45"}, MomentUnit::kLbin},
      {{"--servo-torque", "0Ncm"}, {"0", "1.5", "45"}, MomentUnit::kNcm},  // allowed
      {{"--factor", "2"}, {"", "2", "45"}, MomentUnit::kNcm},
      {{"--factor", "2", "--unit", "ozin"}, {"", "2", "45"}, MomentUnit::kOzin},
      {{"--servo-travel", " 30 "}, {"", "1.5", " 30 "}, MomentUnit::kNcm},
      {{"--servo-travel", "180", "--factor=1e0", "--servo-torque", "1Nm"},
       {"1", "1e0", "180"},
       MomentUnit::kNm},
  };
  for (const auto& c : cases) {
    const CommandLine result = Parse(c.args);
    ASSERT_EQ(Mode::kSingle, result.mode) << result.error;
    // servo is optional and is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(result.servo.has_value()) << c.args[0];
    EXPECT_EQ(c.texts, result.servo->texts) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(c.unit, result.servo->unit) << c.args[0] << " " << c.args[1];
  }
  EXPECT_FALSE(Parse({"--unit", "kgcm"}).servo.has_value());  // no check when not asked
  // A sweep accepts the servo options as well; --model and --batch are the modes that refuse them.
  const CommandLine sweep = Parse({"--sweep", "deflection=0:30:5", "--servo-torque", "3kgcm"});
  ASSERT_EQ(Mode::kSweep, sweep.mode) << sweep.error;
  EXPECT_TRUE(sweep.servo.has_value());
}

// A servo option's value that is not usable is a usage error naming the option, quoting
// the text and saying how to write it; --model and --batch take no servo option.
TEST(ParseCommandLine, ServoAndModelUsageErrors) {
  // The list of units is shared by several messages, so it is written once and joined in with the
  // punctuation that each of them needs.
  const std::string units = "Ncm, Nm, kgcm, ozin or lbin";
  // The rows mark the limits: a torque may be 0 but not negative, a factor must be above 0, a
  // travel must be above 0 and at most 180 (180 is accepted in the test above, 180.5 is not), and
  // a counter throw must stay below 90. With a decimal comma the advice repeats the user's own
  // text with a point, unit included: 3,5kgcm becomes 3.5kgcm. An empty file name for --model or
  // --sheet counts as a missing one, unlike an empty --unit. The last rows tie --paper to --sheet,
  // and both to --model.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--factor", "1,5"}, "--factor '1,5' is not a number; write decimals with a point: 1.5"},
      {{"--servo-torque", "3,5kgcm"},
       "--servo-torque '3,5kgcm' is not a number; write decimals with a point: 3.5kgcm"},
      {{"--servo-torque", "3"}, "--servo-torque '3' needs a unit: " + units},
      {{"--servo-torque", "3kg"}, "--servo-torque '3kg' has an unknown unit (" + units + ")"},
      {{"--servo-torque", "3 N"}, "--servo-torque '3 N' has an unknown unit (" + units + ")"},
      {{"--servo-torque", "3 in-oz"},
       "--servo-torque '3 in-oz' has an unknown unit (" + units + ")"},
      {{"--servo-torque", "3 N.cm."},
       "--servo-torque '3 N.cm.' has an unknown unit (" + units + ")"},
      {{"--servo-torque", "-3kgcm"}, "--servo-torque '-3kgcm' must not be negative"},
      {{"--servo-torque", "kgcm"},
       "--servo-torque 'kgcm' needs a number before the unit, e.g. 3kgcm"},
      {{"--servo-torque", ""}, "--servo-torque '' is empty; give a number and a unit, e.g. 3kgcm"},
      {{"--servo-torque", "abc"}, "--servo-torque 'abc' is not a number with a unit, e.g. 3kgcm"},
      {{"--servo-torque", "1e999kgcm"}, "--servo-torque '1e999kgcm' is too large"},
      {{"--factor", ""}, "--factor '' is empty; give a number, e.g. 1.5"},
      {{"--factor", "x"}, "--factor 'x' is not a number, e.g. 1.5"},
      {{"--factor", "0"}, "--factor '0' must be above 0"},
      {{"--factor", "-1"}, "--factor '-1' must be above 0"},
      {{"--servo-travel", "0"}, "--servo-travel '0' must be above 0"},
      {{"--servo-travel", "180.5"},
       "--servo-travel '180.5' is more than 180 degrees (the travel to either side)"},
      {{"--servo-travel", "45\xC2\xB0"}, "--servo-travel '45°' is not a number, e.g. 45"},
      {{"--factor"}, "option --factor needs a number, e.g. 1.5"},
      {{"--servo-travel"}, "option --servo-travel needs a number, e.g. 45"},
      {{"--counter-throw", "90"}, "--counter-throw '90' must be below 90 degrees"},
      {{"--counter-throw", "-5"}, "--counter-throw '-5' must not be negative"},
      {{"--servo-torque"}, "option --servo-torque needs a torque with its unit, e.g. 3kgcm"},
      {{"--factor", "2", "--factor", "2"}, "option --factor given twice"},
      {{"--servo-torque", "1Nm", "--servo-torque=1Nm"}, "option --servo-torque given twice"},
      {{"--model"}, "option --model needs a file name (- for standard input)"},
      {{"--model", ""}, "option --model needs a file name (- for standard input)"},
      {{"--model", "a", "--model", "b"}, "option --model given twice"},
      {{"--model", "a", "--speed", "3"},
       "--model reads the field texts from the model file; field options do not go with it"},
      {{"--model", "a", "--factor", "2"},
       "--model reads the servo settings from the model file; the servo options do not go "
       "with it"},
      {{"--model", "a", "--sweep", "ca=0:1:1"}, "--sweep does not go with --model"},
      {{"--model", "a", "--unit", "kgcm"},
       "--unit does not go with --model, whose table shows each unit itself"},
      {{"--batch", "--model", "a"}, "--model does not go with --batch"},
      {{"--model", "a", "--sheet"}, "option --sheet needs a file name, e.g. einstellblatt.html"},
      {{"--model", "a", "--sheet", ""}, "option --sheet needs a file name, e.g. einstellblatt.html"},
      {{"--model", "a", "--sheet", "x", "--sheet", "y"}, "option --sheet given twice"},
      {{"--model", "a", "--sheet", "x", "--paper"}, "option --paper needs a4 or letter"},
      {{"--model", "a", "--sheet", "x", "--paper", "a5"}, "unknown paper 'a5' (a4 or letter)"},
      {{"--model", "a", "--sheet", "x", "--paper", "a4", "--paper", "a4"},
       "option --paper given twice"},
      {{"--model", "a", "--paper", "letter"},
       "--paper goes with --sheet: give the file the sheet is written to"},
      {{"--sheet", "x"}, "--sheet and --paper go with --model: the sheet is a model's"},
      {{"--speed", "3", "--paper", "a4"},
       "--sheet and --paper go with --model: the sheet is a model's"},
      {{"--batch", "--sheet", "x"}, "--sheet and --paper go with --model, not with --batch"},
  };
  for (const auto& c : cases) {
    const CommandLine result = Parse(c.args);
    // A combination that the parser wrongly accepts shows up here as another mode, labelled with
    // the message it should have given.
    EXPECT_EQ(Mode::kUsageError, result.mode) << c.error;
    EXPECT_EQ(c.error, result.error);
  }
}

// User text in an error is a bounded, escaped excerpt: a long or binary argument neither
// floods standard error nor drives the terminal; printable UTF-8 stays readable.
TEST(ParseCommandLine, UserTextInErrorsIsAnEscapedExcerpt) {
  // Far longer than an excerpt: the message must quote the first 40 characters and state the full
  // length.
  const std::string huge(131072, 'x');
  // The range is what follows "ca=", that is "0:1:" and 1000 x, 1004 characters. Its excerpt of 40
  // holds those first 4 characters and 36 x. The step is quoted separately, with 40 of its 1000 x,
  // so one message carries two shortened excerpts.
  const std::string huge_range = "ca=0:1:" + std::string(1000, 'x');
  const std::string forty(40, 'x');
  const std::string units = " (Ncm, Nm, kgcm, ozin or lbin)";
  const std::string fields =
      " (speed, chord, flap-chord, flap-span, deflection, ca, servo-arm, horn)";
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--unit", "\x1B[2J"}, "unknown unit '\\x1B[2J'" + units},
      {{"--unit", huge}, "unknown unit '" + forty + "'... (131072 characters)" + units},
      {{"--unit=k\xC2\xB7gcm"}, "unknown unit 'k·gcm'" + units},
      {{"--unit=kg\xB7" "cm"}, "unknown unit 'kg\\xB7cm'" + units},  // "·" in Windows-1252
      {{"--unit=\xC2\x9B" "2J"}, "unknown unit '\\u{9B}2J'" + units},
      {{"--unit=\xE2\x80\xAE" "mcgk"}, "unknown unit '\\u{202E}mcgk'" + units},
      {{"--\x1B[2J"}, "unknown option '--\\x1B[2J'"},
      {{"--\x1B[2J=1"}, "unknown option '--\\x1B[2J'"},
      {{"30\n"}, "unexpected argument '30\\x0A'"},
      {{huge}, "unexpected argument '" + forty + "'... (131072 characters)"},
      {{"--sweep", "\x1B=0:1:1"}, "unknown sweep field '\\x1B'" + fields},
      {{"--sweep", "deflection\r"},
       "--sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5), not 'deflection\\x0D'"},
      {{"--sweep", "ca=0:1:\x1B"},
       "sweep range '0:1:\\x1B': '\\x1B' is not a decimal number (e.g. 30, -2.5 or 0.1; no "
       "exponent)"},
      {{"--sweep", huge_range},
       "sweep range '0:1:" + std::string(36, 'x') + "'... (1004 characters): '" + forty +
           "'... (1000 characters) is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
  };
  for (const auto& c : cases) {
    const CommandLine result = Parse(c.args);
    EXPECT_EQ(Mode::kUsageError, result.mode) << c.error;
    EXPECT_EQ(c.error, result.error);
  }
}

// A field's option is "--" and its option name in kFieldFacts; sweeps, JSON and the notes
// name the field by that name.
TEST(FieldOptions, AreTheFieldNamesWithDashes) {
  // The order has to be that of the Feld values, because the loop turns an index into a Feld and
  // also uses it to find the slot in texts.
  const Strings expected = {"speed",      "chord", "flap-chord", "flap-span",
                            "deflection", "ca",    "servo-arm",  "horn"};
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    EXPECT_EQ(expected[i], FactsOf(static_cast<Feld>(i)).option);
    // Kept in a named string because the argument list only holds a view of it.
    const std::string option = "--" + std::string(expected[i]);
    // "x" is no number and no default, so finding it in slot i proves that this option wrote
    // there.
    const CommandLine result = Parse({option, "x"});
    ASSERT_EQ(Mode::kSingle, result.mode) << result.error;
    EXPECT_EQ("x", result.texts[i]) << option;
  }
}

// The documentation's tests check --help and the manual page against OptionNames: it
// lists every option the parser takes, and the parser takes every option it lists.
TEST(OptionNames, AreWhatTheParserTakes) {
  // Written out by hand rather than derived, so an option added to or removed from the parser's
  // list has to be changed here on purpose. The order counts too, as the vectors are compared
  // whole.
  const std::vector<std::string> expected = {
      "--speed",        "--chord",     "--flap-chord", "--flap-span", "--deflection",
      "--ca",           "--servo-arm", "--horn",       "--servo-torque", "--factor",
      "--servo-travel", "--counter-throw", "--arm-holes", "--horn-holes", "--unit", "--json", "--plot",
      "--plot-speed",   "--sweep",     "--batch",      "--model",     "--sheet",
      "--paper",        "--language",  "--help",       "-h",          "--version",
  };
  EXPECT_EQ(expected, OptionNames());
  // Every name gets the value "1", which does not suit them all: "--unit 1" is refused for its
  // unit. Errors of that kind are fine here; the test only fails when the parser does not know the
  // name.
  for (const std::string& name : OptionNames()) {
    const CommandLine result = Parse({name, "1"});
    EXPECT_FALSE(result.error.starts_with("unknown option")) << name << ": " << result.error;
  }
  // Near misses: names are matched whole and by case, with one or two dashes as listed. An
  // abbreviation such as "--hel" is not completed to --help, so a new option can never make an old
  // abbreviation ambiguous.
  for (const std::string_view near : {"--Speed", "-speed", "--flap", "--hel", "-help", "--h"}) {
    EXPECT_EQ("unknown option '" + std::string(near) + "'", Parse({near}).error);
  }
  // Only the long options take their value after "=".
  EXPECT_EQ("unknown option '-h'", Parse({"-h=1"}).error);
  // The name is recognised before "=" and then refused for having a value, whereas "-h=1" is not
  // split and is reported whole as an unknown option.
  EXPECT_EQ("option --help takes no value", Parse({"--help=1"}).error);
}

// The field options' part of the usage is made from kFieldFacts; these are its lines.
TEST(UsageText, FieldOptionLinesComeFromTheFieldTable) {
  // The second line is indented by 15 blanks, the width of "FIELD OPTIONS: ", so that the brackets
  // line up.
  const std::string summary =
      "FIELD OPTIONS: [--speed T] [--chord T] [--flap-chord T] [--flap-span T]\n"
      "               [--deflection T] [--ca T] [--servo-arm T] [--horn T]\n";
  // The descriptions are padded to the longest one, that of --ca, so the defaults start in one
  // column. A changed name, description or default in the field table has to be repeated here.
  const std::string lines =
      "  --speed T        airspeed in m/s                 (default 30)\n"
      "  --chord T        chord of the whole surface, mm  (default 170)\n"
      "  --flap-chord T   chord of the flap, mm           (default 40)\n"
      "  --flap-span T    span of the flap, mm            (default 450)\n"
      "  --deflection T   flap deflection in degrees      (default 9)\n"
      "  --ca T           lift coefficient of the surface (default 0.9)\n"
      "  --servo-arm T    servo arm, mm                   (default 7.5)\n"
      "  --horn T         control horn, mm                (default 16)\n";
  const std::string servo_summary =
      "SERVO OPTIONS: [--servo-torque T] [--factor F] [--servo-travel D]\n"
      "               [--counter-throw D] [--arm-holes L --horn-holes L]\n";
  // false gives the short usage, which ends in a hint beginning with "Try "; true gives the full
  // help with the line for each field.
  const std::string short_usage = UsageText(false);
  const std::string help = UsageText(true);
  // The pieces are joined into one search text, so the check covers their order and that nothing
  // stands between them: the mode lines ending in --version, the field summary, the servo summary,
  // then the hint.
  EXPECT_NE(std::string::npos, short_usage.find("--version\n" + summary + servo_summary + "Try "))
      << short_usage;
  // In the full help the same block is followed by a blank line instead of the hint.
  EXPECT_NE(std::string::npos, help.find("--version\n" + summary + servo_summary + "\n")) << help;
  // The sentence before the field lines and the blank line after them are part of the search, so
  // an extra or missing line at either end of the block fails the test.
  EXPECT_NE(std::string::npos, help.find("(not with --batch).\n" + lines + "\n")) << help;
}

}  // namespace
}  // namespace kelvamor::cli
