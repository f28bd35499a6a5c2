// SPDX-License-Identifier: GPL-3.0-or-later
// The resident memory of this process, for the memory test and benchmark of long pastes.
#pragma once

#include <cstdio>

namespace kelvamor::testing {

// Resident set size in kB, from /proc/self/statm (pages of 4 kB); 0 where it cannot be read.
inline long ResidentKb() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * 4;
}

}  // namespace kelvamor::testing
