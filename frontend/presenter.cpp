// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/presenter.h"

#include <utility>

#include "frontend/fields.h"
#include "frontend/messages.h"
#include "frontend/servo_texts.h"
#include "frontend/units.h"
#include "frontend/window_words.h"

namespace kelvamor {
namespace {

// Builds the servo panel and keeps it in step with the classic window. A panel starts as a copy of
// a frame cached per language; the check's report and texts then fill in its inputs and result
// rows. In the Presenter, a field change goes to window_ first, and the panel is then derived from
// the outcome and texts window_ holds. While the panel is hidden, field and language changes only
// mark it stale, and showing it catches up.
constexpr std::string_view kNone = "—";

// The servo panel's result rows, in ServoValue order; its inputs' words are in
// kServoInputFacts.
struct ValueWords {
  std::string_view key;
  Msg caption;
  Msg description;  // none: the rule describes it
};
// Looked up by the enum's value, so a row out of ServoValue order would put its words on another
// value.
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
    // Inputs are placed by their enum value, so the order of kServoInputFacts does not matter
    // here.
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
  // The frame's words are translated when it is made, so each language needs its own slot. Callers
  // copy the frame before filling it in; changing it in place would leak one case's texts into
  // later panels.
  static std::array<std::optional<ServoPanelView>, kLanguages.size()> panels;
  std::optional<ServoPanelView>& panel = panels[static_cast<std::size_t>(CurrentLanguage())];
  if (!panel) panel = PanelFrame();
  return *panel;
}

void SetValue(ServoValueView& row, std::string value, std::string verdict, Tone tone,
              std::string tooltip, std::string_view description) {
  row.value = std::move(value);
  row.verdict = std::move(verdict);
  // Callers may pass a tone without knowing whether there is a verdict; it is dropped here when
  // there is none.
  row.tone = row.verdict.empty() ? Tone::kNone : tone;
  // A verdict is explained by its rule with this case's numbers; a bare value by what it is.
  row.accessibleDescription =
      description.empty() || !row.verdict.empty() ? tooltip : std::string(description);
  // Moved only now, because the description above may still have needed the text.
  row.tooltip = std::move(tooltip);
  row.accessibleValue = row.value;
  if (!row.verdict.empty()) {
    // "52.4°" with "über dem Servoweg" reads "52.4° über dem Servoweg"; an empty value with
    // "reicht" reads just "reicht", without a leading blank.
    if (!row.accessibleValue.empty()) row.accessibleValue += ' ';
    row.accessibleValue += row.verdict;
  }
  if (row.accessibleValue.empty()) row.accessibleValue = kNone;
}

}  // namespace

ServoPanelView PresentServoPanel(const Outcome& outcome, const FieldTexts& bytes,
                                 const ServoSettings& settings) {
  // The outcome and the bytes must belong to the same recalculation, since the check reads both.
  const ServoReport report = CheckServo(outcome, bytes, settings);
  ServoPanelView panel = PresentServoPanel(report, ServoTextsOf(report, settings), settings);
  // Set after the call above, which fills the linkage with no pairs.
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
    // A torque that is typed but unreadable is still marked; only the empty one is let through.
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
  // Bedarf and Reserve share the verdict's rule as tooltip, while their own descriptions tell a
  // screen reader which figure it is on.
  SetValue(row(ServoValue::kRequired), texts.required, "", Tone::kNone, texts.verdictRule,
           description(ServoValue::kRequired));
  SetValue(row(ServoValue::kMargin), texts.margin, "", Tone::kNone, texts.verdictRule,
           description(ServoValue::kMargin));
  // One verdict: "reicht" only when the torque holds at the worst position and the linkage
  // gives the whole throw; otherwise the first reason, on red.
  const bool sufficient = report.verdict && *report.verdict == ServoVerdict::kSufficient;
  // Without a verdict text the row shows the dash as its value, and the kBad chosen here is
  // dropped by SetValue.
  SetValue(row(ServoValue::kVerdict), texts.verdict.empty() ? std::string(kNone) : std::string(),
           texts.verdict, sufficient ? Tone::kGood : Tone::kBad, texts.verdictRule,
           description(ServoValue::kVerdict));
  // "nicht erreichbar" has no angle to show beside it.
  const bool unreachable = report.travel && report.travel->verdict == TravelVerdict::kUnreachable;
  // Too little servo travel is a warning in this row, though it turns the verdict row red; only an
  // unreachable throw is red here too. When the travel has no verdict text, the angle stands alone
  // without a tone.
  SetValue(row(ServoValue::kTravel), unreachable ? std::string() : texts.travel,
           texts.travelVerdict, unreachable ? Tone::kBad : Tone::kWarning, texts.travelRule,
           description(ServoValue::kTravel));

  panel.notes = texts.notes;
  panel.linkage = PresentLinkage(LinkagePairs{}, settings);  // the inputs; no field texts here
  return panel;
}

// window_ is given view_ to fill, so view_ must stay declared before it in the class. The panel
// comes last because it reads the outcome and texts window_ holds from its construction.
Presenter::Presenter(CalcState& state, PresenterOptions options)
    : window_(state, std::move(options), view_) {
  PresentServo();
}

const WindowView& Presenter::FieldsChanged(const FieldTexts& utf8) {
  // The order matters: with the servo first, the panel would be checked against the previous
  // texts.
  window_.FieldsChanged(utf8);
  FollowServo();
  return view_;
}

const WindowView& Presenter::FieldsChanged(const std::array<std::string, kFeldCount>& utf8) {
  window_.FieldsChanged(utf8);
  FollowServo();
  return view_;
}

const WindowView& Presenter::LanguageChanged() {
  // The new language must already be current when this is called, since the panel's frame is
  // picked by CurrentLanguage().
  window_.LanguageChanged();
  FollowServo();
  return view_;
}

const WindowView& Presenter::ShowServoPanel(bool shown) {
  panelShown_ = shown;
  // Showing a panel that is still current costs no new check.
  if (shown && view_.servoPanelStale) PresentServo();
  return view_;
}

void Presenter::FollowServo() {
  if (panelShown_) {
    PresentServo();
  } else {
    // The old panel stays in the view, so the flag is all that tells it from a current one.
    view_.servoPanelStale = true;
  }
}

const WindowView& Presenter::ServoChanged(const ServoSettings& settings) {
  servo_ = settings;
  // The returned view is the same object as before, so a fault left from the last recalculation
  // would otherwise be handed out again.
  window_.ClearFault();
  // Done even while the panel is hidden, which also clears a stale mark left by earlier field
  // changes.
  PresentServo();
  return view_;
}

void Presenter::PresentServo() {
  view_.servoPanel = PresentServoPanel(window_.LastOutcome(), window_.LastTexts(), servo_);
  view_.servoPanelStale = false;
}

}  // namespace kelvamor
