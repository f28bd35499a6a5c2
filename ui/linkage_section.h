// SPDX-License-Identifier: GPL-3.0-or-later
// LinkageSection "Lochpaare": the companion's linkage helper. Two inputs for the holes of the
// servo arm and of the control horn, and a table of every pair of holes, best first, with
// its servo travel, largest load and verdict; the lists' problems beneath it.
//
// It paints frontend/linkage_helper.h's LinkageView and decides nothing: the captions, the
// rows' texts, their order and colours and what a screen reader reads of each row all come
// from there. What is typed goes to the dialog (Changed), which hands it to the presenter
// with the other servo inputs.
#pragma once

#include <QGroupBox>
#include <QString>
#include <array>
#include <string>

#include "frontend/linkage_helper.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace kelvamor {

class LinkageSection : public QGroupBox {
  Q_OBJECT

 public:
  // `view` gives the captions and the inputs' first texts.
  explicit LinkageSection(const LinkageView& view, QWidget* parent = nullptr);

  // Shows `view`; only what differs from what is shown is touched.
  void Paint(const LinkageView& view);

  // What the two inputs hold, UTF-8.
  std::string Text(HoleSide side) const;

  // The controls, for tests and tools.
  QLineEdit* Input(HoleSide side) const { return inputs_[static_cast<std::size_t>(side)]; }
  QTableWidget* Table() const { return table_; }
  QLabel* Notes() const { return notes_; }

 signals:
  // One of the inputs changed.
  void Changed();

 private:
  std::array<QLineEdit*, 2> inputs_{};
  QTableWidget* table_ = nullptr;
  QLabel* notes_ = nullptr;
  LinkageView shown_;
};

}  // namespace kelvamor
