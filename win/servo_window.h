// SPDX-License-Identifier: GPL-3.0-or-later
// ServoWindow "Servo und Anlenkung": the main window's companion for choosing a servo, on the
// Windows API and GDI, as the Qt window's ServoDialog is on Qt. A second top-level window,
// owned by the main window, that paints the presenter's servo panel (frontend/presenter.h:
// ServoPanelView): EDIT controls for the four inputs with their captions and access keys, a
// COMBOBOX for the rated torque's unit, STATIC controls for each result row's caption, value
// and verdict (the verdict on its tone's colours, frontend/tone.h), and the notes.
//
// It decides nothing it shows. A change of an input or of the unit:
//   EN_CHANGE or CBN_SELCHANGE -> OnInputChanged: the four texts as typed (UTF-8) and the unit
//     -> Presenter::ServoChanged, which checks anew against the last recalculation
//     -> Paint: every value, verdict, tone, mark and note as the panel says.
// A change of the main window's fields: TKelvamor::Rechnen hands it the new panel (Paint).
//
// Escape, the close box and "Schließen" only hide it: what was typed stays until the program
// ends; nothing is stored. It does not route keys: the message loop gives it its dialog keys
// (win/main_window.h: TranslateWindowKeys).
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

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

 private:
  template <typename Enum>
  static constexpr std::size_t Index(Enum e) {
    return static_cast<std::size_t>(e);
  }
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK InputProc(HWND input, UINT message, WPARAM w, LPARAM l);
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

  ServoSettings settings_;                         // as the inputs held at the last change
  std::array<Tone, kServoValueCount> tones_{};     // as the last Paint painted them
  std::array<bool, kServoInputCount> marked_{};    // as the last Paint painted them
  bool wired_ = false;    // EN_CHANGE goes to the presenter: not while the inputs are made
  bool placed_ = false;   // placed beside the owner once
  HWND focus_ = nullptr;  // the control that had the focus when the window was deactivated
  SIZE client_{};         // the client area, which only grows
};

}  // namespace kelvamor::win
