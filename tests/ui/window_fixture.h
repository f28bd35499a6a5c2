// SPDX-License-Identifier: GPL-3.0-or-later
// A TKelvamor on the offscreen platform with a recalculation that records every call and
// then runs the real recalculation (RecalculationFor) on a CalcState of its own.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_state.h"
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

class RecordingRecalculation {
 public:
  explicit RecordingRecalculation(CalcState& state) : state_(state) {}
  Recalculation AsRecalculation() {
    return [this, real = RecalculationFor(state_)](const FieldTexts& texts) {
      Texts copy;
      for (std::size_t i = 0; i < kFeldCount; ++i) copy[i] = std::string(texts[i]);
      calls.push_back(copy);
      return real(texts);
    };
  }
  std::vector<Texts> calls;

 private:
  CalcState& state_;
};

// Shows the window and waits until it is exposed and active.
inline void ShowAndActivate(QWidget& window) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace kelvamor::testing
