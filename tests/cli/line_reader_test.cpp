// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_reader.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "cli/byte_scan.h"
#include "tests/cli/chunked_source.h"

namespace kelvamor::cli {
namespace {

struct Line {
  std::string text;
  bool newline;
  friend bool operator==(const Line&, const Line&) = default;
};

std::vector<Line> ReadAll(std::streambuf& source, std::size_t block) {
  LineReader reader(source, block);
  std::vector<Line> lines;
  std::string_view line;
  while (reader.Next(line, [] {})) lines.push_back({std::string(line), reader.ended_by_newline()});
  return lines;
}

// What the reader should find: the text split at every LF, the last piece a line of its
// own unless it is empty.
std::vector<Line> Expected(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
      lines.push_back({std::string(text), false});
      break;
    }
    lines.push_back({std::string(text.substr(0, lf)), true});
    text.remove_prefix(lf + 1);
  }
  return lines;
}

// Every way a line can meet the end of the reader's buffer or of what the stream buffer
// gives at once: inside a line, at a CR before its LF, at the LF, lines longer than the
// buffer (which grows), a last line without a LF, NUL bytes, empty lines.
TEST(LineReader, LinesAcrossTheBuffersEnds) {
  const std::string long_line(3 * 1000 + 7, 'x');
  const std::string inputs[] = {
      "",
      "\n",
      "\n\n\n",
      "a",
      "a\n",
      "one\ntwo\nthree",
      "one\r\ntwo\r\nthree\r\n",
      "30\t170\t40\t450\t9\t0.9\t7.5\t16\r\n30\t170\t40\t450\t9\t0.9\t7.5\t16",
      std::string("nul\0inside\n\0\n", 13),
      long_line + "\n" + long_line,
      "short\n" + long_line + "\r\nshort\n",
  };
  for (const std::string& input : inputs) {
    for (const std::size_t block : {1u, 2u, 3u, 7u, 8u, 9u, 64u, 1000u}) {
      for (const std::size_t chunk : {1u, 2u, 5u, 16u, 100000u}) {
        testing::ChunkedSource source(input, chunk);
        EXPECT_EQ(Expected(input), ReadAll(source, block))
            << "input of " << input.size() << " bytes, block " << block << ", chunk " << chunk;
      }
      std::stringbuf whole(input);
      EXPECT_EQ(Expected(input), ReadAll(whole, block)) << input.size() << " bytes, block " << block;
      testing::UnbufferedSource unbuffered(input);
      EXPECT_EQ(Expected(input), ReadAll(unbuffered, block))
          << input.size() << " bytes unbuffered, block " << block;
    }
  }
}

// `before_wait` runs when the reader has no whole line left and the stream buffer has
// nothing more at hand, and only then.
TEST(LineReader, CallsBeforeWaitOnlyWhenTheReadMayWait) {
  testing::ChunkedSource source("one\ntwo\nthr", 8);  // "one\ntwo\n", then "thr"
  LineReader reader(source, 64);
  int waits = 0;
  const auto wait = [&waits] { ++waits; };
  std::string_view line;
  ASSERT_TRUE(reader.Next(line, wait));
  EXPECT_EQ("one", line);
  EXPECT_EQ(1, waits);  // nothing was taken before
  ASSERT_TRUE(reader.Next(line, wait));
  EXPECT_EQ("two", line);
  EXPECT_EQ(1, waits);  // still in what the first read brought
  ASSERT_TRUE(reader.Next(line, wait));
  EXPECT_EQ("thr", line);
  EXPECT_FALSE(reader.ended_by_newline());
  EXPECT_EQ(3, waits);  // for "thr", and to learn that nothing follows it
  EXPECT_FALSE(reader.Next(line, wait));
}

// A stream buffer that never says what it holds is read up to each line's end: one wait
// a line, not one a character.
TEST(LineReader, WaitsOnceALineWhereTheStreamBufferSaysNothing) {
  testing::UnbufferedSource source("one\ntwo\nthr");
  LineReader reader(source, 64);
  int waits = 0;
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line, [&waits] { ++waits; })) lines.emplace_back(line);
  EXPECT_EQ((std::vector<std::string>{"one", "two", "thr"}), lines);
  EXPECT_EQ(3, waits);
}

// A reader that goes leaves a string stream after the last line it handed out.
TEST(LineReader, PutsBackWhatItDidNotHandOut) {
  std::istringstream in("one\ntwo\nthree\nfour\n");
  {
    LineReader reader(*in.rdbuf());
    std::string_view line;
    ASSERT_TRUE(reader.Next(line, [] {}));
    ASSERT_TRUE(reader.Next(line, [] {}));
    EXPECT_EQ("two", line);
  }
  EXPECT_EQ(8, in.tellg());
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ("three", rest);
}

TEST(ByteScan, FindsEveryByteAtEveryOffset) {
  // Each byte value once at each place of a word, among its neighbours in value (a byte
  // one apart differs in the lowest bit, where a borrow would show), and bytes above 0x7F.
  for (const int value : {0x00, 0x09, 0x0A, 0x0B, 0x7F, 0x80, 0x8A, 0xFF}) {
    const char byte = static_cast<char>(value);
    for (std::size_t size = 0; size <= 20; ++size) {
      for (std::size_t at = 0; at <= size; ++at) {
        std::string text(size, static_cast<char>(value ^ 1));
        if (at < size) text[at] = byte;
        EXPECT_EQ(at, static_cast<std::size_t>(
                          byte_scan::Find(text.data(), text.data() + size, byte) - text.data()))
            << value << " at " << at << " of " << size;
        std::vector<std::size_t> found;
        byte_scan::ForEach(text.data(), size, byte, [&](std::size_t i) { found.push_back(i); });
        EXPECT_EQ(at < size ? std::vector<std::size_t>{at} : std::vector<std::size_t>{}, found)
            << value << " at " << at << " of " << size;
      }
    }
  }
  // Several in one word and across words, first to last.
  const std::string tabs = "\t\ta\t\t\tbcdefgh\tij\t";
  std::vector<std::size_t> found;
  byte_scan::ForEach(tabs.data(), tabs.size(), '\t', [&](std::size_t i) { found.push_back(i); });
  EXPECT_EQ((std::vector<std::size_t>{0, 1, 3, 4, 5, 13, 16}), found);
}

}  // namespace
}  // namespace kelvamor::cli
