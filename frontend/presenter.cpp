// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/presenter.h"

#include <new>
#include <utility>

#include "calc/faults.h"
#include "calc/feldwert.h"
#include "frontend/display_texts.h"
#include "frontend/fault_description.h"
#include "frontend/fields.h"
#include "frontend/messages.h"
#include "frontend/servo_texts.h"
#include "frontend/text_encoding.h"
#include "frontend/units.h"
#include "frontend/window_layout.h"
#include "frontend/window_words.h"

namespace kelvamor {
namespace {

constexpr std::string_view kNone = "—";

// The servo panel's result rows, in ServoValue order; its inputs' words are in
// kServoInputFacts.
struct ValueWords {
  std::string_view key;
  Msg caption;
  Msg description;  // none: the rule describes it
};
constexpr std::array<ValueWords, kServoValueCount> kValueWords = {{
    {"peak", "Größte Last",
     "Das größte Moment, das das Servo über den ganzen Ausschlag halten muss, in der Einheit "
     "des Nennmoments, und der Ausschlag, bei dem es auftritt"},
    {"required", "Bedarf",
     "Größte Last mal Sicherheitsfaktor, in der Einheit des Nennmoments: so viel muss das Servo "
     "mindestens leisten"},
    {"margin", "Reserve", "Nennmoment geteilt durch die größte Last"},
    {"verdict", "Prüfung", {}},
    {"travel", "Nötiger Servoweg",
     "Drehwinkel des Servohebels, den der Ruderausschlag verlangt, in Grad"},
}};

// The panel's frame: everything that does not depend on what was typed.
ServoPanelView PanelFrame() {
  ServoPanelView panel;
  panel.title = Tr(Msg("Servo und Anlenkung"));
  panel.description = Tr(Msg(
      "Prüft, ob ein Servo die größte Last über den ganzen Ausschlag mit Sicherheitsfaktor hält "
      "und ob sein Drehwinkel für beide Ausschläge reicht. Folgt jeder Eingabe im Hauptfenster."));
  panel.inputsTitle = Tr(Msg("Servo"));
  panel.resultsTitle = Tr(Msg("Ergebnis"));
  panel.unitName = Tr(Msg("Einheit des Nennmoments"));
  panel.unitDescription = Tr(Msg(
      "Die Einheit, in der das Datenblatt das Nennmoment angibt; der Bedarf wird in derselben "
      "Einheit gezeigt"));
  for (const MomentUnitInfo& info : MomentUnits()) panel.units.push_back({info.name, info.symbol});
  panel.notesName = Tr(Msg("Hinweise"));
  for (const ServoInputFacts& facts : kServoInputFacts) {
    const auto i = static_cast<std::size_t>(facts.input);
    ServoInputView& input = panel.inputs[i];
    input.key = facts.key;
    input.caption = facts.caption;
    input.accessKey =
        CurrentLanguage() == Language::kEnglish ? facts.englishAccessKey : facts.accessKey;
    input.suffix = facts.suffix;
    input.placeholder = facts.placeholder;
    input.withUnit = facts.input == ServoInput::kTorque;
    input.accessibleName = facts.name;
  }
  for (std::size_t i = 0; i < kServoValueCount; ++i) {
    panel.values[i].key = kValueWords[i].key;
    panel.values[i].caption = kValueWords[i].caption;
    panel.values[i].accessibleName = kValueWords[i].caption;
  }
  return panel;
}

// Made once per language.
const ServoPanelView& EmptyPanel() {
  static std::array<std::optional<ServoPanelView>, kLanguages.size()> panels;
  std::optional<ServoPanelView>& panel = panels[static_cast<std::size_t>(CurrentLanguage())];
  if (!panel) panel = PanelFrame();
  return *panel;
}

void SetValue(ServoValueView& row, std::string value, std::string verdict, Tone tone,
              std::string tooltip, std::string_view description) {
  row.value = std::move(value);
  row.verdict = std::move(verdict);
  row.tone = row.verdict.empty() ? Tone::kNone : tone;
  // A verdict is explained by its rule with this case's numbers; a bare value by what it is.
  row.accessibleDescription =
      description.empty() || !row.verdict.empty() ? tooltip : std::string(description);
  row.tooltip = std::move(tooltip);
  row.accessibleValue = row.value;
  if (!row.verdict.empty()) {
    if (!row.accessibleValue.empty()) row.accessibleValue += ' ';
    row.accessibleValue += row.verdict;
  }
  if (row.accessibleValue.empty()) row.accessibleValue = kNone;
}

ResultView PresentResult(std::string_view labelName, std::string caption,
                         const std::optional<double>& moment, const PresenterOptions& options) {
  const LabelLayout& layout = *FindLabel(labelName);
  ResultView result;
  result.caption = ResultCaptionWords(std::move(caption));
  result.accessibleName = layout.accessibleName;
  result.accessibleDescription = layout.accessibleDescription;
  if (moment) {
    result.tooltip = MomentTooltip(*moment);
    if (!options.companionHint.empty()) result.tooltip += "\n" + options.companionHint;
  }
  return result;
}

// The moments behind the labels, when they show moments.
std::optional<double> HingeMoment(const Outcome& outcome) {
  if (outcome.fault || outcome.inputError) return std::nullopt;
  return outcome.MR;
}
std::optional<double> ServoMoment(const Outcome& outcome) {
  if (outcome.fault || outcome.inputError) return std::nullopt;
  return outcome.SR;
}

FieldTexts Views(const std::array<std::string, kFeldCount>& texts) {
  FieldTexts views;
  for (std::size_t i = 0; i < kFeldCount; ++i) views[i] = texts[i];
  return views;
}

}  // namespace

FieldView PresentField(Feld feld, std::string_view bytes) {
  const FieldFacts& facts = FactsOf(feld);
  const FieldReading reading = ReadingOf(bytes);
  FieldView view;
  view.marked = !reading.number;
  if (view.marked) view.note = ReadingNote(reading);
  view.accessibleName = facts.name;
  view.accessibleDescription = facts.description;
  if (view.marked) view.accessibleDescription += ". " + view.note;
  view.tooltip = view.accessibleName + ": " + view.accessibleDescription;
  return view;
}

ServoPanelView PresentServoPanel(const Outcome& outcome, const FieldTexts& bytes,
                                 const ServoSettings& settings) {
  const ServoReport report = CheckServo(outcome, bytes, settings);
  ServoPanelView panel = PresentServoPanel(report, ServoTextsOf(report, settings), settings);
  panel.linkage = LinkageHelper(bytes, settings);
  return panel;
}

ServoPanelView PresentServoPanel(const ServoReport& report, const ServoTexts& texts,
                                 const ServoSettings& settings) {
  ServoPanelView panel = EmptyPanel();
  panel.unit = InfoOf(settings.unit).name;

  for (const ServoInputFacts& facts : kServoInputFacts) {
    ServoInputView& input = panel.inputs[static_cast<std::size_t>(facts.input)];
    const ReadValue& read = report.input(facts.input);
    // An empty rated torque or counter-throw is no problem (no servo yet; the deflection's).
    const bool unchosen = read.problem == InputProblem::kEmpty && MayStayEmpty(facts.input);
    input.text = settings.text(facts.input);
    input.marked = !read.ok() && !unchosen;
    input.accessibleDescription = facts.description;
    input.tooltip = facts.description;
    if (input.marked) {
      const std::string problem = ProblemText(facts.name, settings.text(facts.input), read.problem);
      input.accessibleDescription += ". " + problem;
      input.tooltip += "\n" + problem;
    }
  }

  const auto row = [&panel](ServoValue which) -> ServoValueView& {
    return panel.values[static_cast<std::size_t>(which)];
  };
  const auto description = [](ServoValue which) {
    return kValueWords[static_cast<std::size_t>(which)].description;
  };
  SetValue(row(ServoValue::kPeak), texts.peak, "", Tone::kNone, texts.peakRule,
           description(ServoValue::kPeak));
  SetValue(row(ServoValue::kRequired), texts.required, "", Tone::kNone, texts.verdictRule,
           description(ServoValue::kRequired));
  SetValue(row(ServoValue::kMargin), texts.margin, "", Tone::kNone, texts.verdictRule,
           description(ServoValue::kMargin));
  // One verdict: "reicht" only when the torque holds at the worst position and the linkage
  // gives the whole throw; otherwise the first reason, on red.
  const bool sufficient = report.verdict && *report.verdict == ServoVerdict::kSufficient;
  SetValue(row(ServoValue::kVerdict), texts.verdict.empty() ? std::string(kNone) : std::string(),
           texts.verdict, sufficient ? Tone::kGood : Tone::kBad, texts.verdictRule,
           description(ServoValue::kVerdict));
  // "nicht erreichbar" has no angle to show beside it.
  const bool unreachable = report.travel && report.travel->verdict == TravelVerdict::kUnreachable;
  SetValue(row(ServoValue::kTravel), unreachable ? std::string() : texts.travel,
           texts.travelVerdict, unreachable ? Tone::kBad : Tone::kWarning, texts.travelRule,
           description(ServoValue::kTravel));

  panel.notes = texts.notes;
  panel.linkage = PresentLinkage(LinkagePairs{}, settings);  // the inputs; no field texts here
  return panel;
}

FaultBoxView OutOfMemoryFaultBox(std::string_view appTitle) {
  FaultBoxView box;
  box.kind = FaultKind::kOutOfMemory;
  box.className = kOutOfMemoryClass;
  box.caption = appTitle;
  box.text = FaultBoxText(FaultWords(kOutOfMemoryMessage));
  return box;
}

FaultBoxView FaultBoxOf(const std::exception& fault, std::string_view appTitle) {
  if (dynamic_cast<const std::bad_alloc*>(&fault) != nullptr) return OutOfMemoryFaultBox(appTitle);
  const FaultDescription description = DescribeFault(fault);
  FaultBoxView box;
  box.kind = dynamic_cast<const EMathError*>(&fault) != nullptr ? FaultKind::kArithmetic
                                                                 : FaultKind::kOther;
  box.className = description.className;
  box.caption = appTitle;
  box.text = FaultBoxText(FaultWords(description.message));
  return box;
}

Presenter::Presenter(CalcState& state, PresenterOptions options)
    : state_(state), options_(std::move(options)) {
  // The labels open with the stored captions of the opening texts' results, and nothing is
  // recalculated on the program's state before the first change. The tooltips and the
  // panel get those moments all the same, from a state of their own.
  for (std::size_t i = 0; i < kFeldCount; ++i) bytes_[i] = kDefaultFieldTexts[i];
  CalcState scratch;
  outcome_ = Recalculate(scratch, kDefaultFieldTexts);
  for (const FieldFacts& facts : kFieldFacts) {
    view_.fields[static_cast<std::size_t>(facts.feld)] = PresentField(facts.feld, facts.openingText);
  }
  hingeCaption_ = FindLabel("Lab_MR")->caption;
  servoCaption_ = FindLabel("Lab_SR")->caption;
  hingeMoment_ = HingeMoment(outcome_);
  servoMoment_ = ServoMoment(outcome_);
  PresentResults();
  PresentServo();
}

const WindowView& Presenter::FieldsChanged(const FieldTexts& utf8) {
  for (std::size_t i = 0; i < kFeldCount; ++i) bytes_[i] = Windows1252FromUtf8(utf8[i]);
  // Marked before the recalculation, so that a fault box finds the marks in place.
  for (const FieldFacts& facts : kFieldFacts) {
    const auto i = static_cast<std::size_t>(facts.feld);
    view_.fields[i] = PresentField(facts.feld, bytes_[i]);
  }
  outcome_ = Recalculate(state_, Views(bytes_));
  view_.fault.reset();
  if (outcome_.fault) {
    // The labels keep what they showed; the box says why.
    view_.fault = FaultBoxView{.kind = FaultKind::kArithmetic,
                               .className = std::string(outcome_.fault->className),
                               .caption = options_.appTitle,
                               .text = FaultWords(outcome_.fault->boxText)};
  } else {
    hingeCaption_ = Utf8FromWindows1252(outcome_.hinge.view());
    servoCaption_ = Utf8FromWindows1252(outcome_.servo.view());
    hingeMoment_ = HingeMoment(outcome_);
    servoMoment_ = ServoMoment(outcome_);
    PresentResults();
  }
  PresentServo();
  return view_;
}

const WindowView& Presenter::LanguageChanged() {
  for (const FieldFacts& facts : kFieldFacts) {
    const auto i = static_cast<std::size_t>(facts.feld);
    view_.fields[i] = PresentField(facts.feld, bytes_[i]);
  }
  view_.fault.reset();
  PresentResults();
  PresentServo();
  return view_;
}

void Presenter::PresentResults() {
  view_.hinge = PresentResult("Lab_MR", hingeCaption_, hingeMoment_, options_);
  view_.servo = PresentResult("Lab_SR", servoCaption_, servoMoment_, options_);
}

const WindowView& Presenter::FieldsChanged(const std::array<std::string, kFeldCount>& utf8) {
  return FieldsChanged(Views(utf8));
}

const WindowView& Presenter::ServoChanged(const ServoSettings& settings) {
  servo_ = settings;
  view_.fault.reset();
  PresentServo();
  return view_;
}

FieldTexts Presenter::LastTexts() const { return Views(bytes_); }

void Presenter::PresentServo() {
  view_.servoPanel = PresentServoPanel(outcome_, Views(bytes_), servo_);
}

}  // namespace kelvamor
