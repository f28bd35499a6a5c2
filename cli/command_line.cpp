#include "cli/command_line.h"

#include <array>
#include <optional>

namespace kelvamor::cli {
namespace {

struct FieldOption {
  std::string_view name;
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

std::optional<Feld> FindFieldOption(std::string_view name) {
  for (const auto& option : kFieldOptions) {
    if (option.name == name) return option.feld;
  }
  return std::nullopt;
}

CommandLine UsageError(std::string message) {
  CommandLine result;
  result.mode = Mode::kUsageError;
  result.error = std::move(message);
  return result;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine result;
  std::array<bool, kFeldCount> given{};
  bool batch = false;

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

    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    const std::optional<Feld> feld = FindFieldOption(name);
    if (!feld) {
      if (arg.starts_with("-")) return UsageError("unknown option '" + std::string(name) + "'");
      return UsageError("unexpected argument '" + std::string(arg) + "'");
    }
    std::string_view text;
    if (equals != std::string_view::npos) {
      text = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      text = args[++i];
    } else {
      return UsageError("option " + std::string(name) + " needs a field text");
    }
    const auto index = static_cast<std::size_t>(*feld);
    if (given[index]) return UsageError("option " + std::string(name) + " given twice");
    given[index] = true;
    result.texts[index] = text;
  }

  if (batch) {
    for (bool g : given) {
      if (g) return UsageError("--batch reads the field texts from standard input; field options do not go with it");
    }
    result.mode = Mode::kBatch;
  }
  return result;
}

std::string UsageText(bool full) {
  std::string text =
      "usage: kelvamor-calc [--speed T] [--chord T] [--flap-chord T] [--flap-span T]\n"
      "                     [--deflection T] [--ca T] [--servo-arm T] [--horn T]\n"
      "       kelvamor-calc --batch < lines\n"
      "       kelvamor-calc --help | --version\n";
  if (!full) return text + "Try 'kelvamor-calc --help' for more.\n";
  text +=
      "\n"
      "Computes the hinge moment of a control flap and the moment its servo must deliver,\n"
      "in N cm, exactly as the Kelvamor window shows them.\n"
      "\n"
      "Single use: each option takes a field text exactly as it would be typed into the\n"
      "window (--chord '' is an emptied field); a field not given keeps its default.\n"
      "  --speed T        airspeed in m/s                 (default 30)\n"
      "  --chord T        chord of the whole surface, mm  (default 170)\n"
      "  --flap-chord T   chord of the flap, mm           (default 40)\n"
      "  --flap-span T    span of the flap, mm            (default 450)\n"
      "  --deflection T   flap deflection in degrees      (default 9)\n"
      "  --ca T           lift coefficient of the surface (default 0.9)\n"
      "  --servo-arm T    servo arm, mm                   (default 7.5)\n"
      "  --horn T         control horn, mm                (default 16)\n"
      "Prints 'Rudermoment = <text>' and 'Servomoment = <text>'. An arithmetic fault\n"
      "prints its message on standard error and exits with status 1.\n"
      "\n"
      "--batch: reads lines of eight TAB-separated field texts (speed, chord, flap chord,\n"
      "flap span, deflection, ca, servo arm, horn) from standard input. All lines are\n"
      "successive changes of one window, so the hinge angle carries over. Writes for each:\n"
      "  ok<TAB><hinge-moment text><TAB><servo-moment text>\n"
      "  fault<TAB><class name><TAB><message>\n"
      "  error<TAB><reason>      (a line without exactly eight fields; exit status 2)\n"
      "\n"
      "Exit status: 0 done, 1 arithmetic fault (single use), 2 usage error or malformed line.\n"
      "\n"
      "Example:\n"
      "  kelvamor-calc --flap-chord 85\n"
      "  printf '30\\t170\\t40\\t450\\t9\\t0.9\\t7.5\\t16\\n' | kelvamor-calc --batch\n";
  return text;
}

}  // namespace kelvamor::cli
