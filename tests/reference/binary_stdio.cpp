// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the probes on Windows: their standard streams carry bytes, as on Linux. The C
// runtime's text mode would end each line with CR LF, which the Python side reads as part of
// the answer.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const bool kBinaryStdio = [] {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  return true;
}();

}  // namespace
