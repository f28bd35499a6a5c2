// SPDX-License-Identifier: GPL-3.0-or-later
// ServoDialog "Servo und Anlenkung": the main window's companion for choosing a servo. It
// paints the presenter's servo panel (frontend/presenter.h): a servo's rated torque against
// the largest load over the flap's whole throw times a safety factor, and the rotation of
// the servo arm that both ends of the throw need against the servo's usable travel.
//
// It decides nothing it shows: its four inputs and the unit go to the presenter as typed,
// and every caption, value, verdict, colour, note and accessible text is the panel the
// presenter gives back, for each of the dialog's changes and each recalculation of the main
// window (TKelvamor::Rechnen hands it the panel). Its inputs live as long as the dialog, that
// is for the session; what is remembered is the model of its section "Das ganze Modell".
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <string>

#include "frontend/model_file.h"

#include "frontend/presenter.h"
#include "frontend/servo_inputs.h"
#include "ui/main_window.h"
#include "ui/value_label.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kelvamor {

class LinkageSection;
class ModelSection;
class ServoChartsSection;

// The main window's fields as the companion's model list needs them: their texts as typed
// (UTF-8, Feld order), and texts to put into them as one change.
struct WindowFields {
  std::function<std::array<std::string, kFeldCount>()> read;
  std::function<void(const std::array<std::string, kFeldCount>&)> load;
};

class ServoDialog : public QDialog {
  Q_OBJECT

 public:
  // `parent` is the main window: the dialog stays above it, closes with the program, and
  // closing the dialog only hides it. The dialog's changes go to `presenter`, the main
  // window's; `reportFault` gets what ends one of its handlers (only too little memory can).
  // `fields` are the main window's, for the model list ("Das ganze Modell", ModelSection),
  // which remembers its model in the file ModelStore::DefaultPath() names.
  ServoDialog(FaultReport reportFault, Presenter& presenter, QWidget* parent, WindowFields fields);

  // Shows `panel`; only what differs from what is shown is touched.
  void Paint(const ServoPanelView& panel);

  // What the inputs hold now (UTF-8 texts and the unit).
  const ServoSettings& Settings() const { return settings_; }

  // The controls, for tests and tools.
  QLineEdit* Input(ServoInput input) const { return inputs_[static_cast<std::size_t>(input)]; }
  QComboBox* Unit() const { return unit_; }
  // Each result row: its value, and the verdict beside it (hidden while either is empty).
  QLabel* ValueOf(ServoValue row) const { return values_[static_cast<std::size_t>(row)]; }
  QLabel* VerdictOf(ServoValue row) const { return verdicts_[static_cast<std::size_t>(row)]; }
  QLabel* Peak() const { return ValueOf(ServoValue::kPeak); }
  QLabel* Required() const { return ValueOf(ServoValue::kRequired); }
  QLabel* Margin() const { return ValueOf(ServoValue::kMargin); }
  QLabel* Verdict() const { return VerdictOf(ServoValue::kVerdict); }
  QLabel* Travel() const { return ValueOf(ServoValue::kTravel); }
  QLabel* TravelVerdict() const { return VerdictOf(ServoValue::kTravel); }
  QLabel* Notes() const { return notes_; }
  ServoChartsSection* Charts() const { return charts_; }
  LinkageSection* Linkage() const { return linkage_; }
  ModelSection* ModelList() const { return model_; }
  // The language of the windows, remembered for the next start (ui/language_setting.h).
  QComboBox* Language() const { return language_; }
  // A length in inches or a speed in km/h or mph, converted for the fields
  // (frontend/input_units.h); the fields are not touched.
  QLineEdit* Conversion() const { return conversion_; }
  QComboBox* ConversionUnit() const { return conversionUnit_; }
  QLabel* ConversionResult() const { return conversionResult_; }
  QLabel* LanguageNote() const { return languageNote_; }

  // `surface` into the window and the servo inputs as one change: the servo settings first
  // (the hole lists stay, a model file has none), then the eight texts with one
  // recalculation, which paints the dialog.
  void LoadSurface(const Surface& surface);

 protected:
  // While the dialog is hidden the presenter leaves its panel stale; shown, it is brought up
  // to date before the dialog paints.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* CreateInputs(const ServoPanelView& panel);
  QWidget* CreateResults(const ServoPanelView& panel);
  // An input or the unit changed: the presenter checks anew, the dialog paints it.
  void OnInputChanged();

  FaultReport reportFault_;
  Presenter& presenter_;
  ServoSettings settings_;

  std::array<QLineEdit*, kServoInputCount> inputs_{};
  QComboBox* unit_ = nullptr;
  // Per result row the value, and the verdict on its colour beside it; the verdict row has
  // only the verdict, peak, margin and required no verdict.
  std::array<ValueLabel*, kServoValueCount> values_{};
  std::array<ValueLabel*, kServoValueCount> verdicts_{};
  QLabel* notes_ = nullptr;
  ServoChartsSection* charts_ = nullptr;
  LinkageSection* linkage_ = nullptr;  // the pairs of holes
  WindowFields fields_;
  ModelSection* model_ = nullptr;  // the whole model
  bool loading_ = false;           // LoadSurface is filling the inputs
  QComboBox* language_ = nullptr;
  QLineEdit* conversion_ = nullptr;
  QComboBox* conversionUnit_ = nullptr;
  QLabel* conversionResult_ = nullptr;
  void PaintConversion();
  QLabel* languageNote_ = nullptr;
};

}  // namespace kelvamor
