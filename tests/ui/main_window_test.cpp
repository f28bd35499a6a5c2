// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "frontend/fields.h"
#include "tests/ui/window_fixture.h"
#include "ui/diagram.h"

namespace kelvamor::testing {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TKelvamor>(state, FailOnFault);
    recorder.Watch(*window);
  }

  void Show() { ShowAndActivate(*window); }

  // Texts the fields hold now, in Feld order.
  Texts FieldTextsNow() const {
    Texts texts;
    for (std::size_t i = 0; i < kFeldCount; ++i) texts[i] = window->Fields()[i]->text().toStdString();
    return texts;
  }

  void ExpectLabelsShow(const Texts& texts) {
    const auto [hinge, servo] = Expected(texts);
    EXPECT_EQ(window->Lab_MR->caption(), hinge);
    EXPECT_EQ(window->Lab_SR->caption(), servo);
  }

  CalcState state;
  RecalculationRecorder recorder;
  std::unique_ptr<TKelvamor> window;
};

TEST_F(MainWindowTest, StartRunsNoRecalculationAndShowsTheStoredCaptions) {
  Show();
  QApplication::processEvents();
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("4.2 Ncm"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("2.0 Ncm"));
  EXPECT_EQ(state.Vm, 0.0);  // CalcState still holds its start values
  EXPECT_EQ(state.MR, 0.0);
  EXPECT_EQ(FieldTextsNow(), DefaultTexts());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Kelvamor V1.2"));
  EXPECT_EQ(window->size(), QSize(403, 247));
}

// The layout's properties rather than its coordinates (those are the window's table): every
// control inside the client area, no field over another or over a label, each result label
// right of its caption, the fields named and filled from their facts, in the window font.
TEST_F(MainWindowTest, ControlsLieInsideTheClientAreaWithoutOverlapping) {
  const QRect client(0, 0, kDiagramWidth, TKelvamor::kLayoutHeight);
  for (const FieldFacts& facts : kFieldFacts) {
    QLineEdit* field = window->Field(facts.feld);
    SCOPED_TRACE(std::string(facts.component));
    EXPECT_EQ(field->objectName().toStdString(), facts.component);
    EXPECT_EQ(field->text().toStdString(), facts.openingText);
    EXPECT_EQ(field->height(), TKelvamor::kEditHeight);
    EXPECT_TRUE(client.contains(field->geometry()));
    EXPECT_TRUE(field->font().bold());
    EXPECT_EQ(field->font().pixelSize(), 11);
    for (const FieldFacts& other : kFieldFacts) {
      if (other.feld != facts.feld) {
        EXPECT_FALSE(field->geometry().intersects(window->Field(other.feld)->geometry()))
            << other.component;
      }
    }
  }
  struct Label {
    CaptionLabel* TKelvamor::*member;
    const char* caption;
    bool bold;
  };
  const Label labels[] = {
      {&TKelvamor::Lab_MR, "4.2 Ncm", true},
      {&TKelvamor::Label1, "Rudermoment =", true},
      {&TKelvamor::Label3, "Ca :", false},
      {&TKelvamor::Label4, "Speed [m/s] :", false},
      {&TKelvamor::Label5, "Achtung: alle Maßangaben in mm eingeben!", false},
      {&TKelvamor::Label6, "Ergebnisse:", true},
      {&TKelvamor::Label7, "°", true},
      {&TKelvamor::Label2, "Servomoment =", true},
      {&TKelvamor::Lab_SR, "2.0 Ncm", true},
  };
  for (const Label& l : labels) {
    CaptionLabel* label = window.get()->*l.member;
    SCOPED_TRACE(l.caption);
    EXPECT_EQ(label->caption(), QString::fromUtf8(l.caption));
    EXPECT_EQ(label->font().bold(), l.bold);
    EXPECT_EQ(label->font().pixelSize(), 11);
    EXPECT_TRUE(client.contains(label->geometry()));
    for (QLineEdit* field : window->Fields()) {
      EXPECT_FALSE(label->geometry().intersects(field->geometry())) << field->objectName().toStdString();
    }
  }
  // The result rows lie under the picture, each moment right of its caption.
  EXPECT_GE(window->Lab_MR->y(), kDiagramHeight);
  EXPECT_EQ(window->Lab_MR->y(), window->Label1->y());
  EXPECT_EQ(window->Lab_SR->y(), window->Label2->y());
  EXPECT_GT(window->Lab_SR->y(), window->Lab_MR->geometry().bottom());
  EXPECT_LT(window->Label1->geometry().right(), window->Lab_MR->x());
  EXPECT_LT(window->Label2->geometry().right(), window->Lab_SR->x());
  // The solid stroke pixels of each caption: blue in the result rows, black elsewhere.
  for (const Label& l : labels) {
    CaptionLabel* label = window.get()->*l.member;
    const bool blue = label == window->Lab_MR || label == window->Label1 ||
                      label == window->Label2 || label == window->Lab_SR;
    const QImage image = label->grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    QColor strongest = background;
    int distance = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const int d = std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                      std::abs(c.blue() - background.blue());
        if (d > distance) distance = d, strongest = c;
      }
    }
    EXPECT_LT(strongest.red(), 80) << l.caption;
    EXPECT_LT(strongest.green(), 80) << l.caption;
    if (blue) EXPECT_GT(strongest.blue(), 180) << l.caption;
    else EXPECT_LT(strongest.blue(), 80) << l.caption;
  }
  EXPECT_EQ(window->Image1->geometry(), QRect(0, 0, kDiagramWidth, kDiagramHeight));
}

TEST_F(MainWindowTest, TVmHasTheFocusWithItsTextSelected) {
  Show();
  EXPECT_EQ(QApplication::focusWidget(), window->TVm);
  EXPECT_EQ(window->TVm->selectedText(), QStringLiteral("30"));
}

TEST_F(MainWindowTest, TabRunsThroughTheFieldsAndSelectsEachText) {
  Show();
  const auto order = window->Fields();  // TVm, TTF, ..., TRH
  for (std::size_t step = 1; step <= order.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QLineEdit* expected = order[step % order.size()];
    ASSERT_EQ(QApplication::focusWidget(), expected) << "after " << step << " tabs";
    EXPECT_EQ(expected->selectedText(), expected->text());
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), window->TRH);
  EXPECT_TRUE(recorder.calls.empty());  // moving the focus changes nothing
}

// One user action on TVm, which starts with "30" all selected.
struct Edit {
  const char* name;
  std::function<void(QLineEdit*)> act;
  const char* result;
};

TEST_F(MainWindowTest, EveryKindOfChangeRecalculatesOnce) {
  const Edit edits[] = {
      {"type after the end", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_End); QTest::keyClick(f, '5'); }, "305"},
      {"type over the selection", [](QLineEdit* f) { QTest::keyClick(f, '4'); }, "4"},
      {"backspace", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_End); QTest::keyClick(f, Qt::Key_Backspace); }, "3"},
      {"delete", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Home); QTest::keyClick(f, Qt::Key_Delete); }, "0"},
      {"delete the selection", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Delete); }, ""},
      {"cut", [](QLineEdit* f) { QTest::keySequence(f, QKeySequence::Cut); }, ""},
      {"paste over the selection", [](QLineEdit* f) {
         QApplication::clipboard()->setText(QStringLiteral("12.5"));
         QTest::keySequence(f, QKeySequence::Paste); }, "12.5"},
  };
  for (const Edit& edit : edits) {
    SetUp();  // a fresh window for each edit
    Show();
    const std::size_t before = recorder.calls.size();
    edit.act(window->TVm);
    ASSERT_EQ(window->TVm->text().toStdString(), edit.result) << edit.name;
    ASSERT_EQ(recorder.calls.size(), before + 1) << edit.name;
    Texts expected = DefaultTexts();
    expected[static_cast<std::size_t>(Feld::TVm)] = edit.result;
    EXPECT_EQ(recorder.calls.back(), expected) << edit.name;
    ExpectLabelsShow(expected);
  }
}

// The fields undo as the classic edit control: Ctrl+Z undoes the last change and, pressed
// again, the undo; redo re-applies only what an undo took back. Each undo or redo is one
// change, so one recalculation.
TEST_F(MainWindowTest, UndoAndRedoAreOneChangeEach) {
  Show();
  QLineEdit* f = window->TCa;
  f->setFocus(Qt::TabFocusReason);
  QApplication::clipboard()->setText(QStringLiteral("1.25"));
  QTest::keySequence(f, QKeySequence::Paste);  // "0.9" selected, replaced
  ASSERT_EQ(f->text(), QStringLiteral("1.25"));
  QTest::keyClicks(f, QStringLiteral("75"));   // typing: a change of its own
  ASSERT_EQ(f->text(), QStringLiteral("1.2575"));
  const struct {
    QKeySequence::StandardKey key;
    const char* text;
    std::size_t recalculations;  // since the typing
  } steps[] = {
      {QKeySequence::Undo, "1.25", 1},    // both typed characters at once
      {QKeySequence::Undo, "1.2575", 2},  // the undo undone
      {QKeySequence::Redo, "1.2575", 2},  // nothing undone to redo: no change
      {QKeySequence::Undo, "1.25", 3},
      {QKeySequence::Redo, "1.2575", 4},
  };
  const std::size_t before = recorder.calls.size();
  for (const auto& step : steps) {
    QTest::keySequence(f, step.key);
    EXPECT_EQ(f->text(), QString::fromLatin1(step.text));
    EXPECT_EQ(recorder.calls.size(), before + step.recalculations) << step.text;
  }
  Texts expected = DefaultTexts();
  expected[static_cast<std::size_t>(Feld::TCa)] = "1.2575";
  EXPECT_EQ(recorder.calls.back(), expected);
  ExpectLabelsShow(expected);
}

TEST_F(MainWindowTest, APasteIsOneChangeWhateverItsLength) {
  for (const int zeros : {0, 40, 20000}) {
    SetUp();
    Show();
    const QString text = QString(zeros, QLatin1Char('0')) + QStringLiteral("450");
    window->TBK->setFocus(Qt::TabFocusReason);  // selects "450", which the paste replaces
    QApplication::clipboard()->setText(text);
    const std::size_t before = recorder.calls.size();
    QTest::keySequence(window->TBK, QKeySequence::Paste);
    EXPECT_EQ(window->TBK->text(), text);
    ASSERT_EQ(recorder.calls.size(), before + 1) << zeros;
    EXPECT_EQ(recorder.calls.back()[static_cast<std::size_t>(Feld::TBK)], text.toStdString());
    ExpectLabelsShow(DefaultTexts());  // leading zeros change nothing: 450 as before
  }
}

TEST_F(MainWindowTest, TypingAndDeletingRecalculatesEachTimeFromAllEightFields) {
  Show();
  QTest::keyClick(window->TVm, Qt::Key_End);
  QTest::keyClick(window->TVm, '5');
  QTest::keyClick(window->TVm, Qt::Key_Backspace);
  ASSERT_EQ(recorder.calls.size(), 2u);
  Texts typed = DefaultTexts();
  typed[0] = "305";
  EXPECT_EQ(recorder.calls[0], typed);
  EXPECT_EQ(recorder.calls[1], DefaultTexts());
  // Back at the stored values the labels carry the result format's two leading blanks.
  EXPECT_EQ(window->Lab_MR->caption(), QStringLiteral("  4.2 Ncm"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("  2.0 Ncm"));
  ExpectLabelsShow(DefaultTexts());
}

TEST_F(MainWindowTest, NonLatinCharactersReachTheCalculationAsJunkBytes) {
  Show();
  QTest::keyClick(window->TVm, Qt::Key_End);
  // ‹30٣›, typed on an Arabic keyboard: reads as 30.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x0663)));
  QApplication::sendEvent(window->TVm, &press);
  ASSERT_EQ(recorder.calls.size(), 1u);
  EXPECT_EQ(recorder.calls[0][0], "30?");
  ExpectLabelsShow(DefaultTexts());
}

TEST_F(MainWindowTest, EingabefehlerGrowsTheLabelAndANumberShrinksItAgain) {
  Show();
  const QColor silver = kWindowSilver;
  const QColor face = window->Lab_MR->palette().color(QPalette::Button);
  ASSERT_NE(face, silver);  // otherwise the label's area cannot be told from the window
  QWidget* client = window->scrollArea()->widget();
  const int left = window->Lab_MR->x();

  window->TTK->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(window->TTK, QStringLiteral("200"));
  ASSERT_EQ(window->Lab_MR->caption(), QStringLiteral("Eingabefehler"));
  EXPECT_EQ(window->Lab_SR->caption(), QStringLiteral("Eingabefehler"));
  const QRect wide = window->Lab_MR->geometry();
  QTest::keyClick(window->TTK, Qt::Key_Backspace);  // "20"
  const QRect narrow = window->Lab_MR->geometry();
  EXPECT_EQ(window->Lab_MR->caption().trimmed().right(3), QStringLiteral("Ncm"));
  EXPECT_EQ(wide.left(), left);
  EXPECT_EQ(narrow.left(), left);
  EXPECT_LT(narrow.width(), wide.width());

  // The strip the label gave up shows silver again, the label itself its own face colour.
  const QImage image = client->grab().toImage();
  const int y = narrow.center().y();
  EXPECT_EQ(image.pixelColor(narrow.left(), narrow.top()), face);
  for (int x = narrow.right() + 1; x <= wide.right(); ++x) {
    ASSERT_EQ(image.pixelColor(x, y), silver) << "x " << x;
  }
}

TEST_F(MainWindowTest, ScrollBarsOnlyWhenTheWindowIsSmallerThanTheLayout) {
  Show();
  QScrollArea* area = window->scrollArea();
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());

  window->resize(300, 180);
  QApplication::processEvents();
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());

  window->resize(700, 500);
  QApplication::processEvents();
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  EXPECT_EQ(area->widget()->geometry(), QRect(0, 0, kDiagramWidth, TKelvamor::kLayoutHeight));  // top left, not stretched
  EXPECT_EQ(window->TVm->geometry(), QRect(24, 64, 33, 21));
}

}  // namespace
}  // namespace kelvamor::testing
