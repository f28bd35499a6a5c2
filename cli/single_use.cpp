// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/single_use.h"

#include <string>

#include "calc/recalculation.h"
#include "calc/result_text.h"
#include "frontend/json_text.h"
#include "cli/linkage_output.h"
#include "cli/number_text.h"
#include "cli/servo_output.h"
#include "cli/stream_failure.h"
#include "frontend/fields.h"
#include "frontend/servo_check.h"
#include "frontend/servo_texts.h"

namespace kelvamor::cli {
namespace {

// Runs one recalculation and writes it as label texts, numbers or JSON. RunSingle calculates on a
// fresh state, then adds the servo check and, when wanted and no fault occurred, the linkage
// pairs, and only then turns to the output form. Each piece of output is built as a whole string
// before Write passes it to the stream. JsonDocument wraps the members from AppendJsonOutcome with
// the fields and the optional servo and linkage members.
constexpr std::string_view kHingeLabel = "Rudermoment";
constexpr std::string_view kServoLabel = "Servomoment";

// A failed write only marks the stream; for the result stream, RunSingle finds that later through
// FlushChecked.
void Write(std::ostream& out, const std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string LabelLines(const Outcome& outcome) {
  std::string text;
  text.append(kHingeLabel).append(" = ").append(outcome.hinge.view()).push_back('\n');
  text.append(kServoLabel).append(" = ").append(outcome.servo.view()).push_back('\n');
  return text;
}

// One inputError flag covers the whole outcome, so either both lines carry a number with its unit
// or both carry the error text.
std::string NumberLines(const Outcome& outcome, MomentUnit unit) {
  std::string text;
  const std::pair<std::string_view, double> moments[] = {{kHingeLabel, outcome.MR},
                                                         {kServoLabel, outcome.SR}};
  for (const auto& [label, ncm] : moments) {
    text.append(label).append(" = ");
    if (outcome.inputError) {
      text.append(kInputErrorText);
    } else {
      AppendMomentNumber(text, ConvertMoment(ncm, unit));
      text.push_back(' ');
      text.append(InfoOf(unit).name);
    }
    text.push_back('\n');
  }
  return text;
}

// {"speed":"30","chord":"170",...}
void AppendJsonFields(std::string& out, const FieldTexts& texts) {
  out.push_back('{');
  // The same index picks the option name and the field's text, so kFieldFacts and FieldTexts must
  // keep the same order.
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonString(out, kFieldFacts[i].option);
    out.push_back(':');
    // The field's text goes through the CP1252 function and the option name through the plain one;
    // the two calls are not interchangeable.
    AppendJsonStringCp1252(out, texts[i]);
  }
  out.push_back('}');
}

// {"text":"  4.2 Ncm","value":4.240612496379466,"unit":"Ncm"}
void AppendJsonMoment(std::string& out, std::string_view text, double ncm, bool input_error,
                      MomentUnit unit) {
  out.append("{\"text\":");
  AppendJsonString(out, text);
  out.append(",\"value\":");
  // With an input error the value becomes null, while "text" still holds what the label shows.
  AppendJsonNumber(out, input_error ? std::nullopt
                                    : std::optional<double>(ConvertMoment(ncm, unit)));
  out.append(",\"unit\":");
  AppendJsonString(out, InfoOf(unit).name);
  out.push_back('}');
}

// The servo check of `outcome`, when one was asked for, and the linkage helper's pairs when
// hole lists were given.
struct ServoCheck {
  ServoReport report;
  ServoTexts texts;
  // Set whenever the linkage helper was asked for, even after a fault, when it holds an empty
  // LinkagePairs. That lets JsonDocument tell "not asked for", which leaves the member out, from
  // "no result", which writes null.
  std::optional<LinkagePairs> pairs;
  LinkageView linkage;
};

// The whole --json object on one line, for a result or a fault:
//   {"fields":{...},"input_error":false,"fault":null,"Rudermoment":{...},"Servomoment":{...}}
//   {"fields":{...},"input_error":null,"fault":{"class":...,"message":...},
//    "Rudermoment":null,"Servomoment":null}
// and with a servo check, after them, "servo":{...} (null after a fault).
std::string JsonDocument(const FieldTexts& texts, const Outcome& outcome, MomentUnit unit,
                         const std::optional<ServoCheck>& check) {
  std::string json = "{\"fields\":";
  AppendJsonFields(json, texts);
  json.push_back(',');
  AppendJsonOutcome(json, outcome, unit);
  if (check) {
    json.append(",\"servo\":");
    AppendJsonServo(json, outcome, check->report, check->texts);
    if (check->pairs) {
      json.append(",\"linkage\":");
      // After a fault, pairs and linkage hold only default values, so they must not be written as
      // a result.
      if (outcome.fault) {
        json.append("null");
      } else {
        AppendJsonLinkage(json, *check->pairs, check->linkage);
      }
    }
  }
  json.append("}\n");
  return json;
}

}  // namespace

// Appends bare members without braces or an outer comma; the caller supplies both, as JsonDocument
// does.
void AppendJsonOutcome(std::string& json, const Outcome& outcome, MomentUnit unit) {
  // Handled first and left early, so a faulted outcome's labels and moments are never read.
  if (outcome.fault) {
    json.append("\"input_error\":null,\"fault\":{\"class\":");
    AppendJsonString(json, outcome.fault->className);
    json.append(",\"message\":");
    AppendJsonString(json, outcome.fault->boxText);
    json.append("},\"Rudermoment\":null,\"Servomoment\":null");
    return;
  }
  json.append(outcome.inputError ? "\"input_error\":true" : "\"input_error\":false");
  json.append(",\"fault\":null,\"Rudermoment\":");
  AppendJsonMoment(json, outcome.hinge.view(), outcome.MR, outcome.inputError, unit);
  json.append(",\"Servomoment\":");
  AppendJsonMoment(json, outcome.servo.view(), outcome.SR, outcome.inputError, unit);
}

int RunSingle(const FieldTexts& texts, SingleOutput output, MomentUnit unit, std::ostream& out,
              std::ostream& err, const std::optional<ServoSettings>& servo) {
  CalcState state;
  const Outcome outcome = Recalculate(state, texts);
  std::optional<ServoCheck> check;
  if (servo) {
    check.emplace();
    // Also runs after a fault, since JsonDocument passes the report and texts on in that case too.
    check->report = CheckServo(outcome, texts, *servo);
    check->texts = ServoTextsOf(check->report, *servo);
    if (WantsLinkageHelper(*servo) && !outcome.fault) {
      check->pairs = RankLinkagePairs(texts, *servo);
      check->linkage = PresentLinkage(*check->pairs, *servo);
    } else if (WantsLinkageHelper(*servo)) {
      check->pairs.emplace();  // "linkage": null after the fault
    }
  }
  if (outcome.fault) {
    // Only JSON reports a fault on the result stream, so only this branch flushes and checks it.
    // In the other forms the result stream stays empty.
    if (output == SingleOutput::kJson) {
      Write(out, JsonDocument(texts, outcome, unit, check));
      FlushChecked(out);
    } else {
      Write(err, outcome.fault->boxText + '\n');
    }
    return 1;
  }
  switch (output) {
    case SingleOutput::kLabels:
      Write(out, LabelLines(outcome));
      break;
    case SingleOutput::kNumbers:
      Write(out, NumberLines(outcome, unit));
      break;
    case SingleOutput::kJson:
      Write(out, JsonDocument(texts, outcome, unit, check));
      break;
  }
  // JSON already carries the check inside its object; text after it would break the single-line
  // document.
  if (check && output != SingleOutput::kJson) {
    Write(out, ServoLines(check->report, check->texts));
    // Faults have returned by now, so pairs present here were really ranked and linkage is filled.
    if (check->pairs) Write(out, LinkageTableText(check->linkage));
  }
  // A stream's failed state persists, so this one check also catches the earlier writes.
  FlushChecked(out);
  return 0;
}

}  // namespace kelvamor::cli
