// SPDX-License-Identifier: GPL-3.0-or-later
// The presenter: what a window shows, decided once, without a toolkit.
//
// The Qt window with its companion, the native Windows window and the web page each hold one
// Presenter on the program's one CalcState. They hand it the field texts as the user typed
// them (UTF-8) and the servo inputs, and paint the one WindowView it gives back: the result
// labels and their tooltips, each field's mark and accessible texts, the fault box to show
// (or none) and the servo panel. A window decides nothing of its own; a change to what a
// field or a result shows is an edit here and a test in tests/frontend.
//
//   Presenter presenter(state, {.appTitle = "Kelvamor"});
//   presenter.View().hinge.caption == "4.2 Ncm"            // the stored caption, nothing computed
//   texts[TTF] = "";  presenter.FieldsChanged(texts)
//     .fault->text == "Gleitkommadivision durch Null."      // the labels keep "4.2 Ncm"
//   texts[TTF] = "170";  presenter.FieldsChanged(texts).hinge.caption == "  4.2 Ncm"
//
// It does not paint, hold a window, or catch what its callers must report: too little memory
// goes on to the front-end's fault report (FaultBoxOf below describes it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/linkage_helper.h"
#include "frontend/servo_check.h"
#include "frontend/servo_inputs.h"
#include "frontend/servo_texts.h"
#include "frontend/tone.h"
#include "frontend/window_presenter.h"

namespace kelvamor {

// One of the servo check's inputs (ServoInput order).
struct ServoInputView {
  std::string_view key;  // "torque", "factor", "travel": the model file's keys
  std::string text;      // what the check read, as typed: at first the default ("1.5")
  std::string caption;   // "Nennmoment"
  char accessKey = 0;    // 'N': the caption's letter that moves to the input
  std::string suffix;    // what follows the input: "°" for the travel
  std::string placeholder;
  bool withUnit = false;  // the unit choice goes beside it: the rated torque's
  // The text cannot be used as typed: marked as a field that is not a number is, and the
  // problem named in the tooltip, the description and the notes.
  bool marked = false;
  std::string accessibleName;
  std::string accessibleDescription;
  std::string tooltip;
  bool operator==(const ServoInputView&) const = default;
};

// The units the rated torque may be given in, N·cm first.
struct UnitChoice {
  std::string_view name;    // "kgcm": what a model file and the command line write
  std::string_view symbol;  // "kg·cm"
  bool operator==(const UnitChoice&) const = default;
};

enum class ServoValue : std::uint8_t { kPeak, kRequired, kMargin, kVerdict, kTravel };
inline constexpr std::size_t kServoValueCount = 5;

// One result row of the servo panel: a value, and beside it a verdict on its colour.
struct ServoValueView {
  std::string_view key;  // "peak", "required", "margin", "verdict", "travel"
  std::string caption;   // "Größte Last", "Bedarf", "Reserve", "Prüfung", "Nötiger Servoweg"
  std::string value;     // "0.203 kg·cm bei 9°", "0.304 kg·cm", "14.8", "" (the verdict
                         // row), "19.5°", "—"
  std::string verdict;   // "reicht", "zu schwach", "über dem Servoweg", ""
  Tone tone = Tone::kNone;
  std::string tooltip;   // the rule with this case's numbers
  std::string accessibleName;         // the caption
  std::string accessibleDescription;  // what the value is
  std::string accessibleValue;        // what a screen reader reads: "0.304 kg·cm", "reicht"
  bool operator==(const ServoValueView&) const = default;
};

struct ServoPanelView {
  std::string title;        // "Servo und Anlenkung"
  std::string description;  // for screen readers: what the panel does
  std::string inputsTitle;  // "Servo"
  std::string resultsTitle;  // "Ergebnis"
  std::array<ServoInputView, kServoInputCount> inputs;
  std::string unitName;         // "Einheit des Nennmoments", for screen readers
  std::string unitDescription;
  std::vector<UnitChoice> units;
  std::string_view unit;  // the chosen unit's name
  std::array<ServoValueView, kServoValueCount> values;
  // What keeps a part of the check from an answer, one sentence each.
  std::vector<std::string> notes;
  std::string notesName;  // "Hinweise"
  // The linkage helper's inputs and ranked pairs of holes (frontend/linkage_helper.h);
  // made from the field texts, so only the overload with them fills the rows.
  LinkageView linkage;
  bool operator==(const ServoPanelView&) const = default;

  const ServoInputView& input(ServoInput which) const {
    return inputs[static_cast<std::size_t>(which)];
  }
  const ServoValueView& value(ServoValue which) const {
    return values[static_cast<std::size_t>(which)];
  }
};

// Everything a window shows: the classic window and the servo panel.
struct WindowView : ClassicView {
  ServoPanelView servoPanel;
  // The panel is that of an earlier change: fields changed while no window showed it
  // (Presenter::ShowServoPanel). Nothing may show it so; showing it presents it anew.
  bool servoPanelStale = false;
  bool operator==(const WindowView&) const = default;
};

class Presenter {
 public:
  // `state` is the front-end's one CalcState, for the life of the process; nothing is
  // recalculated on it until the first change.
  Presenter(CalcState& state, PresenterOptions options);

  // What the window shows now: at first the stored captions of the opening texts, their
  // moments in the tooltips (computed on a state of their own) and the servo panel for them.
  const WindowView& View() const { return view_; }

  // A field changed: one recalculation of the eight texts as typed (UTF-8, Feld order),
  // each read as the field's Windows-1252 bytes. The servo panel follows it while it is
  // shown; otherwise it is only marked stale.
  const WindowView& FieldsChanged(const FieldTexts& utf8);
  const WindowView& FieldsChanged(const std::array<std::string, kFeldCount>& utf8);

  // The servo inputs changed: the panel is checked anew against the last recalculation;
  // nothing is recalculated and no fault is shown again.
  const WindowView& ServoChanged(const ServoSettings& settings);

  // The program's language changed (frontend/messages.h): everything anew in its words, from
  // the last recalculation; nothing is recalculated and no fault is shown again. The labels
  // keep the texts they show, and a moment's tooltip the moment they show. A panel that is
  // not shown is only marked stale.
  const WindowView& LanguageChanged();

  // Whether a window shows the servo panel. At first it is shown; a window whose panel is in
  // a companion that is hidden says so, and a keystroke then leaves out the servo check,
  // most of what it would cost. Shown again, a stale panel is presented at once from the
  // last recalculation, before anything paints it.
  const WindowView& ShowServoPanel(bool shown);

  const ServoSettings& Servo() const { return servo_; }
  // The last recalculation (before the first, the opening texts' on a state of their own),
  // a fault included, and the Windows-1252 bytes it read, valid until the next change.
  const Outcome& LastOutcome() const { return window_.LastOutcome(); }
  FieldTexts LastTexts() const { return window_.LastTexts(); }

 private:
  void PresentServo();
  // After a change: the panel anew while it is shown, else marked stale.
  void FollowServo();

  WindowView view_;
  WindowPresenter window_;  // the classic part of view_
  ServoSettings servo_;
  bool panelShown_ = true;
};

// The servo panel for a recalculation's outcome, the texts it read (Windows-1252) and the
// servo inputs: what the presenter shows, for a front-end that shows a surface of its own
// (a model's row).
ServoPanelView PresentServoPanel(const Outcome& outcome, const FieldTexts& bytes,
                                 const ServoSettings& settings);
// The same from the check already made: its report and its words.
ServoPanelView PresentServoPanel(const ServoReport& report, const ServoTexts& texts,
                                 const ServoSettings& settings);

}  // namespace kelvamor
