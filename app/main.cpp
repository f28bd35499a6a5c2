// SPDX-License-Identifier: GPL-3.0-or-later
// Kelvamor: hinge and servo moments of a model aircraft control flap.
#include <cstdio>
#include <cstring>

#include "app/startup.h"

int main(int argc, char** argv) {
  // The program's one option of its own, answered before Qt starts, so it needs no display.
  // Everything else on the command line is Qt's (-platform, -qwindowgeometry, ...).
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("kelvamor " KELVAMOR_VERSION);
    return 0;
  }
  return kelvamor::KelvamorMain(argc, argv);
}
