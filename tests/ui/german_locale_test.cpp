// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its companion in a German locale: QApplication takes LC_NUMERIC from the
// environment (ctest sets LANG and LC_ALL to de_DE.UTF-8 for this program), printf then
// writes a decimal comma, and every number the two windows show still has its point, as the
// labels, the page and kelvamor-calc have.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/ui/window_fixture.h"
#include "ui/servo_dialog.h"

namespace kelvamor::testing {
namespace {

bool IsGerman(const char* locale) {
  return locale != nullptr && std::string(locale).rfind("de_DE", 0) == 0;
}

class GermanLocaleTest : public ShownWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(IsGerman(std::getenv("LC_ALL")))
        << "run with LC_ALL=de_DE.UTF-8, as ctest does";
    if (!IsGerman(std::setlocale(LC_NUMERIC, nullptr))) {
      // QApplication took the environment's locale, unless the system lacks it.
      ASSERT_EQ(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
          << "de_DE.UTF-8 is installed, but QApplication did not take it";
      GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-deps makes it)";
    }
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    ASSERT_STREQ(text, "1,5") << "printf does not write the German decimal comma";
    ShownWindowTest::SetUp();
  }

  // The companion opened by F2, with `torque` typed as the rated torque (in N·cm, the unit
  // it opens with).
  ServoDialog* OpenWithTorque(const QString& torque) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ServoDialog* dialog = window->servoDialog();
    if (dialog == nullptr || !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    QLineEdit* input = dialog->Input(ServoInput::kTorque);
    input->setFocus(Qt::TabFocusReason);
    input->selectAll();
    QTest::keyClicks(input, torque);
    return dialog;
  }
};

// A decimal comma between digits, wherever a number is written.
const QRegularExpression kDecimalComma(QStringLiteral("\\d,\\d"));

TEST_F(GermanLocaleTest, TheResultLabelsTooltipsWriteAPoint) {
  // The opening texts' moments, 4.235534741256159 and 1.9854069099638245 N·cm (as
  // kelvamor-calc --json gives them), in the four units.
  const struct {
    CaptionLabel* label;
    const char* firstLine;  // UTF-8
  } cases[] = {
      {window->Lab_MR, "4.24 N·cm = 0.432 kg·cm = 6.00 oz·in = 0.375 lb·in"},
      {window->Lab_SR, "1.99 N·cm = 0.202 kg·cm = 2.81 oz·in = 0.176 lb·in"},
  };
  for (const auto& c : cases) {
    const QString tooltip = c.label->toolTip();
    EXPECT_EQ(tooltip.section(QLatin1Char('\n'), 0, 0).toStdString(), c.firstLine);
    EXPECT_FALSE(tooltip.contains(kDecimalComma)) << tooltip.toStdString();
  }
}

TEST_F(GermanLocaleTest, TheCompanionWritesAPoint) {
  ServoDialog* dialog = OpenWithTorque(QStringLiteral("3"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Peak()->text().toStdString(), "1.89 N·cm bei 9°");
  EXPECT_EQ(dialog->Required()->text().toStdString(), "2.84 N·cm");
  EXPECT_EQ(dialog->Margin()->text().toStdString(), "1.58");
  EXPECT_EQ(dialog->Travel()->text().toStdString(), "19.5°");
  EXPECT_TRUE(dialog->Peak()->toolTip().contains(
      QString::fromUtf8("Hebelverhältnis 0.447 (in Neutralstellung 0.469)")))
      << dialog->Peak()->toolTip().toStdString();
  EXPECT_TRUE(dialog->Verdict()->toolTip().contains(
      QString::fromUtf8("1.89 N·cm × 1.5 = 2.84 N·cm ≤ 3 N·cm")))
      << dialog->Verdict()->toolTip().toStdString();
  EXPECT_TRUE(dialog->Travel()->toolTip().contains(
      QString::fromUtf8("asin(16 mm × sin 9° ÷ 7.5 mm) = 19.5°")))
      << dialog->Travel()->toolTip().toStdString();
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    EXPECT_FALSE(label->text().contains(kDecimalComma)) << label->text().toStdString();
    EXPECT_FALSE(label->toolTip().contains(kDecimalComma)) << label->toolTip().toStdString();
  }
}

// Input is read with a point in every locale: "1,5" is named as a decimal comma, and the
// note about it writes its numbers with a point as well.
TEST_F(GermanLocaleTest, TheCompanionReadsAPointOnly) {
  ServoDialog* dialog = OpenWithTorque(QStringLiteral("1,5"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->Notes()->text().contains(QStringLiteral("bitte mit Dezimalpunkt schreiben")))
      << dialog->Notes()->text().toStdString();
  EXPECT_EQ(dialog->Required()->text().toStdString(), "2.84 N·cm");
  EXPECT_EQ(dialog->Margin()->text().toStdString(), "—");
}

}  // namespace
}  // namespace kelvamor::testing
