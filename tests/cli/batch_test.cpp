// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch.h"

#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/stream_failure.h"
#include "tests/cli/chunked_source.h"
#include "tests/cli/failing_streams.h"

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
constexpr std::string_view kDefaultAnswer = "ok\t  4.2 Ncm\t  2.0 Ncm\n";

// The StreamFailure that RunBatch throws; nothing (and a test failure) when it returns.
std::optional<StreamFailure> FailureOf(std::istream& in, std::ostream& out) {
  try {
    const int status = RunBatch(in, out);
    ADD_FAILURE() << "RunBatch returned " << status << " instead of reporting the failure";
  } catch (const StreamFailure& failure) {
    return failure;
  }
  return std::nullopt;
}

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

// With a unit, and only then, an ok line has the two moments as numbers after its texts;
// Eingabefehler leaves them empty, fault and error lines are those of the contract.
TEST(RunBatch, UnitAddsTheMomentsAsNumbers) {
  const std::string input = std::string(kDefaults) + "\n" +
                            "30\t170\t200\t450\t9\t0.9\t7.5\t16\n"   // Eingabefehler
                            "30\t\t40\t450\t9\t0.9\t7.5\t16\n"       // a fault
                            "30\t170\n"                                 // too few fields
                            "30\t170\t40\t-1e5120\t9\t0.9\t7.5\t16\n";  // -inf
  const std::string contract =
      "ok\t  4.2 Ncm\t  2.0 Ncm\n"
      "ok\tEingabefehler\tEingabefehler\n"
      "fault\tEZeroDivide\tGleitkommadivision durch Null.\n"
      "error\texpected 8 TAB-separated field texts, found 2\n"
      "ok\t -Inf Ncm\t -Inf Ncm\n";
  const BatchResult without = Batch(input);
  EXPECT_EQ(contract, without.output);
  EXPECT_EQ(2, without.status);

  std::istringstream in(input);
  std::ostringstream out;
  // MR = 4.235534741256159 N·cm and SR = 1.9854069099638245 N·cm ÷ 9.80665 N·cm per kg·cm.
  EXPECT_EQ(2, RunBatch(in, out, MomentUnit::kKgcm));
  EXPECT_EQ(
      "ok\t  4.2 Ncm\t  2.0 Ncm\t0.431904344629018\t0.20245516154485219\n"
      "ok\tEingabefehler\tEingabefehler\t\t\n"
      "fault\tEZeroDivide\tGleitkommadivision durch Null.\n"
      "error\texpected 8 TAB-separated field texts, found 2\n"
      "ok\t -Inf Ncm\t -Inf Ncm\t-inf\t-inf\n",
      out.str());

  std::istringstream in_ncm(std::string(kDefaults) + "\n");
  std::ostringstream out_ncm;
  RunBatch(in_ncm, out_ncm, MomentUnit::kNcm);  // asked for in N·cm: numbers all the same
  EXPECT_EQ("ok\t  4.2 Ncm\t  2.0 Ncm\t4.235534741256159\t1.9854069099638245\n", out_ncm.str());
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

// Windows editors start a UTF-8 file with a byte order mark: skipped at the very start of
// the input, field text anywhere else (where it makes the speed 0, as in the window).
TEST(RunBatch, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string line = std::string(kDefaults) + "\n";
  const std::string no_speed = "ok\t  0.0 Ncm\t  0.0 Ncm\n";
  const std::string empty_line = "error\texpected 8 TAB-separated field texts, found 1\n";
  const std::string two = std::string(kDefaultAnswer) + std::string(kDefaultAnswer);
  const struct {
    const char* name;
    std::string input;
    std::string output;
    int status;
  } cases[] = {
      {"at the start", bom + line + line, two, 0},
      {"before CR LF", bom + kDefaults + "\r\n", std::string(kDefaultAnswer), 0},
      {"without a newline", bom + kDefaults, std::string(kDefaultAnswer), 0},
      {"alone", bom, "", 0},
      {"before an empty line", bom + "\n" + line, empty_line + std::string(kDefaultAnswer), 2},
      {"twice", bom + bom + line, no_speed, 0},
      {"in the second line", line + bom + line, std::string(kDefaultAnswer) + no_speed, 0},
      {"cut short", "\xEF\xBB" + line, no_speed, 0},
  };
  for (const auto& c : cases) {
    const BatchResult r = Batch(c.input);
    EXPECT_EQ(c.output, r.output) << c.name;
    EXPECT_EQ(c.status, r.status) << c.name;
  }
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

// The input as a pipe gives it, a few bytes at a time, cut anywhere: inside a field, between
// the CR and the LF, inside the byte order mark, before a last line without a LF. The
// answers are those of the whole input read at once.
TEST(RunBatch, InputCutAnywhereGivesTheSameAnswers) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string inputs[] = {
      bom + kDefaults + "\r\n" + "30\t170\t85\t450\t9\t0.9\t7.5\t16\r\n\n" + kDefaults,
      std::string(kDefaults) + "\n30\t\t40\t450\t9\t0.9\t7.5\t16\n30\t170\t40\n" + kDefaults + "\n",
      bom,
      bom + "\n",
      "\xEF\xBB" + std::string(kDefaults) + "\r\n",
  };
  for (const std::string& input : inputs) {
    const BatchResult whole = Batch(input);
    for (std::size_t chunk = 1; chunk <= input.size(); ++chunk) {
      testing::ChunkedSource source(input, chunk);
      std::istream in(&source);
      std::ostringstream out;
      const int status = RunBatch(in, out);
      EXPECT_EQ(whole.output, out.str()) << "chunks of " << chunk << " of " << input.size();
      EXPECT_EQ(whole.status, status) << "chunks of " << chunk << " of " << input.size();
    }
  }
}

// A script that writes a line and waits for its answer gets it: the answers are flushed
// before every read that may have to wait, here each line's.
TEST(RunBatch, AnswersAreFlushedBeforeTheInputIsWaitedFor) {
  testing::BufferedSink sink;
  std::ostream out(&sink);
  std::vector<std::string> delivered_at_read;
  const std::string line = std::string(kDefaults) + "\n";
  testing::ChunkedSource source(line + line + line, line.size(),
                                [&] { delivered_at_read.push_back(sink.delivered()); });
  std::istream in(&source);
  EXPECT_EQ(0, RunBatch(in, out));
  const std::string one(kDefaultAnswer);
  EXPECT_EQ((std::vector<std::string>{"", one, one + one}), delivered_at_read);
  EXPECT_EQ(one + one + one, sink.delivered());
}

// A full disk or a reader that has gone: the run stops at the first answer that cannot be
// written and reads no further line.
TEST(RunBatch, StopsAtTheFirstLineThatCannotBeWritten) {
  const std::string line = std::string(kDefaults) + "\n";
  std::string input;
  for (int i = 0; i < 100; ++i) input += line;
  const struct {
    std::size_t capacity;
    std::size_t lines_read;
  } cases[] = {
      {0, 1},                              // nothing fits
      {2 * kDefaultAnswer.size(), 3},      // two answers fit, the third does not
      {2 * kDefaultAnswer.size() + 5, 3},  // the third is cut
  };
  for (const auto& c : cases) {
    std::istringstream in(input);
    testing::FullDevice device(c.capacity);
    std::ostream out(&device);
    const std::optional<StreamFailure> failure = FailureOf(in, out);
    ASSERT_TRUE(failure) << c.capacity;
    EXPECT_EQ(StreamFailure::Direction::kWrite, failure->direction());
    EXPECT_EQ(ENOSPC, failure->error_number());
    EXPECT_STREQ("cannot write the output: No space left on device", failure->what());
    EXPECT_EQ(static_cast<std::streamoff>(c.lines_read * line.size()), in.tellg()) << c.capacity;
    EXPECT_EQ(c.capacity, device.written().size());
  }
}

// A read error is not the end of the input: the lines read before it are answered, a line
// it cuts is not, and the run ends with the error instead of a status.
TEST(RunBatch, ReadErrorIsReportedAfterTheLinesBeforeIt) {
  const struct {
    std::function<void()> failure;
    int error_number;
    const char* message;
  } cases[] = {
      {[] { testing::ThrowReadError(EIO); }, EIO, "cannot read the input: Input/output error"},
      {[] { testing::ThrowReadError(EISDIR); }, EISDIR, "cannot read the input: Is a directory"},
      {[] { throw std::ios_base::failure("no errno"); }, 0, "cannot read the input"},
  };
  for (const auto& c : cases) {
    testing::BrokenSource source(std::string(kDefaults) + "\n" + kDefaults + "\n30\t170",
                                 c.failure);
    std::istream in(&source);
    std::ostringstream out;
    const std::optional<StreamFailure> failure = FailureOf(in, out);
    ASSERT_TRUE(failure) << c.message;
    EXPECT_EQ(StreamFailure::Direction::kRead, failure->direction());
    EXPECT_EQ(c.error_number, failure->error_number());
    EXPECT_STREQ(c.message, failure->what());
    EXPECT_EQ(std::string(kDefaultAnswer) + std::string(kDefaultAnswer), out.str());
  }
}

// A line too long for memory ends the run with std::bad_alloc (main reports it) instead of
// looking like the end of the input.
TEST(RunBatch, OutOfMemoryIsNotTheEndOfTheInput) {
  testing::BrokenSource source(std::string(kDefaults) + "\n", [] { throw std::bad_alloc(); });
  std::istream in(&source);
  std::ostringstream out;
  EXPECT_THROW(RunBatch(in, out), std::bad_alloc);
  EXPECT_EQ(kDefaultAnswer, out.str());
}

}  // namespace
}  // namespace kelvamor::cli
