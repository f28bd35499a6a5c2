// SPDX-License-Identifier: GPL-3.0-or-later
// The application's icon: compiled into the program (app/application_icon.h) as the picture
// of the file the menu entry's icon theme gets, and set on the application so every window
// shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "app/startup.h"

namespace kelvamor {
namespace {

TEST(ApplicationIcon, IsThe32By32PictureOfTheMenuEntry) {
  const QIcon icon = ApplicationIcon();
  ASSERT_FALSE(icon.isNull()) << "the compiled-in picture cannot be read";
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
  const QImage compiledIn =
      icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage fromFile =
      QImage(QStringLiteral(KELVAMOR_ICON_FILE)).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(fromFile.isNull());
  EXPECT_EQ(compiledIn, fromFile);
}

}  // namespace
}  // namespace kelvamor
