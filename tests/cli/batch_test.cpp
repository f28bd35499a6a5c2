// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace kelvamor::cli {
namespace {

struct BatchResult {
  std::string output;
  int status;
};

BatchResult Batch(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  const int status = RunBatch(in, out);
  return {out.str(), status};
}

constexpr const char* kDefaults = "30\t170\t40\t450\t9\t0.9\t7.5\t16";

TEST(RunBatch, OneOutputLinePerInputLine) {
  const BatchResult r = Batch(std::string(kDefaults) + "\n" +
                            "30\t170\t85\t450\t9\t0.9\t7.5\t16\r\n"  // CR dropped
                            "30\t170\t200\t450\t9\t0.9\t7.5\t16\n"
                            "30\t\t40\t450\t9\t0.9\t7.5\t16\n"      // emptied surface chord
                            "30\t0\t0\t450\t9\t0.9\t7.5\t16\n"
                            "1e200\t170\t40\t450\t9\t0.9\t7.5\t16");  // no final newline
  EXPECT_EQ(
      "ok\t  4.2 Ncm\t  2.0 Ncm\n"
      "ok\t 18.2 Ncm\t  8.5 Ncm\n"
      "ok\tEingabefehler\tEingabefehler\n"
      "fault\tEZeroDivide\tGleitkommadivision durch Null.\n"
      "fault\tEInvalidOp\tUngültige Gleitkommaoperation.\n"
      "fault\tEOverflow\tGleitkommaüberlauf.\n",
      r.output);
  EXPECT_EQ(0, r.status);
}

TEST(RunBatch, MalformedLinesAreReportedAndTheRunGoesOn) {
  const BatchResult r = Batch(std::string("\n") +                       // empty line: one field
                            "30\t170\t40\n" +                         // too few
                            kDefaults + "\textra\n" +                 // too many
                            kDefaults + "\n");
  EXPECT_EQ(
      "error\texpected 8 TAB-separated field texts, found 1\n"
      "error\texpected 8 TAB-separated field texts, found 3\n"
      "error\texpected 8 TAB-separated field texts, found 9\n"
      "ok\t  4.2 Ncm\t  2.0 Ncm\n",
      r.output);
  EXPECT_EQ(2, r.status);
}

// All lines are successive changes of one window: the hinge angle carries over.
TEST(RunBatch, HingeAngleCarriesOverBetweenLines) {
  const std::string wide = "30\t170\t400\t450\t9\t0.9\t7.5\t16\n";
  const std::string wide_no_horn = "30\t170\t400\t450\t9\t0.9\t7.5\t\n";
  EXPECT_EQ("ok\tEingabefehler\tEingabefehler\nfault\tEInvalidOp\tUngültige Gleitkommaoperation.\n",
            Batch(wide + wide_no_horn).output);
  EXPECT_EQ(
      "ok\t  4.2 Ncm\t  2.0 Ncm\nok\tEingabefehler\tEingabefehler\n"
      "fault\tEZeroDivide\tGleitkommadivision durch Null.\n",
      Batch(std::string(kDefaults) + "\n" + wide + wide_no_horn).output);
}

// Field bytes are passed as they are: 8-bit bytes end a number like any other junk, and
// a NUL inside a field does not end the line.
TEST(RunBatch, FieldBytesAreTakenAsTheyAre) {
  const std::string line = std::string("30\t170\t40\t450\t9\t0.9\xB0\t7.5\t16") + '\0' + "5\n";
  EXPECT_EQ("ok\t 18.2 Ncm\t  8.5 Ncm\n", Batch(line).output);  // "0.9°" counts as 9, "16\0" 5 as 16
  EXPECT_EQ("ok\t 18.2 Ncm\t  8.5 Ncm\n",
            Batch("30\t170\t40\t450\t9\t0.9 \t7.5\t16\n").output);
}

TEST(RunBatch, LongLinesAndManyLines) {
  const std::string long_speed = "0." + std::string(100000, '0') + "3e100002";
  const BatchResult r = Batch(long_speed + "\t170\t40\t450\t9\t0.9\t7.5\t16\n");
  EXPECT_EQ("ok\t  4.2 Ncm\t  2.0 Ncm\n", r.output);

  std::string many;
  for (int i = 0; i < 10000; ++i) many += std::string(kDefaults) + "\n";
  const BatchResult m = Batch(many);
  EXPECT_EQ(10000u * std::string("ok\t  4.2 Ncm\t  2.0 Ncm\n").size(), m.output.size());
}

}  // namespace
}  // namespace kelvamor::cli
