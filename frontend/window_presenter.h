// SPDX-License-Identifier: GPL-3.0-or-later
// The classic window's presenter: the eight fields' marks and accessible texts, the two
// result labels with their tooltips, and the fault box of a change, decided once, without a
// toolkit and without the servo check.
//
// The Presenter (frontend/presenter.h) is this and the servo panel; every window holds that
// one. The page's first module holds this alone: it answers the window's keystrokes while
// the rest of the page is still loading, and carries no servo check, model file or setup
// sheet (web/kelvamor_window_wasm.cpp).
//
//   ClassicView view;
//   WindowPresenter window(state, {.appTitle = "Kelvamor"}, view);
//   view.hinge.caption == "4.2 Ncm"                      // the stored caption
//   texts[TTF] = "";  window.FieldsChanged(texts);
//   view.fault->text == "Gleitkommadivision durch Null."  // the labels keep "4.2 Ncm"
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "calc/recalculation.h"

namespace kelvamor {

// One of the eight edit fields.
struct FieldView {
  // The text is not a number as a whole (it counts as its leading digits): the field is
  // shown pale red, and `note` says what it counts as. The empty text of an emptied field
  // is no such case.
  bool marked = false;
  std::string note;                   // "Keine vollständige Zahl, gelesen als 9"
  std::string accessibleName;         // "Fluggeschwindigkeit"
  std::string accessibleDescription;  // "Anströmgeschwindigkeit in m/s", ". " and the note
  std::string tooltip;                // the name, ": " and the description
  bool operator==(const FieldView&) const = default;
};

// Lab_MR or Lab_SR.
struct ResultView {
  std::string caption;  // UTF-8, blanks included: "  4.2 Ncm", "Eingabefehler"
  // The moment in every unit, then the companion's hint when the front-end has one; empty
  // while the labels show no moment.
  std::string tooltip;
  std::string accessibleName;  // "Rudermoment"
  std::string accessibleDescription;
  bool operator==(const ResultView&) const = default;
};

// What ended a recalculation, as its box shows it: the stop icon and one OK button.
enum class FaultKind : std::uint8_t { kArithmetic, kOutOfMemory, kOther };
struct FaultBoxView {
  FaultKind kind = FaultKind::kArithmetic;
  std::string className;  // "EZeroDivide", "EOutOfMemory"
  std::string caption;    // the application title, "Kelvamor"
  std::string text;       // "Gleitkommadivision durch Null." (the "." rule applied)
  bool operator==(const FaultBoxView&) const = default;
};

// What the classic window shows.
struct ClassicView {
  std::array<FieldView, kFeldCount> fields;  // in Feld order
  ResultView hinge;                          // Lab_MR
  ResultView servo;                          // Lab_SR
  // The fault of the change just made, to be shown once in a modal box; none otherwise. The
  // labels above then still show what they showed before it.
  std::optional<FaultBoxView> fault;
  bool operator==(const ClassicView&) const = default;

  const FieldView& field(Feld feld) const { return fields[static_cast<std::size_t>(feld)]; }
};

struct PresenterOptions {
  std::string appTitle = "Kelvamor";  // the fault box's caption
  // Where the servo check is, as the result tooltips' second line; empty where the panel is
  // always in sight (the page).
  std::string companionHint;
};

// The hint of the desktop window, which has no menu and no button: F2 or a right click.
inline constexpr std::string_view kDesktopCompanionHint = "Servo und Anlenkung: F2 oder Rechtsklick";

class WindowPresenter {
 public:
  // `state` is the front-end's one CalcState, for the life of the process; nothing is
  // recalculated on it until the first change. `view` is where the window's view is kept,
  // the owner's, for as long as this lives: at once the stored captions of the opening
  // texts, with their moments in the tooltips (computed on a state of their own).
  WindowPresenter(CalcState& state, PresenterOptions options, ClassicView& view);
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // A field changed: one recalculation of the eight texts as typed (UTF-8, Feld order),
  // each read as the field's Windows-1252 bytes.
  void FieldsChanged(const FieldTexts& utf8);
  void FieldsChanged(const std::array<std::string, kFeldCount>& utf8);

  // The program's language changed: the fields and labels anew in its words, from the last
  // recalculation; nothing is recalculated and no fault is shown again.
  void LanguageChanged();

  // Clears the fault of the last change: a view made since shows none.
  void ClearFault() { view_.fault.reset(); }

  // The last recalculation (before the first, the opening texts' on a state of their own),
  // a fault included, and the Windows-1252 bytes it read, valid until the next change.
  const Outcome& LastOutcome() const { return outcome_; }
  FieldTexts LastTexts() const;

 private:
  void PresentResults();

  CalcState& state_;
  PresenterOptions options_;
  ClassicView& view_;
  std::array<std::string, kFeldCount> bytes_;  // the texts the last recalculation read
  Outcome outcome_;
  // What the two labels show: the calculation's caption (UTF-8, before its words) and the
  // moment behind it; after a fault, still what they showed before it.
  std::string hingeCaption_;
  std::string servoCaption_;
  std::optional<double> hingeMoment_;
  std::optional<double> servoMoment_;
};

// The fault box for an exception that ended a front-end's handler: the calculation's own
// faults with their class and message, std::bad_alloc as "Zu wenig Arbeitsspeicher.", any
// other with its class name and what(); the "." rule applied, captioned `appTitle`.
FaultBoxView FaultBoxOf(const std::exception& fault, std::string_view appTitle);

// The box for memory that ran out: "Zu wenig Arbeitsspeicher.", captioned `appTitle`. What
// FaultBoxOf gives for std::bad_alloc, without describing any other exception (a front-end
// that only ever reports this one does not carry the C++ runtime's demangler).
FaultBoxView OutOfMemoryFaultBox(std::string_view appTitle);

// The mark and accessible texts of field `feld` holding `bytes` (Windows-1252, as the
// calculation reads them).
FieldView PresentField(Feld feld, std::string_view bytes);

}  // namespace kelvamor
