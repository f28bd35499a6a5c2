// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calc/faults.h"
#include "cli/stream_failure.h"
#include "frontend/fields.h"
#include "tests/cli/failing_streams.h"
#include "tests/calc/recalc_helpers.h"

namespace kelvamor::cli {
namespace {

using kelvamor::testing::With;

// Checks sweeps of one field from the parsing of FROM:TO:STEP to the finished CSV table. Texts
// lists the values of a range as strings for the parser tests, while Sweep parses a range and
// returns the whole table, which Lines and CsvFields take apart. The expected rows are calculated
// here with one CalcState carried through them in table order, because a row can depend on the
// rows before it. The last test limits the room for output and expects the sweep to end with a
// StreamFailure.
std::vector<std::string> Texts(const SweepRange& range) {
  std::vector<std::string> texts;
  for (std::int64_t row = 0; row < range.RowCount(); ++row) texts.push_back(range.ValueText(row));
  return texts;
}

using Strings = std::vector<std::string>;

TEST(ParseSweepRange, StepTextsAreExactDecimals) {
  const struct {
    const char* range;
    // Compared as text, which shows that no binary rounding creeps in: adding 0.1 three times in
    // doubles gives 0.30000000000000004, but the row must read 0.3. The texts are also normalised:
    // "+2" becomes 2, ".5" becomes 0.5, "007" becomes 7 and "-0" becomes 0.
    Strings texts;
  } cases[] = {
      {"0:30:5", {"0", "5", "10", "15", "20", "25", "30"}},
      {"0:1:0.1", {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}},
      {"0:10:3", {"0", "3", "6", "9"}},  // TO not reached exactly: the last row stays below it
      {"30:0:-7.5", {"30", "22.5", "15", "7.5", "0"}},
      {"-1:1:0.5", {"-1", "-0.5", "0", "0.5", "1"}},
      {"-0.3:0:0.1", {"-0.3", "-0.2", "-0.1", "0"}},
      {"0.10:0.3:0.05", {"0.1", "0.15", "0.2", "0.25", "0.3"}},
      {".5:1.:.25", {"0.5", "0.75", "1"}},
      {"+2:-2:-2", {"2", "0", "-2"}},
      {"5:5:1", {"5"}},
      {"5:5:-1", {"5"}},
      {"-0:0:1", {"0"}},
      {"007:9.000:1", {"7", "8", "9"}},
      {"0.000000000000001:0.000000000000003:0.000000000000001",
       {"0.000000000000001", "0.000000000000002", "0.000000000000003"}},
      {"99999999999999998:99999999999999999:1", {"99999999999999998", "99999999999999999"}},
      // Trailing zeros of a fraction do not count against the 17 digits.
      {"0:1.5:0.5000000000000000", {"0", "0.5", "1", "1.5"}},
      {"9999999999999999.0000000000:9999999999999999.1:0.1",
       {"9999999999999999", "9999999999999999.1"}},
      {"0.1000000000000000000000000000000000000000000:0.3:0.1", {"0.1", "0.2", "0.3"}},
      {"000000000000000000000001:3:1", {"1", "2", "3"}},  // nor leading zeros
      {"0.00:0.0000000000000001:0.0000000000000001", {"0", "0.0000000000000001"}},
      {"-99999999999999999:-99999999999999998:1", {"-99999999999999999", "-99999999999999998"}},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<SweepRange> range = ParseSweepRange(c.range, error);
    // Fatal, because the range is dereferenced in the next check.
    ASSERT_TRUE(range) << c.range << ": " << error;
    EXPECT_EQ(c.texts, Texts(*range)) << c.range;
  }
}

TEST(ParseSweepRange, LongRangesEndExactlyOnTo) {
  std::string error;
  // 99.9999 / 0.0001 is 999999 steps, and the row for FROM makes it 1000000, the most that is
  // allowed.
  const std::optional<SweepRange> range = ParseSweepRange("0:99.9999:0.0001", error);
  ASSERT_TRUE(range) << error;
  EXPECT_EQ(1'000'000, range->RowCount());
  EXPECT_EQ("0.0001", range->ValueText(1));
  // Rows count from 0, so row 333333 is 333333 x 0.0001 = 33.3333 and the last row has the index
  // 999999.
  EXPECT_EQ("33.3333", range->ValueText(333'333));
  EXPECT_EQ("99.9999", range->ValueText(999'999));
}

TEST(ParseSweepRange, RejectsMalformedRanges) {
  const struct {
    const char* range;
    // The digits are counted after all three numbers are brought to the same count of decimals:
    // -1000000000 has 10 digits, and with the 8 decimals of TO it has 18, one too many. The row
    // count includes FROM, so 0:1:0.0000001 makes 10000000 + 1 rows.
    const char* error;
  } cases[] = {
      {"0:30", "sweep range '0:30' is not FROM:TO:STEP (e.g. 0:30:5)"},
      {"0:30:5:1", "sweep range '0:30:5:1' is not FROM:TO:STEP (e.g. 0:30:5)"},
      {"", "sweep range '' is not FROM:TO:STEP (e.g. 0:30:5)"},
      {"0:30:",
       "sweep range '0:30:': '' is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
      {"a:30:5",
       "sweep range 'a:30:5': 'a' is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
      {"0:1e2:5",
       "sweep range '0:1e2:5': '1e2' is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
      {"0:30: 5",
       "sweep range '0:30: 5': ' 5' is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
      {"0:.:1",
       "sweep range '0:.:1': '.' is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
      {"0:1,5:1",
       "sweep range '0:1,5:1': '1,5' is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
      {"--1:0:1",
       "sweep range '--1:0:1': '--1' is not a decimal number (e.g. 30, -2.5 or 0.1; no exponent)"},
      {"0:30:0", "sweep range '0:30:0': STEP is 0"},
      {"0:30:0.000", "sweep range '0:30:0.000': STEP is 0"},
      {"0:30:-5", "sweep range '0:30:-5': STEP '-5' leads away from TO '30'"},
      {"30:0:5", "sweep range '30:0:5': STEP '5' leads away from TO '0'"},
      {"0:1000000:1", "sweep range '0:1000000:1' makes 1000001 rows; at most 1000000"},
      {"0:1:0.0000001", "sweep range '0:1:0.0000001' makes 10000001 rows; at most 1000000"},
      // More than 17 digits at the common scale: the message names the number and why.
      {"100000000000000000:0:-1",
       "sweep range '100000000000000000:0:-1': FROM '100000000000000000' has 18 digits; at "
       "most 17"},
      {"0:1:0.00000000000000001",
       "sweep range '0:1:0.00000000000000001': TO '1' has 18 digits when written with the 17 "
       "decimals of STEP '0.00000000000000001'; at most 17"},
      {"-1000000000:0.00000001:0.00000001",
       "sweep range '-1000000000:0.00000001:0.00000001': FROM '-1000000000' has 18 digits when "
       "written with the 8 decimals of TO '0.00000001'; at most 17"},
      {"0:1.00000000000000001:1",
       "sweep range '0:1.00000000000000001:1': TO '1.00000000000000001' has 18 digits; at most "
       "17"},
      {"0:1:0.000000000000000000000000000000000000000000000000001",
       "sweep range '0:1:0.0000000000000000000000000000000000'... (57 characters): TO '1' has 52 "
       "digits when written with the 51 decimals of STEP "
       "'0.00000000000000000000000000000000000000'... (53 characters); at most 17"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSweepRange(c.range, error)) << c.range;
    EXPECT_EQ(c.error, error);
  }
  std::string error;
  // The other side of the limit: 0 to 999999 is exactly 1000000 rows, while 0:1000000:1 above is
  // one row too many.
  EXPECT_TRUE(ParseSweepRange("0:999999:1", error)) << "a million rows are allowed: " << error;
}

// A CSV line split into its fields; quoted fields unquoted.
Strings CsvFields(const std::string& line) {
  // Starts with one empty field and adds one per comma outside quotes, so six such commas give
  // seven fields and a trailing comma gives an empty last one.
  Strings fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // A doubled quote inside quotes stands for one quote, so "a""b" gives a"b, and the second
      // one is skipped. The length is tested before the next character is read.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back().push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas end up here too while inside quotes, so they stay part of the field.
        fields.back().push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

// Splits at each newline, even one inside quotes, so it relies on a table row staying on one line.
Strings Lines(const std::string& text) {
  Strings lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Sweep(const FieldTexts& texts, Feld feld, const char* range_text, MomentUnit unit) {
  std::string error;
  const std::optional<SweepRange> range = ParseSweepRange(range_text, error);
  // Records a failed parse; value_or below then keeps the empty optional from being read.
  EXPECT_TRUE(range) << error;
  std::ostringstream out;
  // The status is 0 even when rows hold faults, because a sweep reports them in its own columns.
  EXPECT_EQ(0, RunSweep(texts, {feld, range.value_or(SweepRange{})}, unit, out));
  return out.str();
}

// Exact bits rather than a tolerance: the printed number must read back as the same double, and 0
// and -0 count as different.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Every row equals the recalculation of the same texts, one after the other on one state.
TEST(RunSweep, RowsAreSuccessiveRecalculationsOnOneState) {
  const struct {
    const char* name;
    FieldTexts texts;
    Feld feld;
    const char* range;
    // Written out by hand rather than taken from the range, so the value column has an expectation
    // of its own. For 20:250:45 the last value is 20 + 5 x 45 = 245, since 290 would pass TO.
    Strings values;
    MomentUnit unit;
  } cases[] = {
      {"deflection",
       kDefaultFieldTexts,
       Feld::Teta,
       "0:30:5",
       {"0", "5", "10", "15", "20", "25", "30"},
       MomentUnit::kOzin},
      {"speed",
       kDefaultFieldTexts,
       Feld::TVm,
       "0:1:0.1",
       {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"},
       MomentUnit::kNm},
      {"flap chord into Eingabefehler",
       kDefaultFieldTexts,
       Feld::TTK,
       "20:250:45",
       {"20", "65", "110", "155", "200", "245"},
       MomentUnit::kKgcm},
      {"flap chord across the surface chord, no horn",
       With({{Feld::TRH, ""}}),
       Feld::TTK,
       "160:180:10",
       {"160", "170", "180"},
       MomentUnit::kNcm},
      {"surface chord through 0",
       kDefaultFieldTexts,
       Feld::TTF,
       "-85:85:85",
       {"-85", "0", "85"},
       MomentUnit::kNcm},
      {"horn through 0",
       kDefaultFieldTexts,
       Feld::TRH,
       "16:-16:-8",
       {"16", "8", "0", "-8", "-16"},
       MomentUnit::kKgcm},
      {"lift coefficient, infinite speed",
       With({{Feld::TVm, "1e5120"}}),
       Feld::TCa,
       "-0.5:0.5:0.5",
       {"-0.5", "0", "0.5"},
       MomentUnit::kNcm},
      {"flap span, overflow but at 0",
       With({{Feld::TVm, "1e160"}}),
       Feld::TBK,
       "-1:1:1",
       {"-1", "0", "1"},
       MomentUnit::kNm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string unit_name(InfoOf(c.unit).name);
    const Strings lines = Lines(Sweep(c.texts, c.feld, c.range, c.unit));
    // Fatal, because the header is read from the first line.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::string(FactsOf(c.feld).option) + ",Rudermoment_" + unit_name + ",Servomoment_" +
                  unit_name + ",Rudermoment_text,Servomoment_text,fault,message",
              lines[0]);

    // Declared outside the row loop on purpose: a new state for each row would lose the hinge
    // angle that a row can take over from an earlier one.
    CalcState state;
    // A copy, in which the swept field is overwritten row by row while the others keep the texts
    // of the case.
    FieldTexts texts = c.texts;
    // One line more than there are values, for the header.
    ASSERT_EQ(c.values.size() + 1, lines.size());
    for (std::size_t row = 1; row < lines.size(); ++row) {
      const Strings fields = CsvFields(lines[row]);
      ASSERT_EQ(7u, fields.size()) << lines[row];
      const std::string& value = c.values[row - 1];
      EXPECT_EQ(value, fields[0]);
      texts[static_cast<std::size_t>(c.feld)] = value;
      // A fault ends the calculation of its row alone: the loop goes on with the same state, as
      // the sweep must.
      try {
        const MomentTexts labels = MomenteRechnen(state, texts);
        // With an input error both number cells are empty, but the text cells are still filled and
        // are compared below.
        if (state.InputError) {
          EXPECT_EQ("", fields[1]) << lines[row];
          EXPECT_EQ("", fields[2]) << lines[row];
        } else {
          const double expected[] = {ConvertMoment(state.MR, c.unit),
                                     ConvertMoment(state.SR, c.unit)};
          for (int i = 0; i < 2; ++i) {
            char* end = nullptr;
            const double read = std::strtod(fields[1 + i].c_str(), &end);
            // The test for an empty cell is needed because strtod also stops at the terminator for
            // an empty string and returns 0.
            EXPECT_TRUE(!fields[1 + i].empty() && *end == '\0') << lines[row];
            EXPECT_EQ(Bits(expected[i]), Bits(read)) << lines[row] << " vs " << expected[i];
          }
        }
        EXPECT_EQ(labels.hinge.str(), fields[3]);
        EXPECT_EQ(labels.servo.str(), fields[4]);
        EXPECT_EQ("", fields[5]);
        EXPECT_EQ("", fields[6]);
      } catch (const Exception& fault) {
        // A row with a fault holds the value, four empty cells, the class name and the message, in
        // place of any moments.
        EXPECT_EQ(
            (Strings{value, "", "", "", "", fault.ClassName(), FaultBoxText(fault.Message())}),
            fields);
      }
    }
  }
}

TEST(RunSweep, RowFormats) {
  // Compares the raw table, because CsvFields drops the quotes: texts and messages are quoted,
  // while numbers, class names and empty cells are bare. A flap chord of 170 equals the surface
  // chord and divides by zero; 200 is above it and gives the input error.
  EXPECT_EQ(
      "flap-chord,Rudermoment_Ncm,Servomoment_Ncm,Rudermoment_text,Servomoment_text,fault,message\n"
      "170,,,,,EZeroDivide,\"Gleitkommadivision durch Null.\"\n"
      "200,,,\"Eingabefehler\",\"Eingabefehler\",,\n",
      Sweep(kDefaultFieldTexts, Feld::TTK, "170:200:30", MomentUnit::kNcm));
  const Strings row =
      CsvFields(Lines(Sweep(kDefaultFieldTexts, Feld::TVm, "30:30:1", MomentUnit::kNcm))[1]);
  // The leading blanks belong to the label text and must survive in the cell. Adding 3 skips the
  // value and the two numbers.
  EXPECT_EQ((Strings{"  4.2 Ncm", "  2.0 Ncm", "", ""}), Strings(row.begin() + 3, row.end()));
  const std::string infinite =
      Lines(Sweep(With({{Feld::TCa, "1e5120"}}), Feld::TVm, "-1:1:2", MomentUnit::kNcm))[1];
  // Checked on the raw line, so the infinite moments are shown to be written as bare inf without
  // quotes.
  EXPECT_TRUE(infinite.starts_with("-1,inf,inf,")) << infinite;
}

// The hinge angle of the last row that computed it carries into rows whose flap chord is
// above the surface chord. With the horn emptied it decides the fault: 0 x SH / 0 is an
// invalid operation while no angle has been computed, a division by zero after one has.
TEST(RunSweep, HingeAngleCarriesOverAcrossRows) {
  const FieldTexts no_horn = With({{Feld::TRH, ""}});
  const struct {
    const char* range;
    // For 200:160:-10 the rows 200, 190 and 180 lie above the surface chord with no angle computed
    // yet, so they are invalid operations. Row 170 divides by zero within the angle itself, and
    // 160 computes an angle and then divides by the zero horn.
    Strings faults;
  } cases[] = {
      {"180:200:10", {"EInvalidOp", "EInvalidOp", "EInvalidOp"}},
      {"160:200:10", {"EZeroDivide", "EZeroDivide", "EZeroDivide", "EZeroDivide", "EZeroDivide"}},
      {"200:160:-10", {"EInvalidOp", "EInvalidOp", "EInvalidOp", "EZeroDivide", "EZeroDivide"}},
      // Lam = 1 faults in the hinge angle itself, before storing it: still none computed.
      {"170:190:20", {"EZeroDivide", "EInvalidOp"}},
  };
  for (const auto& c : cases) {
    const Strings lines = Lines(Sweep(no_horn, Feld::TTK, c.range, MomentUnit::kNcm));
    ASSERT_EQ(c.faults.size() + 1, lines.size()) << c.range;
    for (std::size_t i = 0; i < c.faults.size(); ++i) {
      // Field 5 is the fault column, and adding 1 to the row skips the header.
      EXPECT_EQ(c.faults[i], CsvFields(lines[i + 1])[5]) << c.range << ": " << lines[i + 1];
    }
  }
}

// A table nobody can read is not finished: the first row that cannot be written ends the
// sweep, and what was written is the start of the table.
TEST(RunSweep, StopsAtTheFirstRowThatCannotBeWritten) {
  // The same sweep with unlimited room; each shortened run below has to match its beginning.
  const std::string table = Sweep(kDefaultFieldTexts, Feld::Teta, "0:30:1", MomentUnit::kNcm);
  std::string error;
  const SweepRange range = ParseSweepRange("0:30:1", error).value();
  // No room at all, room that ends inside the header line, and room that ends among the rows.
  for (const std::size_t capacity : {std::size_t{0}, std::size_t{50}, table.size() / 2}) {
    testing::FullDevice device(capacity);
    std::ostream out(&device);
    try {
      RunSweep(kDefaultFieldTexts, {Feld::Teta, range}, MomentUnit::kNcm, out);
      // Reached just when RunSweep returns normally, which would mean that the failed write went
      // unnoticed.
      ADD_FAILURE() << "no failure reported with room for " << capacity << " bytes";
    } catch (const StreamFailure& failure) {
      EXPECT_EQ(StreamFailure::Direction::kWrite, failure.direction());
      EXPECT_EQ(ENOSPC, failure.error_number());
    }
    // Exactly the bytes that fitted, in order: nothing is missing before the point of failure.
    EXPECT_EQ(table.substr(0, capacity), device.written());
  }
}

}  // namespace
}  // namespace kelvamor::cli
