// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/model_table.h"

#include <cmath>
#include <utility>

#include "frontend/fields.h"
#include "frontend/messages.h"
#include "frontend/text_encoding.h"
#include "frontend/terminal_text.h"
#include "frontend/window_words.h"

namespace kelvamor {
namespace {

// Returns a view into the caller's text, which must outlive it; RowOf copies it into a string at
// once. Only spaces are removed, not tabs.
std::string_view TrimmedLeft(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// The most columns a cell takes in ModelTableText: a surface's name is the user's and may be
// long; the other cells are the program's words and numbers, with at most an excerpt of
// what was typed, and the notes come last, where their width pads nothing: at most eighteen
// notes of unknown keys (six an object) of some 200 columns each, eight of fields and the
// servo check's few.
constexpr std::size_t kNameColumns = 40;
constexpr std::size_t kCellColumns = 400;
constexpr std::size_t kNotesColumns = 4000;

// The enumerator's value is the index, so the order of ModelColumn must match that of
// kModelColumnTitles.
std::string& Cell(ModelRow& row, ModelColumn column) {
  return row[static_cast<std::size_t>(column)];
}

}  // namespace

namespace {

// One set of texts checked, as a window with them typed in.
CaseResult EvaluateCase(const Surface& surface, std::string name) {
  const std::array<std::string, kFeldCount> bytes = FieldBytes(surface);
  FieldTexts texts;
  for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = bytes[i];
  CalcState state;
  CaseResult result;
  result.name = std::move(name);
  result.outcome = Recalculate(state, texts);
  result.report = CheckServo(result.outcome, texts, surface.servo);
  result.texts = ServoTextsOf(result.report, surface.servo);
  result.panel = PresentServoPanel(result.report, result.texts, surface.servo);
  return result;
}

// The field notes of `surface`, each after `prefix` and the field's name.
void NoteFields(const Surface& surface, const std::string& prefix, std::vector<std::string>& notes) {
  for (const FieldFacts& facts : kFieldFacts) {
    const std::size_t i = static_cast<std::size_t>(facts.feld);
    const FieldView field = PresentField(facts.feld, Windows1252FromUtf8(surface.fields[i]));
    if (field.marked) notes.push_back(prefix + std::string(facts.name) + ": " + field.note);
  }
}

// How much a case asks of the servo, for choosing the governing one: faults least, then no
// verdict or "reicht", then the failing verdicts from "zu schwach" up; then the load.
std::pair<int, double> Demand(const CaseResult& result) {
  if (result.outcome.fault) return {-1, 0};
  int rank = 0;
  if (result.report.verdict) {
    switch (*result.report.verdict) {
      case ServoVerdict::kSufficient: rank = 0; break;
      case ServoVerdict::kTooWeak: rank = 1; break;
      case ServoVerdict::kBeyondTravel: rank = 2; break;
      case ServoVerdict::kUnreachable: rank = 3; break;
    }
  }
  const std::optional<LoadPoint>& peak = result.report.load.peak;
  return {rank, peak ? std::fabs(peak->servoMoment) : 0};
}

}  // namespace

SurfaceResult EvaluateSurface(const Surface& surface, std::span<const std::string> fileNotes) {
  SurfaceResult result;
  result.notes.assign(fileNotes.begin(), fileNotes.end());
  NoteFields(surface, "", result.notes);
  CaseResult own = EvaluateCase(surface, std::string(Tr(Msg("Grundfall"))));
  if (!surface.cases.empty()) {
    result.cases.push_back(own);
    for (std::size_t c = 0; c < surface.cases.size(); ++c) {
      const LoadCase& loadCase = surface.cases[c];
      const std::string name =
          loadCase.name.empty() ? Tr(Msg("Fall {0}"), {std::to_string(c + 2)}) : loadCase.name;
      const Surface changed = WithCase(surface, loadCase);
      NoteFields(changed, name + ", ", result.notes);
      result.cases.push_back(EvaluateCase(changed, name));
    }
    for (std::size_t c = 1; c < result.cases.size(); ++c) {
      if (Demand(result.cases[c]) > Demand(result.cases[result.governing])) result.governing = c;
    }
    own = result.cases[result.governing];
  }
  result.outcome = std::move(own.outcome);
  result.report = std::move(own.report);
  result.texts = std::move(own.texts);
  result.panel = std::move(own.panel);
  return result;
}

ModelRow RowOf(const Surface& surface, std::size_t number, const SurfaceResult& result) {
  ModelRow row;
  Cell(row, ModelColumn::kSurface) =
      surface.name.empty() ? Tr(Msg("Fläche {0}"), {std::to_string(number)}) : surface.name;
  const Outcome& outcome = result.outcome;
  // The labels' texts, "Eingabefehler" in the words of the program's language.
  Cell(row, ModelColumn::kHinge) =
      outcome.fault ? "—" : ResultCaptionWords(std::string(TrimmedLeft(outcome.hinge.view())));
  Cell(row, ModelColumn::kServo) =
      outcome.fault ? "—" : ResultCaptionWords(std::string(TrimmedLeft(outcome.servo.view())));
  const ServoTexts& texts = result.texts;
  Cell(row, ModelColumn::kRequired) = texts.required;
  Cell(row, ModelColumn::kRated) = texts.rated;
  Cell(row, ModelColumn::kMargin) = texts.margin;
  // The verdict and the travel as the servo panel shows them: "19.5°", "52.4° über dem
  // Servoweg", "nicht erreichbar".
  Cell(row, ModelColumn::kVerdict) = result.panel.value(ServoValue::kVerdict).verdict;
  const ServoValueView& travelRow = result.panel.value(ServoValue::kTravel);
  std::string travel = travelRow.value;
  if (!travelRow.verdict.empty()) travel += (travel.empty() ? "" : " ") + travelRow.verdict;
  Cell(row, ModelColumn::kTravel) = travel;
  // Each case: "Butterfly (maßgebend): 1.27 kg·cm, über dem Servoweg", or its fault's text.
  std::string cases;
  for (std::size_t c = 0; c < result.cases.size(); ++c) {
    const CaseResult& one = result.cases[c];
    std::string shown = one.name;
    if (c == result.governing) shown += Tr(Msg(" (maßgebend)"));
    if (one.outcome.fault) {
      shown += ": " + one.outcome.fault->boxText;
    } else {
      shown += ": " + one.texts.required;
      const std::string& verdict = one.panel.value(ServoValue::kVerdict).verdict;
      if (!verdict.empty()) shown += ", " + verdict;
    }
    cases += (cases.empty() ? "" : "; ") + shown;
  }
  Cell(row, ModelColumn::kCases) = cases;
  std::string notes;
  for (const std::vector<std::string>* list : {&result.notes, &texts.notes}) {
    for (const std::string& note : *list) notes += (notes.empty() ? "" : "; ") + note;
  }
  Cell(row, ModelColumn::kNotes) = notes;
  return row;
}

std::vector<ModelRow> ModelTable(const Model& model, const ModelNotes& notes) {
  std::vector<ModelRow> rows;
  for (std::size_t i = 0; i < model.surfaces.size(); ++i) {
    const Surface& surface = model.surfaces[i];
    rows.push_back(RowOf(surface, i + 1, EvaluateSurface(surface, notes.surface(i))));
  }
  return rows;
}

std::string ModelTableText(const Model& model, const ModelNotes& notes) {
  std::vector<ModelRow> rows = ModelTable(model, notes);
  for (ModelRow& row : rows) {
    for (std::size_t c = 0; c < kModelColumnCount; ++c) {
      std::size_t columns = kCellColumns;
      if (c == static_cast<std::size_t>(ModelColumn::kSurface)) columns = kNameColumns;
      if (c == static_cast<std::size_t>(ModelColumn::kNotes) ||
          c == static_cast<std::size_t>(ModelColumn::kCases))
        columns = kNotesColumns;
      row[c] = TerminalText(row[c], columns);
    }
  }
  return TerminalColumns(kModelColumnTitles, rows,
                         static_cast<std::size_t>(ModelColumn::kSurface));
}

}  // namespace kelvamor
