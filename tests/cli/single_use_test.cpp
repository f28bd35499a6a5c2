// SPDX-License-Identifier: GPL-3.0-or-later
// Single use beyond the labels: --unit numbers and --json, checked against a recalculation
// of the same texts on a fresh CalcState converted with ConvertMoment.
#include "cli/single_use.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/faults.h"
#include "cli/stream_failure.h"
#include "frontend/fields.h"
#include "frontend/json_reader.h"
#include "tests/calc/recalc_helpers.h"
#include "tests/cli/failing_streams.h"

namespace kelvamor::cli {
namespace {

using kelvamor::testing::With;

// Runs RunSingle into string streams and compares what it wrote with moments and label texts
// computed here from the same field texts. Single gathers output, error text and status into an
// Outcome, which the tests take apart with NumberLines for plain numbers and ParsedJson for the
// JSON object. Two tables drive most of the tests: kSettings holds texts that calculate without a
// fault, kFaults holds texts that raise one. The byte test takes its expected characters from the
// platform's own converter. The last test gives the JSON reader hand-written texts, because the
// JSON checks rest on it.
struct Outcome {
  std::string out, err;
  int status;
};

Outcome Single(const FieldTexts& texts, SingleOutput output, MomentUnit unit) {
  std::ostringstream out, err;
  const int status = RunSingle(texts, output, unit, out, err);
  return {out.str(), err.str(), status};
}

// What the recalculation stores for `texts` on a fresh state.
CalcState Recalculated(const FieldTexts& texts) {
  // A new state for each call matters: a hinge angle left by an earlier calculation can change the
  // outcome of a later one. The results are read from MR and SR, so the returned label texts are
  // dropped.
  CalcState state;
  MomenteRechnen(state, texts);
  return state;
}

// Comparing bits tells 0 from -0, which == does not, and demands that the printed digits read back
// to exactly the same double. A tolerance would hide a lost last digit.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Field settings whose moments are ordinary, negative, zero or infinite.
const struct {
  const char* name;
  // 1e5120 lies beyond even the 80-bit extended format (about 1.2e4932), and 1e-310 lies below the
  // smallest normal double (about 2.2e-308).
  FieldTexts texts;
} kSettings[] = {
    {"defaults", kDefaultFieldTexts},
    {"half flap", With({{Feld::TTK, "85"}})},
    {"negative span", With({{Feld::TBK, "-450"}})},
    {"negative deflection", With({{Feld::Teta, "-9"}})},
    {"no airspeed", With({{Feld::TVm, "0"}})},
    {"tiny chord", With({{Feld::TTF, "1e-3"}, {Feld::TTK, "5e-4"}})},
    {"subnormal servo moment", With({{Feld::TSH, "1e-310"}})},
    {"infinite lift", With({{Feld::TCa, "1e5120"}})},
    {"infinite negative span", With({{Feld::TBK, "-1e5120"}})},
};

// "Rudermoment = 0.4319 kgcm" into its number and unit.
struct NumberLine {
  std::string label, number, unit;
};

// Splits at white space, so "Rudermoment = 0 Nm" gives the label Rudermoment, the number 0 and the
// unit Nm. The checks inside are EXPECT because a function that returns a value cannot use ASSERT.
std::vector<NumberLine> NumberLines(const std::string& out) {
  std::vector<NumberLine> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    // Made anew for each line, so a line with too few words leaves empty strings instead of the
    // words of the line before.
    NumberLine parsed;
    std::istringstream words(line);
    std::string equals, rest;
    words >> parsed.label >> equals >> parsed.number >> parsed.unit;
    EXPECT_EQ("=", equals) << line;
    // A fifth word would make this extraction succeed and fail the check.
    EXPECT_FALSE(words >> rest) << line;
    lines.push_back(parsed);
  }
  return lines;
}

TEST(RunSingle, NumbersAreTheStoredMomentsInTheUnit) {
  for (const auto& setting : kSettings) {
    // Calculated once per setting: the unit plays no part in the stored moments and comes in only
    // through ConvertMoment.
    const CalcState state = Recalculated(setting.texts);
    for (const MomentUnitInfo& unit : MomentUnits()) {
      SCOPED_TRACE(std::string(setting.name) + " in " + std::string(unit.name));
      const Outcome run = Single(setting.texts, SingleOutput::kNumbers, unit.unit);
      EXPECT_EQ(0, run.status);
      EXPECT_EQ("", run.err);
      const std::vector<NumberLine> lines = NumberLines(run.out);
      // Fatal, because the lines are indexed below.
      ASSERT_EQ(2u, lines.size()) << run.out;
      EXPECT_EQ("Rudermoment", lines[0].label);
      EXPECT_EQ("Servomoment", lines[1].label);
      const double expected[] = {ConvertMoment(state.MR, unit.unit),
                                 ConvertMoment(state.SR, unit.unit)};
      for (int i = 0; i < 2; ++i) {
        char* end = nullptr;
        // strtod also reads "inf" and "-inf", so the infinite settings pass through the same
        // comparison. An end pointer at the terminator shows that the whole word was a number.
        const double read = std::strtod(lines[i].number.c_str(), &end);
        EXPECT_EQ('\0', *end) << lines[i].number;
        EXPECT_EQ(Bits(expected[i]), Bits(read)) << lines[i].number;
        EXPECT_EQ(unit.name, lines[i].unit);
      }
    }
  }
}

TEST(RunSingle, NumbersAreShortestAndInfinitiesReadable) {
  const struct {
    FieldTexts texts;
    // Whole texts, so the spacing, the final newline and the bare 0 without decimals are pinned as
    // well, which splitting into words would not notice.
    const char* out;
  } cases[] = {
      {With({{Feld::TVm, "0"}}), "Rudermoment = 0 Nm\nServomoment = 0 Nm\n"},
      {With({{Feld::TCa, "1e5120"}}), "Rudermoment = inf Nm\nServomoment = inf Nm\n"},
      {With({{Feld::TBK, "-1e5120"}}), "Rudermoment = -inf Nm\nServomoment = -inf Nm\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.out, Single(c.texts, SingleOutput::kNumbers, MomentUnit::kNm).out);
}

TEST(RunSingle, InputErrorInsteadOfNumbers) {
  for (const MomentUnitInfo& unit : MomentUnits()) {
    // A flap chord of 200 is larger than the default surface chord of 170, which the calculation
    // answers with an input error instead of moments.
    const Outcome run = Single(With({{Feld::TTK, "200"}}), SingleOutput::kNumbers, unit.unit);
    EXPECT_EQ("Rudermoment = Eingabefehler\nServomoment = Eingabefehler\n", run.out);
    // An input error counts as a result, so the status stays 0; the faults in kFaults give 1.
    EXPECT_EQ(0, run.status);
  }
}

TEST(RunSingle, LabelsWithoutUnitAreTheWindowTexts) {
  for (const auto& setting : kSettings) {
    CalcState state;
    const MomentTexts texts = MomenteRechnen(state, setting.texts);
    // The label texts bring their own unit, so nothing is converted or appended to them.
    EXPECT_EQ("Rudermoment = " + texts.hinge.str() + "\nServomoment = " + texts.servo.str() + "\n",
              Single(setting.texts, SingleOutput::kLabels, MomentUnit::kNcm).out)
        << setting.name;
  }
}

// Faults: the fault box text on standard error for the plain outputs, inside the JSON
// object for --json; status 1 either way.
const struct {
  const char* name;
  FieldTexts texts;
  // Compared in the JSON test alone, since plain output shows just the message.
  const char* class_name;
  const char* message;
} kFaults[] = {
    {"emptied chord", With({{Feld::TTF, ""}}), "EZeroDivide", "Gleitkommadivision durch Null."},
    {"no chords", With({{Feld::TTF, "0"}, {Feld::TTK, "0"}}), "EInvalidOp",
     "Ungültige Gleitkommaoperation."},
    {"speed 1e200", With({{Feld::TVm, "1e200"}}), "EOverflow", "Gleitkommaüberlauf."},
};

TEST(RunSingle, FaultsInPlainOutputGoToStandardError) {
  for (const auto& f : kFaults) {
    for (const SingleOutput output : {SingleOutput::kLabels, SingleOutput::kNumbers}) {
      const Outcome run = Single(f.texts, output, MomentUnit::kKgcm);
      // Nothing may reach the output before the fault is known, not even the first label.
      EXPECT_EQ("", run.out) << f.name;
      EXPECT_EQ(std::string(f.message) + "\n", run.err) << f.name;
      EXPECT_EQ(1, run.status) << f.name;
    }
  }
}

JsonValue ParsedJson(const std::string& out) {
  EXPECT_TRUE(out.ends_with("\n"));
  // The first newline must be the last character: in 10 characters it has to stand at index 9. For
  // empty output both sides would be npos and agree, so the check for the final newline above is
  // needed too.
  EXPECT_EQ(out.size() - 1, out.find('\n')) << "one line";
  JsonReader reader;
  const std::optional<JsonValue> value = reader.Read(out);
  EXPECT_TRUE(value) << reader.Error() << "\n" << out;
  // A failed parse is already recorded, so the caller goes on with a default value instead of
  // reading an empty optional.
  return value.value_or(JsonValue{});
}

void ExpectFields(const JsonValue& json, const FieldTexts& texts) {
  const JsonValue& fields = json["fields"];
  ASSERT_EQ(JsonValue::Kind::kObject, fields.kind);
  // Checked before the indexing below; it also fails on an extra or repeated member. ASSERT leaves
  // just this helper, and the calling test goes on.
  ASSERT_EQ(kFeldCount, fields.members.size());
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    // The members must come in the order of the Feld enumerators, under their option names.
    EXPECT_EQ(FactsOf(static_cast<Feld>(i)).option, fields.members[i].first);
    EXPECT_EQ(texts[i], fields.members[i].second.text);
  }
}

TEST(RunSingle, JsonHoldsFieldsLabelsAndValuesInTheUnit) {
  for (const auto& setting : kSettings) {
    CalcState state;
    // One call supplies both sides of the expectation: the returned label texts, and MR and SR in
    // the state.
    const MomentTexts labels = MomenteRechnen(state, setting.texts);
    for (const MomentUnitInfo& unit : MomentUnits()) {
      SCOPED_TRACE(std::string(setting.name) + " in " + std::string(unit.name));
      const Outcome run = Single(setting.texts, SingleOutput::kJson, unit.unit);
      EXPECT_EQ(0, run.status);
      EXPECT_EQ("", run.err);
      const JsonValue json = ParsedJson(run.out);
      ExpectFields(json, setting.texts);
      EXPECT_EQ(JsonValue::Kind::kBool, json["input_error"].kind);
      EXPECT_FALSE(json["input_error"].boolean);
      // The key has to be there without a fault too, with null as its value.
      EXPECT_TRUE(json.Has("fault"));
      EXPECT_EQ(JsonValue::Kind::kNull, json["fault"].kind);

      const struct {
        const char* key;
        std::string text;
        // The moment before conversion.
        double ncm;
      } moments[] = {{"Rudermoment", labels.hinge.str(), state.MR},
                     {"Servomoment", labels.servo.str(), state.SR}};
      for (const auto& m : moments) {
        const JsonValue& moment = json[m.key];
        // The text is the same for every unit of the loop; only the value is converted.
        EXPECT_EQ(m.text, moment["text"].text) << m.key;
        EXPECT_EQ(unit.name, moment["unit"].text) << m.key;
        const double expected = ConvertMoment(m.ncm, unit.unit);
        // JSON has no number for infinity, so such a value is written as the string "inf" or
        // "-inf". Finite values must stay JSON numbers.
        if (std::isinf(expected)) {
          EXPECT_EQ(JsonValue::Kind::kString, moment["value"].kind) << m.key;
          EXPECT_EQ(expected > 0 ? "inf" : "-inf", moment["value"].text) << m.key;
        } else {
          EXPECT_EQ(JsonValue::Kind::kNumber, moment["value"].kind) << m.key;
          EXPECT_EQ(Bits(expected), Bits(moment["value"].Number())) << m.key;
        }
      }
    }
  }
}

TEST(RunSingle, JsonWithInputErrorHasNoValues) {
  const FieldTexts texts = With({{Feld::TTK, "200"}});
  const Outcome run = Single(texts, SingleOutput::kJson, MomentUnit::kOzin);
  EXPECT_EQ(0, run.status);
  const JsonValue json = ParsedJson(run.out);
  ExpectFields(json, texts);
  EXPECT_TRUE(json["input_error"].boolean);
  for (const char* key : {"Rudermoment", "Servomoment"}) {
    EXPECT_EQ("Eingabefehler", json[key]["text"].text);
    // The value is null, not left out, and the unit is still the one asked for, so the object
    // keeps its shape.
    EXPECT_TRUE(json[key].Has("value"));
    EXPECT_EQ(JsonValue::Kind::kNull, json[key]["value"].kind);
    EXPECT_EQ("ozin", json[key]["unit"].text);
  }
}

TEST(RunSingle, JsonFaultIsAnObjectOnStandardOutput) {
  for (const auto& f : kFaults) {
    SCOPED_TRACE(f.name);
    const Outcome run = Single(f.texts, SingleOutput::kJson, MomentUnit::kNcm);
    EXPECT_EQ(1, run.status);
    // Unlike the plain outputs, JSON keeps the fault out of standard error.
    EXPECT_EQ("", run.err);
    const JsonValue json = ParsedJson(run.out);
    ExpectFields(json, f.texts);
    EXPECT_EQ(f.class_name, json["fault"]["class"].text);
    EXPECT_EQ(f.message, json["fault"]["message"].text);
    // With a fault these three are null rather than missing, which gives input_error three states:
    // true, false, and null when the calculation did not finish.
    for (const char* key : {"input_error", "Rudermoment", "Servomoment"}) {
      EXPECT_TRUE(json.Has(key)) << key;
      EXPECT_EQ(JsonValue::Kind::kNull, json[key].kind) << key;
    }
  }
}

// The byte as UTF-8 by the C library's Windows-1252 table, or nothing for the bytes that
// table leaves free.
#ifdef _WIN32
// On Windows by the system's own code page 1252, through UTF-16.
std::optional<std::string> Cp1252ByIconv(unsigned char byte) {
  const char in[1] = {static_cast<char>(byte)};
  wchar_t wide[2];
  // A Windows-1252 character is one UTF-16 unit, so any result but 1 counts as no mapping.
  if (MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, in, 1, wide, 2) != 1) return std::nullopt;
  char out[8];
  // The input length of 1 is given, so no terminator is written and the string must be built from
  // the returned count.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, 1, out, sizeof out, nullptr, nullptr);
  EXPECT_GT(n, 0);
  return std::string(out, static_cast<std::size_t>(n > 0 ? n : 0));
}
#else
std::optional<std::string> Cp1252ByIconv(unsigned char byte) {
  // iconv_open takes the target encoding first and the source second.
  const iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
  EXPECT_NE(reinterpret_cast<iconv_t>(-1), cd);
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  // iconv moves both pointers and lowers both counts as it goes, so it needs variables apart from
  // the arrays.
  char* in_ptr = in;
  char* out_ptr = out;
  std::size_t in_left = 1, out_left = sizeof out;
  const std::size_t done = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  // out_ptr now stands behind the last byte written. Building from the range keeps byte 0 as a
  // string of length one, where a C string would end at it.
  return std::string(out, out_ptr);
}
#endif

// Every byte, alone in a field and all together in one, comes back as its Windows-1252
// character in valid JSON; the bytes Windows-1252 leaves free as the C1 control of the
// same number.
TEST(RunSingle, JsonFieldBytesAreWindows1252) {
  std::string all_bytes;
  std::string all_expected;
#if KELVAMOR_TESTS_UNDER_EMULATOR && !defined(_WIN32)
  // Probes for the table first, so that its absence skips the test instead of failing it. cd is
  // still in scope in the else branch, which closes the descriptor.
  if (const iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252"); cd == reinterpret_cast<iconv_t>(-1)) {
    GTEST_SKIP() << "no Windows-1252 table in this C library to check against";
  } else {
    iconv_close(cd);
  }
#endif
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    std::string expected;
    if (const std::optional<std::string> by_iconv = Cp1252ByIconv(byte)) {
      expected = *by_iconv;
    } else {
      // Bytes without a mapping are accepted from 0x80 to 0x9F alone; a gap elsewhere means the
      // converter is no use as a reference.
      ASSERT_TRUE(b >= 0x80 && b < 0xA0) << b;
      // UTF-8 writes U+0080 to U+00BF as C2 followed by the same byte, so 0x81 becomes C2 81.
      expected = {'\xC2', static_cast<char>(byte)};  // U+0080 + (b - 0x80)
    }
    const std::string field(1, static_cast<char>(byte));
    const FieldTexts texts = With({{Feld::TCa, field}});
    // The status is not checked, because just the field text given back matters here.
    const Outcome run = Single(texts, SingleOutput::kJson, MomentUnit::kNcm);
    JsonReader reader;
    const std::optional<JsonValue> json = reader.Read(run.out);
    ASSERT_TRUE(json) << "byte " << b << ": " << reader.Error() << "\n" << run.out;
    EXPECT_EQ(expected, (*json)["fields"]["ca"].text) << "byte " << b;
    all_bytes += field;
    all_expected += expected;
  }
  // All 256 bytes in one field show that neighbouring characters and escapes do not run together
  // and that byte 0 does not end the text.
  const Outcome run = Single(With({{Feld::TSH, all_bytes}}), SingleOutput::kJson, MomentUnit::kNcm);
  JsonReader reader;
  const std::optional<JsonValue> json = reader.Read(run.out);
  ASSERT_TRUE(json) << reader.Error();
  EXPECT_EQ(all_expected, (*json)["fields"]["servo-arm"].text);
}

// Control characters (C0, DEL and C1) never appear raw, so the line stays one line and
// readable in a terminal.
TEST(RunSingle, JsonEscapesControlCharacters) {
  // Nine bytes: a, LF, b, TAB, c, DEL, 0x9D, a quote and a backslash. 0x9D is free in Windows-1252
  // and so stands for U+009D.
  const Outcome run = Single(With({{Feld::TCa, std::string("a\nb\tc\x7F\x9D\"\\", 9)}}),
                             SingleOutput::kJson, MomentUnit::kNcm);
  EXPECT_NE(std::string::npos, run.out.find(R"("ca":"a\u000ab\u0009c\u007f\u009d\"\\")"))
      << run.out;
}

// The reader above must itself reject what is not JSON, or its passes mean nothing.
// Output that cannot be written is reported, whatever the output and the outcome; a fault
// in plain output goes to standard error and leaves the output unwritten.
TEST(RunSingle, OutputThatCannotBeWrittenIsReported) {
  const FieldTexts no_chord = With({{Feld::TTF, ""}});
  const struct {
    const char* name;
    // A reference, so no_chord has to be a named object that outlives the table.
    const FieldTexts& texts;
    SingleOutput output;
    // Whether StreamFailure is expected. A fault in plain output writes nothing to the full
    // device, so that case returns normally.
    bool failure;
  } cases[] = {
      {"labels", kDefaultFieldTexts, SingleOutput::kLabels, true},
      {"numbers", kDefaultFieldTexts, SingleOutput::kNumbers, true},
      {"json", kDefaultFieldTexts, SingleOutput::kJson, true},
      {"json fault", no_chord, SingleOutput::kJson, true},
      {"labels fault", no_chord, SingleOutput::kLabels, false},
  };
  for (const auto& c : cases) {
    testing::FullDevice device(20);  // a line and a half
    std::ostream out(&device);
    std::ostringstream err;
    try {
      const int status = RunSingle(c.texts, c.output, MomentUnit::kNcm, out, err);
      // Reached just when nothing was thrown, so it fails for the cases that expect a failure.
      EXPECT_FALSE(c.failure) << c.name << ": returned " << status;
      EXPECT_EQ(1, status) << c.name;
      EXPECT_EQ("Gleitkommadivision durch Null.\n", err.str()) << c.name;
    } catch (const StreamFailure& failure) {
      EXPECT_TRUE(c.failure) << c.name;
      EXPECT_EQ(StreamFailure::Direction::kWrite, failure.direction()) << c.name;
      EXPECT_EQ(ENOSPC, failure.error_number()) << c.name;
      // RunSingle writes no message of its own here; the exception carries the direction and the
      // error number.
      EXPECT_EQ("", err.str()) << c.name;
    }
  }
}

TEST(JsonReader, RejectsWhatIsNotJson) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {R"({"a":[1,-0.5e+3,true,false,null,"\u00e9\ud83d\ude00"]})", true},
      {"{\"a\":\"\xC3\xA9\"}", true},
      {"{\"a\":\"\xE9\"}", false},          // Latin-1 byte, not UTF-8
      {"{\"a\":\"\xC0\xAF\"}", false},      // overlong
      {"{\"a\":\"\xED\xA0\x80\"}", false},  // surrogate in UTF-8
      {"{\"a\":\"x\ty\"}", false},          // raw TAB
      {R"({"a":"\ud800"})", false},
      {R"({"a":inf})", false},
      {R"({"a":01})", false},
      {R"({"a":1,})", false},
      {R"({"a":1} x)", false},
      {R"({"a" 1})", false},
      {R"("unterminated)", false},
  };
  for (const auto& c : cases) {
    JsonReader reader;
    EXPECT_EQ(c.valid, reader.Read(c.text).has_value()) << c.text << ": " << reader.Error();
  }
}

}  // namespace
}  // namespace kelvamor::cli
