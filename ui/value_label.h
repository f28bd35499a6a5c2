// SPDX-License-Identifier: GPL-3.0-or-later
// ValueLabel: a plain-text label that shows a value, such as the companion's "0.304 kg·cm".
// A screen reader reads its accessible name ("Bedarf") with the value it shows, as it reads
// the main window's result labels, not the name alone.
#pragma once

#include <QLabel>

namespace kelvamor {

class ValueLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ValueLabel(QWidget* parent = nullptr);

  // Shows `value`, and tells a screen reader that listens; the same value changes nothing.
  void setValue(const QString& value);
};

}  // namespace kelvamor
