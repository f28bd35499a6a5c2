// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/line_reader.h"

namespace kelvamor::cli {

LineReader::~LineReader() {
  // Last byte first, each where it came from; a stream buffer that takes no more ends it.
  try {
    while (end_ > begin_) {
      if (std::streambuf::traits_type::eq_int_type(source_.sputbackc(buffer_[end_ - 1]),
                                                   std::streambuf::traits_type::eof()))
        break;
      --end_;
    }
  } catch (...) {
    // Putting back is a courtesy to the caller's stream; the run has ended either way.
  }
}

void LineReader::MakeRoom() {
  if (begin_ > 0) {
    const std::size_t kept = end_ - begin_;
    if (kept > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    scanned_ -= begin_;
    end_ = kept;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
}

void LineReader::TakeUpToNewline() {
  while (end_ < buffer_.size()) {
    const std::streambuf::int_type c = source_.sbumpc();
    if (std::streambuf::traits_type::eq_int_type(c, std::streambuf::traits_type::eof())) {
      at_end_ = true;
      return;
    }
    buffer_[end_++] = std::streambuf::traits_type::to_char_type(c);
    if (buffer_[end_ - 1] == '\n') return;
  }
}

}  // namespace kelvamor::cli
