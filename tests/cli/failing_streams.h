// SPDX-License-Identifier: GPL-3.0-or-later
// Stream buffers that fail as files and pipes do, for the in-process tests of what the
// modes do when their output cannot be written or their input cannot be read.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <ios>
#include <streambuf>
#include <string>
#include <system_error>

namespace kelvamor::testing {

// An output that takes `capacity` bytes and then fails every write as a full disk does,
// errno ENOSPC; like /dev/full with a capacity of 0. Unbuffered: every write reaches it.
class FullDevice : public std::streambuf {
 public:
  explicit FullDevice(std::size_t capacity) : capacity_(capacity) {}

  const std::string& written() const { return written_; }

 protected:
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    const auto room = static_cast<std::streamsize>(capacity_ - written_.size());
    const std::streamsize taken = count < room ? count : room;
    written_.append(data, static_cast<std::size_t>(taken));
    if (taken < count) errno = ENOSPC;
    return taken;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  std::size_t capacity_;
  std::string written_;
};

// An input that serves `text` and then, instead of reporting the end, throws what
// `failure` throws: libstdc++'s file buffer throws std::ios_base::failure with the errno
// of a failed read(2) from underflow.
class BrokenSource : public std::streambuf {
 public:
  BrokenSource(std::string text, std::function<void()> failure)
      : text_(std::move(text)), failure_(std::move(failure)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override {
    failure_();
    return traits_type::eof();
  }

 private:
  std::string text_;
  std::function<void()> failure_;
};

// The failure libstdc++'s file buffer throws when read(2) fails with `error_number`.
inline void ThrowReadError(int error_number) {
  throw std::ios_base::failure("basic_filebuf::underflow error reading the file",
                               std::error_code(error_number, std::generic_category()));
}

}  // namespace kelvamor::testing
