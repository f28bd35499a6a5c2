#include "cli/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvamor::cli {
namespace {

CommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(ParseCommandLine, FieldOptionsReplaceTheirDefaults) {
  const CommandLine none = Parse({});
  EXPECT_EQ(Mode::kSingle, none.mode);
  EXPECT_EQ(kDefaultFieldTexts, none.texts);

  const CommandLine all = Parse({"--speed", "1", "--chord", "2", "--flap-chord", "3", "--flap-span", "4",
                                 "--deflection", "5", "--ca", "6", "--servo-arm", "7", "--horn=8"});
  EXPECT_EQ(Mode::kSingle, all.mode);
  EXPECT_EQ((FieldTexts{"1", "2", "3", "4", "5", "6", "7", "8"}), all.texts);

  // A field text is taken whatever it holds: empty, a leading "-", an "=", blanks.
  const CommandLine odd = Parse({"--chord", "", "--speed", "-30", "--ca=a=b", "--horn", " 16 "});
  EXPECT_EQ(Mode::kSingle, odd.mode);
  FieldTexts expected = kDefaultFieldTexts;
  expected[static_cast<std::size_t>(Feld::TTF)] = "";
  expected[static_cast<std::size_t>(Feld::TVm)] = "-30";
  expected[static_cast<std::size_t>(Feld::TCa)] = "a=b";
  expected[static_cast<std::size_t>(Feld::TRH)] = " 16 ";
  EXPECT_EQ(expected, odd.texts);
}

TEST(ParseCommandLine, Modes) {
  EXPECT_EQ(Mode::kBatch, Parse({"--batch"}).mode);
  EXPECT_EQ(Mode::kHelp, Parse({"--help"}).mode);
  EXPECT_EQ(Mode::kHelp, Parse({"--speed", "3", "-h"}).mode);
  EXPECT_EQ(Mode::kVersion, Parse({"--version"}).mode);
}

TEST(ParseCommandLine, UsageErrorsSayWhatIsWrong) {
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
    EXPECT_EQ(Mode::kUsageError, result.mode) << c.error;
    EXPECT_EQ(c.error, result.error);
  }
}

}  // namespace
}  // namespace kelvamor::cli
