// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cli/excerpt.h"
#include "cli/linkage_output.h"

namespace kelvamor::cli {
namespace {

// What an option asks for; the field options are one kind, told apart by their Feld.
enum class OptionKind {
  // A new kind that takes a value has to be added to TakesValue and to ApplyValue as well. Left
  // out of the first, it would fall into the parse loop's default case and be ignored without a
  // word; left out of the second, its value would land in ApplyFieldText as the text of field TVm.
  kField, kServo, kUnit, kSweep, kJson, kBatch, kModel, kSheet, kPaper, kPlot, kPlotSpeed, kHoles,
  kLanguage,
  kHelp, kVersion
};

// The name is kept with its dashes, because FindOption compares it with the whole name as typed.
// The field, servo and hole tables hold theirs without "--", which is why FindOption cuts two
// characters before it looks there.
struct OtherOption {
  std::string_view name;
  OptionKind kind;
};

// The options that are neither fields nor servo inputs, in the order --help gives them.
// The field options are "--" and a field's option in kFieldFacts ("--speed" to "--horn"),
// the servo options "--" and an input's option in kServoInputFacts ("--servo-torque",
// "--factor", "--servo-travel").
constexpr std::array<OtherOption, 13> kOtherOptions = {{
    {"--unit", OptionKind::kUnit},
    {"--json", OptionKind::kJson},
    {"--plot", OptionKind::kPlot},
    {"--plot-speed", OptionKind::kPlotSpeed},
    {"--sweep", OptionKind::kSweep},
    {"--batch", OptionKind::kBatch},
    {"--model", OptionKind::kModel},
    {"--sheet", OptionKind::kSheet},
    {"--paper", OptionKind::kPaper},
    {"--language", OptionKind::kLanguage},
    {"--help", OptionKind::kHelp},
    {"-h", OptionKind::kHelp},
    {"--version", OptionKind::kVersion},
}};

// An option found on the command line.
struct Option {
  // Says which one of the members below counts; the others keep their defaults and mean nothing.
  // FindOption fills the struct by position, so the order of the members matters.
  OptionKind kind;
  Feld feld = Feld::TVm;                  // for kField
  ServoInput servo = ServoInput::kTorque;  // for kServo
  HoleSide holes = HoleSide::kArm;         // for kHoles
};

// Takes the name without its "--". The comparison is exact, so an abbreviation or another case is
// not found.
std::optional<ServoInput> ServoInputOfOption(std::string_view option) {
  for (const ServoInputFacts& facts : kServoInputFacts) {
    if (facts.option == option) return facts.input;
  }
  return std::nullopt;
}

// The option called `name` ("--speed", "--unit", "-h"), or nothing. `with_value`: the
// argument goes on with "=" and a value after the name.
std::optional<Option> FindOption(std::string_view name, bool with_value) {
  // The tables are asked in turn and the first that knows the name wins: a name added to two of
  // them would be found just as the earlier kind. "--speed" is looked up as "speed".
  if (name.starts_with("--")) {
    if (const std::optional<Feld> feld = FeldOfOption(name.substr(2)))
      return Option{OptionKind::kField, *feld};
    if (const std::optional<ServoInput> input = ServoInputOfOption(name.substr(2)))
      return Option{OptionKind::kServo, Feld::TVm, *input};
    // TVm and kTorque merely fill the places before the side; nobody reads them for kHoles.
    if (const std::optional<HoleSide> side = HoleSideOfOption(name.substr(2)))
      return Option{OptionKind::kHoles, Feld::TVm, ServoInput::kTorque, *side};
  } else if (with_value) {
    return std::nullopt;  // only long options take "=": "-h=1" is as unknown as "-x=1"
  }
  // Reached by long names that are neither field, servo nor hole options, and by anything else
  // without "=". A flag with a value, "--json=1", is found here too and is refused by
  // ParseCommandLine, which can then say that it takes no value.
  for (const OtherOption& option : kOtherOptions) {
    if (option.name == name) return Option{option.kind};
  }
  return std::nullopt;
}

// Decides whether ParseCommandLine fetches a value through ReadValue. The kinds that are not
// listed, kJson, kBatch, kHelp and kVersion, are the ones its switch handles.
bool TakesValue(OptionKind kind) {
  return kind == OptionKind::kField || kind == OptionKind::kServo || kind == OptionKind::kUnit ||
         kind == OptionKind::kSweep || kind == OptionKind::kModel || kind == OptionKind::kPlot ||
         kind == OptionKind::kPlotSpeed || kind == OptionKind::kHoles ||
         kind == OptionKind::kSheet || kind == OptionKind::kPaper ||
         kind == OptionKind::kLanguage;
}

// "Ncm, Nm, kgcm, ozin or lbin"
std::string UnitNameList() { return MomentUnitNames(" or "); }

// "a4 or letter"
std::string PaperNameList() {
  std::string list;
  for (std::size_t i = 0; i < kPaperFacts.size(); ++i) {
    // The last name is joined with " or ", those before it with a comma: two papers give "a4 or
    // letter", three would give "a, b or c".
    if (i > 0) list += i + 1 == kPaperFacts.size() ? " or " : ", ";
    list += kPaperFacts[i].name;
  }
  return list;
}

// "speed, chord, flap-chord, ..., horn"
std::string FieldNameList() {
  // The names come without "--", the way ParseSweep expects them before the "=".
  std::string list;
  for (const FieldFacts& facts : kFieldFacts) {
    if (!list.empty()) list.append(", ");
    list.append(facts.option);
  }
  return list;
}

// Starts from a fresh CommandLine, so nothing that was read from the arguments before the error
// reaches the caller, not even a chosen language.
CommandLine UsageError(std::string message) {
  CommandLine result;
  result.mode = Mode::kUsageError;
  result.error = std::move(message);
  return result;
}

// "FIELD=FROM:TO:STEP" into `sweep`; false with `error` set when it is not one.
bool ParseSweep(std::string_view text, SweepRequest& sweep, std::string& error) {
  // Splits at the first "=". With "--sweep=deflection=0:30:5", ReadValue has already cut at the
  // "=" after the option's name, so what arrives here is "deflection=0:30:5" in both ways of
  // writing it: the "=" is at offset 10, the name is "deflection" and the range "0:30:5".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    error = "--sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5), not " + QuotedExcerpt(text);
    return false;
  }
  const std::string_view name = text.substr(0, equals);
  // The same lookup as for the field options, so a field is swept under the name of its option,
  // without the dashes.
  const std::optional<Feld> feld = FeldOfOption(name);
  if (!feld) {
    error = "unknown sweep field " + QuotedExcerpt(name) + " (" + FieldNameList() + ")";
    return false;
  }
  const std::optional<SweepRange> range = ParseSweepRange(text.substr(equals + 1), error);
  if (!range) return false;
  // Written once both halves are good; a failed parse leaves `sweep` as it was.
  sweep = {*feld, *range};
  return true;
}

// What the arguments asked for, before the modes are checked against each other.
struct Request {
  // The Apply functions write into it as the options come; its mode and output are settled
  // afterwards, in ChooseMode or by --help and --version.
  CommandLine command;  // the field texts, unit and sweep as given
  // Indexed by the value of Feld, as servoGiven is by that of ServoInput. A flag is needed beside
  // the text because an empty text is a valid one: "--chord ''" counts as given, and a second
  // --chord after it is refused.
  std::array<bool, kFeldCount> fieldGiven{};
  std::array<bool, kServoInputCount> servoGiven{};
  // Kept apart from command.servo, which ChooseMode sets when at least one servo option or hole
  // list was given; a command without any leaves it unset.
  ServoSettings servo;  // the values of the servo options given, read and usable
  // Set when --servo-torque brought its own unit. Without it ChooseMode takes the unit of the
  // moments for the servo settings.
  bool torqueUnitGiven = false;
  // The flag, not the unit, tells that --unit was there: "--unit Ncm" names the default unit and
  // still asks for numbers in place of the label texts.
  bool unitGiven = false;
  bool sweepGiven = false;
  bool modelGiven = false;
  bool plotGiven = false;  // --plot or --plot-speed
  bool sheetGiven = false;
  bool paperGiven = false;
  // json and batch are plain switches: giving one of them twice changes nothing, whereas a
  // repeated option with a value is an error.
  bool json = false;
  bool batch = false;
  // Serves to find a second --language and nothing else; ChooseMode does not look at it, since a
  // language goes with each mode.
  bool languageGiven = false;

  // The hole lists of the linkage helper are servo settings too.
  std::array<bool, 2> holesGiven{};
  // The two places are the values of HoleSide, as in ApplyHoles.
  bool AnyHolesGiven() const { return holesGiven[0] || holesGiven[1]; }
  // Counts the hole lists as well, so that a list alone makes ChooseMode fill command.servo, and
  // --batch and --model refuse it like the other servo options.
  bool AnyServoGiven() const {
    return AnyHolesGiven() ||
           std::find(servoGiven.begin(), servoGiven.end(), true) != servoGiven.end();
  }
  bool AnyFieldGiven() const {
    return std::find(fieldGiven.begin(), fieldGiven.end(), true) != fieldGiven.end();
  }
};

// The value of the option in args[i] that takes one: the part after "=", or else the next
// argument whatever it holds ("--chord ''", "--speed -30"), and `i` moves on to it.
// Nothing when the option is the last argument.
std::optional<std::string_view> ReadValue(std::span<const std::string_view> args, std::size_t& i) {
  // Looks for "=" in the option's own argument and nowhere else. "--chord=" therefore yields an
  // empty value and leaves the next argument alone, while in "--sweep deflection=0:30:5" the first
  // argument has no "=" and the second is taken whole.
  const std::size_t equals = args[i].find('=');
  if (equals != std::string_view::npos) return args[i].substr(equals + 1);
  // Moves the caller's loop index onto the value, and the loop's own step then goes past it: for
  // "--chord 170 --json", i goes from 0 to 1 here and to 2 in the loop. Without the increment
  // "170" would be read as an argument of its own.
  if (i + 1 < args.size()) return args[++i];
  return std::nullopt;
}

// The usage error of option `name` given as the last argument, without its value.
std::string MissingValueError(std::string_view name, const Option& option) {
  // Called just for kinds that TakesValue accepts, so the switches such as --json need no case.
  switch (option.kind) {
    case OptionKind::kUnit:
      return "option --unit needs a unit: " + UnitNameList();
    case OptionKind::kSweep:
      return "option --sweep needs FIELD=FROM:TO:STEP (e.g. deflection=0:30:5)";
    case OptionKind::kModel:
      return "option --model needs a file name (- for standard input)";
    case OptionKind::kLanguage:
      return "option --language needs a language: " + LanguageChoices();
    // Both chart options share this text, so the name is taken as it was typed, dashes included.
    case OptionKind::kPlot:
    case OptionKind::kPlotSpeed:
      return "option " + std::string(name) + " needs a file name, e.g. last.svg";
    case OptionKind::kSheet:
      return "option --sheet needs a file name, e.g. einstellblatt.html";
    case OptionKind::kPaper:
      return "option --paper needs " + PaperNameList();
    // The torque gets an example of its own because a bare number is refused for it; a hint such
    // as "a number" would lead straight to the next error.
    case OptionKind::kServo:
      return "option " + std::string(name) + " needs " +
             (option.servo == ServoInput::kTorque
                  ? std::string("a torque with its unit, e.g. 3kgcm")
                  : "a number, e.g. " + std::string(FactsOf(option.servo).defaultText));
    default:
      return "option " + std::string(name) + " needs a field text";
  }
}

// The Apply functions take the value of one option; false with `error` set when the value
// is not one or the option was given before.

bool ApplyUnit(Request& request, std::string_view value, std::string& error) {
  // A repeated option is an error even when both values agree, as in "--unit Nm --unit Nm"; no
  // value silently wins over the other. The other Apply functions keep the same rule.
  if (request.unitGiven) {
    error = "option --unit given twice";
    return false;
  }
  request.unitGiven = true;
  const std::optional<MomentUnit> unit = ParseMomentUnit(value);
  if (!unit) {
    error = "unknown unit " + QuotedExcerpt(value) + " (" + UnitNameList() + ")";
    return false;
  }
  // Used for the printed moments, and by ChooseMode also for the servo settings when no torque
  // named a unit.
  request.command.unit = *unit;
  return true;
}

// `text` with its decimal commas made points, as the fix of a usage error: unquoted when it
// is short printable ASCII, else as an escaped excerpt.
std::string WithPoints(std::string_view text) {
  const std::string fixed = WithDecimalPoints(text);
  // The test leaves out blanks, control characters and non-ASCII bytes. It holds whether char is
  // signed or not: a byte from 0x80 up is negative and fails c > ' ', or is above 0x7E and fails c
  // < 0x7F. So "1,5" comes back as a bare 1.5, but a text with a blank in it is quoted, since its
  // ends would not be clear in the message.
  const bool plain =
      fixed.size() <= kExcerptCharacters &&
      std::all_of(fixed.begin(), fixed.end(), [](char c) { return c > ' ' && c < 0x7F; });
  return plain ? fixed : QuotedExcerpt(fixed);
}

// The usage error of servo option `input` whose text is not usable, in one line that names
// the option, quotes the text and says how to write it:
//   --factor '1,5' is not a number; write decimals with a point: 1.5
//   --servo-torque '3' needs a unit: Ncm, Nm, kgcm, ozin or lbin
std::string ServoValueError(ServoInput input, std::string_view text, InputProblem problem) {
  const ServoInputFacts& facts = FactsOf(input);
  const bool torque = input == ServoInput::kTorque;
  // The option is rebuilt from the table's name, which has no dashes. The quoted text is the one
  // typed by the user, with its unit if it had one.
  const std::string head = "--" + std::string(facts.option) + " " + QuotedExcerpt(text);
  // An example has to be a text the option would accept: the torque needs a unit, the others show
  // their default, and an input with an empty default text falls back to 10.
  const std::string example =
      torque ? "3kgcm" : facts.defaultText.empty() ? "10" : std::string(facts.defaultText);
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when InputProblem grows. Each problem returns its own message; kNone leaves the switch for the
  // general one at the end.
  switch (problem) {
    case InputProblem::kNone:
      break;
    case InputProblem::kEmpty:
      // For the torque, kEmpty covers two texts: nothing but blanks, and a unit without a number.
      // A character other than a blank or TAB tells them apart, so "kgcm" is told that a number is
      // missing, and "  " that it is empty.
      if (torque && text.find_first_not_of(" \t") != std::string_view::npos)
        return head + " needs a number before the unit, e.g. " + example;  // "kgcm"
      return head + " is empty; give " + (torque ? "a number and a unit" : "a number") +
             ", e.g. " + example;
    case InputProblem::kNotANumber:
      return head + " is not a number" + (torque ? " with a unit" : "") + ", e.g. " + example;
    case InputProblem::kDecimalComma:
      // The whole text is converted, unit included, so the suggestion for a torque can be typed as
      // it stands: '3,5kgcm' leads to 3.5kgcm.
      return head + " is not a number; write decimals with a point: " + WithPoints(text);
    case InputProblem::kTooLarge:
      return head + " is too large";
    case InputProblem::kNegative:
      return head + " must not be negative";
    case InputProblem::kNotPositive:
      return head + " must be above 0";
    case InputProblem::kAboveHalfTurn:
      return head + " is more than 180 degrees (the travel to either side)";
    case InputProblem::kQuarterTurn:
      return head + " must be below 90 degrees";
    case InputProblem::kMissingUnit:
      return head + " needs a unit: " + UnitNameList();
    case InputProblem::kUnknownUnit:
      return head + " has an unknown unit (" + UnitNameList() + ")";
  }
  // Reached with kNone, which ApplyServo does not pass: it calls this function after a problem was
  // found.
  return head + " is not usable";
}

// A servo option's value, read as the servo check will read it. The rated torque comes
// with its unit ("3kgcm", "3 kg·cm"), whose number goes into the settings.
bool ApplyServo(Request& request, ServoInput input, std::string_view value, std::string& error) {
  // The place in servoGiven is the enumerator's value, so the values of ServoInput have to stay
  // below kServoInputCount.
  const auto index = static_cast<std::size_t>(input);
  if (request.servoGiven[index]) {
    error = "option --" + std::string(FactsOf(input).option) + " given twice";
    return false;
  }
  request.servoGiven[index] = true;
  // A copy, because the torque replaces it by its number alone while `value` is still needed
  // unchanged for the messages.
  std::string number(value);
  // The torque is read in two steps: first number and unit are separated, then the number goes
  // through the same ReadServoInput as the other inputs. "3kgcm" leaves "3" for the second step
  // and its unit goes to the settings.
  if (input == ServoInput::kTorque) {
    const TorqueWithUnit torque = ReadTorqueWithUnit(value);
    if (torque.problem != InputProblem::kNone) {
      error = ServoValueError(input, value, torque.problem);
      return false;
    }
    number = torque.number;
    // Stored before the number has been checked. That does no harm, because an error below ends
    // the parse and the half-filled request is dropped.
    request.servo.unit = torque.unit;
    request.torqueUnitGiven = true;
  }
  // The type needs its namespace here: the function ReadValue above, in kelvamor::cli, hides the
  // type of the same name in kelvamor.
  const kelvamor::ReadValue read = ReadServoInput(input, number);
  if (!read.ok()) {
    // Quotes `value` and not `number`, so the user sees the torque with its unit, just as it was
    // typed.
    error = ServoValueError(input, value, read.problem);
    return false;
  }
  // The settings keep the text, not the number that was read; the reading above serves to refuse
  // an unusable text while the option's name is still at hand.
  request.servo.text(input) = number;
  return true;
}

// --language de or en: the words of the notes and tables; the batch lines, the fault
// messages and the moments' texts are the same in both.
bool ApplyLanguage(Request& request, std::string_view value, std::string& error) {
  if (request.languageGiven) {
    error = "option --language given twice";
    return false;
  }
  request.languageGiven = true;
  // The code is looked up before anything is stored, so an unknown one leaves the language of the
  // command as it was.
  const std::optional<Language> language = LanguageOfCode(value);
  if (!language) {
    error = "--language " + QuotedExcerpt(value) + " is not offered: " + LanguageChoices();
    return false;
  }
  request.command.language = *language;
  return true;
}

// Takes the file name without opening the file. "-" is stored like any other name; it stands for
// standard input when the model is read.
bool ApplyModel(Request& request, std::string_view value, std::string& error) {
  if (request.modelGiven) {
    error = "option --model given twice";
    return false;
  }
  request.modelGiven = true;
  // "--model=" and "--model ''" arrive here with an empty value; they get the same message as
  // --model at the end of the line, which MissingValueError answers.
  if (value.empty()) {
    error = "option --model needs a file name (- for standard input)";
    return false;
  }
  request.command.modelPath = value;
  return true;
}

// --plot FILE or --plot-speed FILE: where the chart goes; whether it can be written is
// found when it is written.
bool ApplyPlot(Request& request, std::string_view name, OptionKind kind, std::string_view value,
               std::string& error) {
  // Each chart option has its own path, so --plot and --plot-speed may be given together, but each
  // of them once. The paths are views: the strings behind the arguments have to outlive the
  // CommandLine that is returned.
  std::string_view& path =
      kind == OptionKind::kPlot ? request.command.plotPath : request.command.plotSpeedPath;
  // A path that is not empty serves as the "given" mark of this option. That works because an
  // empty value is refused below and never stored; plotGiven could not do it, as it is shared by
  // both options.
  if (!path.empty()) {
    error = "option " + std::string(name) + " given twice";
    return false;
  }
  if (value.empty()) {
    error = "option " + std::string(name) + " needs a file name, e.g. last.svg";
    return false;
  }
  path = value;
  // One flag is enough for ChooseMode, which refuses both charts together with --batch, --model
  // and --sweep.
  request.plotGiven = true;
  return true;
}

// --sheet FILE: where the setup sheet goes; whether it can be written is found when the
// model has been read.
bool ApplySheet(Request& request, std::string_view value, std::string& error) {
  // A flag of its own, since ChooseMode has to know about --sheet when it checks --paper and the
  // modes.
  if (request.sheetGiven) {
    error = "option --sheet given twice";
    return false;
  }
  request.sheetGiven = true;
  if (value.empty()) {
    error = "option --sheet needs a file name, e.g. einstellblatt.html";
    return false;
  }
  request.command.sheetPath = value;
  return true;
}

// Whether there is a sheet for the paper is not asked here: --sheet may still follow, so
// ChooseMode decides after the last argument.
bool ApplyPaper(Request& request, std::string_view value, std::string& error) {
  if (request.paperGiven) {
    error = "option --paper given twice";
    return false;
  }
  request.paperGiven = true;
  const std::optional<Paper> paper = PaperOfName(value);
  if (!paper) {
    error = "unknown paper " + QuotedExcerpt(value) + " (" + PaperNameList() + ")";
    return false;
  }
  request.command.paper = *paper;
  return true;
}

// --arm-holes or --horn-holes: a hole list, read strictly as the helper reads it.
bool ApplyHoles(Request& request, HoleSide side, std::string_view value, std::string& error) {
  // A reference into holesGiven, so that setting it below marks this side; the other side stays
  // free for its own list.
  bool& given = request.holesGiven[static_cast<std::size_t>(side)];
  if (given) {
    error = "option --" + std::string(HoleOption(side)) + " given twice";
    return false;
  }
  given = true;
  // The check answers with a message, and an empty one means that the list is usable. The list
  // itself is kept as text in the servo settings, in the place of its side.
  error = HoleListError(side, value);
  if (!error.empty()) return false;
  (side == HoleSide::kArm ? request.servo.armHoles : request.servo.hornHoles) = value;
  return true;
}

// Does not look whether the swept field also has an option of its own, because that option may
// come later on the line; ChooseMode compares them at the end.
bool ApplySweep(Request& request, std::string_view value, std::string& error) {
  if (request.sweepGiven) {
    error = "option --sweep given twice";
    return false;
  }
  request.sweepGiven = true;
  return ParseSweep(value, request.command.sweep, error);
}

// `name` is the option as given, "--speed".
bool ApplyFieldText(Request& request, std::string_view name, Feld feld, std::string_view text,
                    std::string& error) {
  // Unlike the servo options, a field text is not checked: anything is accepted, also an empty
  // text or '7.5mm', because the fields follow the window's rules for what a text counts as. The
  // one error here is a field given twice.
  const auto index = static_cast<std::size_t>(feld);
  if (request.fieldGiven[index]) {
    error = "option " + std::string(name) + " given twice";
    return false;
  }
  request.fieldGiven[index] = true;
  // Replaces the text that the command starts with; a field without an option keeps that one.
  request.command.texts[index] = text;
  return true;
}

// Hands the value to the function for its kind. Every kind with a value except kField has a line
// here, so whatever is left at the end is a field.
bool ApplyValue(Request& request, std::string_view name, const Option& option,
                std::string_view value, std::string& error) {
  if (option.kind == OptionKind::kUnit) return ApplyUnit(request, value, error);
  if (option.kind == OptionKind::kSweep) return ApplySweep(request, value, error);
  if (option.kind == OptionKind::kServo) return ApplyServo(request, option.servo, value, error);
  if (option.kind == OptionKind::kModel) return ApplyModel(request, value, error);
  if (option.kind == OptionKind::kSheet) return ApplySheet(request, value, error);
  if (option.kind == OptionKind::kPaper) return ApplyPaper(request, value, error);
  if (option.kind == OptionKind::kLanguage) return ApplyLanguage(request, value, error);
  if (option.kind == OptionKind::kHoles) return ApplyHoles(request, option.holes, value, error);
  // The two charts go to one function, which needs the kind to choose the path and the name for
  // its messages.
  if (option.kind == OptionKind::kPlot || option.kind == OptionKind::kPlotSpeed)
    return ApplyPlot(request, name, option.kind, value, error);
  return ApplyFieldText(request, name, option.feld, value, error);
}

// The mode the options of `request` go together in, or the usage error saying which do
// not: --batch takes only --unit, --model only --json, a sweep no --json and not its own
// field again.
CommandLine ChooseMode(Request request) {
  // The request is a copy of its own, so the command inside it is completed in place and returned.
  // Each check returns at once: with several conflicts the first in this order is reported, so
  // "--batch --json --speed 30" is told about the field option and not about --json.
  CommandLine& command = request.command;
  // Passed on because the unit alone cannot show whether it was asked for, and batch lines get
  // their number columns just when it was.
  command.unitGiven = request.unitGiven;
  // Batch comes before model, so the two together are answered with the message about --batch.
  if (request.batch) {
    if (request.AnyFieldGiven())
      return UsageError(
          "--batch reads the field texts from standard input; field options do not go with it");
    if (request.sweepGiven) return UsageError("--sweep does not go with --batch");
    if (request.plotGiven) return UsageError("--plot and --plot-speed do not go with --batch");
    if (request.modelGiven) return UsageError("--model does not go with --batch");
    if (request.sheetGiven || request.paperGiven)
      return UsageError("--sheet and --paper go with --model, not with --batch");
    if (request.json)
      return UsageError("--json does not go with --batch, whose output stays as it is");
    if (request.AnyServoGiven())
      return UsageError(
          "the servo options (--servo-torque, --factor, --servo-travel, --counter-throw) do "
          "not go with "
          "--batch, whose output stays as it is");
    command.mode = Mode::kBatch;
    return command;
  }
  // The model file brings the field texts and the servo settings itself; options for either would
  // compete with it and are refused, not merged.
  if (request.modelGiven) {
    if (request.AnyFieldGiven())
      return UsageError(
          "--model reads the field texts from the model file; field options do not go with it");
    if (request.AnyServoGiven())
      return UsageError(
          "--model reads the servo settings from the model file; the servo options do not go "
          "with it");
    if (request.sweepGiven) return UsageError("--sweep does not go with --model");
    if (request.plotGiven) return UsageError("--plot and --plot-speed do not go with --model");
    if (request.unitGiven)
      return UsageError("--unit does not go with --model, whose table shows each unit itself");
    // --paper alone would have no effect, since the table that --model prints has no paper; it is
    // refused so that a forgotten --sheet is noticed.
    if (request.paperGiven && !request.sheetGiven)
      return UsageError("--paper goes with --sheet: give the file the sheet is written to");
    command.mode = Mode::kModel;
    if (request.json) command.output = SingleOutput::kJson;
    return command;
  }
  // Past the --model branch there is no model, and so nothing that a sheet could show.
  if (request.sheetGiven || request.paperGiven)
    return UsageError("--sheet and --paper go with --model: the sheet is a model's");
  // From here on the command is single use or a sweep, and both can carry the servo check.
  if (request.AnyServoGiven()) {
    command.servo = request.servo;
    // Done here and not in ApplyServo, because --unit may follow the servo options. "--factor 2
    // --unit kgcm" sets the settings to kgcm in either order, while "--servo-torque 3kgcm --unit
    // Nm" keeps kgcm for the servo and uses Nm for the moments.
    if (!request.torqueUnitGiven) command.servo->unit = command.unit;
  }
  // The helper pairs each arm hole with each horn hole, so one list alone gives no pairs. This
  // comes before the check against --sweep, so a sweep with a single list is first told about the
  // missing one.
  if (request.AnyHolesGiven() && !(request.holesGiven[0] && request.holesGiven[1]))
    return UsageError("--arm-holes and --horn-holes go together: give both lists");
  if (request.sweepGiven && request.AnyHolesGiven())
    return UsageError("--arm-holes and --horn-holes do not go with --sweep");
  if (request.sweepGiven) {
    if (request.json) return UsageError("--json does not go with --sweep, which writes CSV");
    if (request.plotGiven) return UsageError("--plot and --plot-speed do not go with --sweep");
    // Valid because sweepGiven is set and a sweep that did not parse would have ended the parse.
    const Feld swept = command.sweep.feld;
    // A text for the swept field would be replaced in each row. "--speed 30 --sweep speed=0:40:5"
    // is therefore an error, while "--chord 150" with the same sweep sets the chord for all rows.
    if (request.fieldGiven[static_cast<std::size_t>(swept)]) {
      return UsageError("--" + std::string(FactsOf(swept).option) +
                        " is swept by --sweep; give it only once");
    }
    command.mode = Mode::kSweep;
    return command;
  }
  // JSON goes before the numbers: "--json --unit Nm" writes the object, and the unit applies to
  // the values in it. With neither option the output stays at the command's default.
  if (request.json) {
    command.output = SingleOutput::kJson;
  } else if (request.unitGiven) {
    command.output = SingleOutput::kNumbers;
  }
  // The mode is not set on this path; it stays at the value a CommandLine starts with.
  return command;
}

// The short usage's list of field options, wrapped before a line grows past 80 columns:
//   FIELD OPTIONS: [--speed T] [--chord T] [--flap-chord T] [--flap-span T]
//                  [--deflection T] [--ca T] [--servo-arm T] [--horn T]
std::string FieldOptionSummary() {
  // The head is 14 characters, and the lines that follow are indented by as many, so the options
  // stand in one column under the first.
  constexpr std::string_view kHead = "FIELD OPTIONS:";
  constexpr std::size_t kWidth = 80;
  std::string text(kHead);
  // Offset of the current line's first character; text.size() minus it is the length of that line
  // so far.
  std::size_t line_start = 0;
  for (const FieldFacts& facts : kFieldFacts) {
    const std::string item = "[--" + std::string(facts.option) + " T]";
    // Counts the blank before the item, and a line of exactly 80 columns still passes. The first
    // line grows to 26, 38, 55 and 71 columns with --speed, --chord, --flap-chord and --flap-span;
    // --deflection would bring it to 88, so it starts the second line.
    if (text.size() - line_start + 1 + item.size() > kWidth) {
      text.push_back('\n');
      line_start = text.size();
      text.append(kHead.size(), ' ');
    }
    text.append(" ").append(item);
  }
  // Ends its last line, as FieldOptionLines does, so that UsageText can append its next block
  // directly.
  text.push_back('\n');
  return text;
}

// --help's lines of the field options, the usages aligned and the default after them:
//   "  --speed T        airspeed in m/s                 (default 30)"
// The option column is that of the other options' descriptions ("  --unit U         ...").
std::string FieldOptionLines() {
  // With the two blanks before the option, the description starts after 19 characters, as in the
  // hand-written lines of UsageText; a change here has to be made there too.
  constexpr std::size_t kOptionWidth = 17;
  std::size_t usage_width = 0;
  // A pass of its own, since the width of the longest usage must be known before the first line is
  // written.
  for (const FieldFacts& facts : kFieldFacts)
    usage_width = std::max(usage_width, facts.usage.size());
  std::string text;
  for (const FieldFacts& facts : kFieldFacts) {
    const std::string option = "--" + std::string(facts.option) + " T";
    text.append("  ").append(option);
    // Fills up to 17 characters and leaves at least one blank: "--speed T" has 9 and gets 8
    // blanks. The minimum keeps the unsigned subtraction from wrapping round to a huge count when
    // an option is 17 characters or longer; such an option gets one blank and pushes its
    // description to the right.
    text.append(kOptionWidth - std::min(option.size(), kOptionWidth - 1), ' ');
    // Cannot wrap, as usage_width is the largest of these sizes; the longest usage is followed by
    // one blank.
    text.append(facts.usage).append(usage_width + 1 - facts.usage.size(), ' ');
    text.append("(default ").append(facts.openingText).append(")\n");
  }
  return text;
}

}  // namespace

// Built from the same tables that FindOption searches, so an option added to a table is listed
// without a change here. The names come with their dashes, "-h" beside "--help".
std::vector<std::string> OptionNames() {
  std::vector<std::string> names;
  for (const FieldFacts& facts : kFieldFacts) names.push_back("--" + std::string(facts.option));
  for (const ServoInputFacts& facts : kServoInputFacts)
    names.push_back("--" + std::string(facts.option));
  // The two sides are written out, so a further HoleSide would have to be added by hand.
  for (const HoleSide side : {HoleSide::kArm, HoleSide::kHorn})
    names.push_back("--" + std::string(HoleOption(side)));
  // emplace_back builds the string in place from the view; push_back would not compile, because
  // that conversion is explicit.
  for (const OtherOption& option : kOtherOptions) names.emplace_back(option.name);
  return names;
}

// Each argument is an option, followed by its value for those that take one. The first
// problem ends the parse, and so do --help and --version.
CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  // Without arguments the loop does not run, and ChooseMode turns this untouched request into
  // single use with the default fields.
  Request request;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const std::size_t equals = arg.find('=');
    const bool with_value = equals != std::string_view::npos;
    // Without "=", `equals` is npos and substr gives the whole argument, so both ways of writing
    // share this line.
    const std::string_view name = arg.substr(0, equals);
    const std::optional<Option> option = FindOption(name, with_value);
    if (!option) {
      // What starts with a dash is taken for a misspelt option, and just its name is quoted,
      // without the value after "=". Other text is most often a value without its option and is
      // quoted whole. A value after an option does not get here, so "--speed -30" is no unknown
      // option.
      if (arg.starts_with("-")) return UsageError("unknown option " + QuotedExcerpt(name));
      return UsageError("unexpected argument " + QuotedExcerpt(arg));
    }

    if (TakesValue(option->kind)) {
      // May advance `i` to the next argument, which then counts as used.
      const std::optional<std::string_view> value = ReadValue(args, i);
      if (!value) return UsageError(MissingValueError(name, *option));
      std::string error;
      // The first bad value ends the parse; options after it are not looked at, and neither are
      // conflicts between modes.
      if (!ApplyValue(request, name, *option, *value, error)) return UsageError(error);
      continue;
    }

    // Those with a value have left the loop body by now, so a "=" here belongs to a switch, as in
    // "--json=1".
    if (with_value) return UsageError("option " + std::string(name) + " takes no value");
    switch (option->kind) {
      // Returns without ChooseMode, so "--batch --json --help" prints the help although the first
      // two do not go together. Arguments after it are not read, but what came before still
      // counts: an unknown option is reported, and a --language given earlier stays in the
      // command.
      case OptionKind::kHelp:
        request.command.mode = Mode::kHelp;
        return request.command;
      case OptionKind::kVersion:
        request.command.mode = Mode::kVersion;
        return request.command;
      // The switches just leave a mark; what goes with them is checked after the last argument, so
      // the order on the line does not matter.
      case OptionKind::kBatch:
        request.batch = true;
        break;
      case OptionKind::kJson:
        request.json = true;
        break;
      default:  // the options with a value, taken above
        break;
    }
  }
  return ChooseMode(std::move(request));
}

// The short form ends after the lists of options; the full one goes on with the descriptions. The
// field options are generated from kFieldFacts and follow that table, but the rest is written by
// hand: a new option of another kind has to be added here as well as to its table.
std::string UsageText(bool full) {
  std::string text =
      "usage: kelvamor-calc [FIELD OPTIONS] [SERVO OPTIONS] [--unit U] [--json]\n"
      "                     [--plot FILE] [--plot-speed FILE]\n"
      "       kelvamor-calc [FIELD OPTIONS] [SERVO OPTIONS] [--unit U]\n"
      "                     --sweep FIELD=FROM:TO:STEP\n"
      "       kelvamor-calc --model FILE [--json] [--sheet OUT [--paper a4|letter]]\n"
      "       kelvamor-calc --batch [--unit U] < lines\n"
      "       kelvamor-calc --help | --version\n";
  text += FieldOptionSummary();
  // Written out, unlike the field list above it; FieldOptionSummary has already ended its own last
  // line.
  text += "SERVO OPTIONS: [--servo-torque T] [--factor F] [--servo-travel D]\n"
          "               [--counter-throw D] [--arm-holes L --horn-holes L]\n";
  // Leaves before the long text is appended. The synopsis and both lists are the same in the two
  // forms.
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
      "and a note on standard error says what it counts as (not with --batch).\n";
  // Stands between two literals so that the lines follow the sentence on field options; the
  // defaults in it come from the table and cannot differ from it.
  text += FieldOptionLines();
  // Defaults, limits and column names in this text are typed in, not taken from the constants that
  // the program works with, so a change to one of those has to be repeated here. Lines are wrapped
  // by hand to fit 80 columns. The doubled backslashes in the printf example make the help show
  // the escapes, which the shell's printf then turns into TABs and a newline.
  text +=
      "\n"
      "Single use prints 'Rudermoment = <text>' and 'Servomoment = <text>', the texts of\n"
      "the window's labels (\"  4.2 Ncm\", or \"Eingabefehler\" when the flap chord is\n"
      "above the surface chord). An arithmetic fault prints its message on standard error\n"
      "and exits with status 1.\n"
      "\n"
      "  --unit U         print the moments as numbers in unit U: Ncm, Nm, kgcm, ozin\n"
      "                   or lbin ('Rudermoment = 0.431904344629018 kgcm'), the\n"
      "                   shortest decimal that reads back as the computed double; inf\n"
      "                   and -inf for infinities; 'Rudermoment = Eingabefehler' without\n"
      "                   a number. --unit Ncm gives numbers too; without --unit the\n"
      "                   label texts. Unit names in any case, also as datasheets write\n"
      "                   them: N.cm, N-m, kg-cm, kgf·cm, kp·cm, oz-in, ozf·in, lb-in,\n"
      "                   lbf·in (force and length joined by nothing, a blank, ·, *, .\n"
      "                   or -); the output names them as above.\n"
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
      "Servo options: the servo check, for single use (every output) and --sweep.\n"
      "  --servo-torque T the servo's rated torque with its unit: 3kgcm, '3 kg·cm',\n"
      "                   3kg-cm, 29.4N.cm, 0.3Nm, '42 oz-in', 2.6lbin (unit names as\n"
      "                   for --unit)\n"
      "  --factor F       safety factor                   (default 1.5)\n"
      "  --servo-travel D usable servo travel, degrees to either side (default 45)\n"
      "  --counter-throw D the throw to the other side, degrees without a sign, below 90\n"
      "                   (default: as large as --deflection; smaller for differential\n"
      "                   ailerons)\n"
      "Given any of them, single use adds after the two moments:\n"
      "  Größte Last = 0.193 kg·cm bei 9° (Hebel 0.447, in Neutralstellung 0.469)\n"
      "  Bedarf = 0.290 kg·cm (größte Last × 1.5)\n"
      "  Servo = 3 kg·cm, Reserve 15.5: reicht\n"
      "  Servoweg = 19.5° (±45°)\n"
      "Größte Last is the largest load on the servo over the whole throw, from the\n"
      "deflection to the counter-throw: the servo moment at each position times cos θ ÷\n"
      "cos deflection, the linkage's lever there (the Servomoment line takes it at\n"
      "neutral). Bedarf is that load × factor in the torque's unit (else --unit's, else\n"
      "N·cm). The Servo line, only with --servo-torque, gives the margin (rated torque ÷\n"
      "largest load) and one verdict: reicht only when the torque holds and the linkage\n"
      "reaches both throws within the usable travel; else the first reason of 'nicht\n"
      "erreichbar', 'über dem Servoweg', 'zu schwach'. Servoweg is the servo arm's\n"
      "rotation, asin(horn × sin deflection ÷ servo arm), at the end of the throw that\n"
      "needs more: 'Servoweg = 52.4° über dem Servoweg (±45°)' beyond the usable travel,\n"
      "'Servoweg = nicht erreichbar (...)' when horn × sin deflection is longer than the\n"
      "servo arm. 'Hinweis: ...' lines follow: no largest load and why, further reasons.\n"
      "With Eingabefehler: 'Bedarf = — (Eingabefehler)' and no Servo line. --json adds a\n"
      "member \"servo\" (null after a fault) with \"peak\": deflection, servo_moment,\n"
      "lever_ratio, hinge_moment in full precision; --sweep the CSV columns\n"
      "  required_U,margin,verdict,travel_deg,travel_verdict,peak_deflection_deg,\n"
      "  peak_servo_moment_ncm\n"
      "A value that is not usable ('1,5', '3' without a unit) is a usage error.\n"
      "\n"
      "Linkage helper, for single use: which servo-arm hole goes with which horn hole.\n"
      "  --arm-holes L    the servo arm's holes, mm from the axis: '8 10 12 14'\n"
      "  --horn-holes L   the control horn's holes, mm from the hinge line: '12 15 18 21'\n"
      "                   (both together; at most 12 each, above 0 and up to 1000 mm;\n"
      "                   separated by blanks, ';' or a comma that is not between two\n"
      "                   digits; decimals with a point: '8,5' is ambiguous, a usage error)\n"
      "Every pair is checked as if typed into --servo-arm and --horn, and single use\n"
      "prints a table after the servo lines, best first: the pairs within the usable\n"
      "travel, the one turning the servo furthest first (largest θ, which is also the\n"
      "lowest load), then those beyond the travel and the unreachable ones, each missing\n"
      "by least first; equal horn ÷ arm, the longer horn first. Columns: Rang,\n"
      "Servohebel, Ruderhorn, Servoweg ('θ 39.3°', '… über dem Servoweg', 'nicht\n"
      "erreichbar'), Größte Last (in the torque's unit) and, with --servo-torque,\n"
      "Prüfung ('reicht' for the pairs the servo holds with the factor). --json adds a\n"
      "member \"linkage\" with the pairs in full precision.\n"
      "\n"
      "Charts, with single use, as SVG files (standard output stays as it is):\n"
      "  --plot FILE      the servo's load over the throw (81 positions), in the torque's\n"
      "                   unit, with its largest load marked; with --servo-torque dashed\n"
      "                   lines for the rated torque and rated ÷ factor, and rings where\n"
      "                   the load crosses the latter\n"
      "  --plot-speed FILE\n"
      "                   the largest load over the throw against the airspeed, from 0 to\n"
      "                   1.5 × --speed or beyond the limit: with --servo-torque the speed\n"
      "                   up to which the servo holds ('reicht bis 36.8 m/s bei vollem\n"
      "                   Ausschlag'), and in its description also the throw it holds at\n"
      "                   --speed ('hält 22.7° bei 45 m/s')\n"
      "                   A file that cannot be written is a usage error.\n"
      "\n"
      "--model FILE: reads a model file (JSON, as the web edition exports it; - reads\n"
      "standard input) and prints one row per control surface: moments, servo check and\n"
      "servo travel. With --json, one JSON object with every surface's texts and numbers\n"
      "(moments in Ncm). A file that cannot be read or is no model: one line on standard\n"
      "error, status 1. It takes no option but --json and --sheet.\n"
      "  --sheet OUT      also write the model's setup sheet (Einstellblatt) to OUT: one\n"
      "                   HTML file with every page as SVG, for printing from a browser\n"
      "                   (its \"Save as PDF\" makes a PDF). Per surface its inputs, the\n"
      "                   holes, the throws, the servo travel, the servo, the largest\n"
      "                   load, margin and verdict, the load over the throw and the notes;\n"
      "                   left and right surfaces side by side, eight surfaces a page. The\n"
      "                   date is today's, or that of SOURCE_DATE_EPOCH. A file that\n"
      "                   cannot be written is a usage error; the table is printed as ever.\n"
      "  --paper P        the sheet's paper: a4 (default) or letter\n"
      "\n"
      "--batch: reads lines of eight TAB-separated field texts (speed, chord, flap chord,\n"
      "flap span, deflection, ca, servo arm, horn) from standard input; a UTF-8 byte order\n"
      "mark at the very start is skipped. All lines are successive changes of one window,\n"
      "so the hinge angle carries over. Writes for each:\n"
      "  ok<TAB><hinge-moment text><TAB><servo-moment text>\n"
      "  fault<TAB><class name><TAB><message>\n"
      "  error<TAB><reason>      (a line without exactly eight fields; exit status 2)\n"
      "Only when --unit U is given, each ok line gets two more columns, the two moments as\n"
      "numbers in U (empty with Eingabefehler):\n"
      "  ok<TAB>  4.2 Ncm<TAB>  2.0 Ncm<TAB>4.235534741256159<TAB>1.9854069099638245\n"
      "--batch takes no other option but --unit.\n"
      "\n"
      "  --language L     the words of notes, servo lines, tables, charts and the setup\n"
      "                   sheet: de (Deutsch, the default) or en (English), whatever\n"
      "                   the locale says. The moments' texts (Rudermoment = ...,\n"
      "                   Eingabefehler), the batch lines, the fault messages, the JSON\n"
      "                   keys and the CSV and JSON verdict words stay as they are.\n"
      "  -h, --help       this text\n"
      "  --version        the program's version\n"
      "\n"
      "Exit status: 0 done (whatever the servo check's verdicts); 1 arithmetic fault\n"
      "(single use and --json), too little memory, a model file that cannot be read or is\n"
      "no model, or output that cannot be written (a full disk, a closed pipe) or input\n"
      "that --batch cannot read, which stops the program at once with one line on\n"
      "standard error; 2 usage error or malformed --batch line.\n"
      "\n"
      "Examples:\n"
      "  kelvamor-calc --flap-chord 85\n"
      "  kelvamor-calc --servo-arm 10 --horn 12 --unit kgcm\n"
      "  kelvamor-calc --speed 40 --json\n"
      "  kelvamor-calc --sweep deflection=0:30:5 --unit ozin\n"
      "  kelvamor-calc --horn '' --sweep flap-chord=160:180:10\n"
      "  kelvamor-calc --servo-torque 3kgcm\n"
      "  kelvamor-calc --flap-chord 85 --servo-torque 40ozin --factor 2 --json\n"
      "  kelvamor-calc --servo-torque '29.4 N.cm' --unit kg-cm\n"
      "  kelvamor-calc --servo-travel 30 --sweep deflection=0:30:10\n"
      "  kelvamor-calc --servo-torque 3kgcm --arm-holes '8 10' --horn-holes '12 21'\n"
      "  kelvamor-calc --model segler.json\n"

      "  printf '30\\t170\\t40\\t450\\t9\\t0.9\\t7.5\\t16\\n' | kelvamor-calc --batch\n"
      "\n"
      "See kelvamor-calc(1) for more.\n";
  return text;
}

}  // namespace kelvamor::cli
