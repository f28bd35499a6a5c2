// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of kelvamor-calc: what to do, the field texts for single use and sweeps,
// and how to write the moments.
//
// It only parses; running the recalculation is the job of main, RunSingle, RunSweep and
// RunBatch.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/momente.h"
#include "cli/sweep.h"
#include "frontend/fields.h"
#include "frontend/messages.h"
#include "frontend/servo_inputs.h"
#include "frontend/setup_sheet.h"
#include "frontend/units.h"

namespace kelvamor::cli {

enum class Mode { kSingle, kBatch, kSweep, kModel, kHelp, kVersion, kUsageError };

// How single use writes its result.
enum class SingleOutput {
  kLabels,   // "Rudermoment = <label text>": the window's texts (no --unit, no --json)
  kNumbers,  // "Rudermoment = <number> <unit>" (--unit)
  kJson,     // one JSON object (--json)
};

struct CommandLine {
  Mode mode = Mode::kSingle;
  // Single use and sweeps: the window's default texts, overridden by each option given.
  // The views point into the argument strings (or the static defaults).
  FieldTexts texts = kDefaultFieldTexts;
  SingleOutput output = SingleOutput::kLabels;
  MomentUnit unit = MomentUnit::kNcm;  // --unit; N cm when not given
  bool unitGiven = false;              // --batch adds its number columns only when asked
  SweepRequest sweep;                  // for kSweep
  // Single use and sweeps: the servo check, when one of --servo-torque, --factor and
  // --servo-travel was given. Its values have been read and are usable; its unit is that
  // of the rated torque, else that of --unit, else N·cm.
  std::optional<ServoSettings> servo;
  std::string_view modelPath;          // for kModel: the file, "-" for standard input
  // For kModel: where --sheet writes the setup sheet (HTML), empty when not asked for, and
  // its --paper.
  std::string_view sheetPath;
  Paper paper = Paper::kA4;
  // Single use: where --plot writes the load over the throw and --plot-speed the largest
  // load over the airspeed, as SVG; empty when not asked for.
  std::string_view plotPath;
  std::string_view plotSpeedPath;
  Language language = Language::kGerman;  // --language
  std::string error;                   // for kUsageError: what was wrong, in one line
};

// Parses the arguments after the program name. Field options take the next argument
// as their text whatever it holds ("--chord ''", "--speed -30"), or the part after "=";
// so do --unit, --sweep, --model and the servo options. The servo options' values are
// read strictly: one that is not usable is a usage error saying how to write it.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// Every option the program takes, "--speed" to "--version", as the parser finds them: the
// field options ("--" and the option of each field in kFieldFacts), the servo options
// (likewise from kServoInputFacts), then the others. For the documentation's tests.
std::vector<std::string> OptionNames();

// The usage text of --help; the first lines are the short usage of a usage error.
std::string UsageText(bool full);

}  // namespace kelvamor::cli
