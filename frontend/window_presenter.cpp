// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window_presenter.h"

#include <new>
#include <utility>

#include "calc/faults.h"
#include "calc/feldwert.h"
#include "frontend/display_texts.h"
#include "frontend/fault_description.h"
#include "frontend/fields.h"
#include "frontend/text_encoding.h"
#include "frontend/units.h"
#include "frontend/window_layout.h"
#include "frontend/window_words.h"

namespace kelvamor {
namespace {

// The label name must be in kLabels, because the result of FindLabel is dereferenced unchecked.
// The caption comes in as calculated or stored and is put into words only here, which lets a
// change of language start again from the same caption.
ResultView PresentResult(std::string_view labelName, std::string caption,
                         const std::optional<double>& moment, const PresenterOptions& options) {
  const LabelLayout& layout = *FindLabel(labelName);
  ResultView result;
  result.caption = ResultCaptionWords(std::move(caption));
  result.accessibleName = layout.accessibleName;
  result.accessibleDescription = layout.accessibleDescription;
  // Without a moment the tooltip stays empty, and the companion's hint is left out with it.
  if (moment) {
    result.tooltip = MomentTooltip(*moment);
    if (!options.companionHint.empty()) result.tooltip += "\n" + options.companionHint;
  }
  return result;
}

// The moments behind the labels, when they show moments.
std::optional<double> HingeMoment(const Outcome& outcome) {
  // MR counts only when the recalculation ended without a fault and without an input error;
  // otherwise the label has no moment to explain.
  if (outcome.fault || outcome.inputError) return std::nullopt;
  return outcome.MR;
}
std::optional<double> ServoMoment(const Outcome& outcome) {
  if (outcome.fault || outcome.inputError) return std::nullopt;
  return outcome.SR;
}

// The result points into `texts` and copies nothing, so it is good only while those strings live
// unchanged.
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
  // The order matters from here on: the note goes into the description, and the description into
  // the tooltip. A text read as 9 thus ends both with ". " and its note, while an unmarked field
  // gets name and description alone.
  view.marked = !reading.number;
  if (view.marked) view.note = ReadingNote(reading);
  view.accessibleName = facts.name;
  view.accessibleDescription = facts.description;
  if (view.marked) view.accessibleDescription += ". " + view.note;
  view.tooltip = view.accessibleName + ": " + view.accessibleDescription;
  return view;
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
  // Tested first, so that memory that ran out gets its own kind and not kOther, and DescribeFault
  // is not called for it.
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

WindowPresenter::WindowPresenter(CalcState& state, PresenterOptions options, ClassicView& view)
    : state_(state), options_(std::move(options)), view_(view) {
  // The labels open with the stored captions of the opening texts' results, and nothing is
  // recalculated on the program's state before the first change. The tooltips get those
  // moments all the same, from a state of their own.
  for (std::size_t i = 0; i < kFeldCount; ++i) bytes_[i] = kDefaultFieldTexts[i];
  CalcState scratch;
  outcome_ = Recalculate(scratch, kDefaultFieldTexts);
  for (const FieldFacts& facts : kFieldFacts) {
    // The opening text here and the one in kDefaultFieldTexts must be the same: FieldsChanged
    // compares with bytes_, and on a match keeps the view made here.
    view_.fields[static_cast<std::size_t>(facts.feld)] = PresentField(facts.feld, facts.openingText);
  }
  hingeCaption_ = FindLabel("Lab_MR")->caption;
  servoCaption_ = FindLabel("Lab_SR")->caption;
  hingeMoment_ = HingeMoment(outcome_);
  servoMoment_ = ServoMoment(outcome_);
  // Reads the captions and moments set just above, so it comes last.
  PresentResults();
}

void WindowPresenter::FieldsChanged(const FieldTexts& utf8) {
  // Marked before the recalculation, so that a fault box finds the marks in place. A field
  // whose text is the one presented keeps its view: a keystroke changes one field of eight.
  for (const FieldFacts& facts : kFieldFacts) {
    const auto i = static_cast<std::size_t>(facts.feld);
    // Compared as Windows-1252, the form the calculation reads, so texts that differ only before
    // the conversion count as unchanged.
    std::string bytes = Windows1252FromUtf8(utf8[i]);
    if (bytes == bytes_[i]) continue;
    bytes_[i] = std::move(bytes);
    view_.fields[i] = PresentField(facts.feld, bytes_[i]);
  }
  // Runs even if no field differed, and reads the stored bytes, not the UTF-8 passed in.
  outcome_ = Recalculate(state_, Views(bytes_));
  // Drops the fault of the previous change, so a recalculation that succeeds leaves none behind.
  view_.fault.reset();
  if (outcome_.fault) {
    // The labels keep what they showed; the box says why.
    view_.fault = FaultBoxView{.kind = FaultKind::kArithmetic,
                               .className = std::string(outcome_.fault->className),
                               .caption = options_.appTitle,
                               .text = FaultWords(outcome_.fault->boxText)};
  } else {
    // Kept in UTF-8 but not yet in the language's words; PresentResult adds those.
    hingeCaption_ = Utf8FromWindows1252(outcome_.hinge.view());
    servoCaption_ = Utf8FromWindows1252(outcome_.servo.view());
    hingeMoment_ = HingeMoment(outcome_);
    servoMoment_ = ServoMoment(outcome_);
    PresentResults();
  }
}

void WindowPresenter::FieldsChanged(const std::array<std::string, kFeldCount>& utf8) {
  FieldsChanged(Views(utf8));
}

void WindowPresenter::LanguageChanged() {
  for (const FieldFacts& facts : kFieldFacts) {
    const auto i = static_cast<std::size_t>(facts.feld);
    // Every field is made anew, without the comparison in FieldsChanged: the bytes are the same,
    // but the words are not.
    view_.fields[i] = PresentField(facts.feld, bytes_[i]);
  }
  view_.fault.reset();
  PresentResults();
}

void WindowPresenter::PresentResults() {
  // The caption is passed as a copy, so the stored one survives for the next call.
  view_.hinge = PresentResult("Lab_MR", hingeCaption_, hingeMoment_, options_);
  view_.servo = PresentResult("Lab_SR", servoCaption_, servoMoment_, options_);
}

FieldTexts WindowPresenter::LastTexts() const { return Views(bytes_); }

}  // namespace kelvamor
