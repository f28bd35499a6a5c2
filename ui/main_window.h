// SPDX-License-Identifier: GPL-3.0-or-later
// TKelvamor: the main window. Eight edit fields on the drawing, two result labels under it.
//
// The window reads the eight field texts, hands them to the recalculation and writes the two
// result texts into Lab_MR and Lab_SR, and the moments in kg·cm and oz·in into their
// tooltips; that is all it does. It holds no value of the calculation beyond those tooltip
// texts: the recalculation it is given owns the one CalcState (see RecalculationFor).
//
// For screen readers every field and result label has a German accessible name and a
// description with its unit; the fields' tooltips say the same.
// Faults are not its business either: the change handler runs inside the HandlerGuard the
// frame passes in, which catches what Rechnen lets through and reports it.
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "calc/calc_state.h"
#include "calc/momente.h"
#include "ui/caption_label.h"
#include "ui/image_control.h"

class QScrollArea;

namespace kelvamor {

// The two moments in N·cm and the input-error flag, as the calculation stored them in
// CalcState along with the result texts.
struct StoredMoments {
  double MR = 0;
  double SR = 0;
  bool InputError = false;
};

// What one recalculation gives the window: the two result texts and, where the
// recalculation reports them, the stored moments. A recalculation that gives only the
// texts (a stand-in in a test, say) leaves the result labels without tooltips.
struct RecalculationResult {
  RecalculationResult(const MomentTexts& resultTexts,
                      std::optional<StoredMoments> storedMoments = std::nullopt)
      : texts(resultTexts), stored(storedMoments) {}

  MomentTexts texts;
  std::optional<StoredMoments> stored;
};

// One recalculation from the eight field texts (Feld order) to its result.
using Recalculation = std::function<RecalculationResult(const FieldTexts&)>;

// The recalculation MomenteRechnen on `state`, which must outlive every window using it;
// the moments and the flag of the result are read from `state` after it.
Recalculation RecalculationFor(CalcState& state);

// Runs `handler` on behalf of `window`; an exception must not leave it, since Qt lets none
// travel through its event loop.
using HandlerGuard = std::function<void(QWidget* window, const std::function<void()>& handler)>;

// The window font: "MS Sans Serif" 8 pt (11 pixels high) in the layout. Linux machines do
// not have it; GNU FreeSans (Debian fonts-freefont-ttf) comes closest in width at that size.
QFont WindowFont();

// The tooltip of a result label for a moment of `ncm` N·cm, in N·cm, kg·cm and oz·in with
// three significant digits and a point: 42.1 gives "42.1 N·cm = 4.29 kg·cm = 59.6 oz·in".
// Below 0.001 and from a million on the numbers are written with an exponent ("1.23e+06").
QString MomentTooltip(double ncm);

// The moments of the texts in `fields` (Feld order), from a recalculation on a CalcState of
// its own that nothing else sees.
StoredMoments MomentsOf(const std::array<QLineEdit*, kFeldCount>& fields);

class TKelvamor : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 403;  // client area of the stored 411 x 274 outer size
  static constexpr int kClientHeight = 247;
  static constexpr int kLayoutWidth = 402;  // what the controls cover: the picture's width
  static constexpr int kLayoutHeight = 245;  // and the bottom of the lower result row
  static constexpr int kEditHeight = 21;     // text height 13 + 8 border pixels

  TKelvamor(Recalculation recalculate, HandlerGuard guard, QWidget* parent = nullptr);

  // The change handler of all eight fields: marks each field whose text is not a number as
  // a whole (its value is then its bare digits: "0.9 " counts as 9), recalculates from all
  // eight texts, whichever field changed, and sets Lab_MR, then Lab_SR, then their tooltips
  // (none after an input error). Catches nothing: after a fault labels and tooltips keep
  // what they showed, and the marks show the texts as they are.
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
  // The result labels' tooltips: the moments in N·cm, kg·cm and oz·in, or none.
  void ShowMomentTooltips(const std::optional<StoredMoments>& moments);

  Recalculation recalculate_;
  HandlerGuard guard_;
  QScrollArea* scrollArea_;
};

}  // namespace kelvamor
