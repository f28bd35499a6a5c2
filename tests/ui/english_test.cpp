// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its companion made in English (kelvamor --language en, or English chosen in
// the companion for the next start): the classic window's words, the companion's, and the
// choice remembered. The other tests see the German, unchanged.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "frontend/messages.h"
#include "tests/ui/window_fixture.h"
#include "ui/caption_label.h"
#include "ui/language_setting.h"
#include "ui/model_section.h"
#include "ui/servo_dialog.h"

namespace kelvamor::testing {
namespace {

std::vector<std::string>& FaultTexts() {
  static std::vector<std::string> texts;
  return texts;
}
void CollectText(QWidget*, const FaultBoxView& box) { FaultTexts().push_back(box.text); }

void Retype(QLineEdit* field, const QString& text) {
  field->setFocus(Qt::TabFocusReason);
  field->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(field, Qt::Key_Delete);
  } else {
    QTest::keyClicks(field, text);
  }
}

// The caption whose access key moves to `widget`.
QString CaptionOf(const QWidget* dialog, const QWidget* widget) {
  for (const QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->buddy() == widget) return label->text();
  }
  return {};
}

ServoDialog* OpenCompanion(TKelvamor& window) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  ServoDialog* dialog = window.servoDialog();
  if (dialog != nullptr) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
  }
  return dialog;
}

class EnglishWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FaultTexts().clear();
    window = std::make_unique<TKelvamor>(state, CollectText);
    ShowAndActivate(*window);
  }

  LanguageScope english{Language::kEnglish};  // first: the window is made in English
  CalcState state;
  std::unique_ptr<TKelvamor> window;
};

TEST_F(EnglishWindowTest, TheClassicWindowsWords) {
  const struct {
    CaptionLabel* label;
    const char* caption;
  } labels[] = {
      {window->Label1, "Hinge moment ="},
      {window->Label2, "Servo moment ="},
      {window->Label5, "Note: enter all dimensions in mm!"},
      {window->Label6, "Results:"},
      // Numbers and symbols are the same in both.
      {window->Label3, "Ca :"},
      {window->Label4, "Speed [m/s] :"},
      {window->Lab_MR, "4.2 Ncm"},
  };
  for (const auto& c : labels) EXPECT_EQ(c.label->caption(), QString::fromUtf8(c.caption));
  // The longer English captions still end before the values beside them.
  EXPECT_LT(window->Label1->geometry().right(), window->Lab_MR->x());
  EXPECT_LT(window->Label2->geometry().right(), window->Lab_SR->x());
  EXPECT_EQ(window->accessibleDescription(),
            QStringLiteral("Hinge and servo moment of a control flap on a model aircraft. F2 "
                           "opens “Servo and linkage”."));
  EXPECT_EQ(window->Image1->accessibleName(), QStringLiteral("Drawing"));
  EXPECT_EQ(window->TTF->accessibleName(), QStringLiteral("Surface chord"));
  EXPECT_EQ(window->Lab_MR->accessibleName(), QStringLiteral("Hinge moment"));

  // The labels hold the calculation's texts; only "Eingabefehler" has words.
  Retype(window->TTK, QStringLiteral("200"));
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("Input error"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("Input error"));
  Retype(window->TTK, QStringLiteral("40"));
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("  4.2 Ncm"));
  EXPECT_TRUE(window->Lab_MR->toolTip().endsWith(QStringLiteral("\nServo and linkage: F2 or right click")))
      << window->Lab_MR->toolTip().toStdString();
  // A text that is not a number says what it counts as.
  Retype(window->TSH, QStringLiteral("7,5"));
  EXPECT_TRUE(window->TSH->toolTip().endsWith(QStringLiteral("Not a whole number, read as 7")))
      << window->TSH->toolTip().toStdString();
  Retype(window->TSH, QStringLiteral("7.5"));

  // The fault box in English; the labels keep what they showed.
  Retype(window->TTF, QString());
  ASSERT_EQ(FaultTexts().size(), 1u);
  EXPECT_EQ(FaultTexts().front(), "Floating-point division by zero.");
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("  4.2 Ncm"));
}

TEST_F(EnglishWindowTest, TheCompanionsWords) {
  ServoDialog* dialog = OpenCompanion(*window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Servo and linkage"));
  // Captions with English access keys: Alt+R, Alt+S, Alt+T, Alt+C.
  const struct {
    ServoInput input;
    const char* caption;
  } inputs[] = {
      {ServoInput::kTorque, "&Rated torque:"},
      {ServoInput::kFactor, "&Safety factor:"},
      {ServoInput::kTravel, "Servo &travel ±:"},
      {ServoInput::kCounterThrow, "&Counter-throw:"},
  };
  for (const auto& c : inputs)
    EXPECT_EQ(CaptionOf(dialog, dialog->Input(c.input)), QString::fromUtf8(c.caption));
  EXPECT_EQ(dialog->Input(ServoInput::kCounterThrow)->placeholderText(), QStringLiteral("as deflection"));

  Retype(dialog->Input(ServoInput::kTorque), QStringLiteral("30"));
  EXPECT_EQ(dialog->Verdict()->text(), QStringLiteral("sufficient"));
  Retype(dialog->Input(ServoInput::kFactor), QStringLiteral("1,5"));
  EXPECT_TRUE(dialog->Notes()->text().contains(
      QStringLiteral("Safety factor: “1,5” – please write a decimal point (1.5)")))
      << dialog->Notes()->text().toStdString();

  QPushButton* toggle = dialog->ModelList()->findChild<QPushButton*>(QStringLiteral("modelToggle"));
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->text(), QStringLiteral("The whole model"));
  QPushButton* saveNew = dialog->ModelList()->findChild<QPushButton*>(QStringLiteral("saveNew"));
  ASSERT_NE(saveNew, nullptr);
  EXPECT_EQ(saveNew->text(), QStringLiteral("Save as ne&w surface"));
  EXPECT_EQ(dialog->Language()->currentText(), QStringLiteral("English"));
  QPushButton* charts = dialog->findChild<QPushButton*>(QStringLiteral("chartsToggle"));
  ASSERT_NE(charts, nullptr);
  EXPECT_EQ(charts->text(), QStringLiteral("Charts"));
}

// Inches and mph converted for the fields and shown beside them; the window's fields keep
// what they hold and nothing is recalculated.
TEST_F(EnglishWindowTest, TheCompanionConvertsInchesAndMphForTheFields) {
  ServoDialog* dialog = OpenCompanion(*window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(CaptionOf(dialog, dialog->Conversion()), QStringLiteral("&Quick conversion:"));
  const QString chord = window->TTF->text();
  Retype(dialog->Conversion(), QStringLiteral("6.75"));
  EXPECT_EQ(dialog->ConversionResult()->text(), QStringLiteral("6.75 in = 171.45 mm"));
  dialog->ConversionUnit()->setCurrentIndex(dialog->ConversionUnit()->findData(QStringLiteral("mph")));
  EXPECT_EQ(dialog->ConversionResult()->text(), QStringLiteral("6.75 mph = 3.01752 m/s"));
  dialog->ConversionUnit()->setCurrentIndex(dialog->ConversionUnit()->findData(QStringLiteral("km/h")));
  EXPECT_EQ(dialog->ConversionResult()->text(), QStringLiteral("6.75 km/h = 1.875 m/s"));
  Retype(dialog->Conversion(), QStringLiteral("6,75"));
  EXPECT_EQ(dialog->ConversionResult()->text(),
            QStringLiteral("Conversion: “6,75” – please write a decimal point (6.75)"));
  EXPECT_EQ(window->TTF->text(), chord);
  EXPECT_EQ(window->TVm->text(), QStringLiteral("30"));
}

// The choice is remembered beside the model and applies from the next start; what the
// environment's locale says chooses nothing.
TEST(LanguageChoice, IsRememberedForTheNextStart) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray before = qgetenv("KELVAMOR_MODEL_FILE");
  qputenv("KELVAMOR_MODEL_FILE", home.filePath(QStringLiteral("model.json")).toUtf8());
  {
    EXPECT_EQ(RememberedLanguage(), std::nullopt);
    CalcState state;
    TKelvamor window(state, CollectText);
    ShowAndActivate(window);
    ServoDialog* dialog = OpenCompanion(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Language()->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(CaptionOf(dialog, dialog->Language()), QStringLiteral("Sp&rache:"));

    dialog->Language()->setCurrentIndex(1);
    EXPECT_EQ(RememberedLanguage(), Language::kEnglish);
    EXPECT_EQ(CurrentLanguage(), Language::kGerman);  // this session stays German
    EXPECT_EQ(dialog->LanguageNote()->text(), QStringLiteral("Gilt ab dem nächsten Start."));
    EXPECT_EQ(window.Label1->caption(), QStringLiteral("Rudermoment ="));

    dialog->Language()->setCurrentIndex(0);
    EXPECT_EQ(RememberedLanguage(), Language::kGerman);
    EXPECT_EQ(dialog->LanguageNote()->text(), QString());
  }
  // A value the program does not offer is no choice.
  QFile settings(LanguageSettingPath());
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
  settings.write("[General]\nlanguage=fr\n");
  settings.close();
  EXPECT_EQ(RememberedLanguage(), std::nullopt);
  qputenv("KELVAMOR_MODEL_FILE", before);
}

}  // namespace
}  // namespace kelvamor::testing
