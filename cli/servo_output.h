// SPDX-License-Identifier: GPL-3.0-or-later
// The servo check in kelvamor-calc's outputs: the plain lines of single use, the "servo"
// member of the JSON documents and the CSV columns of a sweep. The check itself and its
// German texts come from frontend/ (CheckServo, ServoTextsOf); this file only lays them out.
#pragma once

#include <optional>
#include <string>

#include "calc/recalculation.h"
#include "frontend/servo_check.h"
#include "frontend/servo_texts.h"
#include "frontend/units.h"

namespace kelvamor::cli {

// The lines single use writes after the two moments, for a recalculation without a fault:
//   Größte Last = 0.193 kg·cm bei 9° (Hebel 0.447, in Neutralstellung 0.469)
//   Bedarf = 0.290 kg·cm (größte Last × 1.5)
//   Servo = 3 kg·cm, Reserve 15.5: reicht            (with a rated torque only)
//   Servoweg = 19.5° (±45°)
// With Eingabefehler there is no servo moment: "Bedarf = — (Eingabefehler)" and no Servo
// line. The travel line reads "Servoweg = 52.4° über dem Servoweg (±45°)" beyond the usable
// travel and "Servoweg = nicht erreichbar (Ruderhorn × sin Ausschlag = 16.0 mm > Servohebel
// 7.5 mm)" when the pushrod would have to move further than the servo arm can; the
// verdict then names that reason, and there is no largest load. The notes follow as
// "Hinweis: …" lines: why there is no largest load, the reasons beside the verdict's.
std::string ServoLines(const ServoReport& report, const ServoTexts& texts);

// Appends `value` as a JSON value: null when there is none, the strings "inf" and "-inf"
// for infinities (which JSON has no number for), else the shortest round-trip number.
void AppendJsonNumber(std::string& out, std::optional<double> value);

// Appends the value of the "servo" member, on one line:
//   {"torque":3,"unit":"kgcm","factor":1.5,"peak":{"deflection":9,"servo_moment":1.894...,
//    "lever_ratio":0.447...,"hinge_moment":4.235...},"throw":[9,-9],"required":0.2898...,
//    "margin":15.52...,"verdict":"reicht","travel":{"angle":19.47...,"usable":45,
//    "verdict":"im Servoweg"},"notes":[]}
// "peak" is the largest load over the throw (N·cm, degrees), null where there is none;
// "throw" its two ends. "torque" is null without a rated torque, "required" and "margin"
// null where the check has none, "verdict" null without one, "travel" null when it could not be computed and its
// "angle" null when the deflection is not reachable. "notes" holds the German notes of `texts`
// (an input that is not usable, no servo moment). After a fault the value is null. The
// numbers are the check's figures for people, so a negative zero (a torque typed "-0Ncm"
// and its margin) is 0, where the moments of AppendJsonOutcome keep the sign of theirs.
void AppendJsonServo(std::string& out, const Outcome& outcome, const ServoReport& report,
                     const ServoTexts& texts);

// The CSV columns a sweep adds with the servo check, after its own, with their leading
// commas: ",required_kgcm,margin,verdict,travel_deg,travel_verdict,peak_deflection_deg,
// peak_servo_moment_ncm".
std::string ServoCsvHeader(MomentUnit unit);

// The row's values of those columns, with their leading commas: full-precision numbers (a
// negative zero as 0, as in AppendJsonServo), the verdict words, empty where there is none. `report` is null for a row that faulted,
// which leaves all seven empty.
void AppendServoCsv(std::string& line, const ServoReport* report);

}  // namespace kelvamor::cli
