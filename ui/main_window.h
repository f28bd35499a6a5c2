// SPDX-License-Identifier: GPL-3.0-or-later
// TKelvamor: the main window. Eight edit fields on the drawing, two result labels under it.
//
// A keystroke, from the field to the labels, all in main_window.cpp:
//   a field's textChanged -> OnFieldChanged, the handler's boundary
//     -> Rechnen: reads the eight texts as typed and hands them to the presenter
//        (frontend/presenter.h), which recalculates on the program's one CalcState and says
//        what the window shows: each field's mark, Lab_MR and Lab_SR with their tooltips,
//        or the fault box, which the frame shows (app/frame.h: ReportFault -> FaultBox);
//        the labels then keep theirs.
//
// The companion "Servo und Anlenkung" (ui/servo_dialog.h) paints the presenter's servo
// panel: F2 or the context menu of the drawing makes it, and every recalculation hands it
// the panel while it is shown. While it is not (before it is made, and closed), the
// presenter leaves the servo check out of a keystroke and the companion catches up as it
// shows. Nothing of it shows in the window.
//
// The window holds no value of the calculation and decides nothing it shows: the CalcState
// it is given belongs to the frame for the life of the process, and the presenter's view
// says every text, mark and accessible text.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <array>
#include <exception>
#include <optional>
#include <string>

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/presenter.h"
#include "frontend/window_layout.h"
#include "ui/caption_label.h"
#include "ui/image_control.h"

class QAction;
class QScrollArea;

namespace kelvamor {

class ServoDialog;

// How the window shows a fault box, and the caption its boxes carry; the frame gives its
// ReportFault and AppTitle.
struct FaultReport {
  using Show = void (*)(QWidget* window, const FaultBoxView& box);
  FaultReport(Show showBox, std::string title = "Kelvamor")  // NOLINT: a function is a report
      : show(showBox), appTitle(std::move(title)) {}
  Show show;
  std::string appTitle;  // UTF-8
};

// The window font: "MS Sans Serif" 8 pt (11 pixels high) in the layout. Linux machines do
// not have it; GNU FreeSans (Debian fonts-freefont-ttf) comes closest in width at that size.
QFont WindowFont();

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
  // shows every fault box of the window and its companion.
  TKelvamor(CalcState& state, FaultReport reportFault, QWidget* parent = nullptr);

  // The change handler of all eight fields: hands the eight texts, whichever field changed,
  // to the presenter, and paints what it says: the fields' marks, then Lab_MR, Lab_SR and
  // their tooltips, or, after a fault, the fault box, while the labels keep what they
  // showed. The companion gets the servo panel.
  void Rechnen();

  // Says what the window and its companion show.
  Presenter& presenter() { return presenter_; }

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

  // The eight texts as typed (UTF-8, Feld order).
  std::array<std::string, kFeldCount> TypedTexts() const;
  // Puts `utf8` (Feld order) into the eight fields as one change: one run of Rechnen once
  // all eight hold their texts, as a user's change would make it (a surface of a model
  // loaded by the companion).
  void LoadTexts(const std::array<std::string, kFeldCount>& utf8);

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
  // Each run of Rechnen, once it has recalculated, before it paints: the texts it read as
  // Windows-1252 bytes (valid during the call) and the outcome, a fault included. Tools and
  // tests watch the window by it.
  void Recalculated(const kelvamor::FieldTexts& texts, const kelvamor::Outcome& outcome);

 private:
  // The parts of the window, built in the order of the stored layout.
  QWidget* CreateClientArea();
  void CreateLabels(QWidget* client);
  void CreateFields(QWidget* client);
  void DescribeForScreenReaders();
  void ConnectFields();
  void CreateServoAction(QWidget* client);

  // A field's change: runs Rechnen and hands whatever ends it (too little memory) on to the
  // fault report, since Qt lets no exception travel through its event loop.
  void OnFieldChanged();

  // Paints the presenter's view: the fields' marks and accessible texts, and the labels with
  // their tooltips; what equals what was painted last is left as it is.
  void PaintFields(const WindowView& view);
  void PaintResults(const WindowView& view);

  FaultReport reportFault_;
  Presenter presenter_;
  std::array<QLineEdit*, kFeldCount> fields_{};
  QScrollArea* scrollArea_ = nullptr;
  QAction* servoAction_ = nullptr;
  ServoDialog* servoDialog_ = nullptr;
  bool loading_ = false;  // LoadTexts is filling the fields: no recalculation yet
  // What PaintFields and PaintResults last gave the fields and Lab_MR, Lab_SR (none before
  // the first paint).
  std::array<std::optional<FieldView>, kFeldCount> paintedFields_;
  std::array<std::optional<ResultView>, 2> paintedResults_;
};

}  // namespace kelvamor
