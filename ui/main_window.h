// SPDX-License-Identifier: GPL-3.0-or-later
// TKelvamor: the main window. Eight edit fields on the drawing, two result labels under it.
//
// A keystroke, from the field to the labels, all in main_window.cpp:
//   a field's textChanged -> OnFieldChanged, the handler's boundary
//     -> Rechnen: reads the eight texts as Windows-1252 bytes, marks a field that is not a
//        number as a whole, Recalculate(state, texts) on the program's one CalcState,
//        then Lab_MR, Lab_SR and their tooltips from the Outcome
//     -> a fault goes out of Rechnen back to OnFieldChanged, which hands it to the frame's
//        report (app/frame.h: ReportFault -> ShowFault -> FaultBox); the labels keep theirs.
//
// The companion "Servo und Anlenkung" (ui/servo_dialog.h) is no part of that path: F2 or the
// context menu of the drawing makes it, and it takes each recalculation's texts and outcome
// from the Recalculated signal, fault included. Rechnen only keeps the last of them for a
// companion opened later. Nothing of it shows in the window.
//
// The window holds no value of the calculation: the CalcState it is given belongs to the
// frame for the life of the process, and the window only passes it to Recalculate. For
// screen readers every field and result label has a German accessible name and a
// description with its unit; the fields' tooltips say the same.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <array>
#include <exception>
#include <string>

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/window_layout.h"
#include "ui/caption_label.h"
#include "ui/image_control.h"

class QAction;
class QScrollArea;

namespace kelvamor {

class ServoDialog;

// How the window hands on a fault that ended its change handler; the frame gives ReportFault.
using FaultReport = void (*)(QWidget* window, const std::exception& fault);

// The window font: "MS Sans Serif" 8 pt (11 pixels high) in the layout. Linux machines do
// not have it; GNU FreeSans (Debian fonts-freefont-ttf) comes closest in width at that size.
QFont WindowFont();

// The outcome of the texts in `fields` (Feld order), from a recalculation on a CalcState of
// its own that nothing else sees.
Outcome OutcomeOf(const std::array<QLineEdit*, kFeldCount>& fields);

// The background of an input whose text is not a number as a whole: a pale red that keeps
// the text readable. The fields' marks and the servo dialog's use it.
QColor NotANumberBackground();

class TKelvamor : public QWidget {
  Q_OBJECT

 public:
  // From the layout table (frontend/window_layout.h).
  static constexpr int kClientWidth = kelvamor::kClientWidth;  // of the stored 411 x 274 outer size
  static constexpr int kClientHeight = kelvamor::kClientHeight;
  static constexpr int kLayoutHeight = kelvamor::kLayoutHeight;  // the bottom of the lower result row
  static constexpr int kEditHeight = kelvamor::kEditHeight;  // text height 13 + 8 border pixels

  // `state` is the program's one CalcState, which must outlive the window; `reportFault`
  // gets every fault that ends the change handler.
  TKelvamor(CalcState& state, FaultReport reportFault, QWidget* parent = nullptr);

  // The change handler of all eight fields: marks each field whose text is not a number as
  // a whole (its value is then its bare digits: "0.9 " counts as 9), recalculates from all
  // eight texts, whichever field changed, and sets Lab_MR, then Lab_SR, then their tooltips
  // (none after an input error). Catches nothing: a fault goes on to its caller, and the
  // labels and tooltips keep what they showed; the marks show the texts as they are. The
  // texts and the outcome, a fault included, are kept for the servo companion.
  void Rechnen();

  // The eight fields, indexed by Feld: Fields()[Feld::TVm] is TVm.
  const std::array<QLineEdit*, kFeldCount>& Fields() const { return fields_; }
  QLineEdit* Field(Feld feld) const { return fields_[static_cast<std::size_t>(feld)]; }

  QScrollArea* scrollArea() const { return scrollArea_; }

  // "Servo und Anlenkung …", F2 and the context menu of the drawing and the labels: opens
  // the companion dialog. Nothing of it shows in the window itself; the result labels'
  // tooltips name it in a second line.
  QAction* servoAction() const { return servoAction_; }

  // The companion, made on first opening (nullptr before) and kept for the session: its
  // inputs stay as typed while it is closed. It opens beside the window with what the last
  // recalculation gave, and follows every recalculation from then on.
  ServoDialog* servoDialog() const { return servoDialog_; }
  void OpenServoDialog();

  // The controls, in the order of the window class.
  QLineEdit* TTF;
  QLineEdit* TTK;
  QLineEdit* TBK;
  QLineEdit* Teta;
  QLineEdit* TVm;
  CaptionLabel* Lab_MR;
  CaptionLabel* Label1;
  CaptionLabel* Label3;
  CaptionLabel* Label4;
  CaptionLabel* Label5;
  CaptionLabel* Label6;
  CaptionLabel* Label7;
  QLineEdit* TCa;
  QLineEdit* TSH;
  QLineEdit* TRH;
  ImageControl* Image1;
  CaptionLabel* Label2;
  CaptionLabel* Lab_SR;

 signals:
  // Each run of Rechnen, once it has recalculated, before it writes the labels: the texts
  // it read (valid during the call) and the outcome, a fault included. The servo companion
  // follows the window by it, as tools and tests watch it.
  void Recalculated(const kelvamor::FieldTexts& texts, const kelvamor::Outcome& outcome);

 private:
  // The parts of the window, built in the order of the stored layout.
  QWidget* CreateClientArea();
  void CreateLabels(QWidget* client);
  void CreateFields(QWidget* client);
  void DescribeForScreenReaders();
  void ConnectFields();
  void CreateServoAction(QWidget* client);

  // A field's change: runs Rechnen and hands whatever ends it on to the fault report, since
  // Qt lets no exception travel through its event loop.
  void OnFieldChanged();

  // The result labels' tooltips: the moments in N·cm, kg·cm, oz·in and lb·in, and a
  // second line naming the servo companion; none with an input error.
  void ShowMomentTooltips(const Outcome& outcome);

  CalcState& state_;
  FaultReport reportFault_;
  std::array<QLineEdit*, kFeldCount> fields_{};
  QScrollArea* scrollArea_ = nullptr;
  QAction* servoAction_ = nullptr;
  ServoDialog* servoDialog_ = nullptr;

  // The texts and outcome of the last run of Rechnen (before the first, of the opening
  // texts), for the companion when it opens later: the outcome may depend on the CalcState's
  // history (the hinge angle kept over an input error), so it is kept, not recomputed.
  std::array<std::string, kFeldCount> lastTexts_;
  Outcome lastOutcome_;
};

}  // namespace kelvamor
