// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-calc: the recalculation of the Kelvamor window, from a terminal or a script.
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/single_use.h"
#include "cli/sweep.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const kelvamor::cli::CommandLine command = kelvamor::cli::ParseCommandLine(args);

  try {
    switch (command.mode) {
      case kelvamor::cli::Mode::kHelp:
        std::cout << kelvamor::cli::UsageText(true);
        return 0;
      case kelvamor::cli::Mode::kVersion:
        std::cout << "kelvamor-calc " KELVAMOR_VERSION "\n";
        return 0;
      case kelvamor::cli::Mode::kUsageError:
        std::cerr << "kelvamor-calc: " << command.error << '\n' << kelvamor::cli::UsageText(false);
        return 2;
      case kelvamor::cli::Mode::kBatch:
        return kelvamor::cli::RunBatch(std::cin, std::cout);
      case kelvamor::cli::Mode::kSweep:
        return kelvamor::cli::RunSweep(command.texts, command.sweep, command.unit, std::cout);
      case kelvamor::cli::Mode::kSingle:
        return kelvamor::cli::RunSingle(command.texts, command.output, command.unit, std::cout,
                                        std::cerr);
    }
  } catch (const std::bad_alloc&) {
    std::cerr << "Zu wenig Arbeitsspeicher.\n";
    return 1;
  }
  return 2;
}
