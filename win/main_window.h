// SPDX-License-Identifier: GPL-3.0-or-later
// TKelvamor on the Windows API: eight EDIT controls on the drawing, STATIC labels, two of
// them the results. Places, captions, fonts and colours come from the layout tables
// (frontend/window_layout.h, frontend/fields.h), the drawing from the shape table
// (frontend/diagram_shapes.h); this file adds only the system's calls.
//
// A keystroke, from the field to the labels:
//   the EDIT control changes its text and sends EN_CHANGE to its parent, synchronously
//     -> OnFieldChanged, the handler's boundary
//     -> Rechnen: reads the eight texts (WM_GETTEXT) and hands them to the presenter
//        (frontend/presenter.h), which recalculates on the program's one CalcState and says
//        what the window shows: each field's mark, Lab_MR and Lab_SR, or the fault box, which
//        the frame shows (win/frame.h: ReportFault -> FaultBox); the labels then keep theirs.
//
// The window is a top-level frame with scroll bars around a client window as large as the
// layout: when the frame is smaller than the layout the client scrolls; when it is larger
// the layout stays at the top left on silver.
//
// F2, or the one item of the menu a right click on the drawing or a label brings up, opens
// the companion "Servo und Anlenkung" (win/servo_window.h) beside the window; it is made the
// first time, so the window is as it always was for whoever never opens it. Each Rechnen
// hands it the presenter's new panel.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/presenter.h"
#include "frontend/show_command.h"
#include "frontend/window_layout.h"
#include "win/servo_window.h"

namespace kelvamor::win {

class TKelvamor {
 public:
  // Each run of Rechnen, once it has recalculated and before it writes the labels: the texts
  // it read and the outcome, a fault included. For tools and tests.
  using RecalculatedHook = std::function<void(const FieldTexts& texts, const Outcome& outcome)>;

  // Creates the window and its controls, hidden, on `state`, the program's one CalcState,
  // which must outlive the window. With `endsProgram` closing it posts the quit message.
  // Throws kelvamor::Exception when the system cannot create it.
  TKelvamor(HINSTANCE instance, CalcState& state, bool endsProgram = true);
  ~TKelvamor();  // destroys the system window if it still exists
  TKelvamor(const TKelvamor&) = delete;
  TKelvamor& operator=(const TKelvamor&) = delete;

  void Show(ShowMode mode);

  // The change handler of all eight fields: hands the eight texts, whichever field changed,
  // to the presenter, and paints what it says: the fields' marks, then Lab_MR and Lab_SR,
  // or, after a fault, the fault box, while the labels keep what they showed.
  void Rechnen();

  // Whether field `feld` is shown marked: its text is not a number as a whole.
  bool Marked(Feld feld) const { return marked_[static_cast<std::size_t>(feld)]; }

  void SetRecalculatedHook(RecalculatedHook hook) { recalculated_ = std::move(hook); }

  // Opens the companion "Servo und Anlenkung", or activates it when it is open already.
  void OpenServoWindow();
  // What the presenter says the window and its companion show now.
  const WindowView& View() const { return presenter_.View(); }
  // The companion; nullptr until it is first opened.
  ServoWindow* Companion() const { return servo_.get(); }

  HWND Handle() const { return frame_; }
  HWND ClientArea() const { return client_; }
  HWND Field(Feld feld) const { return fields_[static_cast<std::size_t>(feld)]; }
  // The label of the layout named `name` ("Lab_MR"); nullptr if there is none.
  HWND Label(std::string_view name) const;

  // The ratio the layout is scaled by at this screen's resolution: the window font's text
  // height over the 13 pixels the layout was made with (1:1 at 96 dpi).
  int TextHeight() const { return textHeight_; }
  int Scaled(int pixels) const { return MulDiv(pixels, textHeight_, kLayoutTextHeight); }

  // The text height of the window font when the layout was made.
  static constexpr int kLayoutTextHeight = 13;

 private:
  // The two window procedures: the frame's and the client's messages to their handlers.
  // `Handle` is the member that gets the window's handle as it is made.
  template <HWND TKelvamor::*Handle, LRESULT (TKelvamor::*Handler)(UINT, WPARAM, LPARAM)>
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT OnFrameMessage(UINT message, WPARAM w, LPARAM l);
  LRESULT OnClientMessage(UINT message, WPARAM w, LPARAM l);

  void CreateFonts();
  void CreateLabels();
  void CreateFields();
  void OnFieldChanged();
  // The fields' marks of `view`; a field whose mark changes is repainted.
  void PaintMarks(const WindowView& view);
  // Sets a label's caption; a different one resizes the label to its text.
  void SetCaption(HWND label, const std::wstring& caption);
  void UpdateScrollBars();
  void Scroll(int bar, WORD request);

  HINSTANCE instance_;
  Presenter presenter_;
  bool endsProgram_;
  HWND frame_ = nullptr;
  HWND client_ = nullptr;
  std::array<HWND, kFeldCount> fields_{};
  std::array<HWND, kLabels.size()> labels_{};
  HFONT font_ = nullptr;      // the window font
  HFONT boldFont_ = nullptr;  // the fields' and the result rows' font
  HBRUSH silver_ = nullptr;
  HBRUSH marked_brush_ = nullptr;  // the ground of a marked field
  HBITMAP diagram_ = nullptr;
  int textHeight_ = kLayoutTextHeight;
  SIZE extent_{};            // the client window: the layout, scaled, and the picture
  bool wired_ = false;       // EN_CHANGE runs Rechnen: not while the fields are made
  HWND focus_ = nullptr;     // the control that had the focus when the window was deactivated
  bool scrolling_ = false;   // UpdateScrollBars is running (it resizes the client area)
  RecalculatedHook recalculated_;
  std::array<bool, kFeldCount> updated_{};              // EN_UPDATE since the last EN_CHANGE
  std::array<std::wstring, kFeldCount> readTexts_{};    // as the last Rechnen read them
  std::array<bool, kFeldCount> marked_{};               // as the last Rechnen painted them
  std::unique_ptr<ServoWindow> servo_;                  // made when it is first opened
};

// What the message loop does with a message of `main` or of its companion before it would
// dispatch it: F2 (without Shift, Ctrl or Alt) opens or activates the companion; the dialog
// keys (Tab, Shift+Tab, the access keys with Alt, Escape) go to the window the message is
// for (IsDialogMessageW). Returns true when the message has been handled so.
bool TranslateWindowKeys(HWND main, MSG& message);

// Makes the main window; the frame calls it, a test may give another.
using WindowFactory = std::unique_ptr<TKelvamor> (*)(HINSTANCE instance, CalcState& state);
std::unique_ptr<TKelvamor> CreateKelvamor(HINSTANCE instance, CalcState& state);

}  // namespace kelvamor::win
