// SPDX-License-Identifier: GPL-3.0-or-later
// The installed behaviour of the kelvamor-calc program: output, exit status, streams.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line.h"
#include "frontend/json_reader.h"

namespace {

struct Outcome {
  std::string out, err;
  int status;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `script` in sh with $CALC the program, $IN a file holding `input`, and $OUT and
// $ERR files read back as the outcome's out and err; the status is the script's.
Outcome RunScript(const std::string& script, const std::string& input = "") {
  // CTest runs tests in parallel processes: the files are named after the process.
  const std::string base = ::testing::TempDir() + "kelvamor_calc_" + std::to_string(getpid());
  const std::string in = base + ".in", out = base + ".out", err = base + ".err";
  std::ofstream(in, std::ios::binary) << input;
  std::ofstream(out, std::ios::binary).flush();
  std::ofstream(err, std::ios::binary).flush();
  setenv("CALC", KELVAMOR_CALC, 1);
  setenv("IN", in.c_str(), 1);
  setenv("OUT", out.c_str(), 1);
  setenv("ERR", err.c_str(), 1);
  const int raw = std::system(script.c_str());
  return {ReadFile(out), ReadFile(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// Runs kelvamor-calc with `args` (already quoted for the shell) and `input` on stdin.
Outcome RunProgram(const std::string& args, const std::string& input = "") {
  return RunScript("\"$CALC\" " + args + " <\"$IN\" >\"$OUT\" 2>\"$ERR\"", input);
}

// Runs kelvamor-calc with `args` in the directory of the test data, which holds the model
// file segler.json that the examples of --help read.
Outcome RunExample(const std::string& args) {
  return RunScript("cd \"" KELVAMOR_CLI_TEST_DATA "\" && \"$CALC\" " + args +
                   " <\"$IN\" >\"$OUT\" 2>\"$ERR\"");
}

// The message of a failed read, write or open: on Windows the C runtime gives other errno
// values for some failures (EINVAL for a pipe whose reader has gone, a directory as input),
// so under Wine the part after the last ": " is not compared; which failure it was, is.
void ExpectFailureMessage(const std::string& expected, const std::string& got,
                          const std::string& what) {
#if KELVAMOR_TESTS_UNDER_WINE
  const std::size_t reason = expected.rfind(": ");
  ASSERT_NE(std::string::npos, reason) << expected;
  EXPECT_EQ(expected.substr(0, reason + 2), got.substr(0, reason + 2)) << what;
  EXPECT_TRUE(got.size() > reason + 3 && got.back() == '\n') << what << ": " << got;
#else
  EXPECT_EQ(expected, got) << what;
#endif
}

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

using kelvamor::JsonReader;
using kelvamor::JsonValue;

constexpr const char* kDefaultLine = "30\t170\t40\t450\t9\t0.9\t7.5\t16\n";

// The model file of the documentation's examples.
const std::string kSegler = ReadFile(KELVAMOR_CLI_TEST_DATA "/segler.json");

TEST(KelvamorCalc, SingleUse) {
  const Outcome defaults = RunProgram("");
  EXPECT_EQ("Rudermoment =   4.2 Ncm\nServomoment =   2.0 Ncm\n", defaults.out);
  EXPECT_EQ("", defaults.err);
  EXPECT_EQ(0, defaults.status);

  const Outcome wide = RunProgram("--flap-chord 200");
  EXPECT_EQ("Rudermoment = Eingabefehler\nServomoment = Eingabefehler\n", wide.out);
  EXPECT_EQ(0, wide.status);
}

TEST(KelvamorCalc, FaultsGoToStandardErrorWithStatusOne) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--chord ''", "Gleitkommadivision durch Null.\n"},
      {"--chord 0 --flap-chord 0", "Ungültige Gleitkommaoperation.\n"},
      {"--speed 1e200", "Gleitkommaüberlauf.\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunProgram(c.args);
    EXPECT_EQ("", r.out) << c.args;
    EXPECT_EQ(c.message, r.err) << c.args;
    EXPECT_EQ(1, r.status) << c.args;
  }
}

TEST(KelvamorCalc, UsageErrorsAndInformation) {
  const Outcome bad = RunProgram("--wingspan 3");
  EXPECT_EQ(2, bad.status);
  EXPECT_EQ("", bad.out);
  EXPECT_NE(std::string::npos, bad.err.find("unknown option '--wingspan'"));
  EXPECT_NE(std::string::npos, bad.err.find("usage: kelvamor-calc"));

  const Outcome help = RunProgram("--help");
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("--batch"));

  const Outcome version = RunProgram("--version");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ(std::string("kelvamor-calc ") + KELVAMOR_VERSION_TEXT + "\n", version.out);
}

// --language en puts the notes, the servo lines and the tables into English; the moments'
// texts, the batch lines and the fault messages stay as they are, and so does the German of
// the default whatever the locale says.
TEST(KelvamorCalc, LanguageOption) {
  const std::string servo = "--servo-torque 3kgcm --arm-holes '8 10' --horn-holes '12 21'";
  const Outcome english = RunProgram("--language en " + servo);
  EXPECT_EQ(0, english.status);
  EXPECT_EQ("", english.err);
  EXPECT_EQ(
      "Rudermoment =   4.2 Ncm\n"
      "Servomoment =   2.0 Ncm\n"
      "Largest load = 0.193 kg·cm at 9° (lever 0.447, at neutral 0.469)\n"
      "Required = 0.290 kg·cm (largest load × 1.5)\n"
      "Servo = 3 kg·cm, margin 15.5: sufficient\n"
      "Servo travel = 19.5° (±45°)\n"
      "Pairs of holes, the best first:\n"
      "Rank  Servo arm  Control horn  Servo travel  Largest load  Check\n"
      "1     8 mm       21 mm         θ 24.2°       0.152 kg·cm   sufficient\n"
      "2     10 mm      21 mm         θ 19.2°       0.197 kg·cm   sufficient\n"
      "3     8 mm       12 mm         θ 13.6°       0.283 kg·cm   sufficient\n"
      "4     10 mm      12 mm         θ 10.8°       0.358 kg·cm   sufficient\n",
      english.out);

  const Outcome unreachable = RunProgram("--language=en --deflection 30 --horn 20 --servo-torque 3kgcm");
  EXPECT_EQ(
      "Rudermoment =  10.5 Ncm\n"
      "Servomoment =   3.9 Ncm\n"
      "Required = —\n"
      "Servo = 3 kg·cm, margin —: out of reach\n"
      "Servo travel = out of reach (control horn × sin deflection = 10.0 mm > servo arm 7.5 mm)\n"
      "Note: No largest load: the servo arm does not reach the deflection\n",
      unreachable.out);
  const Outcome input_error = RunProgram("--language en --flap-chord 200 --servo-torque 3kgcm");
  EXPECT_EQ(
      "Rudermoment = Eingabefehler\n"
      "Servomoment = Eingabefehler\n"
      "Required = — (Input error)\n"
      "Servo travel = 19.5° (±45°)\n",
      input_error.out);

  // German is the default, with --language de or without, under an English locale too.
  const Outcome german = RunProgram(servo);
  EXPECT_NE(std::string::npos, german.out.find("Servo = 3 kg·cm, Reserve 15.5: reicht\n"));
  EXPECT_EQ(german.out, RunProgram("--language de " + servo).out);
  EXPECT_EQ(german.out, RunScript("LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE=en \"$CALC\" " +
                                  servo + " >\"$OUT\" 2>\"$ERR\"").out);

  // What scripts read is the same in both: batch lines with the German fault message,
  // JSON's verdict words (its notes are for people and follow the language).
  const std::string lines = "30\t0\t40\t450\t9\t0.9\t7.5\t16\n30\t170\n30\t170\t40\t450\t9\t0.9\t7.5\t16\n";
  const Outcome batch = RunProgram("--language en --batch", lines);
  EXPECT_EQ(RunProgram("--batch", lines).out, batch.out);
  EXPECT_NE(std::string::npos, batch.out.find("fault\tEZeroDivide\tGleitkommadivision durch Null.\n"));
  const Outcome json = RunProgram("--language en --deflection 30 --horn 20 --servo-torque 3kgcm --json");
  EXPECT_NE(std::string::npos, json.out.find(R"("verdict":"nicht erreichbar")")) << json.out;
  EXPECT_NE(std::string::npos,
            json.out.find(R"("notes":["No largest load: the servo arm does not reach the deflection"])"))
      << json.out;

  // A model: the table's headings and cells, and the reader's notes on standard error.
  const Outcome model =
      RunProgram("--language en --model '" KELVAMOR_CLI_TEST_DATA "/misspelt.json'");
  EXPECT_EQ(0, model.status);
  EXPECT_TRUE(model.out.starts_with("Surface     Hinge moment  Servo moment  Required")) << model.out;
  EXPECT_NE(std::string::npos,
            model.out.find(R"(Surface 1, "fields": "flap_chord" is unknown and ignored – did you mean "flap-chord"?)"))
      << model.out;
  EXPECT_NE(std::string::npos, model.err.find(R"("author" is unknown and ignored (known are)")) << model.err;

  // The setup sheet says what language it is in.
  const Outcome sheet = RunScript("\"$CALC\" --language en --model '" KELVAMOR_CLI_TEST_DATA
                                  "/segler.json' --sheet \"$OUT\" 2>\"$ERR\"");
  EXPECT_EQ(0, sheet.status) << sheet.err;
  EXPECT_NE(std::string::npos, sheet.out.find(R"(lang="en")"));
  EXPECT_NE(std::string::npos, sheet.out.find(">Setup sheet<")) << sheet.out.substr(0, 2000);

  const struct {
    const char* args;
    const char* reason;
  } refused[] = {
      {"--language fr",
       "kelvamor-calc: --language 'fr' is not offered: de (Deutsch, the default) or en (English)\n"},
      {"--language EN",
       "kelvamor-calc: --language 'EN' is not offered: de (Deutsch, the default) or en (English)\n"},
      {"--language ''",
       "kelvamor-calc: --language '' is not offered: de (Deutsch, the default) or en (English)\n"},
      {"--language",
       "kelvamor-calc: option --language needs a language: de (Deutsch, the default) or en "
       "(English)\n"},
      {"--language en --language de", "kelvamor-calc: option --language given twice\n"},
  };
  for (const auto& c : refused) {
    const Outcome r = RunProgram(c.args);
    EXPECT_EQ(2, r.status) << c.args;
    EXPECT_EQ("", r.out) << c.args;
    EXPECT_TRUE(r.err.starts_with(std::string(c.reason) + "usage: kelvamor-calc")) << r.err;
  }
}

TEST(KelvamorCalc, BatchStatusAndOutput) {
  const Outcome r = RunProgram("--batch", "30\t170\t40\t450\t9\t0.9\t7.5\t16\nbad line\n30\t170\t170\t450\t9\t0.9\t7.5\t16\n");
  EXPECT_EQ(
      "ok\t  4.2 Ncm\t  2.0 Ncm\n"
      "error\texpected 8 TAB-separated field texts, found 1\n"
      "fault\tEZeroDivide\tGleitkommadivision durch Null.\n",
      r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(2, r.status);

  const Outcome empty = RunProgram("--batch", "");
  EXPECT_EQ("", empty.out);
  EXPECT_EQ(0, empty.status);
}

// Lines whose label texts change when the x87 unit rounds to a 53-bit significand, with the
// extended format's texts (tests/calc/fp_environment_test.cpp); at 53 bits the surface chord
// of 1e13 gives "-146.9 Ncm" and "-68.9 Ncm".
constexpr const char* kPrecisionLines =
    "30\t1e13\t40\t450\t9\t0.9\t7.5\t16\n"
    "12345678901\t170\t40\t450\t9\t0.9\t7.5\t16\n";
constexpr const char* kExtendedTexts =
    "ok\t  3.7 Ncm\t  1.7 Ncm\n"
    "ok\t717291514649796\t336230397492092\n";

TEST(KelvamorCalc, ComputesInTheExtendedFormatWhateverPrecisionItStartsWith) {
  const Outcome plain = RunProgram("--batch", kPrecisionLines);
  EXPECT_EQ(kExtendedTexts, plain.out);
  EXPECT_EQ(0, plain.status);
#ifdef KELVAMOR_START_AT_53_BITS
  // Started with the control word Windows gives a 64-bit process: the program loads the
  // calculation's own before it computes. The probe shows that the start is what it claims.
  // (A sanitizer's runtime insists on being the first library; the preloaded one is.)
  setenv("START_AT_53_BITS", KELVAMOR_START_AT_53_BITS, 1);
  const std::string preload =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" "
      "LD_PRELOAD=\"$START_AT_53_BITS\" ";
  const Outcome probe =
      RunScript(preload + "\"" KELVAMOR_CONTROL_WORD_PROBE "\" >\"$OUT\" 2>\"$ERR\"");
  EXPECT_EQ("027f\n", probe.out);
  EXPECT_EQ("", probe.err);
  const Outcome started =
      RunScript(preload + "\"$CALC\" --batch <\"$IN\" >\"$OUT\" 2>\"$ERR\"", kPrecisionLines);
  EXPECT_EQ(kExtendedTexts, started.out);
  EXPECT_EQ("", started.err);  // where the loader would say that it could not preload
  EXPECT_EQ(0, started.status);
#endif
}

TEST(KelvamorCalc, UnitsJsonAndSweeps) {
  const Outcome numbers = RunProgram("--unit kgcm --flap-chord 85");
  EXPECT_EQ(0, numbers.status);
  EXPECT_EQ("", numbers.err);
  EXPECT_TRUE(numbers.out.starts_with("Rudermoment = ")) << numbers.out;
  EXPECT_NE(std::string::npos, numbers.out.find(" kgcm\nServomoment = ")) << numbers.out;

  // A fault with --json is still one JSON document, on standard output, with status 1.
  const Outcome fault = RunProgram("--json --chord ''");
  EXPECT_EQ(1, fault.status);
  EXPECT_EQ("", fault.err);
  JsonReader reader;
  const auto json = reader.Read(fault.out);
  ASSERT_TRUE(json) << reader.Error() << "\n" << fault.out;
  EXPECT_EQ("EZeroDivide", (*json)["fault"]["class"].text);
  EXPECT_EQ("", (*json)["fields"]["chord"].text);

  // Faulting rows do not end the table, nor change the status.
  const Outcome sweep = RunProgram("--horn '' --sweep flap-chord=160:200:10 --unit Nm");
  EXPECT_EQ(0, sweep.status);
  EXPECT_EQ("", sweep.err);
  std::istringstream lines(sweep.out);
  std::string line;
  int rows = 0;
  while (std::getline(lines, line)) {
    if (rows++ == 0) {
      EXPECT_EQ(
          "flap-chord,Rudermoment_Nm,Servomoment_Nm,Rudermoment_text,Servomoment_text,fault,"
          "message",
          line);
    } else {
      EXPECT_NE(std::string::npos, line.find(",EZeroDivide,")) << line;
    }
  }
  EXPECT_EQ(6, rows);
}

TEST(KelvamorCalc, MalformedOptionsExitTwoWithTheReasonAndUsage) {
  const struct {
    const char* args;
    const char* reason;
  } cases[] = {
      {"--unit Nmm", "unknown unit 'Nmm' (Ncm, Nm, kgcm, ozin or lbin)"},
      {"--unit", "option --unit needs a unit: Ncm, Nm, kgcm, ozin or lbin"},
      {"--sweep deflection=0:30:0", "sweep range '0:30:0': STEP is 0"},
      {"--sweep wing=0:30:5", "unknown sweep field 'wing'"},
      {"--sweep deflection=0:30:5 --deflection 3",
       "--deflection is swept by --sweep; give it only once"},
      {"--sweep deflection=0:30:5 --batch", "--sweep does not go with --batch"},
      {"--json --batch", "--json does not go with --batch"},
      {"--json=yes", "option --json takes no value"},
      {"--unit \"$(printf '\\033[2J')\"", "unknown unit '\\x1B[2J' (Ncm, Nm, kgcm, ozin or lbin)"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunProgram(c.args, "30\t170\t40\t450\t9\t0.9\t7.5\t16\n");
    EXPECT_EQ(2, r.status) << c.args;
    EXPECT_EQ("", r.out) << c.args;
    EXPECT_TRUE(r.err.starts_with(std::string("kelvamor-calc: ") + c.reason)) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("\nusage: kelvamor-calc")) << r.err;
  }
}

// Output that cannot be written is an error in every mode: one line on standard error,
// status 1. A reader that has gone away with SIGPIPE ignored (as some runners leave it)
// gets EPIPE, and the run stops instead of computing to the end of its input.
TEST(KelvamorCalc, WriteErrorsAreReported) {
  const std::string kFull = "cannot write the output: No space left on device";
  const std::string kClosed = "cannot write the output: Bad file descriptor";
  const std::string kGone = "cannot write the output: Broken pipe";
  const std::string lines = Repeated(kDefaultLine, 100000);  // far more than a pipe holds
  const struct {
    const char* script;
    const std::string& input;
    const std::string& reason;
  } cases[] = {
      {"\"$CALC\" >/dev/full", "", kFull},
      {"\"$CALC\" --json >/dev/full", "", kFull},
      {"\"$CALC\" --unit kgcm >/dev/full", "", kFull},
      {"\"$CALC\" --help >/dev/full", "", kFull},
      {"\"$CALC\" --version >/dev/full", "", kFull},
      {"\"$CALC\" --sweep deflection=0:30:1 >/dev/full", "", kFull},
      {"\"$CALC\" --servo-torque 3kgcm >/dev/full", "", kFull},
      {"\"$CALC\" --model - <\"$IN\" >/dev/full", kSegler, kFull},
      {"\"$CALC\" --model - --json <\"$IN\" >/dev/full", kSegler, kFull},
      {"\"$CALC\" --batch <\"$IN\" >/dev/full", kDefaultLine, kFull},
      {"\"$CALC\" --sweep deflection=0:30:1 >&-", "", kClosed},
      {"\"$CALC\" --batch <\"$IN\" >&-", kDefaultLine, kClosed},
      {"trap '' PIPE; { \"$CALC\" --batch <\"$IN\"; echo $? >\"$OUT.status\"; } | head -1; "
       "exit $(cat \"$OUT.status\")",
       lines, kGone},
      {"trap '' PIPE; { \"$CALC\" --sweep deflection=0:30:0.001; echo $? >\"$OUT.status\"; } | "
       "head -1; exit $(cat \"$OUT.status\")",
       "", kGone},
  };
  for (const auto& c : cases) {
    const Outcome r = RunScript("{ " + std::string(c.script) + "\n} >\"$OUT\" 2>\"$ERR\"", c.input);
    EXPECT_EQ(1, r.status) << c.script;
    ExpectFailureMessage("kelvamor-calc: " + c.reason + "\n", r.err, c.script);
  }
}

// A read error is not the end of the input: reported, status 1.
TEST(KelvamorCalc, ReadErrorsAreReported) {
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {"</", "kelvamor-calc: cannot read the input: Is a directory\n"},
      {"<&-", "kelvamor-calc: cannot read the input: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    const Outcome r =
        RunScript("\"$CALC\" --batch " + std::string(c.input) + " >\"$OUT\" 2>\"$ERR\"");
    EXPECT_EQ(1, r.status) << c.input;
    EXPECT_EQ("", r.out) << c.input;
    ExpectFailureMessage(c.message, r.err, c.input);
  }
}

// AddressSanitizer reserves terabytes of address space for its shadow memory, so under a
// lowered RLIMIT_AS the program cannot even start: the ASan build skips the test below.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A line too long for memory is not the end of the input: the lines before it are
// answered, then the program says so and exits with status 1, without reading on.
TEST(KelvamorCalc, BatchLineTooLongForMemoryIsReported) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer does not run under ulimit -v";
#if KELVAMOR_TESTS_UNDER_EMULATOR
  GTEST_SKIP() << "the emulator (qemu-user, Wine) reserves more address space for itself than "
                  "ulimit -v leaves";
#endif
  // 150 MB of address space: the program runs, a 10^8-character line does not fit, since
  // the string holding it grows by doubling (64 MB and 128 MB at once).
  const Outcome r = RunScript(
      "{ cat \"$IN\"; head -c 100000000 /dev/zero | tr '\\0' 5; echo; cat \"$IN\"; } | "
      "(ulimit -v 150000 && exec \"$CALC\" --batch) >\"$OUT\" 2>\"$ERR\"",
      kDefaultLine);
  EXPECT_EQ("ok\t  4.2 Ncm\t  2.0 Ncm\n", r.out);
  EXPECT_EQ("Zu wenig Arbeitsspeicher.\n", r.err);
  EXPECT_EQ(1, r.status);
}

// A field text that is not a number as a whole counts as its bare digits, as in the
// window: the results and the status stay, and standard error says so. Not in batch mode.
TEST(KelvamorCalc, FieldTextsThatAreNotNumbersGetANote) {
  const std::string note =
      "kelvamor-calc: note: --ca '0.9 ' is not a number as a whole; it counts as 9\n";
  const struct {
    const char* args;
    const char* same_as;
  } cases[] = {
      {"--ca '0.9 '", "--ca 9"},
      {"--ca '0.9 ' --unit kgcm", "--ca 9 --unit kgcm"},
      {"--ca '0.9 ' --sweep deflection=0:30:10", "--ca 9 --sweep deflection=0:30:10"},
      {"--ca '0.9 ' --chord ''", "--ca 9 --chord ''"},  // a fault
  };
  for (const auto& c : cases) {
    const Outcome noted = RunProgram(c.args);
    const Outcome plain = RunProgram(c.same_as);
    EXPECT_EQ(plain.out, noted.out) << c.args;
    EXPECT_EQ(plain.status, noted.status) << c.args;
    EXPECT_EQ(note + plain.err, noted.err) << c.args;
  }
  // --json writes the text as given; the value is that of 9.
  const Outcome json = RunProgram("--json --ca '0.9 '");
  EXPECT_EQ(note, json.err);
  EXPECT_NE(std::string::npos, json.out.find("\"ca\":\"0.9 \"")) << json.out;
  const std::string value = "\"value\":";
  const Outcome nine = RunProgram("--json --ca 9");
  EXPECT_EQ(nine.out.substr(nine.out.find(value)), json.out.substr(json.out.find(value)));

  const Outcome batch = RunProgram("--batch", "30\t170\t40\t450\t9\t0.9 \t7.5\t16\n");
  EXPECT_EQ("ok\t 18.2 Ncm\t  8.5 Ncm\n", batch.out);
  EXPECT_EQ("", batch.err);
}

// The documentation names every option the parser knows.
TEST(KelvamorCalc, HelpAndManualPageNameEveryOption) {
  const std::string help = RunProgram("--help").out;
  std::string manual = ReadFile(KELVAMOR_MAN_PAGE);
  ASSERT_FALSE(manual.empty()) << KELVAMOR_MAN_PAGE;
  for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;)
    manual.erase(at, 1);  // roff "\-"
  for (const std::string_view option : kelvamor::cli::OptionNames()) {
    const std::string name(option);
    EXPECT_NE(std::string::npos, help.find(name)) << name << " missing in --help";
    EXPECT_NE(std::string::npos, manual.find(name)) << name << " missing in the manual page";
  }
}

// Every example of --help (except the piped one, which needs printf) runs and succeeds,
// the --model one on the test data's segler.json.
TEST(KelvamorCalc, HelpExamplesRun) {
  const std::string help = RunProgram("--help").out;
  const std::size_t examples = help.find("\nExamples:\n");
  ASSERT_NE(std::string::npos, examples);
  std::istringstream lines(help.substr(examples + 11));
  int run = 0;
  for (std::string line; std::getline(lines, line) && line.starts_with("  ");) {
    const std::string prefix = "  kelvamor-calc ";
    if (!line.starts_with(prefix)) continue;
    const Outcome r = RunExample(line.substr(prefix.size()));
    EXPECT_EQ(0, r.status) << line << "\n" << r.err;
    EXPECT_FALSE(r.out.empty()) << line;
    ++run;
  }
  EXPECT_GT(run, 0);
}

// The servo options through the program: the check's lines after the moments, the ways
// to write a torque, and values that are not usable as usage errors.
TEST(KelvamorCalc, ServoOptions) {
  // The largest load, at 9°: SR × cos θ ÷ cos 9° = 1.89491 N·cm; × 1.5 ÷ 9.80665 =
  // 0.290 kg·cm; 3 × 9.80665 ÷ 1.89491 = 15.5; θ = asin(16 × sin 9° ÷ 7.5) = 19.5°.
  const std::string expected =
      "Rudermoment =   4.2 Ncm\nServomoment =   2.0 Ncm\n"
      "Größte Last = 0.193 kg·cm bei 9° (Hebel 0.447, in Neutralstellung 0.469)\n"
      "Bedarf = 0.290 kg·cm (größte Last × 1.5)\n"
      "Servo = 3 kg·cm, Reserve 15.5: reicht\n"
      "Servoweg = 19.5° (±45°)\n";
  for (const char* args : {"--servo-torque 3kgcm", "--servo-torque '3 kgcm'",
                           "--servo-torque 3KGCM", "--servo-torque '3 kg·cm'",
                           "--servo-torque 3kg-cm", "--servo-torque '3 kgf·cm'",
                           "--servo-torque '3 Kp.cm'",
                           "--servo-torque=3kgcm --factor 1.5 --servo-travel 45"}) {
    const Outcome r = RunProgram(args);
    EXPECT_EQ(expected, r.out) << args;
    EXPECT_EQ("", r.err) << args;
    EXPECT_EQ(0, r.status) << args;
  }
  const Outcome weak = RunProgram("--servo-torque 0.2kgcm");
  EXPECT_NE(std::string::npos, weak.out.find("\nServo = 0.2 kg·cm, Reserve 1.04: zu schwach\n"));
  EXPECT_EQ(0, weak.status);  // a verdict, not an error

  const struct {
    const char* args;
    const char* reason;
  } errors[] = {
      {"--factor 1,5", "--factor '1,5' is not a number; write decimals with a point: 1.5"},
      {"--servo-torque 3", "--servo-torque '3' needs a unit: Ncm, Nm, kgcm, ozin or lbin"},
      {"--servo-travel 45°", "--servo-travel '45°' is not a number, e.g. 45"},
      {"--servo-torque 3kgcm --servo-torque 2kgcm", "option --servo-torque given twice"},
      {"--batch --servo-torque 3kgcm", "the servo options (--servo-torque, --factor, "
                                       "--servo-travel, --counter-throw) do not go with --batch"},
      {"--model x --factor 2", "--model reads the servo settings from the model file"},
      {"--model x --chord 100", "--model reads the field texts from the model file"},
      {"--model x --sweep ca=0:1:1", "--sweep does not go with --model"},
      {"--model x --batch", "--model does not go with --batch"},
  };
  for (const auto& c : errors) {
    const Outcome r = RunProgram(c.args);
    EXPECT_EQ(2, r.status) << c.args;
    EXPECT_EQ("", r.out) << c.args;
    EXPECT_TRUE(r.err.starts_with(std::string("kelvamor-calc: ") + c.reason)) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("\nusage: kelvamor-calc")) << r.err;
  }
}

// --batch keeps its contract byte for byte; --unit adds the two number columns.
TEST(KelvamorCalc, BatchNumbersOnlyWhenAsked) {
  const std::string input = std::string(kDefaultLine) + "30\t170\t200\t450\t9\t0.9\t7.5\t16\n" +
                            "30\t\t40\t450\t9\t0.9\t7.5\t16\n";
  const Outcome plain = RunProgram("--batch", input);
  EXPECT_EQ(
      "ok\t  4.2 Ncm\t  2.0 Ncm\n"
      "ok\tEingabefehler\tEingabefehler\n"
      "fault\tEZeroDivide\tGleitkommadivision durch Null.\n",
      plain.out);
  const Outcome numbers = RunProgram("--batch --unit lbin", input);
  // 4.235534741256159 and 1.9854069099638245 N·cm ÷ 11.29848290276167 N·cm per lb·in
  // (0.45359237 kg × 9.80665 m/s² × 2.54 cm).
  EXPECT_EQ(
      "ok\t  4.2 Ncm\t  2.0 Ncm\t0.37487641285193024\t0.1757233185243423\n"
      "ok\tEingabefehler\tEingabefehler\t\t\n"
      "fault\tEZeroDivide\tGleitkommadivision durch Null.\n",
      numbers.out);
  EXPECT_EQ(0, numbers.status);
  EXPECT_EQ("", numbers.err);
}

// The table of segler.json, by hand:
//   Querruder: the defaults, SR 1.98541 N·cm; with 3 kg·cm as in ServoOptions.
//   Höhenruder: flap chord 85, deflection 20: SR 12.6367 N·cm; × 2 = 25.2735 N·cm
//     ÷ 0.706155 = 35.8 oz·in ≤ 40 oz·in; margin 40 × 0.706155 ÷ 12.6367 = 2.24;
//     asin(16 × sin 20° ÷ 7.5) = asin(0.729643) = 46.9° > 45°: enough torque, too little
//     travel, "Moment reicht, Servoweg nicht".
//   Seitenruder: deflection 30, horn 20: SR 3.93392 N·cm × 1.5 = 5.90 N·cm, no servo given;
//     20 × sin 30° = 10 mm > 7.5 mm.
// The elevator's servo is strong enough, but its 16 mm horn on a 7.5 mm arm turns it 46.9°
// at 20°: the verdict is the linkage's. The rudder's 20 mm horn cannot be reached at 30°.
constexpr const char* kSeglerTable =
    "Fläche       Rudermoment  Servomoment  Bedarf       Servo     Reserve  Prüfung            "
    "Servoweg                 Hinweise\n"
    "Querruder    4.2 Ncm      2.0 Ncm      0.290 kg·cm  3 kg·cm   15.5     reicht             "
    "19.5°\n"
    "Höhenruder   27.0 Ncm     12.6 Ncm     26.7 oz·in   40 oz·in  3.00     über dem Servoweg  "
    "46.9° über dem Servoweg\n"
    "Seitenruder  10.5 Ncm     3.9 Ncm      —            —         —                           "
    "nicht erreichbar         Keine größte Last: der Servohebel erreicht den Ausschlag nicht\n";

TEST(KelvamorCalc, ModelTable) {
  const Outcome file = RunProgram("--model '" KELVAMOR_CLI_TEST_DATA "/segler.json'");
  EXPECT_EQ(kSeglerTable, file.out);
  EXPECT_EQ("", file.err);
  EXPECT_EQ(0, file.status);
  const Outcome piped = RunProgram("--model -", kSegler);
  EXPECT_EQ(kSeglerTable, piped.out);
  EXPECT_EQ(0, piped.status);
}

// A flaperon with load cases: each case's need and verdict, the crow brake's linkage governs
// (at -40° its 18 mm horn turns the 12 mm arm 74.6°), in the table and in --json.
TEST(KelvamorCalc, ModelWithLoadCases) {
  const Outcome table = RunProgram("--model '" KELVAMOR_CLI_TEST_DATA "/flaperon.json'");
  EXPECT_EQ(0, table.status);
  EXPECT_EQ("", table.err);
  EXPECT_EQ(
      "Fläche            Rudermoment  Servomoment  Bedarf       Servo    Reserve  Prüfung            "
      "Servoweg                  Lastfälle\n"
      "Wölbklappe links  -6.0 Ncm     -4.0 Ncm     0.330 kg·cm  3 kg·cm  13.6     über dem Servoweg  "
      "-74.6° über dem Servoweg  Grundfall: 2.70 kg·cm, reicht; Schnellflug: 1.95 kg·cm, reicht; "
      "Butterfly (maßgebend): 0.330 kg·cm, über dem Servoweg\n",
      table.out);
  const Outcome json = RunProgram("--model '" KELVAMOR_CLI_TEST_DATA "/flaperon.json' --json");
  JsonReader reader;
  const auto document = reader.Read(json.out);
  ASSERT_TRUE(document) << reader.Error();
  const JsonValue& surface = (*document)["surfaces"].items.at(0);
  EXPECT_EQ("über dem Servoweg", surface["servo"]["verdict"].text);
  const auto& cases = surface["cases"].items;
  ASSERT_EQ(3u, cases.size());
  EXPECT_EQ("Grundfall", cases[0]["name"].text);
  EXPECT_EQ("reicht", cases[0]["servo"]["verdict"].text);
  EXPECT_FALSE(cases[0]["governing"].boolean);
  EXPECT_EQ("Butterfly", cases[2]["name"].text);
  EXPECT_TRUE(cases[2]["governing"].boolean);
  EXPECT_EQ(JsonValue::Kind::kNull, cases[2]["fault"].kind);
  EXPECT_EQ(surface["servo"]["required"].Number(), cases[2]["servo"]["required"].Number());
  EXPECT_EQ(0, cases[2]["servo"]["throw"].items.at(1).Number());  // one side only
}

TEST(KelvamorCalc, ModelJson) {
  const Outcome r = RunProgram("--model - --json", kSegler);
  EXPECT_EQ(0, r.status);
  JsonReader reader;
  const auto json = reader.Read(r.out);
  ASSERT_TRUE(json) << reader.Error() << "\n" << r.out;
  EXPECT_EQ("Segler 3 m", (*json)["name"].text);
  const auto& surfaces = (*json)["surfaces"].items;
  ASSERT_EQ(3u, surfaces.size());
  const auto& first = surfaces[0];
  EXPECT_EQ("Querruder", first["name"].text);
  EXPECT_EQ("16", first["fields"]["horn"].text);
  EXPECT_EQ(false, first["input_error"].boolean);
  EXPECT_EQ("  2.0 Ncm", first["Servomoment"]["text"].text);
  EXPECT_EQ(1.9854069099638245, first["Servomoment"]["value"].Number());
  EXPECT_EQ("Ncm", first["Servomoment"]["unit"].text);
  EXPECT_EQ(0.2898409785134717, first["servo"]["required"].Number());
  EXPECT_EQ(1.8949126879594245, first["servo"]["peak"]["servo_moment"].Number());
  EXPECT_EQ("reicht", first["servo"]["verdict"].text);
  const auto& second = surfaces[1];
  EXPECT_EQ("Höhenruder", second["name"].text);
  EXPECT_EQ("20", second["fields"]["deflection"].text);  // a number in the file, as written
  EXPECT_EQ("ozin", second["servo"]["unit"].text);
  EXPECT_EQ(2, second["servo"]["factor"].Number());
  EXPECT_EQ("über dem Servoweg", second["servo"]["travel"]["verdict"].text);
  EXPECT_EQ("über dem Servoweg", second["servo"]["verdict"].text);
  const auto& third = surfaces[2];
  EXPECT_EQ(JsonValue::Kind::kNull, third["servo"]["torque"].kind);
  EXPECT_EQ(JsonValue::Kind::kNull, third["servo"]["travel"]["angle"].kind);
  EXPECT_EQ("nicht erreichbar", third["servo"]["travel"]["verdict"].text);

  // A fault and the problems of a file's servo settings are in the document, status 0.
  const Outcome odd = RunProgram("--model - --json",
                                 R"({"kelvamor":"model","version":1,"surfaces":[)"
                                 R"({"name":"Klappe","fields":{"chord":""}},)"
                                 R"({"fields":{"flap-chord":"200"},)"
                                 R"("servo":{"torque":"3","unit":"kgcm","factor":"1,5"}}]})");
  EXPECT_EQ(0, odd.status);
  const auto odd_json = reader.Read(odd.out);
  ASSERT_TRUE(odd_json) << reader.Error() << "\n" << odd.out;
  const auto& faulted = (*odd_json)["surfaces"].items.at(0);
  EXPECT_EQ("EZeroDivide", faulted["fault"]["class"].text);
  EXPECT_EQ(JsonValue::Kind::kNull, faulted["servo"].kind);
  const auto& wide = (*odd_json)["surfaces"].items.at(1);
  EXPECT_EQ("", wide["name"].text);
  EXPECT_EQ(true, wide["input_error"].boolean);
  EXPECT_EQ(JsonValue::Kind::kNull, wide["Servomoment"]["value"].kind);
  EXPECT_EQ(3, wide["servo"]["torque"].Number());
  EXPECT_EQ(JsonValue::Kind::kNull, wide["servo"]["factor"].kind);
  ASSERT_EQ(2u, wide["servo"]["notes"].items.size());
  EXPECT_EQ("Kein Servomoment: Eingabefehler", wide["servo"]["notes"].items[0].text);
  EXPECT_EQ("Sicherheitsfaktor: „1,5“ – bitte mit Dezimalpunkt schreiben (1.5)",
            wide["servo"]["notes"].items[1].text);
}

// A file with a misspelt key at the top level, in "fields" and in "servo", and a decimal
// comma in a field: the keys are ignored and the comma's field counts as its digits, as
// ever, but each is said, in the surface's row or (for the top level) on standard error,
// and the run is no less successful for them.
TEST(KelvamorCalc, ModelNotesSayWhatTheFileHoldsBesideTheModel) {
  const std::string file = KELVAMOR_CLI_TEST_DATA "/misspelt.json";
  const std::string top =
      "\"author\" ist unbekannt und wird ignoriert (bekannt sind \"kelvamor\", \"version\", "
      "\"name\", \"surfaces\")";
  const std::string flap_chord =
      "Fläche 1, \"fields\": \"flap_chord\" ist unbekannt und wird ignoriert – meinten Sie "
      "\"flap-chord\"?";
  const std::string comma = "Auftriebsbeiwert: Keine vollständige Zahl, gelesen als 0";
  const std::string faktor =
      "Fläche 2, \"servo\": \"faktor\" ist unbekannt und wird ignoriert – meinten Sie "
      "\"factor\"?";
  // The first surface is computed with the opening flap chord, 40 mm, and Ca 0; the second,
  // with the flap chord it meant to give, at the default factor 1.5.
  const Outcome table = RunProgram("--model '" + file + "'");
  EXPECT_EQ(
      "Fläche      Rudermoment  Servomoment  Bedarf       Servo    Reserve  Prüfung            "
      "Servoweg                 Hinweise\n"
      "Querruder   6.0 Ncm      2.8 Ncm      0.311 kg·cm  3 kg·cm  14.5     über dem Servoweg  "
      "46.9° über dem Servoweg  " + flap_chord + "; " + comma + "\n"
      "Höhenruder  13.2 Ncm     6.2 Ncm      0.695 kg·cm  3 kg·cm  6.47     über dem Servoweg  "
      "46.9° über dem Servoweg  " + faktor + "\n",
      table.out);
  EXPECT_EQ("kelvamor-calc: note: " + file + ": " + top + "\n", table.err);
  EXPECT_EQ(0, table.status);

  const Outcome json = RunProgram("--model - --json", ReadFile(file));
  EXPECT_EQ(0, json.status);
  EXPECT_EQ("kelvamor-calc: note: standard input: " + top + "\n", json.err);
  JsonReader reader;
  const auto document = reader.Read(json.out);
  ASSERT_TRUE(document) << reader.Error() << "\n" << json.out;
  const auto texts = [](const JsonValue& list) {
    std::vector<std::string> items;
    for (const JsonValue& item : list.items) items.push_back(item.text);
    return items;
  };
  EXPECT_EQ(std::vector<std::string>{top}, texts((*document)["notes"]));
  const auto& surfaces = (*document)["surfaces"].items;
  ASSERT_EQ(2u, surfaces.size());
  EXPECT_EQ((std::vector<std::string>{flap_chord, comma}), texts(surfaces[0]["notes"]));
  EXPECT_EQ("40", surfaces[0]["fields"]["flap-chord"].text);
  EXPECT_EQ(std::vector<std::string>{faktor}, texts(surfaces[1]["notes"]));
  EXPECT_EQ(1.5, surfaces[1]["servo"]["factor"].Number());
  // The file of the examples holds only what the reader knows: no notes at all (the servo
  // check's own notes are its member's).
  const Outcome segler = RunProgram("--model - --json", kSegler);
  const auto plain = reader.Read(segler.out);
  ASSERT_TRUE(plain) << reader.Error();
  EXPECT_EQ(JsonValue::Kind::kArray, (*plain)["notes"].kind);
  EXPECT_TRUE((*plain)["notes"].items.empty());
  for (const JsonValue& surface : (*plain)["surfaces"].items) {
    EXPECT_EQ(JsonValue::Kind::kArray, surface["notes"].kind);
    EXPECT_TRUE(surface["notes"].items.empty());
  }
}

// Whether `text` holds what a terminal acts on instead of showing it: a C0 control but the
// newline, DEL, a C1 control (C2 80..C2 9F in UTF-8) or a bidirectional control (U+202A..
// U+202E, U+2066..U+2069). The bytes themselves, not the program's notion of them.
std::string ControlIn(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
    const bool c0 = byte < 0x20 && byte != '\n';
    const bool c1 = byte == 0xC2 && next >= 0x80 && next < 0xA0;
    const bool bidi = byte == 0xE2 && ((next == 0x80 && third >= 0xAA && third <= 0xAE) ||
                                       (next == 0x81 && third >= 0xA6 && third <= 0xA9));
    if (c0 || byte == 0x7F || c1 || bidi) {
      return "byte " + std::to_string(byte) + " at " + std::to_string(i);
    }
  }
  return "";
}

// The columns a terminal gives the text, for the characters the unruly model's table holds;
// any other character is a failure, so this stays an oracle of its own.
std::size_t Columns(std::string_view text) {
  const std::pair<std::string_view, std::size_t> known[] = {
      {"ä", 1}, {"ö", 1}, {"ü", 1}, {"·", 1}, {"—", 1}, {"°", 1}, {"…", 1}, {"„", 1}, {"“", 1},
      {"\u0301", 0},                                          // combining acute accent
      {"升", 2}, {"降", 2}, {"舵", 2}, {"\U0001F680", 2},     // CJK, the rocket emoji
  };
  std::size_t columns = 0;
  while (!text.empty()) {
    if (static_cast<unsigned char>(text[0]) < 0x80) {
      ++columns;
      text.remove_prefix(1);
      continue;
    }
    bool found = false;
    for (const auto& [character, width] : known) {
      if (text.starts_with(character)) {
        columns += width;
        text.remove_prefix(character.size());
        found = true;
        break;
      }
    }
    if (!found) {
      ADD_FAILURE() << "no width known for " << text.substr(0, 4);
      text.remove_prefix(1);
    }
  }
  return columns;
}

// A model whose surface names hold what would drive a terminal (ESC [2J, a title set with
// ESC ]0;x BEL, a newline, a tab, C1 CSI, U+202E) beside wide, combining and emoji
// characters: the table reaches the terminal without a control, one line a surface, the
// columns in line as the terminal shows them.
TEST(KelvamorCalc, UnrulyNamesNeverDriveTheTerminal) {
  const Outcome r = RunProgram("--model '" KELVAMOR_CLI_TEST_DATA "/unruly-names.json'");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ("", ControlIn(r.out)) << r.out;
  const char* const names[] = {
      "\\x1B[2JQuerruder", "\\x1B]0;x\\x07Titel", "Höhen\\x0Aruder", "Seiten\\x09ruder",
      "\\u{9B}31mRot",      "升降舵",               "Ae\u0301ro",      "Klappe \U0001F680",
      "\\u{202E}Links",     "Wölbklappe",          "Spoiler",
  };
  std::istringstream lines(r.out);
  std::string heading;
  ASSERT_TRUE(std::getline(lines, heading));
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(std::size(names), rows.size()) << r.out;
  // Where each column starts, in terminal columns, by its heading.
  const auto start = [&](const std::string& line, std::string_view cell) -> std::size_t {
    const std::size_t at = line.find(cell);
    EXPECT_NE(std::string::npos, at) << cell << " in " << line;
    return at == std::string::npos ? 0 : Columns(std::string_view(line).substr(0, at));
  };
  const std::size_t hinge = start(heading, "Rudermoment"), servo = start(heading, "Servomoment"),
                    travel = start(heading, "Servoweg");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& row = rows[i];
    EXPECT_TRUE(row.starts_with(names[i])) << row;
    EXPECT_EQ(hinge, start(row, "4.2 Ncm")) << row;
    EXPECT_EQ(servo, start(row, "2.0 Ncm")) << row;
    EXPECT_EQ(travel, start(row, "19.5°")) << row;
  }
  // The units as datasheets write them: "kg-cm" and "OZ·IN".
  EXPECT_NE(std::string::npos, rows[9].find("3 kg·cm")) << rows[9];
  EXPECT_NE(std::string::npos, rows[10].find("40 oz·in")) << rows[10];
}

// A key that would drive the terminal is noted escaped, in the row as on standard error.
TEST(KelvamorCalc, UnknownKeysNeverDriveTheTerminal) {
  const Outcome r = RunProgram(
      "--model -",
      R"({"kelvamor":"model","version":1,"\u001b]0;x\u0007":1,)"
      R"("surfaces":[{"fields":{"\u001b[2J\nspeed":"1"}}]})");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", ControlIn(r.out)) << r.out;
  EXPECT_EQ("", ControlIn(r.err)) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("\"\\x1B[2J\\x0Aspeed\" ist unbekannt")) << r.out;
  EXPECT_TRUE(r.err.starts_with("kelvamor-calc: note: standard input: \"\\x1B]0;x\\x07\" ist unbekannt"))
      << r.err;
  EXPECT_EQ(2, std::count(r.out.begin(), r.out.end(), '\n')) << r.out;  // headings, one row
}

// A version this program does not read is named in one short line without controls,
// whatever the file holds there.
TEST(KelvamorCalc, AnUnrulyVersionNeverDrivesTheTerminal) {
  const std::string versions[] = {
      R"("\u001b[2J")", R"("\u001b]0;x\u0007")", R"("2\n3\t4")", R"("\u009b31m")",
      R"("\u202e2")",   "\"" + std::string(500000, 'x') + "\"",  std::string(500000, '9'),
  };
  for (const std::string& version : versions) {
    const Outcome r = RunProgram(
        "--model -", R"({"kelvamor":"model","version":)" + version + R"(,"surfaces":[]})");
    const std::string what = version.substr(0, 30);
    EXPECT_EQ(1, r.status) << what;
    EXPECT_EQ("", r.out) << what;
    EXPECT_TRUE(r.err.starts_with("kelvamor-calc: standard input: Modell der Version "))
        << r.err.substr(0, 200);
    EXPECT_EQ("", ControlIn(r.err)) << r.err.substr(0, 200);
    EXPECT_EQ(r.err.size() - 1, r.err.find('\n')) << what;  // one line
    EXPECT_LT(r.err.size(), 200u) << what;
  }
}

// A file that cannot be read or is no model: one line naming it, status 1, nothing on
// standard output. Neither a large file nor an endless stream is read to its end.
TEST(KelvamorCalc, ModelFilesThatAreNotModels) {
  const std::string too_large =
      "Die Datei ist zu groß für ein Modell (höchstens 1024 KiB)\n";
  const struct {
    const char* script;
    std::string input;
    std::string message;
  } cases[] = {
      {"\"$CALC\" --model /nonexistent/segler.json", "",
       "kelvamor-calc: /nonexistent/segler.json: No such file or directory\n"},
      {"\"$CALC\" --model /", "", "kelvamor-calc: /: Is a directory\n"},
      {"\"$CALC\" --model - <\"$IN\"", "Segler", "kelvamor-calc: standard input: Zeile 1, "
                                                 "Spalte 1: kein gültiges JSON (not a value)\n"},
      {"\"$CALC\" --model - <\"$IN\"", R"({"kelvamor":"layout","version":1,"surfaces":[]})",
       "kelvamor-calc: standard input: Kein Kelvamor-Modell: es fehlt \"kelvamor\": \"model\"\n"},
      {"\"$CALC\" --model - <\"$IN\"",
       R"({"kelvamor":"model","version":1,"surfaces":[{"fields":{"speed":{"v":30}}}]})",
       "kelvamor-calc: standard input: Fläche 1, \"fields\": \"speed\" muss ein Text sein\n"},
      {"\"$CALC\" --model \"$IN\"", std::string(1 << 20, ' ') + "{}",
       "kelvamor-calc: " + ::testing::TempDir() + "kelvamor_calc_" + std::to_string(getpid()) +
           ".in: " + too_large},
      {"\"$CALC\" --model - </dev/zero", "", "kelvamor-calc: standard input: " + too_large},
      {"\"$CALC\" --model \"$(printf 'a\\033b')\"", "",
       "kelvamor-calc: 'a\\x1Bb': No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunScript(std::string(c.script) + " >\"$OUT\" 2>\"$ERR\"", c.input);
    EXPECT_EQ(1, r.status) << c.script;
    EXPECT_EQ("", r.out) << c.script;
    ExpectFailureMessage(c.message, r.err, c.script);
  }
}

}  // namespace
