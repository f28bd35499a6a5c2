// SPDX-License-Identifier: GPL-3.0-or-later
// LineReader: the lines of a stream buffer, taken from it in large blocks.
//
// The batch mode reads millions of short lines. std::getline copies each into a string a
// character at a time (libc++'s does so under Node); this takes whatever the stream buffer
// holds or can give at once into one buffer of its own, finds the line ends (byte_scan.h) and
// hands out views into that buffer. A line longer than the buffer grows it.
//
// It never asks for more than the stream buffer says it has (in_avail()) unless it has no
// whole line left, and then calls the caller's `before_wait` first: that is where a read
// may have to wait for a writer, so the batch mode flushes its answers there, and a script
// that writes a line and waits for its answer gets it. A stream buffer whose in_avail()
// says nothing is read a character at a time up to the line's end, as getline reads it.
//
// What the stream buffer throws (std::ios_base::failure for a failed read, std::bad_alloc)
// goes on to the caller as it is. Bytes taken but not handed out as lines are put back
// into the stream buffer as far as it takes them when the reader goes, so a run that stops
// early leaves a string stream after the last line it read.
#pragma once

#include <cstddef>
#include <cstring>
#include <streambuf>
#include <string_view>
#include <vector>

#include "cli/byte_scan.h"

namespace kelvamor::cli {

class LineReader {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 16;

  explicit LineReader(std::streambuf& source, std::size_t block = kBlock)
      : source_(source), buffer_(block > 0 ? block : 1) {}
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, without its LF (a CR before the LF is kept), valid until the next call;
  // false at the end of the input. The last line may end without a LF: then
  // ended_by_newline() is false after it.
  template <class BeforeWait>
  bool Next(std::string_view& line, BeforeWait&& before_wait) {
    for (;;) {
      const char* const base = buffer_.data();
      const char* const lf = byte_scan::Find(base + scanned_, base + end_, '\n');
      if (lf != base + end_) {
        const auto at = static_cast<std::size_t>(lf - base);
        line = std::string_view(base + begin_, at - begin_);
        begin_ = scanned_ = at + 1;
        newline_ = true;
        return true;
      }
      scanned_ = end_;
      if (at_end_) {
        if (begin_ == end_) return false;
        line = std::string_view(base + begin_, end_ - begin_);
        begin_ = scanned_ = end_;
        newline_ = false;
        return true;
      }
      Fill(before_wait);
    }
  }

  bool ended_by_newline() const { return newline_; }

 private:
  // Takes more bytes from the source, or sets at_end_.
  template <class BeforeWait>
  void Fill(BeforeWait& before_wait) {
    MakeRoom();
    std::streamsize available = source_.in_avail();
    if (available <= 0) {
      before_wait();
      if (std::streambuf::traits_type::eq_int_type(source_.sgetc(),
                                                   std::streambuf::traits_type::eof())) {
        at_end_ = true;
        return;
      }
      available = source_.in_avail();
      if (available <= 0) {
        // A stream buffer that does not say what it holds (one without a buffer, as stdio's
        // synchronized one): the rest of the line a character at a time, as getline takes
        // it, so that the answers are still flushed once a line and not once a byte.
        TakeUpToNewline();
        return;
      }
    }
    const std::size_t room = buffer_.size() - end_;
    const std::size_t want =
        static_cast<std::size_t>(available) < room ? static_cast<std::size_t>(available) : room;
    const std::streamsize got = source_.sgetn(buffer_.data() + end_, static_cast<std::streamsize>(want));
    if (got <= 0) {
      at_end_ = true;
      return;
    }
    end_ += static_cast<std::size_t>(got);
  }

  // Moves the unfinished line to the start of the buffer, and doubles the buffer when the
  // line fills it.
  void MakeRoom();

  // Takes characters one at a time up to a LF, the end of the input or a full buffer.
  void TakeUpToNewline();

  std::streambuf& source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // the first byte not handed out
  std::size_t scanned_ = 0;  // bytes before this hold no LF after begin_
  std::size_t end_ = 0;      // the end of what was taken from the source
  bool at_end_ = false;
  bool newline_ = false;
};

}  // namespace kelvamor::cli
