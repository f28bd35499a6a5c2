// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's calculation: a plain C interface over Recalculate for JavaScript.
//
// The page holds one CalcState for its life, as the window does, so the hinge angle carries
// over from one recalculation to the next. The page writes the eight field texts as
// Windows-1252 bytes into buffers this module hands out, calls kelvamor_recalculate, and
// reads the outcome through the getters; texts come back NUL-terminated in UTF-8 and stay
// valid until the next recalculation. See web/README.md for a call from JavaScript.
#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/faults.h"
#include "calc/recalculation.h"
#include "frontend/fields.h"
#include "frontend/json_text.h"
#include "frontend/model_file.h"
#include "frontend/model_table.h"
#include "frontend/servo_check.h"
#include "frontend/servo_inputs.h"
#include "frontend/servo_texts.h"
#include "frontend/units.h"
#include "frontend/windows1252.h"

namespace {

using namespace kelvamor;

struct Page {
  CalcState state;
  std::array<std::string, kFeldCount> texts;  // the field texts, Windows-1252 bytes
  // The last outcome, as NUL-terminated texts for UTF8ToString.
  std::string hinge;
  std::string servo;
  double MR = 0;
  double SR = 0;
  bool inputError = false;
  std::string faultClass;  // empty without a fault
  std::string faultText;
  // The last outcome whole (a fault too) and the texts it was computed from, for the servo
  // check; none before the first recalculation, when the labels show the opening texts.
  std::optional<Outcome> outcome;
  std::array<std::string, kFeldCount> outcomeTexts;
  // The servo check's three texts (UTF-8, ServoInput order) and its answer as JSON.
  std::array<std::string, kServoInputCount> servoTexts;
  std::string servoJson;
  bool servoBufferFailed = false;  // memory ran out for a text: the next check says so
};

Page& ThePage() {
  static Page page;
  return page;
}

std::string_view FactOf(const FieldFacts& facts, int which) {
  switch (which) {
    case 0: return facts.component;
    case 1: return facts.option;
    case 2: return facts.openingText;
    case 3: return facts.unit;
    case 4: return facts.usage;
    case 5: return facts.name;
    case 6: return facts.description;
    default: return {};
  }
}

// A view of a string literal as a NUL-terminated text (every table text is one).
const char* Terminated(std::string_view text) {
  static std::string copy;
  copy.assign(text);
  return copy.c_str();
}

// The fault getters' texts for memory that ran out.
void NoteOutOfMemory() {
  Page& page = ThePage();
  page.faultClass.assign(kOutOfMemoryClass);
  page.faultText = FaultBoxText(kOutOfMemoryMessage);
}

// The answer of a JSON-returning export when memory ran out, made while there was memory.
const std::string& OutOfMemoryJson() {
  static const std::string json = [] {
    std::string out = "{\"notes\":[";
    AppendJsonString(out, FaultBoxText(kOutOfMemoryMessage));
    return out + "]}";
  }();
  return json;
}
[[maybe_unused]] const std::string& outOfMemoryJsonAtStart = OutOfMemoryJson();

// The servo check's answer for the page (see kelvamor_servo_check).
std::string ServoJson(const ServoTexts& texts, const ServoReport& report,
                      std::string_view travelCell) {
  std::string out = "{";
  const auto member = [&out](std::string_view key, std::string_view value) {
    AppendJsonString(out, key);
    out += ':';
    AppendJsonString(out, value);
    out += ',';
  };
  member("rated", texts.rated);
  member("required", texts.required);
  member("margin", texts.margin);
  member("verdict", texts.verdict);
  member("verdictRule", texts.verdictRule);
  member("verdictMark", !report.verdict                             ? ""
                        : *report.verdict == ServoVerdict::kTooWeak ? "bad"
                                                                    : "good");
  member("travel", texts.travel);
  member("travelVerdict", texts.travelVerdict);
  member("travelRule", texts.travelRule);
  member("travelCell", travelCell);
  out += "\"notes\":[";
  for (std::size_t i = 0; i < texts.notes.size(); ++i) {
    if (i) out += ',';
    AppendJsonString(out, texts.notes[i]);
  }
  // Which of the three inputs cannot be used as typed, for marking them; an empty torque
  // only means that no servo was chosen yet.
  out += "],\"problems\":[";
  for (std::size_t i = 0; i < kServoInputCount; ++i) {
    const InputProblem problem = report.inputs[i].problem;
    const bool unusable = problem != InputProblem::kNone &&
                          !(i == static_cast<std::size_t>(ServoInput::kTorque) &&
                            problem == InputProblem::kEmpty);
    if (i) out += ',';
    out += unusable ? "true" : "false";
  }
  out += "]}";
  return out;
}

}  // namespace

extern "C" {

// A buffer of `length` bytes for the text of field `field` (0..7 in Feld order: TVm, TTF,
// TTK, TBK, Teta, TCa, TSH, TRH); the page copies the field's Windows-1252 bytes into it.
// Null for a field number out of range.
// Null too when memory runs out; the fault getters then tell it ("EOutOfMemory", "Zu wenig
// Arbeitsspeicher."), and the page shows it as the window does, without recalculating.
char* kelvamor_field_buffer(int field, std::size_t length) {
  if (field < 0 || static_cast<std::size_t>(field) >= kFeldCount) return nullptr;
  std::string& text = ThePage().texts[static_cast<std::size_t>(field)];
  try {
    text.assign(length, '\0');
  } catch (const std::bad_alloc&) {
    NoteOutOfMemory();
    return nullptr;
  } catch (const std::length_error&) {  // longer than any string can be: no memory for it either
    NoteOutOfMemory();
    return nullptr;
  }
  return text.data();
}

// Recalculates from the eight texts. Returns 0 when both moments were computed, 1 for an
// input error ("Eingabefehler" in both labels), 2 for an arithmetic fault or memory that ran
// out (the labels keep what they showed; kelvamor_fault_class and kelvamor_fault_text tell
// which).
int kelvamor_recalculate() {
  Page& page = ThePage();
  FieldTexts fields;
  for (std::size_t i = 0; i < kFeldCount; ++i) fields[i] = page.texts[i];
  Outcome outcome;
  try {
    outcome = Recalculate(page.state, fields);
    page.outcomeTexts = page.texts;
    page.outcome = outcome;
  } catch (const std::bad_alloc&) {  // as the window's frame reports it
    NoteOutOfMemory();
    page.outcome.reset();  // what the check would read may be half copied: no moment
    return 2;
  }
  if (outcome.fault) {
    page.faultClass.assign(outcome.fault->className);
    page.faultText = outcome.fault->boxText;
    return 2;
  }
  page.faultClass.clear();
  page.faultText.clear();
  page.hinge.assign(outcome.hinge.view());
  page.servo.assign(outcome.servo.view());
  page.MR = outcome.MR;
  page.SR = outcome.SR;
  page.inputError = outcome.inputError;
  return page.inputError ? 1 : 0;
}

// The label texts after "Rudermoment =" and "Servomoment =": "  4.2 Ncm".
const char* kelvamor_hinge_text() { return ThePage().hinge.c_str(); }
const char* kelvamor_servo_text() { return ThePage().servo.c_str(); }

// The moments in N·cm behind the labels (no moment with an input error).
double kelvamor_hinge_moment() { return ThePage().MR; }
double kelvamor_servo_moment() { return ThePage().SR; }
int kelvamor_input_error() { return ThePage().inputError ? 1 : 0; }

// The fault of the last recalculation: its class ("EZeroDivide", "EInvalidOp", "EOverflow")
// and the text its box shows ("Gleitkommadivision durch Null."); both empty without one.
const char* kelvamor_fault_class() { return ThePage().faultClass.c_str(); }
const char* kelvamor_fault_text() { return ThePage().faultText.c_str(); }

// The moment units for the tooltips and the servo check, N·cm first: 0 N·cm, 1 N·m,
// 2 kg·cm, 3 oz·in, 4 lb·in.
int kelvamor_unit_count() { return static_cast<int>(MomentUnits().size()); }

// "Ncm", "Nm", "kgcm", "ozin", "lbin"; empty for a unit out of range.
const char* kelvamor_unit_name(int unit) {
  if (unit < 0 || unit >= kelvamor_unit_count()) return "";
  return Terminated(MomentUnits()[static_cast<std::size_t>(unit)].name);
}

// "N·cm", "N·m", "kg·cm", "oz·in", "lb·in" (UTF-8); empty for a unit out of range.
const char* kelvamor_unit_symbol(int unit) {
  if (unit < 0 || unit >= kelvamor_unit_count()) return "";
  return Terminated(MomentUnits()[static_cast<std::size_t>(unit)].symbol);
}

// A moment in N·cm in unit `unit` (N·cm for a unit out of range).
double kelvamor_convert_moment(double ncm, int unit) {
  if (unit < 0 || unit >= kelvamor_unit_count()) return ncm;
  return ConvertMoment(ncm, MomentUnits()[static_cast<std::size_t>(unit)].unit);
}

// A buffer of `length` bytes for the servo check's text `input` (0 the rated torque, 1 the
// safety factor, 2 the usable travel), UTF-8 as typed; null for an input out of range or
// when memory runs out.
char* kelvamor_servo_buffer(int input, std::size_t length) {
  if (input < 0 || static_cast<std::size_t>(input) >= kServoInputCount) return nullptr;
  std::string& text = ThePage().servoTexts[static_cast<std::size_t>(input)];
  try {
    text.assign(length, '\0');
  } catch (...) {  // std::bad_alloc, std::length_error: no memory for it
    ThePage().servoBufferFailed = true;
    return nullptr;
  }
  return text.data();
}

// A fact about the servo check's input `input` (ServoInput order), UTF-8: `which` 0 the
// default text ("1.5"), 1 the German name ("Sicherheitsfaktor"), 2 the German description,
// 3 the key in a model file ("factor"). Empty when either is out of range.
const char* kelvamor_servo_fact(int input, int which) {
  if (input < 0 || static_cast<std::size_t>(input) >= kServoInputCount) return "";
  const ServoInputFacts& facts = kServoInputFacts[static_cast<std::size_t>(input)];
  switch (which) {
    case 0: return Terminated(facts.defaultText);
    case 1: return Terminated(facts.name);
    case 2: return Terminated(facts.description);
    case 3: return Terminated(facts.key);
    default: return "";
  }
}

// The servo check (frontend/servo_check.h) for the page's last recalculation and the three
// texts in the servo buffers, the rated torque in unit `unit` (MomentUnits order; N·cm for
// one out of range). Before the first recalculation it checks the opening texts, which the
// labels show then, on a state of its own. The answer is one JSON object, UTF-8, valid until
// the next call:
//   {"rated":"3 kg·cm","required":"0.304 kg·cm","margin":"14.8","verdict":"reicht",
//    "verdictRule":"…","verdictMark":"good","travel":"19.5°","travelVerdict":"","travelRule":"…",
//    "travelCell":"19.5°","notes":["…"],"problems":[false,false,false]}
// the texts of ServoTextsOf, the verdict's mark ("good", "bad", "" without one), the travel
// with its verdict as the model table shows it, and
// per input whether it cannot be used as typed. It never
// throws: with memory running out (here, or for a text since the last check) the answer is
// {"notes":["Zu wenig Arbeitsspeicher."]}.
const char* kelvamor_servo_check(int unit) {
  Page& page = ThePage();
  if (page.servoBufferFailed) {
    page.servoBufferFailed = false;
    return OutOfMemoryJson().c_str();
  }
  try {
    ServoSettings settings;
    settings.texts = page.servoTexts;
    if (unit >= 0 && unit < kelvamor_unit_count()) {
      settings.unit = MomentUnits()[static_cast<std::size_t>(unit)].unit;
    }
    FieldTexts fields;
    Outcome opening;
    const Outcome* outcome = nullptr;
    if (page.outcome) {
      for (std::size_t i = 0; i < kFeldCount; ++i) fields[i] = page.outcomeTexts[i];
      outcome = &*page.outcome;
    } else {
      CalcState scratch;
      fields = kDefaultFieldTexts;
      opening = Recalculate(scratch, fields);
      outcome = &opening;
    }
    // The travel as the model table's column shows it ("52.4° über dem Servoweg").
    SurfaceResult result{*outcome, CheckServo(*outcome, fields, settings), {}};
    result.texts = ServoTextsOf(result.report, settings);
    const ModelRow row = RowOf(Surface(), 1, result);
    page.servoJson = ServoJson(result.texts, result.report,
                               row[static_cast<std::size_t>(ModelColumn::kTravel)]);
  } catch (...) {  // only std::bad_alloc can come here; the page shows it as a note
    return OutOfMemoryJson().c_str();
  }
  return page.servoJson.c_str();
}

int kelvamor_field_count() { return static_cast<int>(kFeldCount); }

// A fact about field `field` (Feld order), UTF-8: `which` 0 the component ("TVm"), 1 the
// option ("speed"), 2 the opening text ("30"), 3 the unit ("m/s", "°", or empty), 4 the
// English usage, 5 the German name for screen readers ("Fluggeschwindigkeit"), 6 the German
// description. Empty when either is out of range.
const char* kelvamor_field_fact(int field, int which) {
  if (field < 0 || static_cast<std::size_t>(field) >= kFeldCount) return "";
  return Terminated(FactOf(kFieldFacts[static_cast<std::size_t>(field)], which));
}

// The Windows-1252 byte of a Unicode code point, or -1 when the code page has none: a
// field holds only what the code page can hold.
int kelvamor_windows1252_byte(unsigned code_point) {
  const std::optional<unsigned char> byte = ToWindows1252(static_cast<char32_t>(code_point));
  return byte ? *byte : -1;
}

}  // extern "C"
