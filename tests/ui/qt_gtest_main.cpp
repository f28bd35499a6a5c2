// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for tests that drive real widgets: one QApplication for the whole run, on
// Qt's offscreen platform unless told otherwise, so no display is needed.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
