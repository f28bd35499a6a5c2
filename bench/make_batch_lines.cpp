// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor_batch_lines [COUNT]: writes COUNT (default 1,000,000) batch input lines to
// standard output, the same lines the in-process batch benchmark uses.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/batch_lines.h"

int main(int argc, char** argv) {
  std::size_t count = 1'000'000;
  if (argc > 1) count = std::strtoull(argv[1], nullptr, 10);
  const std::string lines = kelvamor::bench::MakeBatchLines(count);
  const std::size_t written = std::fwrite(lines.data(), 1, lines.size(), stdout);
  return written == lines.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
