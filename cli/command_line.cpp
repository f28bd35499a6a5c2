// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <array>
#include <optional>

#include "cli/excerpt.h"

namespace kelvamor::cli {
namespace {

struct FieldOption {
  std::string_view name;  // the option; the field's name is this without "--"
  Feld feld;
};

constexpr std::array<FieldOption, kFeldCount> kFieldOptions = {{
    {"--speed", Feld::TVm},
    {"--chord", Feld::TTF},
    {"--flap-chord", Feld::TTK},
    {"--flap-span", Feld::TBK},
    {"--deflection", Feld::Teta},
    {"--ca", Feld::TCa},
    {"--servo-arm", Feld::TSH},
    {"--horn", Feld::TRH},
}};

constexpr std::array<std::string_view, 15> kOptionNames = {
    "--speed", "--chord",     "--flap-chord", "--flap-span", "--deflection",
    "--ca",    "--servo-arm", "--horn",       "--unit",      "--json",
    "--sweep", "--batch",     "--help",       "-h",          "--version",
};

std::optional<Feld> FindFieldOption(std::string_view name) {
  for (const auto& option : kFieldOptions) {
    if (option.name == name) return option.feld;
  }
  return std::nullopt;
}

std::optional<Feld> FindFieldName(std::string_view name) {
  for (const auto& option : kFieldOptions) {
    if (option.name.substr(2) == name) return option.feld;
  }
  return std::nullopt;
}

// "Ncm, Nm, kgcm or ozin"
std::string UnitNameList() {
  std::string list;
  const auto units = MomentUnits();
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i > 0) list.append(i + 1 == units.size() ? " or " : ", ");
    list.append(units[i].name);
  }
  return list;
}

std::string FieldNameList() {
  std::string list;
  for (const auto& option : kFieldOptions) {
    if (!list.empty()) list.append(", ");
    list.append(option.name.substr(2));
  }
  return list;
}

CommandLine UsageError(std::string message) {
  CommandLine result;
  result.mode = Mode::kUsageError;
  result.error = std::move(message);
  return result;
}

// "FIELD=FROM:TO:STEP" into `sweep`; false with `error` set when it is not one.
bool ParseSweep(std::string_view text, SweepRequest& sweep, std::string& error) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    error = "--sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5), not " + QuotedExcerpt(text);
    return false;
  }
  const std::string_view name = text.substr(0, equals);
  const std::optional<Feld> feld = FindFieldName(name);
  if (!feld) {
    error = "unknown sweep field " + QuotedExcerpt(name) + " (" + FieldNameList() + ")";
    return false;
  }
  const std::optional<SweepRange> range = ParseSweepRange(text.substr(equals + 1), error);
  if (!range) return false;
  sweep = {*feld, *range};
  return true;
}

}  // namespace

std::string_view FieldName(Feld feld) {
  return kFieldOptions[static_cast<std::size_t>(feld)].name.substr(2);
}

std::span<const std::string_view> OptionNames() { return kOptionNames; }

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine result;
  std::array<bool, kFeldCount> given{};
  bool batch = false;
  bool json = false;
  bool unit_given = false;
  bool sweep_given = false;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.mode = Mode::kHelp;
      return result;
    }
    if (arg == "--version") {
      result.mode = Mode::kVersion;
      return result;
    }
    if (arg == "--batch") {
      batch = true;
      continue;
    }
    if (arg == "--json") {
      json = true;
      continue;
    }

    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (name == "--batch" || name == "--json" || name == "--help" || name == "--version") {
      return UsageError("option " + std::string(name) + " takes no value");
    }
    const std::optional<Feld> feld = FindFieldOption(name);
    if (!feld && name != "--unit" && name != "--sweep") {
      if (arg.starts_with("-")) return UsageError("unknown option " + QuotedExcerpt(name));
      return UsageError("unexpected argument " + QuotedExcerpt(arg));
    }
    std::string_view text;
    if (equals != std::string_view::npos) {
      text = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      text = args[++i];
    } else if (name == "--unit") {
      return UsageError("option --unit needs a unit: " + UnitNameList());
    } else if (name == "--sweep") {
      return UsageError("option --sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5)");
    } else {
      return UsageError("option " + std::string(name) + " needs a field text");
    }

    if (name == "--unit") {
      if (unit_given) return UsageError("option --unit given twice");
      unit_given = true;
      const std::optional<MomentUnit> unit = ParseMomentUnit(text);
      if (!unit)
        return UsageError("unknown unit " + QuotedExcerpt(text) + " (" + UnitNameList() + ")");
      result.unit = *unit;
    } else if (name == "--sweep") {
      if (sweep_given) return UsageError("option --sweep given twice");
      sweep_given = true;
      std::string error;
      if (!ParseSweep(text, result.sweep, error)) return UsageError(error);
    } else {
      const auto index = static_cast<std::size_t>(*feld);
      if (given[index]) return UsageError("option " + std::string(name) + " given twice");
      given[index] = true;
      result.texts[index] = text;
    }
  }

  if (batch) {
    for (bool g : given) {
      if (g)
        return UsageError(
            "--batch reads the field texts from standard input; field options do not go with it");
    }
    if (sweep_given) return UsageError("--sweep does not go with --batch");
    if (json) return UsageError("--json does not go with --batch, whose output stays as it is");
    if (unit_given)
      return UsageError("--unit does not go with --batch, whose output stays as it is");
    result.mode = Mode::kBatch;
    return result;
  }
  if (sweep_given) {
    if (json) return UsageError("--json does not go with --sweep, which writes CSV");
    const auto swept = static_cast<std::size_t>(result.sweep.feld);
    if (given[swept]) {
      return UsageError("--" + std::string(FieldName(result.sweep.feld)) +
                        " is swept by --sweep; give it only once");
    }
    result.mode = Mode::kSweep;
    return result;
  }
  if (json) {
    result.output = SingleOutput::kJson;
  } else if (unit_given) {
    result.output = SingleOutput::kNumbers;
  }
  return result;
}

std::string UsageText(bool full) {
  std::string text =
      "usage: kelvamor-calc [FIELD OPTIONS] [--unit U] [--json]\n"
      "       kelvamor-calc [FIELD OPTIONS] [--unit U] --sweep FIELD=FROM:TO:STEP\n"
      "       kelvamor-calc --batch < lines\n"
      "       kelvamor-calc --help | --version\n"
      "FIELD OPTIONS: [--speed T] [--chord T] [--flap-chord T] [--flap-span T]\n"
      "               [--deflection T] [--ca T] [--servo-arm T] [--horn T]\n";
  if (!full) return text + "Try 'kelvamor-calc --help' for more.\n";
  text +=
      "\n"
      "Computes the hinge moment of a control flap (Rudermoment) and the moment its servo\n"
      "must deliver (Servomoment), exactly as the Kelvamor window shows them.\n"
      "\n"
      "Field options: each takes a field text exactly as it would be typed into the\n"
      "window (--chord '' is an emptied field, --speed=30 works too); a field not given\n"
      "keeps its default. A text that is not a number as a whole counts as its bare\n"
      "digits, as in the window ('0.9 ' is 9, '7.5mm' 75, '7,5' 7); the results stay so,\n"
      "and a note on standard error says what it counts as (not with --batch).\n"
      "  --speed T        airspeed in m/s                 (default 30)\n"
      "  --chord T        chord of the whole surface, mm  (default 170)\n"
      "  --flap-chord T   chord of the flap, mm           (default 40)\n"
      "  --flap-span T    span of the flap, mm            (default 450)\n"
      "  --deflection T   flap deflection in degrees      (default 9)\n"
      "  --ca T           lift coefficient of the surface (default 0.9)\n"
      "  --servo-arm T    servo arm, mm                   (default 7.5)\n"
      "  --horn T         control horn, mm                (default 16)\n"
      "\n"
      "Single use prints 'Rudermoment = <text>' and 'Servomoment = <text>', the texts of\n"
      "the window's labels (\"  4.2 Ncm\", or \"Eingabefehler\" when the flap chord is\n"
      "above the surface chord). An arithmetic fault prints its message on standard error\n"
      "and exits with status 1.\n"
      "\n"
      "  --unit U         print the moments as numbers in unit U: Ncm, Nm, kgcm or ozin\n"
      "                   ('Rudermoment = 0.431904344629018 kgcm'), the shortest decimal\n"
      "                   that reads back as the computed double; inf and -inf for\n"
      "                   infinities; 'Rudermoment = Eingabefehler' without a number.\n"
      "                   --unit Ncm gives numbers too; without --unit the label texts.\n"
      "  --json           print one JSON object: the field texts (bytes read as\n"
      "                   Windows-1252), input_error, fault, and for Rudermoment and\n"
      "                   Servomoment the label text, the value in the --unit unit\n"
      "                   (default Ncm; \"inf\"/\"-inf\" as strings, null with\n"
      "                   Eingabefehler) and the unit. A fault is reported in the object\n"
      "                   (\"fault\": {\"class\", \"message\"}) on standard output, status 1.\n"
      "  --sweep FIELD=FROM:TO:STEP\n"
      "                   recalculate once per step with FIELD (speed, chord, flap-chord,\n"
      "                   flap-span, deflection, ca, servo-arm, horn) set to FROM,\n"
      "                   FROM+STEP, ... up to TO inclusive (decimals without exponent,\n"
      "                   made exactly: 0:1:0.1 gives 0, 0.1, ..., 1; STEP may be negative;\n"
      "                   at most 1000000 rows). All steps are successive edits of one\n"
      "                   window, so the hinge angle carries over. Writes CSV:\n"
      "                     FIELD,Rudermoment_U,Servomoment_U,Rudermoment_text,\n"
      "                     Servomoment_text,fault,message\n"
      "                   A row with Eingabefehler has no numbers; a faulting row has only\n"
      "                   the fault's class and message, and the table goes on. Status 0.\n"
      "\n"
      "--batch: reads lines of eight TAB-separated field texts (speed, chord, flap chord,\n"
      "flap span, deflection, ca, servo arm, horn) from standard input; a UTF-8 byte order\n"
      "mark at the very start is skipped. All lines are successive changes of one window,\n"
      "so the hinge angle carries over. Writes for each:\n"
      "  ok<TAB><hinge-moment text><TAB><servo-moment text>\n"
      "  fault<TAB><class name><TAB><message>\n"
      "  error<TAB><reason>      (a line without exactly eight fields; exit status 2)\n"
      "--batch takes no other option.\n"
      "\n"
      "  -h, --help       this text\n"
      "  --version        the program's version\n"
      "\n"
      "Exit status: 0 done; 1 arithmetic fault (single use and --json), too little\n"
      "memory, or output that cannot be written (a full disk, a closed pipe) or input\n"
      "that --batch cannot read, which stops the program at once with one line on\n"
      "standard error; 2 usage error or malformed --batch line.\n"
      "\n"
      "Examples:\n"
      "  kelvamor-calc --flap-chord 85\n"
      "  kelvamor-calc --servo-arm 10 --horn 12 --unit kgcm\n"
      "  kelvamor-calc --speed 40 --json\n"
      "  kelvamor-calc --sweep deflection=0:30:5 --unit ozin\n"
      "  kelvamor-calc --horn '' --sweep flap-chord=160:180:10\n"
      "  printf '30\\t170\\t40\\t450\\t9\\t0.9\\t7.5\\t16\\n' | kelvamor-calc --batch\n"
      "\n"
      "See kelvamor-calc(1) for more.\n";
  return text;
}

}  // namespace kelvamor::cli
