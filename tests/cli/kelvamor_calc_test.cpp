// The installed behaviour of the kelvamor-calc program: output, exit status, streams.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Outcome {
  std::string out, err;
  int status;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs kelvamor-calc with `args` (already quoted for the shell) and `input` on stdin.
Outcome RunProgram(const std::string& args, const std::string& input = "") {
  // CTest runs tests in parallel processes: the files are named after the process.
  const std::string base = ::testing::TempDir() + "kelvamor_calc_" + std::to_string(getpid());
  const std::string in = base + ".in", out = base + ".out", err = base + ".err";
  std::ofstream(in, std::ios::binary) << input;
  const std::string command =
      std::string(KELVAMOR_CALC) + " " + args + " <" + in + " >" + out + " 2>" + err;
  const int raw = std::system(command.c_str());
  return {ReadFile(out), ReadFile(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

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

}  // namespace
