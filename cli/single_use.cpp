// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/single_use.h"

#include <cmath>
#include <string>

#include "calc/faults.h"
#include "cli/json.h"
#include "cli/number_text.h"
#include "cli/stream_failure.h"
#include "frontend/fields.h"

namespace kelvamor::cli {
namespace {

constexpr std::string_view kHingeLabel = "Rudermoment";
constexpr std::string_view kServoLabel = "Servomoment";

void Write(std::ostream& out, const std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string LabelLines(const MomentTexts& result) {
  std::string text;
  text.append(kHingeLabel).append(" = ").append(result.hinge.view()).push_back('\n');
  text.append(kServoLabel).append(" = ").append(result.servo.view()).push_back('\n');
  return text;
}

std::string NumberLines(const CalcState& state, MomentUnit unit) {
  std::string text;
  const std::pair<std::string_view, double> moments[] = {{kHingeLabel, state.MR},
                                                         {kServoLabel, state.SR}};
  for (const auto& [label, ncm] : moments) {
    text.append(label).append(" = ");
    if (state.InputError) {
      text.append("Eingabefehler");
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
  for (std::size_t i = 0; i < kFeldCount; ++i) {
    if (i > 0) out.push_back(',');
    AppendJsonString(out, kFieldFacts[i].option);
    out.push_back(':');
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
  const double value = ConvertMoment(ncm, unit);
  if (input_error) {
    out.append("null");
  } else if (std::isinf(value)) {
    out.append(value > 0 ? "\"inf\"" : "\"-inf\"");
  } else {
    AppendMomentNumber(out, value);
  }
  out.append(",\"unit\":");
  AppendJsonString(out, InfoOf(unit).name);
  out.push_back('}');
}

}  // namespace

int RunSingle(const FieldTexts& texts, SingleOutput output, MomentUnit unit, std::ostream& out,
              std::ostream& err) {
  CalcState state;
  std::string json;
  if (output == SingleOutput::kJson) {
    json.append("{\"fields\":");
    AppendJsonFields(json, texts);
  }
  try {
    const MomentTexts result = MomenteRechnen(state, texts);
    switch (output) {
      case SingleOutput::kLabels:
        Write(out, LabelLines(result));
        break;
      case SingleOutput::kNumbers:
        Write(out, NumberLines(state, unit));
        break;
      case SingleOutput::kJson:
        json.append(state.InputError ? ",\"input_error\":true" : ",\"input_error\":false");
        json.append(",\"fault\":null,\"Rudermoment\":");
        AppendJsonMoment(json, result.hinge.view(), state.MR, state.InputError, unit);
        json.append(",\"Servomoment\":");
        AppendJsonMoment(json, result.servo.view(), state.SR, state.InputError, unit);
        json.append("}\n");
        Write(out, json);
        break;
    }
    FlushChecked(out);
    return 0;
  } catch (const Exception& fault) {
    if (output == SingleOutput::kJson) {
      json.append(",\"input_error\":null,\"fault\":{\"class\":");
      AppendJsonString(json, fault.ClassName());
      json.append(",\"message\":");
      AppendJsonString(json, FaultBoxText(fault.Message()));
      json.append("},\"Rudermoment\":null,\"Servomoment\":null}\n");
      Write(out, json);
      FlushChecked(out);
    } else {
      Write(err, FaultBoxText(fault.Message()) + '\n');
    }
    return 1;
  }
}

}  // namespace kelvamor::cli
