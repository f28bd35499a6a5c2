// SPDX-License-Identifier: GPL-3.0-or-later
// std::cin and std::cout straight on file descriptors 0 and 1 with large buffers, for the
// WebAssembly build under Node (scripts/web).
//
// Emscripten's libc++ reads std::cin through stdio a byte at a time and its in_avail() is
// always 0, so the batch mode, which flushes whenever the next read may wait, would write
// every answer with a call of its own into JavaScript. These buffers read and write 64 KiB
// at a time and know what they hold, so the batch mode flushes once per block of input.
//
// The failures stay those of the native streams: a failed read throws
// std::ios_base::failure carrying errno (as libstdc++'s file buffer does, and the batch mode
// reports it), a failed write leaves errno and fails the stream.
#pragma once

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ios>
#include <iostream>
#include <streambuf>
#include <system_error>

namespace kelvamor::cli {

class DescriptorInput : public std::streambuf {
 public:
  explicit DescriptorInput(int fd) : fd_(fd) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    ssize_t n;
    do {
      n = ::read(fd_, buffer_.data(), buffer_.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw std::ios_base::failure("read", std::error_code(errno, std::generic_category()));
    if (n == 0) return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  int fd_;
  std::array<char, 1 << 16> buffer_;
};

class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

 protected:
  int_type overflow(int_type c) override {
    if (!WriteOut()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return WriteOut() ? 0 : -1; }
  // A line that fits is one copy: std::streambuf's own xsputn goes through a loop of
  // chunks for every call.
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    if (count <= epptr() - pptr()) {
      std::memcpy(pptr(), data, static_cast<std::size_t>(count));
      pbump(static_cast<int>(count));
      return count;
    }
    return std::streambuf::xsputn(data, count);
  }

 private:
  // Writes what the buffer holds; false with errno set when a write fails.
  bool WriteOut() {
    const char* from = pbase();
    while (from < pptr()) {
      const ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      from += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
  }

  int fd_;
  std::array<char, 1 << 16> buffer_;
};

// Puts std::cin on descriptor 0 and std::cout on descriptor 1. The buffers live to the end
// of the process: std::cout is flushed once more as the program exits.
inline void UseDescriptorStreams() {
  std::cin.rdbuf(new DescriptorInput(0));
  std::cout.rdbuf(new DescriptorOutput(1));
}

}  // namespace kelvamor::cli
