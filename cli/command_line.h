// The command line of kelvamor-calc: what to do, and the field texts for single use.
//
// It only parses; running the recalculation is main's and RunBatch's job.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "calc/momente.h"

namespace kelvamor::cli {

enum class Mode { kSingle, kBatch, kHelp, kVersion, kUsageError };

struct CommandLine {
  Mode mode = Mode::kSingle;
  // Single use: the window's default texts, overridden by each option given. The views
  // point into the argument strings (or the static defaults).
  FieldTexts texts = kDefaultFieldTexts;
  std::string error;  // for kUsageError: what was wrong, in one line
};

// Parses the arguments after the program name. Field options take the next argument
// as their text whatever it holds ("--chord ''", "--speed -30"), or the part after "=".
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// The usage text of --help; the first lines are the short usage of a usage error.
std::string UsageText(bool full);

}  // namespace kelvamor::cli
