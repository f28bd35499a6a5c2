// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check in single use (plain lines, --unit numbers, --json) and in sweeps. The
// worked examples are computed by hand from the window's servo moment; the check itself is
// frontend/'s, these tests hold its layout and the cases where the words change.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/single_use.h"
#include "cli/sweep.h"
#include "frontend/fields.h"
#include "frontend/json_reader.h"
#include "frontend/servo_inputs.h"
#include "tests/calc/recalc_helpers.h"
#include "tests/frontend/servo_settings.h"

namespace kelvamor::cli {
namespace {

using kelvamor::testing::Settings;
using kelvamor::testing::With;

struct Outcome {
  std::string out, err;
  int status;
};

Outcome Single(const FieldTexts& texts, SingleOutput output, MomentUnit unit,
               const std::optional<ServoSettings>& servo) {
  std::ostringstream out, err;
  const int status = RunSingle(texts, output, unit, out, err, servo);
  return {out.str(), err.str(), status};
}

constexpr const char* kDefaultMoments = "Rudermoment =   4.2 Ncm\nServomoment =   2.0 Ncm\n";

// The defaults: SR = 1.9854069099638245 N·cm at 9°, the throw ±9°. Linkage: 16 mm × sin 9° =
// 16 × 0.156434 = 2.50295 mm of pushrod; ÷ 7.5 mm = 0.333727; asin 0.333727 = 19.495°. The
// largest load is at +9°: SR × cos 19.495° ÷ cos 9° = 1.98541 × 0.942670 ÷ 0.987688 =
// 1.89491 N·cm, lever 0.447 where the neutral one is 7.5 ÷ 16 = 0.469; needed with factor
// 1.5: 2.84237 N·cm.
constexpr const char* kDefaultPeakNcm =
    "Größte Last = 1.89 N·cm bei 9° (Hebel 0.447, in Neutralstellung 0.469)\n";
constexpr const char* kDefaultPeakKgcm =
    "Größte Last = 0.193 kg·cm bei 9° (Hebel 0.447, in Neutralstellung 0.469)\n";

TEST(ServoCheck, WorkedExamplesInPlainLines) {
  const struct {
    const char* name;
    FieldTexts texts;
    ServoSettings servo;
    const char* moments;  // the two label lines, as without the check
    std::string lines;    // what the check adds
  } cases[] = {
      // 2.84237 ÷ 9.80665 = 0.289841 kg·cm; Reserve 3 × 9.80665 ÷ 1.89491 = 15.526.
      {"3 kg·cm", kDefaultFieldTexts, Settings("3", MomentUnit::kKgcm), kDefaultMoments,
       std::string(kDefaultPeakKgcm) +
           "Bedarf = 0.290 kg·cm (größte Last × 1.5)\n"
           "Servo = 3 kg·cm, Reserve 15.5: reicht\n"
           "Servoweg = 19.5° (±45°)\n"},
      // 0.2 kg·cm < 0.290 kg·cm; Reserve 0.2 × 9.80665 ÷ 1.89491 = 1.03506.
      {"0.2 kg·cm", kDefaultFieldTexts, Settings("0.2", MomentUnit::kKgcm), kDefaultMoments,
       std::string(kDefaultPeakKgcm) +
           "Bedarf = 0.290 kg·cm (größte Last × 1.5)\n"
           "Servo = 0.2 kg·cm, Reserve 1.04: zu schwach\n"
           "Servoweg = 19.5° (±45°)\n"},
      // A rated torque of 0 holds nothing: 0 < 2.84 N·cm, Reserve 0 ÷ 1.89491 = 0.
      {"0 N·cm", kDefaultFieldTexts, Settings("0", MomentUnit::kNcm), kDefaultMoments,
       std::string(kDefaultPeakNcm) +
           "Bedarf = 2.84 N·cm (größte Last × 1.5)\n"
           "Servo = 0 N·cm, Reserve 0: zu schwach\n"
           "Servoweg = 19.5° (±45°)\n"},
      // No airspeed, no moment: 0 × 1.5 = 0 ≤ 3 kg·cm, and no margin over nothing; of equal
      // loads the deflection typed is named.
      {"speed 0", With({{Feld::TVm, "0"}}), Settings("3", MomentUnit::kKgcm),
       "Rudermoment =   0.0 Ncm\nServomoment =   0.0 Ncm\n",
       "Größte Last = 0 kg·cm bei 9° (Hebel 0.447, in Neutralstellung 0.469)\n"
       "Bedarf = 0 kg·cm (größte Last × 1.5)\n"
       "Servo = 3 kg·cm, Reserve —: reicht\n"
       "Servoweg = 19.5° (±45°)\n"},
      // 1 lb·in = 0.45359237 × 9.80665 × 2.54 = 11.29848 N·cm: 1.89491 ÷ 11.29848 = 0.167714,
      // 2.84237 ÷ 11.29848 = 0.251570; Reserve 2 × 11.29848 ÷ 1.89491 = 11.9253.
      {"lb·in", kDefaultFieldTexts, Settings("2", MomentUnit::kLbin), kDefaultMoments,
       "Größte Last = 0.168 lb·in bei 9° (Hebel 0.447, in Neutralstellung 0.469)\n"
       "Bedarf = 0.252 lb·in (größte Last × 1.5)\n"
       "Servo = 2 lb·in, Reserve 11.9: reicht\n"
       "Servoweg = 19.5° (±45°)\n"},
      // Factor 2: 1.89491 × 2 = 3.78983 N·cm; 19.5° still within ±20°.
      {"factor 2, travel 20", kDefaultFieldTexts, Settings("", MomentUnit::kNcm, "2", "20"),
       kDefaultMoments,
       std::string(kDefaultPeakNcm) +
           "Bedarf = 3.79 N·cm (größte Last × 2)\n"
           "Servoweg = 19.5° (±20°)\n"},
      // 19.495° is beyond ±19°.
      {"travel 19", kDefaultFieldTexts, Settings("", MomentUnit::kNcm, "1.5", "19"),
       kDefaultMoments,
       std::string(kDefaultPeakNcm) +
           "Bedarf = 2.84 N·cm (größte Last × 1.5)\n"
           "Servoweg = 19.5° über dem Servoweg (±19°)\n"},
      // 90°: sin 90° = 1, so the pushrod moves 16 mm, more than a 7.5 mm arm can; and at 90°
      // the horn stands along the pushrod, so no load can be given.
      {"deflection 90", With({{Feld::Teta, "90"}}), Settings("", MomentUnit::kNcm),
       "Rudermoment =  28.4 Ncm\nServomoment =  13.3 Ncm\n",
       "Bedarf = —\n"
       "Servoweg = nicht erreichbar (Ruderhorn × sin Ausschlag = 16.0 mm > Servohebel "
       "7.5 mm)\n"
       "Hinweis: Keine größte Last: bei 90° Ausschlag oder mehr steht das Ruderhorn längs der "
       "Schubstange\n"},
      // Horn as long as the arm: asin(7.5 × 1 ÷ 7.5) = 90°, beyond ±45°: that is the verdict.
      {"deflection 90, horn 7.5", With({{Feld::Teta, "90"}, {Feld::TRH, "7.5"}}),
       Settings("3", MomentUnit::kKgcm), "Rudermoment =  28.4 Ncm\nServomoment =  28.4 Ncm\n",
       "Bedarf = —\n"
       "Servo = 3 kg·cm, Reserve —: über dem Servoweg\n"
       "Servoweg = 90.0° über dem Servoweg (±45°)\n"
       "Hinweis: Keine größte Last: bei 90° Ausschlag oder mehr steht das Ruderhorn längs der "
       "Schubstange\n"},
      // No servo arm: a 2.50 mm pushrod travel that no arm of 0 mm can make, whatever the
      // torque: the verdict says so.
      {"arm 0", With({{Feld::TSH, "0"}}), Settings("3", MomentUnit::kKgcm),
       "Rudermoment =   4.2 Ncm\nServomoment =   0.0 Ncm\n",
       "Bedarf = —\n"
       "Servo = 3 kg·cm, Reserve —: nicht erreichbar\n"
       "Servoweg = nicht erreichbar (Ruderhorn × sin Ausschlag = 2.50 mm > Servohebel 0 mm)\n"
       "Hinweis: Keine größte Last: der Servohebel erreicht den Ausschlag nicht\n"},
      // A flap at rest needs no travel and has the neutral lever; SR = 0.728838 N·cm (the
      // profile's own moment), × 1.5 = 1.09326.
      {"deflection 0", With({{Feld::Teta, "0"}}), Settings("", MomentUnit::kNcm),
       "Rudermoment =   1.6 Ncm\nServomoment =   0.7 Ncm\n",
       "Größte Last = 0.729 N·cm bei 0° (Hebel 0.469, in Neutralstellung 0.469)\n"
       "Bedarf = 1.09 N·cm (größte Last × 1.5)\n"
       "Servoweg = 0° (±45°)\n"},
      // -9° typed: the throw runs to +9°, where the hinge moment is larger (the lift
      // coefficient's share does not change sign), so the largest load is there.
      {"deflection -9", With({{Feld::Teta, "-9"}}), Settings("", MomentUnit::kNcm),
       "Rudermoment =  -1.1 Ncm\nServomoment =  -0.5 Ncm\n",
       std::string(kDefaultPeakNcm) +
           "Bedarf = 2.84 N·cm (größte Last × 1.5)\n"
           "Servoweg = -19.5° (±45°)\n"},
      // Eingabefehler: no servo moment, no verdict; the travel needs none.
      {"Eingabefehler", With({{Feld::TTK, "200"}}), Settings("3", MomentUnit::kKgcm),
       "Rudermoment = Eingabefehler\nServomoment = Eingabefehler\n",
       "Bedarf = — (Eingabefehler)\n"
       "Servoweg = 19.5° (±45°)\n"},
      // The glider's aileron, 25° with an 18 mm horn on a 10 mm arm: the servo would turn
      // 49.5°, beyond ±45°; the worst position is inside the throw, at 23.3°.
      {"glider aileron", {"35", "220", "55", "600", "25", "1.0", "10", "18"},
       Settings("3", MomentUnit::kKgcm), "Rudermoment =  31.1 Ncm\nServomoment =  17.3 Ncm\n",
       "Größte Last = 1.27 kg·cm bei 23.3° (Hebel 0.425, in Neutralstellung 0.556)\n"
       "Bedarf = 1.91 kg·cm (größte Last × 1.5)\n"
       "Servo = 3 kg·cm, Reserve 2.36: über dem Servoweg\n"
       "Servoweg = 49.5° über dem Servoweg (±45°)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Single(c.texts, SingleOutput::kLabels, MomentUnit::kNcm, c.servo);
    EXPECT_EQ(c.moments + c.lines, run.out);
    EXPECT_EQ("", run.err);
    EXPECT_EQ(0, run.status);  // whatever the verdict
  }
}

// With --unit the moments are numbers and the check's lines stay as they are; without a
// rated torque Bedarf takes --unit's unit (ParseCommandLine puts it into the settings).
TEST(ServoCheck, FollowsTheNumbersOfUnit) {
  const Outcome run = Single(kDefaultFieldTexts, SingleOutput::kNumbers, MomentUnit::kKgcm,
                             Settings("", MomentUnit::kKgcm));
  EXPECT_EQ(
      "Rudermoment = 0.431904344629018 kgcm\n"
      "Servomoment = 0.20245516154485219 kgcm\n"
      "Größte Last = 0.193 kg·cm bei 9° (Hebel 0.447, in Neutralstellung 0.469)\n"
      "Bedarf = 0.290 kg·cm (größte Last × 1.5)\n"
      "Servoweg = 19.5° (±45°)\n",
      run.out);
}

// A fault stays as it was: its message on standard error, status 1, no check.
TEST(ServoCheck, AFaultPrintsOnlyItsMessage) {
  const Outcome run = Single(With({{Feld::TTF, ""}}), SingleOutput::kLabels, MomentUnit::kNcm,
                             Settings("3", MomentUnit::kKgcm));
  EXPECT_EQ("", run.out);
  EXPECT_EQ("Gleitkommadivision durch Null.\n", run.err);
  EXPECT_EQ(1, run.status);
}

JsonValue ReadJson(const std::string& text) {
  JsonReader reader;
  const std::optional<JsonValue> json = reader.Read(text);
  EXPECT_TRUE(json) << reader.Error() << "\n" << text;
  return json ? *json : JsonValue{};
}

std::optional<double> NumberOrNull(const JsonValue& value) {
  if (value.kind == JsonValue::Kind::kNull) return std::nullopt;
  EXPECT_EQ(JsonValue::Kind::kNumber, value.kind) << value.text;
  return value.Number();
}

TEST(ServoCheck, JsonMemberHoldsFullPrecision) {
  const struct {
    const char* name;
    FieldTexts texts;
    ServoSettings servo;
    std::optional<double> torque;
    const char* unit;
    std::optional<double> required;
    std::optional<double> margin;
    const char* verdict;  // null when nullptr
    std::optional<double> angle;
    const char* travel_verdict;
    std::optional<double> peak;  // the largest load's servo moment, N·cm
    std::size_t notes;
  } cases[] = {
      // The largest load 1.8949126879594245 N·cm (at 9°) × 1.5 ÷ 9.80665 and 3 × 9.80665 ÷
      // it, to the last digit; asin(16 × sin 9° ÷ 7.5) in degrees.
      {"3 kg·cm", kDefaultFieldTexts, Settings("3", MomentUnit::kKgcm), 3, "kgcm",
       0.2898409785134717, 15.52575492630295, "reicht", 19.495137471552827, "im Servoweg",
       1.8949126879594245, 0},
      {"0.2 kg·cm", kDefaultFieldTexts, Settings("0.2", MomentUnit::kKgcm), 0.2, "kgcm",
       0.2898409785134717, 1.0350503284201966, "zu schwach", 19.495137471552827,
       "im Servoweg", 1.8949126879594245, 0},
      {"no rated torque", kDefaultFieldTexts, Settings("", MomentUnit::kNcm), std::nullopt, "Ncm",
       2.842369031939137, std::nullopt, nullptr, 19.495137471552827, "im Servoweg",
       1.8949126879594245, 0},
      {"speed 0", With({{Feld::TVm, "0"}}), Settings("3", MomentUnit::kKgcm), 3, "kgcm", 0,
       std::nullopt, "reicht", 19.495137471552827, "im Servoweg", 0, 0},
      // 16 mm × sin 40° = 10.3 mm of pushrod from a 7.5 mm arm: no load, and the verdict.
      {"unreachable", With({{Feld::Teta, "40"}}), Settings("1", MomentUnit::kNm), 1, "Nm",
       std::nullopt, std::nullopt, "nicht erreichbar", std::nullopt, "nicht erreichbar",
       std::nullopt, 1},
      {"beyond", With({{Feld::Teta, "90"}, {Feld::TRH, "7.5"}}), Settings("", MomentUnit::kNcm),
       std::nullopt, "Ncm", std::nullopt, std::nullopt, nullptr, 90, "über dem Servoweg",
       std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = Single(c.texts, SingleOutput::kJson, MomentUnit::kNcm, c.servo);
    EXPECT_EQ(0, run.status);
    const JsonValue json = ReadJson(run.out);
    const JsonValue& servo = json["servo"];
    ASSERT_EQ(JsonValue::Kind::kObject, servo.kind) << run.out;
    EXPECT_EQ(c.torque, NumberOrNull(servo["torque"]));
    EXPECT_EQ(c.unit, servo["unit"].text);
    EXPECT_EQ(1.5, servo["factor"].Number());
    EXPECT_EQ(c.required, NumberOrNull(servo["required"]));
    EXPECT_EQ(c.margin, NumberOrNull(servo["margin"]));
    if (c.verdict) {
      EXPECT_EQ(c.verdict, servo["verdict"].text);
    } else {
      EXPECT_EQ(JsonValue::Kind::kNull, servo["verdict"].kind);
    }
    EXPECT_EQ(c.angle, NumberOrNull(servo["travel"]["angle"]));
    EXPECT_EQ(45, servo["travel"]["usable"].Number());
    EXPECT_EQ(c.travel_verdict, servo["travel"]["verdict"].text);
    if (c.peak) {
      EXPECT_EQ(*c.peak, servo["peak"]["servo_moment"].Number());
    } else {
      EXPECT_EQ(JsonValue::Kind::kNull, servo["peak"].kind);
    }
    EXPECT_EQ(JsonValue::Kind::kArray, servo["notes"].kind);
    EXPECT_EQ(c.notes, servo["notes"].items.size());
  }
}

// The peak's position and lever ratio at full precision, and the throw it was found on.
TEST(ServoCheck, JsonPeakOfADifferentialThrow) {
  const FieldTexts glider = {"35", "220", "55", "600", "25", "1.0", "10", "18"};
  const JsonValue json = ReadJson(Single(glider, SingleOutput::kJson, MomentUnit::kNcm,
                                         Settings("", MomentUnit::kNcm, "1.5", "45", "10"))
                                      .out);
  const JsonValue& servo = json["servo"];
  ASSERT_EQ(2u, servo["throw"].items.size());
  EXPECT_EQ(25, servo["throw"].items[0].Number());
  EXPECT_EQ(-10, servo["throw"].items[1].Number());
  const JsonValue& peak = servo["peak"];
  const double at = peak["deflection"].Number();
  EXPECT_GT(at, 20);  // inside the throw, where the lever has not yet shrunk too far
  EXPECT_LT(at, 25);
  EXPECT_NEAR(peak["servo_moment"].Number() / peak["hinge_moment"].Number(),
              peak["lever_ratio"].Number(), 1e-15);
}

TEST(ServoCheck, JsonWithoutAMomentOrAfterAFault) {
  const ServoSettings servo = Settings("3", MomentUnit::kKgcm);
  const JsonValue input_error =
      ReadJson(Single(With({{Feld::TTK, "200"}}), SingleOutput::kJson, MomentUnit::kNcm, servo).out);
  const JsonValue& check = input_error["servo"];
  EXPECT_EQ(3, check["torque"].Number());
  EXPECT_EQ(JsonValue::Kind::kNull, check["required"].kind);
  EXPECT_EQ(JsonValue::Kind::kNull, check["margin"].kind);
  EXPECT_EQ(JsonValue::Kind::kNull, check["verdict"].kind);
  EXPECT_EQ(19.495137471552827, check["travel"]["angle"].Number());
  ASSERT_EQ(1u, check["notes"].items.size());
  EXPECT_EQ("Kein Servomoment: Eingabefehler", check["notes"].items[0].text);

  // An infinite servo moment needs an infinite torque: no servo is enough, margin 0.
  const JsonValue infinite =
      ReadJson(Single(With({{Feld::TCa, "1e5120"}}), SingleOutput::kJson, MomentUnit::kNcm, servo).out);
  EXPECT_EQ("inf", infinite["servo"]["required"].text);
  EXPECT_EQ(JsonValue::Kind::kString, infinite["servo"]["required"].kind);
  EXPECT_EQ(0, infinite["servo"]["margin"].Number());
  EXPECT_EQ("zu schwach", infinite["servo"]["verdict"].text);

  const Outcome fault = Single(With({{Feld::TTF, ""}}), SingleOutput::kJson, MomentUnit::kNcm, servo);
  EXPECT_EQ(1, fault.status);
  const JsonValue faulted = ReadJson(fault.out);
  EXPECT_EQ("EZeroDivide", faulted["fault"]["class"].text);
  EXPECT_TRUE(faulted.Has("servo"));
  EXPECT_EQ(JsonValue::Kind::kNull, faulted["servo"].kind);

  // Without the check the document is as it always was: no "servo" at all.
  const std::string plain =
      Single(kDefaultFieldTexts, SingleOutput::kJson, MomentUnit::kNcm, std::nullopt).out;
  EXPECT_FALSE(ReadJson(plain).Has("servo"));
  const std::string checked = Single(kDefaultFieldTexts, SingleOutput::kJson, MomentUnit::kNcm,
                                     Settings("", MomentUnit::kNcm)).out;
  EXPECT_EQ(plain.substr(0, plain.size() - 2), checked.substr(0, plain.size() - 2));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ServoCheck, SweepAddsItsColumns) {
  std::ostringstream out;
  // Flap chords across the surface chord with the window's hinge angle carried over: an
  // ordinary row, Eingabefehler rows, and with an emptied horn a faulting one.
  const SweepRequest deflections{Feld::Teta, {0, 90, 45, 0}};
  EXPECT_EQ(0, RunSweep(kDefaultFieldTexts, deflections, MomentUnit::kNcm, out,
                        Settings("3", MomentUnit::kKgcm)));
  const std::vector<std::string> rows = Lines(out.str());
  ASSERT_EQ(4u, rows.size()) << out.str();
  EXPECT_EQ(
      "deflection,Rudermoment_Ncm,Servomoment_Ncm,Rudermoment_text,Servomoment_text,fault,"
      "message,required_kgcm,margin,verdict,travel_deg,travel_verdict,peak_deflection_deg,"
      "peak_servo_moment_ncm",
      rows[0]);
  // At 0°: SR 0.7288377275686335 × 1.5 ÷ 9.80665; no travel needed, the neutral lever.
  EXPECT_TRUE(rows[1].ends_with(
      ",,,0.11148114711475891,40.36556957355033,reicht,0,im Servoweg,0,0.7288377275686335"))
      << rows[1];
  // At 45°: 16 × sin 45° = 11.3 mm of pushrod > 7.5 mm; at 90° 16 mm > 7.5 mm. No load can
  // be given, and the verdict is the linkage's, whatever the torque.
  EXPECT_TRUE(rows[2].ends_with(",,,,,nicht erreichbar,,nicht erreichbar,,")) << rows[2];
  EXPECT_TRUE(rows[3].ends_with(",,,,,nicht erreichbar,,nicht erreichbar,,")) << rows[3];

  std::ostringstream odd;
  const SweepRequest chords{Feld::TTK, {160, 200, 40, 0}};
  RunSweep(With({{Feld::TRH, ""}}), chords, MomentUnit::kNcm, odd, Settings("", MomentUnit::kNcm));
  const std::vector<std::string> odd_rows = Lines(odd.str());
  ASSERT_EQ(3u, odd_rows.size()) << odd.str();
  EXPECT_EQ("160,,,,,EZeroDivide,\"Gleitkommadivision durch Null.\",,,,,,,", odd_rows[1]);
  std::ostringstream input_error;
  RunSweep(kDefaultFieldTexts, chords, MomentUnit::kNcm, input_error, Settings("", MomentUnit::kNcm));
  EXPECT_EQ("200,,,\"Eingabefehler\",\"Eingabefehler\",,,,,,19.495137471552827,im Servoweg,,",
            Lines(input_error.str())[2]);
}

// A rated torque typed "-0" is no servo at all, and the check's figures say 0, not -0: the
// torque, and the margin -0 ÷ |SR|. The moments, whose exact doubles are the calculation's
// contract, keep their sign (speed 0 at a negative deflection gives -0 N·cm, as the label's
// " -0.0 Ncm" says).
TEST(ServoCheck, NoNegativeZeroAmongTheFigures) {
  const ServoSettings minus_zero = Settings("-0", MomentUnit::kNcm);
  const std::string json =
      Single(kDefaultFieldTexts, SingleOutput::kJson, MomentUnit::kNcm, minus_zero).out;
  EXPECT_NE(std::string::npos, json.find("\"servo\":{\"torque\":0,\"unit\":\"Ncm\"")) << json;
  EXPECT_NE(std::string::npos, json.find("\"margin\":0,\"verdict\":\"zu schwach\"")) << json;
  const std::string still =
      Single(With({{Feld::TVm, "0"}, {Feld::Teta, "-9"}}), SingleOutput::kJson,
             MomentUnit::kNcm, minus_zero).out;
  EXPECT_NE(std::string::npos, still.find("\"Servomoment\":{\"text\":\" -0.0 Ncm\",\"value\":-0,"))
      << still;

  std::ostringstream out;
  const SweepRequest speeds{Feld::TVm, {0, 1, 1, 0}};
  RunSweep(With({{Feld::Teta, "-9"}}), speeds, MomentUnit::kNcm, out, minus_zero);
  const std::vector<std::string> rows = Lines(out.str());
  ASSERT_EQ(3u, rows.size()) << out.str();
  // Speed 0: no servo moment to compare with, so no margin; the moments keep their -0.
  EXPECT_EQ(
      "0,-0,-0,\" -0.0 Ncm\",\" -0.0 Ncm\",,,0,,reicht,-19.495137471552827,im Servoweg,-9,-0",
      rows[1]);
  // Speed 1: margin -0 ÷ |largest load| is written 0.
  EXPECT_NE(std::string::npos, rows[2].find(",0,zu schwach,-19.495137471552827,im Servoweg,9,"))
      << rows[2];
}

}  // namespace
}  // namespace kelvamor::cli
