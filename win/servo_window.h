// SPDX-License-Identifier: GPL-3.0-or-later
// ServoWindow "Servo und Anlenkung": the main window's companion for choosing a servo, on the
// Windows API and GDI, as the Qt window's ServoDialog is on Qt. A second top-level window,
// owned by the main window, that paints the presenter's servo panel (frontend/presenter.h:
// ServoPanelView): EDIT controls for the four inputs with their captions and access keys, a
// COMBOBOX for the rated torque's unit, STATIC controls for each result row's caption, value
// and verdict (the verdict on its tone's colours, frontend/tone.h), and the notes. Below them
// the linkage helper (frontend/linkage_helper.h: LinkageView): EDIT controls for the two hole
// lists, a LISTVIEW of the ranked pairs (the cells with a tone on its colours) and the helper's
// notes. "Diagramme" shows and hides the two charts (frontend/servo_charts.h) beside the panel,
// each painted with GDI from ChartShapes as it is; they are computed only while shown.
//
// It decides nothing it shows. A change of an input or of the unit:
//   EN_CHANGE or CBN_SELCHANGE -> OnInputChanged: the six texts as typed (UTF-8) and the unit
//     -> Presenter::ServoChanged, which checks anew against the last recalculation
//     -> Paint: every value, verdict, tone, mark and note as the panel says.
// A change of the main window's fields: TKelvamor::Rechnen hands it the new panel (Paint).
//
// Escape, the close box and "Schließen" only hide it: what was typed stays until the program
// ends; nothing is stored. It does not route keys: the message loop gives it its dialog keys
// (win/main_window.h: TranslateWindowKeys).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

#include "frontend/chart.h"
#include "frontend/hole_lists.h"
#include "frontend/linkage_helper.h"
#include "frontend/presenter.h"
#include "frontend/servo_inputs.h"
#include "frontend/tone.h"

namespace kelvamor::win {

class ServoWindow {
 public:
  // Makes the window hidden, owned by `owner` (the main frame), with the panel `presenter`
  // shows now; its changes go to `presenter`. `font` and `boldFont` are the main window's,
  // `textHeight` its text height, by which the layout scales (13 at 96 dpi). Throws
  // kelvamor::Exception when the system cannot make it.
  ServoWindow(HINSTANCE instance, HWND owner, Presenter& presenter, HFONT font, HFONT boldFont,
              int textHeight);
  ~ServoWindow();  // destroys the system window if it still exists
  ServoWindow(const ServoWindow&) = delete;
  ServoWindow& operator=(const ServoWindow&) = delete;

  // Shows it, the first time beside the owner (right of it where the screen has room, else
  // left), and activates it: the rated torque has the focus the first time, afterwards the
  // control that had it last.
  void Open();
  // Hides it; the owner is active again.
  void Close();
  bool IsOpen() const { return IsWindowVisible(window_) != FALSE; }

  // Shows `panel`; only what differs from what is shown is touched. The window grows when
  // a value or the notes need more room, and keeps its size else.
  void Paint(const ServoPanelView& panel);

  HWND Handle() const { return window_; }
  HWND Input(ServoInput input) const { return inputs_[Index(input)]; }
  HWND InputCaption(ServoInput input) const { return inputCaptions_[Index(input)]; }
  HWND Unit() const { return unit_; }
  HWND RowCaption(ServoValue row) const { return rowCaptions_[Index(row)]; }
  // Each result row's value, and the verdict beside it; hidden while its text is empty.
  HWND ValueOf(ServoValue row) const { return values_[Index(row)]; }
  HWND VerdictOf(ServoValue row) const { return verdicts_[Index(row)]; }
  HWND Notes() const { return notes_; }
  HWND CloseButton() const { return close_; }
  // Whether input `input` is shown marked: its text cannot be used as typed.
  bool Marked(ServoInput input) const { return marked_[Index(input)]; }

  // The linkage helper: the hole lists' inputs and captions, the pairs' list (a report
  // LISTVIEW, hidden while the helper is inactive) and its notes.
  HWND HoleInput(HoleSide side) const { return holeInputs_[Index(side)]; }
  HWND HoleCaption(HoleSide side) const { return holeCaptions_[Index(side)]; }
  bool HoleMarked(HoleSide side) const { return holeMarked_[Index(side)]; }
  HWND Pairs() const { return pairs_; }
  HWND LinkageNotes() const { return linkageNotes_; }
  // "Diagramme", and the two charts it shows: 0 over the throw, 1 over the speed.
  HWND ChartsToggle() const { return chartsToggle_; }
  HWND ChartWindow(std::size_t i) const { return charts_[i]; }
  bool ChartsShown() const { return chartsShown_; }
  // Shows or hides the charts, as "Diagramme" does.
  void ShowCharts(bool shown);

 private:
  template <typename Enum>
  static constexpr std::size_t Index(Enum e) {
    return static_cast<std::size_t>(e);
  }
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK InputProc(HWND input, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK ChartProc(HWND chart, UINT message, WPARAM w, LPARAM l);
  const std::wstring* PlaceholderOf(int id) const;
  void PaintLinkage(const LinkageView& view);
  void ComputeCharts();
  LRESULT OnPairsDraw(NMLVCUSTOMDRAW& draw);
  LRESULT OnMessage(UINT message, WPARAM w, LPARAM l);

  void CreateControls(const ServoPanelView& panel);
  HWND MakeControl(DWORD exStyle, const wchar_t* cls, const std::wstring& text, DWORD style,
                   int id, HFONT font);
  void OnInputChanged();
  // Places every control for the texts they hold; the window grows to hold them.
  void Layout();
  void PlaceBeside();
  int Scaled(int pixels) const { return MulDiv(pixels, textHeight_, kLayoutTextHeight); }
  static constexpr int kLayoutTextHeight = 13;

  HINSTANCE instance_;
  HWND owner_;
  Presenter& presenter_;
  HFONT font_;
  HFONT boldFont_;
  int textHeight_;
  HBRUSH markedBrush_ = nullptr;
  // The pairs' list in a TrueType face of the same height, which has the "θ" of its travels.
  HFONT listFont_ = nullptr;
  HFONT listBoldFont_ = nullptr;
  HWND window_ = nullptr;
  std::array<HWND, kServoInputCount> inputs_{};
  std::array<HWND, kServoInputCount> inputCaptions_{};
  std::array<HWND, kServoInputCount> suffixes_{};  // nullptr where the view gives none
  std::array<std::wstring, kServoInputCount> placeholders_;
  HWND unit_ = nullptr;
  std::vector<std::string> unitNames_;  // the unit choice's items, by their names ("kgcm")
  HWND inputsGroup_ = nullptr;
  HWND resultsGroup_ = nullptr;
  std::array<HWND, kServoValueCount> rowCaptions_{};
  std::array<HWND, kServoValueCount> values_{};
  std::array<HWND, kServoValueCount> verdicts_{};
  HWND notes_ = nullptr;
  HWND close_ = nullptr;
  HWND linkageGroup_ = nullptr;
  std::array<HWND, 2> holeCaptions_{};  // by HoleSide
  std::array<HWND, 2> holeInputs_{};
  std::array<HWND, 2> holeSuffixes_{};
  std::array<std::wstring, 2> holePlaceholders_;
  HWND pairs_ = nullptr;
  HWND linkageNotes_ = nullptr;
  HWND chartsToggle_ = nullptr;
  std::array<HWND, 2> charts_{};

  ServoSettings settings_;                         // as the inputs held at the last change
  std::array<Tone, kServoValueCount> tones_{};     // as the last Paint painted them
  std::array<bool, kServoInputCount> marked_{};    // as the last Paint painted them
  std::array<bool, 2> holeMarked_{};
  LinkageView linkage_;                            // as the last Paint painted it
  bool linkagePainted_ = false;
  std::array<int, kLinkageColumnCount> columnWidths_{};  // which only grow
  bool chartsShown_ = false;
  std::array<std::vector<ChartShape>, 2> chartShapes_;  // while shown
  bool chartsStale_ = false;  // shown, but the panel changed while the window was hidden
  bool wired_ = false;    // EN_CHANGE goes to the presenter: not while the inputs are made
  bool placed_ = false;   // placed beside the owner once
  HWND focus_ = nullptr;  // the control that had the focus when the window was deactivated
  SIZE client_{};         // the panel's area, the charts' column aside, which only grows
};

}  // namespace kelvamor::win
