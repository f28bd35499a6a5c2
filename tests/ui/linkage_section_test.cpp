// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's linkage helper: the two hole lists typed in, the table painted from the
// presenter's view (rows, order, colours, what a screen reader reads), a list that cannot be
// read marked with its note, and a field change in the main window ranking the pairs anew.
#include "ui/linkage_section.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "frontend/linkage_helper.h"
#include "tests/ui/window_fixture.h"
#include "ui/servo_dialog.h"

namespace kelvamor::testing {
namespace {

class LinkageSectionTest : public ShownWindowTest {
 protected:
  void SetUp() override {
    ShownWindowTest::SetUp();
    window->OpenServoDialog();
    dialog = window->servoDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    section = dialog->Linkage();
    ASSERT_NE(section, nullptr);
  }

  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  QString Cell(int row, LinkageColumn column) const {
    const QTableWidgetItem* item = section->Table()->item(row, static_cast<int>(column));
    return item ? item->text() : QString();
  }

  ServoDialog* dialog = nullptr;
  LinkageSection* section = nullptr;
};

TEST_F(LinkageSectionTest, PaintsThePresentersRows) {
  EXPECT_FALSE(section->Table()->isVisible());  // no lists yet
  Type(section->Input(HoleSide::kArm), QStringLiteral("8 10"));
  Type(section->Input(HoleSide::kHorn), QStringLiteral("12, 21"));
  EXPECT_EQ("8 10", dialog->Settings().armHoles);
  EXPECT_EQ("12, 21", dialog->Settings().hornHoles);
  QTableWidget* table = section->Table();
  EXPECT_TRUE(table->isVisible());
  const LinkageView& view = window->presenter().View().servoPanel.linkage;
  ASSERT_EQ(4u, view.rows.size());
  ASSERT_EQ(4, table->rowCount());
  for (int r = 0; r < 4; ++r) {
    for (std::size_t c = 0; c < kLinkageColumnCount; ++c) {
      const auto column = static_cast<LinkageColumn>(c);
      EXPECT_EQ(QString::fromStdString(view.rows[r].cell(column).text), Cell(r, column))
          << r << " " << c;
    }
    EXPECT_EQ(QString::fromStdString(view.rows[r].accessibleName),
              table->item(r, 0)->data(Qt::AccessibleDescriptionRole).toString());
  }
  // The window's defaults, 9°: 12 ÷ 8 × sin 9° = 0.2347, θ 13.6°, the largest horn ÷ arm
  // within ±45° first; 21 ÷ 8 × sin 9° = 0.4106, θ 24.2°.
  EXPECT_EQ(QStringLiteral("8 mm"), Cell(0, LinkageColumn::kArm));
  EXPECT_EQ(QStringLiteral("21 mm"), Cell(0, LinkageColumn::kHorn));
  EXPECT_EQ(QStringLiteral("θ 24.2°"), Cell(0, LinkageColumn::kTravel));
  EXPECT_EQ(QStringLiteral("Lochpaare"), table->accessibleName());
  EXPECT_EQ(QStringLiteral("Löcher am Servohebel"),
            section->Input(HoleSide::kArm)->accessibleName());

  // A field change in the main window: at 30° the 21 mm horn is out of the 8 mm arm's reach.
  auto* deflection = window->findChild<QLineEdit*>(QStringLiteral("Teta"));
  ASSERT_NE(deflection, nullptr);
  Type(deflection, QStringLiteral("30"));
  EXPECT_EQ(QStringLiteral("nicht erreichbar"), Cell(3, LinkageColumn::kTravel));
  EXPECT_EQ(ColoursOf(Tone::kBad).ground.red,
            table->item(3, static_cast<int>(LinkageColumn::kTravel))->background().color().red());
}

TEST_F(LinkageSectionTest, AListThatCannotBeReadIsMarkedAndNamed) {
  Type(section->Input(HoleSide::kArm), QStringLiteral("8,5"));
  Type(section->Input(HoleSide::kHorn), QStringLiteral("12"));
  EXPECT_EQ(0, section->Table()->rowCount());
  EXPECT_TRUE(section->Notes()->isVisible());
  EXPECT_TRUE(section->Notes()->text().startsWith(
      QStringLiteral("Löcher am Servohebel: „8,5“ ist mehrdeutig")))
      << section->Notes()->text().toStdString();
  EXPECT_NE(section->Input(HoleSide::kArm)->palette().color(QPalette::Base),
            section->Input(HoleSide::kHorn)->palette().color(QPalette::Base));
  EXPECT_TRUE(section->Input(HoleSide::kArm)
                  ->accessibleDescription()
                  .contains(QStringLiteral("mehrdeutig")));
  // Written as the note says, the pairs come back.
  Type(section->Input(HoleSide::kArm), QStringLiteral("8.5"));
  EXPECT_EQ(1, section->Table()->rowCount());
  EXPECT_FALSE(section->Notes()->isVisible());
}

}  // namespace
}  // namespace kelvamor::testing
