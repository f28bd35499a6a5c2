// SPDX-License-Identifier: GPL-3.0-or-later
// Failed standard streams in kelvamor-calc: an output that cannot be written (a full disk,
// a reader that has gone away with SIGPIPE ignored, a closed descriptor) or an input that
// cannot be read (a directory, a closed descriptor, an I/O error).
//
// A failed stream ends the run: the modes check their streams and throw StreamFailure,
// and main says what failed in one line on standard error and exits with status 1.
// Nothing here reads or writes the data itself.
#pragma once

#include <ostream>
#include <stdexcept>

namespace kelvamor::cli {

class StreamFailure : public std::runtime_error {
 public:
  enum class Direction { kRead, kWrite };

  // `error_number` is the errno of the call that failed, 0 when it is not known. what()
  // is "cannot write the output: No space left on device", "cannot read the input: Is a
  // directory", or without the ": reason" when the error number is 0.
  StreamFailure(Direction direction, int error_number);

  Direction direction() const { return direction_; }
  int error_number() const { return error_number_; }

 private:
  Direction direction_;
  int error_number_;
};

// Throws StreamFailure(kWrite, errno).
[[noreturn]] void ThrowWriteFailure();

// Throws when `out` has failed. Call it right after a write or a flush, while errno still
// holds what the failed write(2) left there. A stream fails only when its buffer is
// written out, so checking after every buffered write costs a test of the state, no call.
inline void CheckWritten(const std::ostream& out) {
  if (out.fail()) [[unlikely]]
    ThrowWriteFailure();
}

// Flushes `out` and throws when that or an earlier write failed.
inline void FlushChecked(std::ostream& out) {
  out.flush();
  CheckWritten(out);
}

}  // namespace kelvamor::cli
