// SPDX-License-Identifier: GPL-3.0-or-later
// Stream buffers for the batch mode's reading and flushing.
//
// UnbufferedSource: an input that gives one character a read and never says how many wait.
// ChunkedSource: an input that gives its text a few bytes at a time, as a pipe does when
// the writer writes in pieces: each read (underflow) makes the next `chunk` bytes
// available, and in_avail() says no more than those.
#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>

namespace kelvamor::testing {

class ChunkedSource : public std::streambuf {
 public:
  // `on_read` runs before each read that makes more bytes available.
  ChunkedSource(std::string text, std::size_t chunk, std::function<void()> on_read = {})
      : text_(std::move(text)), chunk_(chunk), on_read_(std::move(on_read)) {
    setg(text_.data(), text_.data(), text_.data());
  }

  // How many reads made bytes available.
  int reads() const { return reads_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    char* const end = text_.data() + text_.size();
    if (egptr() == end) return traits_type::eof();
    if (on_read_) on_read_();
    ++reads_;
    const std::size_t left = static_cast<std::size_t>(end - egptr());
    setg(text_.data(), egptr(), egptr() + (chunk_ < left ? chunk_ : left));
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_;
  std::size_t chunk_;
  std::function<void()> on_read_;
  int reads_ = 0;
};

// An input without a buffer, as stdio's synchronized one: every character comes from a
// read of its own (uflow), and in_avail() is always 0.
class UnbufferedSource : public std::streambuf {
 public:
  explicit UnbufferedSource(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    return next_ < text_.size() ? traits_type::to_int_type(text_[next_]) : traits_type::eof();
  }
  int_type uflow() override {
    const int_type c = underflow();
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++next_;
    return c;
  }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

// An output with a buffer of its own, as a file's: what is written reaches delivered()
// only when the buffer is flushed or full.
class BufferedSink : public std::streambuf {
 public:
  BufferedSink() { setp(buffer_, buffer_ + sizeof buffer_); }

  const std::string& delivered() const { return delivered_; }

 protected:
  int sync() override {
    delivered_.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }
  int_type overflow(int_type c) override {
    sync();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

 private:
  char buffer_[4096];
  std::string delivered_;
};

}  // namespace kelvamor::testing
