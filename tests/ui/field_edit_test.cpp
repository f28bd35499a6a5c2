// SPDX-License-Identifier: GPL-3.0-or-later
// FieldEdit: the undo of one record through every path that reaches it, Qt's own history
// kept empty or small, memory bounded over long pastes, and the steady caret of long texts.
#include "ui/field_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <QTranslator>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

#include "tests/ui/resident_memory.h"
#include "tests/ui/window_fixture.h"

namespace kelvamor::testing {
namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

class FieldEditTest : public ::testing::Test {
 public:  // the tables' edits reach the field through the fixture
  void SetUp() override {
    window.resize(200, 70);
    field = new FieldEdit(&window);
    field->setGeometry(10, 10, 60, 21);
    field->setMaxLength(std::numeric_limits<int>::max());
    other = new QLineEdit(&window);
    other->setGeometry(10, 40, 60, 21);
    QObject::connect(field, &QLineEdit::textChanged,
                     [this](const QString& text) { changes.push_back(text); });
    QObject::connect(field, &QLineEdit::textEdited, [this] { ++edits; });
    ShowAndActivate(window);
    field->setFocus(Qt::MouseFocusReason);
  }

  // The field holds `text` with the caret at `cursor`, nothing selected, nothing to undo.
  void Start(const QString& text, int cursor) {
    field->setText(text);
    field->setCursorPosition(cursor);
    changes.clear();
    edits = 0;
  }

  void Type(const char* keys) {
    for (; *keys != '\0'; ++keys) QTest::keyClick(field, *keys);
  }

  void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
  }

  void CtrlZ() { QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier); }

  QWidget window;
  FieldEdit* field = nullptr;
  QLineEdit* other = nullptr;
  std::vector<QString> changes;  // textChanged, in order
  int edits = 0;                 // textEdited
};

struct UndoCase {
  const char* name;
  const char* start;
  int cursor;
  std::function<void(FieldEditTest&)> edit;
  const char* edited;
  const char* undone;
  const char* selectedAfterUndo;  // what the undo put back
};

// One change; Ctrl+Z takes it back, Ctrl+Z again puts it back. Each is one change of the
// text, also where the text stays the same.
TEST_F(FieldEditTest, CtrlZUndoesTheLastChangeAndCtrlZAgainUndoesTheUndo) {
  const UndoCase cases[] = {
      {"typing is one change", "1234", 4, [](FieldEditTest& t) { t.Type("567"); }, "1234567",
       "1234", ""},
      {"typing over a selection", "1234", 1,
       [](FieldEditTest& t) {
         t.field->setSelection(1, 2);
         t.Type("ab");
       },
       "1ab4", "1234", "23"},
      {"backspaces are one change", "1234", 4,
       [](FieldEditTest& t) {
         for (int i = 0; i < 3; ++i) QTest::keyClick(t.field, Qt::Key_Backspace);
       },
       "1", "1234", "234"},
      {"deletes are one change", "1234", 0,
       [](FieldEditTest& t) {
         for (int i = 0; i < 3; ++i) QTest::keyClick(t.field, Qt::Key_Delete);
       },
       "4", "1234", "123"},
      {"typing elsewhere starts a change", "1234", 4,
       [](FieldEditTest& t) {
         t.Type("5");
         QTest::keyClick(t.field, Qt::Key_Home);
         t.Type("6");
       },
       "612345", "12345", ""},
      {"paste over a selection", "1234", 0,
       [](FieldEditTest& t) {
         t.field->selectAll();
         t.Paste(QStringLiteral("9.5"));
       },
       "9.5", "1234", "1234"},
      {"paste of the selected characters", "1234", 0,
       [](FieldEditTest& t) {
         t.field->setSelection(1, 2);
         t.Paste(QStringLiteral("23"));
       },
       "1234", "1234", "23"},
      {"cut", "1234", 1,
       [](FieldEditTest& t) {
         t.field->setSelection(1, 2);
         QTest::keySequence(t.field, QKeySequence::Cut);
       },
       "14", "1234", "23"},
      {"delete a selection made backwards", "1234", 0,
       [](FieldEditTest& t) {
         t.field->setSelection(3, -2);
         QTest::keyClick(t.field, Qt::Key_Delete);
       },
       "14", "1234", "23"},
      {"word deleted by Ctrl+Backspace", "12 34", 5,
       [](FieldEditTest& t) { QTest::keyClick(t.field, Qt::Key_Backspace, Qt::ControlModifier); },
       "12 ", "12 34", "34"},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(QString::fromLatin1(c.start), c.cursor);
    c.edit(*this);
    ASSERT_EQ(field->text(), QString::fromLatin1(c.edited));
    ASSERT_TRUE(field->CanUndo());
    ASSERT_FALSE(field->CanRedo());
    changes.clear();
    edits = 0;

    CtrlZ();
    EXPECT_EQ(field->text(), QString::fromLatin1(c.undone));
    EXPECT_EQ(field->selectedText(), QString::fromLatin1(c.selectedAfterUndo));
    EXPECT_TRUE(field->CanRedo());
    CtrlZ();
    EXPECT_EQ(field->text(), QString::fromLatin1(c.edited));
    EXPECT_EQ(changes,
              (std::vector<QString>{QString::fromLatin1(c.undone), QString::fromLatin1(c.edited)}));
    EXPECT_EQ(edits, 2);
  }
}

// Ctrl+Y, Ctrl+Shift+Z and the platform's redo key re-apply an undone change once and do
// nothing otherwise: no change, no notification.
TEST_F(FieldEditTest, RedoKeysReapplyOnlyAChangeJustUndone) {
  const std::function<void(QWidget*)> redoKeys[] = {
      [](QWidget* w) { QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier); },
      [](QWidget* w) { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
      [](QWidget* w) { QTest::keySequence(w, QKeySequence::Redo); },
  };
  int index = 0;
  for (const auto& redo : redoKeys) {
    SCOPED_TRACE(index++);
    Start(QStringLiteral("30"), 2);
    Type("5");
    changes.clear();
    redo(field);
    EXPECT_EQ(field->text(), QStringLiteral("305"));
    EXPECT_TRUE(changes.empty());
    QTest::keySequence(field, QKeySequence::Undo);
    EXPECT_EQ(field->text(), QStringLiteral("30"));
    redo(field);
    EXPECT_EQ(field->text(), QStringLiteral("305"));
    redo(field);
    EXPECT_EQ(field->text(), QStringLiteral("305"));
    EXPECT_EQ(changes, (std::vector<QString>{QStringLiteral("30"), QStringLiteral("305")}));
  }
}

TEST_F(FieldEditTest, TextSetByCodeLeavesNothingToUndo) {
  Start(QStringLiteral("30"), 2);
  Type("5");
  ASSERT_TRUE(field->CanUndo());
  field->setText(QStringLiteral("7"));
  EXPECT_FALSE(field->CanUndo());
  changes.clear();
  CtrlZ();
  QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(field->text(), QStringLiteral("7"));
  EXPECT_TRUE(changes.empty());
}

// The context menu is Qt's, in the language Qt shows (German here), with its editing entries
// wired to FieldEdit: were Qt's own slot still connected, one click would change twice.
TEST_F(FieldEditTest, ContextMenuEntriesActThroughTheFieldsUndo) {
  QTranslator german;
  ASSERT_TRUE(
      german.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      << "Debian qt6-translations-l10n";
  QCoreApplication::installTranslator(&german);
  const auto entry = [](QMenu* menu, const char* label) -> QAction* {
    for (QAction* action : menu->actions()) {
      if (action->text().section(QLatin1Char('\t'), 0, 0) == QString::fromUtf8(label))
        return action;
    }
    ADD_FAILURE() << "no entry " << label;
    return nullptr;
  };

  Start(QStringLiteral("1234"), 4);
  Type("56");  // Qt's history holds these two characters too
  std::unique_ptr<QMenu> menu(field->CreateContextMenu());
  QAction* undo = entry(menu.get(), "&Rückgängig");
  QAction* redo = entry(menu.get(), "Wieder&herstellen");
  ASSERT_TRUE(undo && redo);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  changes.clear();
  undo->trigger();
  EXPECT_EQ(field->text(), QStringLiteral("1234"));
  EXPECT_EQ(changes.size(), 1u);

  // The menu a right click opens is the same, with redo now available (Qt's history, emptied
  // by the undo, would say no).
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &click);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  QAction* popupRedo = entry(popup, "Wieder&herstellen");
  ASSERT_NE(popupRedo, nullptr);
  EXPECT_TRUE(popupRedo->isEnabled());
  popupRedo->trigger();
  popup->close();
  EXPECT_EQ(field->text(), QStringLiteral("123456"));
  EXPECT_EQ(changes.size(), 2u);

  // Cut, paste and delete of a large selection: one change each, nothing in Qt's history.
  const QString large(3 * FieldEdit::kLargeEdit, u'7');
  const struct {
    const char* label;
    QString expected;
  } editing[] = {
      {"&Ausschneiden", QString()}, {"Einf&ügen", QStringLiteral("x")}, {"Löschen", QString()}};
  for (const auto& e : editing) {
    SCOPED_TRACE(e.label);
    Start(large, 0);
    field->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("x"));
    menu.reset(field->CreateContextMenu());
    QAction* action = entry(menu.get(), e.label);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(field->text(), e.expected);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(field->QLineEdit::isUndoAvailable());
    CtrlZ();
    EXPECT_EQ(field->text(), large);
  }
  QCoreApplication::removeTranslator(&german);
}

struct LargeEditCase {
  const char* name;
  std::function<void(FieldEditTest&)> edit;  // on "1 " and a word of digits, all selected
  std::function<QString(const QString&)> expected;
  bool alwaysByFieldEdit;  // a paste, whatever its size
};

// Edits that remove or insert more than kLargeEdit characters are done by FieldEdit, the
// small ones by Qt; either way the result is Qt's, it is one change, and Ctrl+Z takes it back.
TEST_F(FieldEditTest, EditsGiveQtsResultWhateverTheirSize) {
  const auto nothing = [](const QString&) { return QString(); };
  const auto firstWord = [](const QString& s) { return s.left(2); };
  const auto twice = [](const QString& s) { return s + s; };
  const LargeEditCase cases[] = {
      {"Delete", [](FieldEditTest& t) { QTest::keyClick(t.field, Qt::Key_Delete); }, nothing,
       false},
      {"Backspace", [](FieldEditTest& t) { QTest::keyClick(t.field, Qt::Key_Backspace); }, nothing,
       false},
      {"Cut", [](FieldEditTest& t) { QTest::keySequence(t.field, QKeySequence::Cut); }, nothing,
       false},
      {"typing over it", [](FieldEditTest& t) { t.Type("7"); },
       [](const QString&) { return QStringLiteral("7"); }, false},
      {"Ctrl+Backspace at the end",
       [](FieldEditTest& t) {
         t.field->end(false);
         QTest::keyClick(t.field, Qt::Key_Backspace, Qt::ControlModifier);
       },
       firstWord, false},
      {"Ctrl+Delete before the digits",
       [](FieldEditTest& t) {
         t.field->setCursorPosition(2);
         QTest::keyClick(t.field, Qt::Key_Delete, Qt::ControlModifier);
       },
       firstWord, false},
      {"paste of it again at the end",
       [](FieldEditTest& t) {
         t.field->copy();
         t.field->end(false);
         QTest::keySequence(t.field, QKeySequence::Paste);
       },
       twice, true},
      {"drop of it at the start",
       [](FieldEditTest& t) {
         QMimeData mime;
         mime.setText(t.field->text());
         t.field->deselect();
         QDragEnterEvent enter(QPoint(1, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                               Qt::NoModifier);
         QApplication::sendEvent(t.field, &enter);  // makes the field the drop's target
         QDropEvent drop(QPointF(1, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(t.field, &drop);
       },
       twice, false},
  };
  for (const qsizetype digits : {qsizetype{8}, 3 * FieldEdit::kLargeEdit}) {
    const QString start = QStringLiteral("1 ") + QString(digits, u'5');
    for (const LargeEditCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(start.size()) + " characters");
      Start(start, 0);
      field->selectAll();
      c.edit(*this);
      EXPECT_EQ(field->text(), c.expected(start));
      EXPECT_EQ(changes.size(), 1u);
      EXPECT_EQ(edits, 1);
      // The large edits went past Qt's history, the small ones through it.
      const bool byQt = digits < FieldEdit::kLargeEdit && !c.alwaysByFieldEdit;
      EXPECT_EQ(field->QLineEdit::isUndoAvailable(), byQt);
      CtrlZ();
      EXPECT_EQ(field->text(), start);
    }
  }
}

// Qt's history is emptied as typing goes on; the caret stays where typing puts it, and the
// whole run is still one change.
TEST_F(FieldEditTest, QtsHistoryIsEmptiedWhileTyping) {
  Start(QStringLiteral("ab"), 1);
  const int keys = static_cast<int>(3 * FieldEdit::kQtHistoryBudget);
  int emptied = 0;
  for (int i = 0; i < keys; ++i) {
    QTest::keyClick(field, static_cast<char>('0' + i % 10));
    emptied += !field->QLineEdit::isUndoAvailable();
    ASSERT_EQ(field->cursorPosition(), i + 2);
  }
  EXPECT_GE(emptied, 2);
  EXPECT_EQ(field->text().size(), keys + 2);
  EXPECT_EQ(changes.size(), static_cast<std::size_t>(keys));
  CtrlZ();
  EXPECT_EQ(field->text(), QStringLiteral("ab"));
}

// setText() would end an input method's composition: Qt's history waits until it is over.
TEST_F(FieldEditTest, QtsHistoryWaitsForACompositionToEnd) {
  Start(QString(), 0);
  const QString committed(FieldEdit::kQtHistoryBudget + 10, u'k');
  QInputMethodEvent begin(QStringLiteral("ka"), {});
  QApplication::sendEvent(field, &begin);
  QInputMethodEvent more(QStringLiteral("ka"), {});
  more.setCommitString(committed);
  QApplication::sendEvent(field, &more);
  EXPECT_EQ(field->text(), committed);
  EXPECT_TRUE(field->QLineEdit::isUndoAvailable());
  CtrlZ();  // no undo while composing either
  EXPECT_EQ(field->text(), committed);

  QInputMethodEvent end;
  end.setCommitString(QString::fromUtf8("か"));
  QApplication::sendEvent(field, &end);
  EXPECT_EQ(field->text(), committed + QString::fromUtf8("か"));
  EXPECT_FALSE(field->QLineEdit::isUndoAvailable());
  EXPECT_EQ(changes.size(), 2u);
  CtrlZ();  // both commits: one run of typing
  EXPECT_EQ(field->text(), QString());
}

// Replacing a text of a million characters by another twenty times: without a bound each
// replacement left 2 x 10^6 entries of 16 bytes in Qt's history for good.
TEST_F(FieldEditTest, MemoryStaysBoundedOverLongPastes) {
  const QString texts[] = {QString(999997, u'0') + QStringLiteral("450"),
                           QString(999997, u'0') + QStringLiteral("225")};
  long afterTwo = 0;
  for (int i = 1; i <= 20; ++i) {
    field->selectAll();
    Paste(texts[i % 2]);
    QApplication::processEvents();
    ASSERT_EQ(field->text(), texts[i % 2]);
    ASSERT_EQ(changes.size(), 1u);
    changes.clear();  // it would keep every text
    if (i == 2) afterTwo = ResidentKb();
  }
  const long afterTwenty = ResidentKb();
  std::printf("resident after 2 pastes %ld kB, after 20 %ld kB\n", afterTwo, afterTwenty);
  ASSERT_GT(afterTwo, 0);
  EXPECT_LT(afterTwenty - afterTwo, 8 * 1024);
  CtrlZ();
  EXPECT_EQ(field->text(), texts[1]);
}

// The blink repaints the field twice a second, and each paint lays out the whole text; from
// kSteadyCaretLength characters on the caret stays on while the field has the focus.
TEST_F(FieldEditTest, TheCaretStopsBlinkingInVeryLongTextsOnly) {
  QStyleHints* hints = QGuiApplication::styleHints();
  const int flash = hints->cursorFlashTime();
  ASSERT_GE(flash, 2);
  PaintCounter counter;
  field->installEventFilter(&counter);
  const auto paintsWhileIdle = [&] {
    QApplication::processEvents();
    counter.paints = 0;
    QTest::qWait(2 * flash);  // four blinks
    return counter.paints;
  };

  Start(QString(FieldEdit::kSteadyCaretLength - 1, u'0'), 0);
  EXPECT_EQ(hints->cursorFlashTime(), flash);
  EXPECT_GE(paintsWhileIdle(), 2);
  QTest::keyClick(field, '1');
  EXPECT_EQ(hints->cursorFlashTime(), 0);
  EXPECT_EQ(paintsWhileIdle(), 0);

  other->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(hints->cursorFlashTime(), flash);
  field->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(hints->cursorFlashTime(), 0);
  QTest::keyClick(field, Qt::Key_Delete);  // all selected by the tab
  EXPECT_EQ(hints->cursorFlashTime(), flash);
  EXPECT_GE(paintsWhileIdle(), 2);

  Paste(QString(FieldEdit::kSteadyCaretLength, u'0'));
  EXPECT_EQ(hints->cursorFlashTime(), 0);
  delete field;
  field = nullptr;
  EXPECT_EQ(hints->cursorFlashTime(), flash);
}

}  // namespace
}  // namespace kelvamor::testing
