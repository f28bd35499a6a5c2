// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for tests of a TKelvamor on the offscreen platform: the field texts a recalculation
// read (from the window's Recalculated signal), and fault reports collected instead of boxes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_state.h"
#include "calc/faults.h"
#include "calc/recalculation.h"
#include "calc/momente.h"
#include "ui/main_window.h"
#include "frontend/fields.h"

namespace kelvamor::testing {

using Texts = std::array<std::string, kFeldCount>;

inline Texts DefaultTexts() {
  Texts texts;
  for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = std::string(kDefaultFieldTexts[i]);
  return texts;
}

// The labels' texts as MomenteRechnen gives them for `texts` on a fresh CalcState.
inline std::pair<QString, QString> Expected(const Texts& texts) {
  CalcState fresh;
  FieldTexts views;
  for (std::size_t i = 0; i < kFeldCount; ++i) views[i] = texts[i];
  const MomentTexts r = MomenteRechnen(fresh, views);
  return {QString::fromLatin1(r.hinge.str()), QString::fromLatin1(r.servo.str())};
}

// Records every recalculation of a window: the texts Rechnen read, in Feld order.
class RecalculationRecorder {
 public:
  void Watch(TKelvamor& window) {
    QObject::connect(&window, &TKelvamor::Recalculated,
                     [this](const FieldTexts& texts, const Outcome&) {
                       Texts copy;
                       for (std::size_t i = 0; i < kFeldCount; ++i) copy[i] = std::string(texts[i]);
                       calls.push_back(copy);
                     });
  }
  std::vector<Texts> calls;
};

// Fault reports that tests collect instead of showing a box: the class names, in order.
inline std::vector<std::string>& ReportedFaults() {
  static std::vector<std::string> faults;
  return faults;
}
inline void CollectFault(QWidget*, const FaultBoxView& box) {
  ReportedFaults().push_back(box.className);
}
// For windows whose tests make no fault: any report fails the test.
inline void FailOnFault(QWidget*, const FaultBoxView& box) {
  ADD_FAILURE() << "fault reported by the window: " << box.text;
}

// Shows the window and waits until it is exposed and active.
inline void ShowAndActivate(QWidget& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A shown and active TKelvamor whose recalculations are recorded and whose faults are
// collected in `faults` instead of boxes.
class ShownWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReportedFaults().clear();
    window = std::make_unique<TKelvamor>(state, CollectFault);
    recorder.Watch(*window);
    ShowAndActivate(*window);
  }

  CalcState state;
  RecalculationRecorder recorder;
  const std::vector<std::string>& faults = ReportedFaults();
  std::unique_ptr<TKelvamor> window;
};

}  // namespace kelvamor::testing
