// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/stream_failure.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace kelvamor::cli {
namespace {

std::string FailureText(StreamFailure::Direction direction, int error_number) {
  std::string text = direction == StreamFailure::Direction::kWrite ? "cannot write the output"
                                                                   : "cannot read the input";
  // With 0 there is no failed call to name, and strerror(0) would append a text that describes no
  // error.
  if (error_number != 0) text.append(": ").append(std::strerror(error_number));
  return text;
}

}  // namespace

StreamFailure::StreamFailure(Direction direction, int error_number)
    : std::runtime_error(FailureText(direction, error_number)),
      direction_(direction),
      error_number_(error_number) {}

// errno is read as the constructor's argument, before FailureText builds its string, since
// allocating or calling strerror may change it.
void ThrowWriteFailure() { throw StreamFailure(StreamFailure::Direction::kWrite, errno); }

}  // namespace kelvamor::cli
