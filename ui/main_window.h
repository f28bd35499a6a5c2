// TKelvamor: the main window. Eight edit fields on the drawing, two result labels under it.
//
// The window reads the eight field texts, hands them to the recalculation and writes the two
// result texts into Lab_MR and Lab_SR; that is all it does. It holds no value of the
// calculation: the recalculation it is given owns the one CalcState (see RecalculationFor).
// Faults are not its business either: the change handler runs inside the HandlerGuard the
// frame passes in, which catches what Rechnen lets through and reports it.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "ui/caption_label.h"
#include "ui/image_control.h"

class QScrollArea;

namespace kelvamor {

// One recalculation from the eight field texts (Feld order) to the two result texts.
using Recalculation = std::function<MomentTexts(const FieldTexts&)>;

// The recalculation MomenteRechnen on `state`, which must outlive every window using it.
Recalculation RecalculationFor(CalcState& state);

// Runs `handler` on behalf of `window`; an exception must not leave it, since Qt lets none
// travel through its event loop.
using HandlerGuard = std::function<void(QWidget* window, const std::function<void()>& handler)>;

// The window font: "MS Sans Serif" 8 pt (11 pixels high) in the layout. Linux machines do
// not have it; GNU FreeSans (Debian fonts-freefont-ttf) comes closest in width at that size.
QFont WindowFont();

class TKelvamor : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 403;  // client area of the stored 411 x 274 outer size
  static constexpr int kClientHeight = 247;
  static constexpr int kLayoutWidth = 402;  // what the controls cover: the picture's width
  static constexpr int kLayoutHeight = 245;  // and the bottom of the lower result row
  static constexpr int kEditHeight = 21;     // text height 13 + 8 border pixels

  TKelvamor(Recalculation recalculate, HandlerGuard guard, QWidget* parent = nullptr);

  // The change handler of all eight fields: recalculates from all eight texts, whichever
  // field changed, and sets Lab_MR, then Lab_SR. Catches nothing.
  void Rechnen();

  // The fields in the order the recalculation reads them (Feld order).
  std::array<QLineEdit*, kFeldCount> FieldsInFeldOrder() const;

  QScrollArea* scrollArea() const { return scrollArea_; }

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

 private:
  Recalculation recalculate_;
  HandlerGuard guard_;
  QScrollArea* scrollArea_;
};

}  // namespace kelvamor
