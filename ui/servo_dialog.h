// SPDX-License-Identifier: GPL-3.0-or-later
// ServoDialog "Servo und Anlenkung": the main window's companion for choosing a servo. It
// checks a servo's rated torque against the servo moment of the main window times a safety
// factor, and the rotation of the servo arm that the flap's deflection needs against the
// servo's usable travel.
//
// The dialog computes nothing of the moments: it follows the main window's recalculations
// (TKelvamor::Recalculated) and hands each outcome, with the field texts it came from and
// the dialog's three inputs, to CheckServo; every number and word it shows is ServoTextsOf
// that report. Its own inputs are read strictly: a text that is not a usable value is
// marked and named in the notes, never a fault box. They live as long as the dialog, that
// is for the session; nothing is stored.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <string>

#include "calc/momente.h"
#include "calc/recalculation.h"
#include "frontend/servo_check.h"
#include "frontend/servo_inputs.h"
#include "ui/main_window.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kelvamor {

class ServoDialog : public QDialog {
  Q_OBJECT

 public:
  // `parent` is the main window: the dialog stays above it, closes with the program, and
  // closing the dialog only hides it. `reportFault` gets what ends one of the dialog's
  // handlers (only too little memory can), as the main window's faults do.
  ServoDialog(FaultReport reportFault, QWidget* parent);

  // A recalculation of the main window: the texts it read and its outcome, a fault
  // included. Kept, and shown while the dialog is visible.
  void Follow(const kelvamor::FieldTexts& texts, const kelvamor::Outcome& outcome);

  // What the inputs hold now (UTF-8 texts and the unit).
  const ServoSettings& Settings() const { return settings_; }

  // The controls, for tests and tools.
  QLineEdit* Input(ServoInput input) const { return inputs_[static_cast<std::size_t>(input)]; }
  QComboBox* Unit() const { return unit_; }
  QLabel* Required() const { return required_; }
  QLabel* Margin() const { return margin_; }
  QLabel* Verdict() const { return verdict_; }
  QLabel* Travel() const { return travel_; }
  QLabel* TravelVerdict() const { return travelVerdict_; }
  QLabel* Notes() const { return notes_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* CreateInputs();
  QWidget* CreateResults();
  void OnInputChanged();
  // Runs the check on the kept recalculation and shows it; a fault of its own (too little
  // memory) goes to the report.
  void Refresh();
  void Show(const ServoReport& report);
  void MarkInputs(const ServoReport& report);

  FaultReport reportFault_;
  ServoSettings settings_;
  std::array<std::string, kFeldCount> fieldTexts_;
  Outcome outcome_;

  std::array<QLineEdit*, kServoInputCount> inputs_{};
  QComboBox* unit_ = nullptr;
  QLabel* required_ = nullptr;
  QLabel* margin_ = nullptr;
  QLabel* verdict_ = nullptr;
  QLabel* travel_ = nullptr;
  QLabel* travelVerdict_ = nullptr;
  QLabel* notes_ = nullptr;
};

}  // namespace kelvamor
