// SPDX-License-Identifier: GPL-3.0-or-later
// kelvamor-calc: the recalculation of the Kelvamor window, from a terminal or a script.
#include <iostream>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/faults.h"
#include "calc/fp_environment.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/field_notes.h"
#include "cli/model_output.h"
#include "cli/plot_output.h"
#include "cli/single_use.h"
#include "cli/stream_failure.h"
#include "cli/sweep.h"
#ifdef __EMSCRIPTEN__
#include "cli/descriptor_streams.h"
#endif
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "frontend/text_encoding.h"
#endif

namespace {

namespace cli = kelvamor::cli;

// --help and --version: written and checked like every other output.
int WriteInformation(std::string_view text) {
  std::cout << text;
  cli::FlushChecked(std::cout);
  return 0;
}

int Run(const cli::CommandLine& command) {
  switch (command.mode) {
    case cli::Mode::kHelp:
      return WriteInformation(cli::UsageText(true));
    case cli::Mode::kVersion:
      return WriteInformation("kelvamor-calc " KELVAMOR_VERSION "\n");
    case cli::Mode::kUsageError:
      std::cerr << "kelvamor-calc: " << command.error << '\n' << cli::UsageText(false);
      return 2;
    case cli::Mode::kBatch:
      return cli::RunBatch(std::cin, std::cout,
                           command.unitGiven ? std::optional(command.unit) : std::nullopt);
    case cli::Mode::kModel:
      return cli::RunModel(
          command.modelPath, command.output == cli::SingleOutput::kJson, std::cout, std::cerr,
          command.sheetPath.empty()
              ? std::nullopt
              : std::optional<cli::SheetRequest>(
                    {command.sheetPath, command.paper, cli::TodaysStamp(KELVAMOR_VERSION)}));
    case cli::Mode::kSweep:
      std::cerr << cli::FieldNotes(command.texts, command.sweep.feld);
      return cli::RunSweep(command.texts, command.sweep, command.unit, std::cout, command.servo);
    case cli::Mode::kSingle:
      if (!command.plotPath.empty() || !command.plotSpeedPath.empty()) {
        const int status = cli::WritePlots(command.texts, command.servo, command.unit,
                                           command.plotPath, command.plotSpeedPath, std::cerr);
        if (status != 0) return status;
      }
      std::cerr << cli::FieldNotes(command.texts);
      return cli::RunSingle(command.texts, command.output, command.unit, std::cout, std::cerr,
                            command.servo);
  }
  return 2;
}

#ifdef _WIN32
// The arguments as UTF-8, as on Linux: argv holds them in the ANSI code page, which has no
// room for every character (a "·" or "°" in a value, a file name in another script).
std::vector<std::string> Utf8Arguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  // wchar_t holds UTF-16 units on Windows.
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  for (int i = 1; wide != nullptr && i < count; ++i) {
    args.push_back(kelvamor::Utf8FromUtf16(reinterpret_cast<const char16_t*>(wide[i])));
  }
  LocalFree(wide);
  return args;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  kelvamor::PrepareExtendedArithmetic();
#ifdef _WIN32
  // The C runtime's text mode would write every LF as CR LF and take a 0x1A byte read for
  // the end of the input: the standard streams carry bytes, as on Linux, so the output is
  // the same byte for byte. The batch mode drops the CR of a CR LF line end itself.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
#ifdef __EMSCRIPTEN__
  cli::UseDescriptorStreams();  // large blocks in and out under Node, not a call per line
#endif
  try {
#ifdef _WIN32
    static_cast<void>(argc);
    static_cast<void>(argv);
    const std::vector<std::string> utf8 = Utf8Arguments();
    const std::vector<std::string_view> args(utf8.begin(), utf8.end());
#else
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
    const cli::CommandLine command = cli::ParseCommandLine(args);
    kelvamor::SetLanguage(command.language);
    return Run(command);
  } catch (const cli::StreamFailure& failure) {
    std::cerr << "kelvamor-calc: " << failure.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    std::cout.flush();  // what was answered before is good
    std::cerr << kelvamor::FaultBoxText(kelvamor::kOutOfMemoryMessage) << '\n';
    return 1;
  }
}
