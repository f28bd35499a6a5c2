// SPDX-License-Identifier: GPL-3.0-or-later
// FieldEdit: the window's edit field. A QLineEdit with the undo of the classic edit control
// and a memory that stays bounded whatever is typed or pasted into it.
//
// Undo. One record, as in the edit control the window imitates: Ctrl+Z undoes the last
// change, and Ctrl+Z again undoes the undo. Consecutive typed characters form one change, and
// so do consecutive Backspace or Delete presses; a paste, a cut, a deletion of a selection or
// an undo each is one change. Redo (Ctrl+Y, Ctrl+Shift+Z, QKeySequence::Redo) re-applies a
// change just undone and does nothing otherwise. Every undo and redo is one change: one
// textEdited and one textChanged, even when the text it gives equals the text before. The
// record holds the removed characters of one change, so it is never larger than the texts
// the field has held. After the undo the characters it put back are selected.
//
// Qt's own history. QLineEdit's line control records one entry (16 bytes) per inserted and
// per removed character, in a vector only setText() empties, and that keeps its capacity.
// FieldEdit therefore
//   - performs every paste, and every edit that removes or inserts more than kLargeEdit
//     characters at once, itself, through setText(), which records nothing;
//   - lets Qt do the rest (typing, single deletions, small selections: exactly Qt's
//     behaviour) and empties Qt's history, again with setText() of the same text, cursor and
//     selection kept, once more than kQtHistoryBudget characters have been changed through
//     it. Qt's vector thus never holds more than a few thousand entries.
// All of this waits while an input method composes (setText would cancel the composition);
// a composition over a selection of more than kLargeEdit characters is left to Qt, and Qt's
// history is emptied afterwards.
//
// Paths to undo: the keys above, the context menu ("Rückgängig", "Wiederherstellen" and the
// editing entries, rewired to FieldEdit), Undo() and Redo(). QLineEdit::undo(), redo(),
// insert(), paste(), cut(), del(), backspace(), clear() and createStandardContextMenu() are
// not virtual, so code that calls them on a FieldEdit reaches Qt's line control directly:
// its undo()/redo() use Qt's history (empty or nearly so), and its edits are recorded by
// FieldEdit afterwards like any other change. The window calls none of them.
//
// Long texts. QLineEdit's paint lays out the whole text again on every paint (its height
// measurement shapes all of it), and the caret blink repaints twice a second: with 10^6
// characters an idle window keeps a core busy a quarter of the time, with 10^7 all the time.
// While a FieldEdit with at least kSteadyCaretLength characters has the focus the caret
// stays on instead of blinking (Qt's cursor flash time is application-wide: it is set to 0
// then and restored when the focus leaves or the text gets shorter). Short texts blink and
// look as in any QLineEdit.
//
// FieldEdit does not deal with input masks, validators or echo modes other than Normal;
// the window uses none.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <optional>

class QMenu;

namespace kelvamor {

class FieldEdit : public QLineEdit {
  Q_OBJECT

 public:
  // An edit that removes plus inserts more characters than this is done by FieldEdit.
  static constexpr qsizetype kLargeEdit = 1024;
  // Characters changed through Qt's line control before its history is emptied.
  static constexpr qsizetype kQtHistoryBudget = 1024;
  // From this length on the caret does not blink while the field has the focus.
  static constexpr qsizetype kSteadyCaretLength = 10000;

  explicit FieldEdit(QWidget* parent = nullptr);
  ~FieldEdit() override;

  // Undoes the last change, or the last undo (Ctrl+Z).
  void Undo();
  // Re-applies the change the last undo took back; nothing otherwise (Ctrl+Y).
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;

  // Qt's context menu with its undo, redo, cut, paste and delete entries wired to FieldEdit.
  // The caller owns the menu.
  QMenu* CreateContextMenu();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // How a change was made; runs of typing, of Backspace and of Delete merge.
  enum class ChangeKind { kOther, kTyping, kBackspace, kDelete };

  // One change: at `position`, `removed` was taken out and `inserted` characters put in.
  struct Change {
    qsizetype position = 0;
    QString removed;
    qsizetype inserted = 0;
    ChangeKind kind = ChangeKind::kOther;
  };

  void OnTextEdited();
  void OnTextChanged();
  void Record(Change change);
  // Replaces `length` characters at `position` by `with` as one change of `kind`.
  void Replace(qsizetype position, qsizetype length, const QString& with, ChangeKind kind);
  void ReplaceSelection(const QString& with, ChangeKind kind);
  void Paste(QClipboard::Mode mode);
  void CutSelection();
  void DeleteSelection(ChangeKind kind);
  // Swaps the record's characters back into the text: the work of Undo and Redo.
  void SwapRecord();
  // Sets `text` without any signal and without a record; cursor and selection as given.
  void SetTextQuietly(const QString& text, int selectionStart, int selectionLength, int cursor);
  // Emits textEdited and textChanged for a change FieldEdit made.
  void NotifyChange();
  bool HandleLargeEditKey(QKeyEvent* event);
  void SettleQtHistory();
  void UpdateCaretBlink();

  std::optional<Change> record_;
  bool undone_ = false;  // record_ holds a change that was undone
  QString known_;        // the text as of the last change seen
  ChangeKind pendingKind_ = ChangeKind::kOther;
  bool edited_ = false;     // textEdited came before the textChanged being handled
  bool applying_ = false;   // FieldEdit itself is setting the text
  bool composing_ = false;  // an input method shows a preedit text
  int eventDepth_ = 0;
  bool settleQueued_ = false;
  qsizetype qtHistoryChars_ = 0;  // characters changed through Qt since its history was emptied
};

}  // namespace kelvamor
