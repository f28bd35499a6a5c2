// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/field_edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleHints>
#include <algorithm>
#include <functional>
#include <utility>

namespace kelvamor {
namespace {

// The field that holds the caret steady, and the flash time it replaced. Only the focus
// widget's caret blinks, so one owner at a time is enough.
FieldEdit* steadyCaretOwner = nullptr;
// Meaningful while steadyCaretOwner is set: UpdateCaretBlink() fills it when a field takes over
// from nobody, and it is written back when the owner lets go.
int savedFlashTime = 0;

// QKeyEvent::matches(key): whether the event's key with its modifiers, keypad and group
// switch aside, is one of the platform's bindings of `key`. Qt asks the platform theme for
// the list on every call and builds it anew, and a typed character goes through some forty
// such questions here before Qt's own; the bindings are the platform's for the life of the
// program, so each list is asked for once.
bool Matches(const QKeyEvent* event, QKeySequence::StandardKey key) {
  static QHash<int, QList<QKeySequence>> bindings;
  auto found = bindings.constFind(key);
  if (found == bindings.constEnd()) found = bindings.insert(key, QKeySequence::keyBindings(key));
  const QKeySequence pressed(
      (event->modifiers() | event->key()) & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier));
  return found->contains(pressed);
}

// Drops the keypad flag, so that Delete on the number pad compares equal to Qt::NoModifier just as
// the main key does.
Qt::KeyboardModifiers Modifiers(const QKeyEvent* event) {
  return event->modifiers() & ~Qt::KeypadModifier;
}

bool IsRedoKey(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = Modifiers(event);
  return Matches(event, QKeySequence::Redo) ||
         (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Y) ||
         (modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Z);
}

bool IsUndoKey(const QKeyEvent* event) {
  return !IsRedoKey(event) &&
         (Matches(event, QKeySequence::Undo) ||
          (Modifiers(event) == Qt::ControlModifier && event->key() == Qt::Key_Z));
}

// Whether Qt's line control would insert the key's text: no editing or movement key of its
// own, and a character it accepts as input (a printable one, a private-use one or a
// formatting one; with Ctrl or Ctrl+Shift only a formatting one, so AltGr still types).
bool IsTyping(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    return false;
  }
  static const QKeySequence::StandardKey kEditingKeys[] = {QKeySequence::Undo,
                                                           QKeySequence::Redo,
                                                           QKeySequence::SelectAll,
                                                           QKeySequence::Copy,
                                                           QKeySequence::Paste,
                                                           QKeySequence::Cut,
                                                           QKeySequence::DeleteEndOfLine,
                                                           QKeySequence::MoveToStartOfLine,
                                                           QKeySequence::MoveToStartOfBlock,
                                                           QKeySequence::MoveToEndOfLine,
                                                           QKeySequence::MoveToEndOfBlock,
                                                           QKeySequence::SelectStartOfLine,
                                                           QKeySequence::SelectStartOfBlock,
                                                           QKeySequence::SelectEndOfLine,
                                                           QKeySequence::SelectEndOfBlock,
                                                           QKeySequence::MoveToNextChar,
                                                           QKeySequence::SelectNextChar,
                                                           QKeySequence::MoveToPreviousChar,
                                                           QKeySequence::SelectPreviousChar,
                                                           QKeySequence::MoveToNextWord,
                                                           QKeySequence::MoveToPreviousWord,
                                                           QKeySequence::SelectNextWord,
                                                           QKeySequence::SelectPreviousWord,
                                                           QKeySequence::Delete,
                                                           QKeySequence::DeleteEndOfWord,
                                                           QKeySequence::DeleteStartOfWord,
                                                           QKeySequence::DeleteCompleteLine};
  for (const QKeySequence::StandardKey key : kEditingKeys) {
    if (Matches(event, key)) return false;
  }
  const QChar first = text.front();
  if (first.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
    return false;
  }
  return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
         (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
  // First connected, so these run before anyone else hears of a change.
  connect(this, &QLineEdit::textEdited, this, &FieldEdit::OnTextEdited);
  // QLineEdit emits textEdited before textChanged for a user's edit, so OnTextChanged finds
  // edited_ already set; setText() emits textChanged alone.
  connect(this, &QLineEdit::textChanged, this, &FieldEdit::OnTextChanged);
}

// The flash time belongs to the whole application, so a field that dies while holding it must give
// it back, and must not leave a dangling owner pointer behind.
FieldEdit::~FieldEdit() {
  if (steadyCaretOwner == this) {
    steadyCaretOwner = nullptr;
    QGuiApplication::styleHints()->setCursorFlashTime(savedFlashTime);
  }
}

// Stays true after an undo: there is one record, and undoing again swaps the change back in.
bool FieldEdit::CanUndo() const { return record_.has_value() && !isReadOnly(); }

bool FieldEdit::CanRedo() const { return record_.has_value() && undone_ && !isReadOnly(); }

void FieldEdit::Undo() {
  if (!CanUndo() || composing_) return;
  SwapRecord();
  undone_ = !undone_;
}

void FieldEdit::Redo() {
  if (!CanRedo() || composing_) return;
  SwapRecord();
  undone_ = false;
}

// Exchanges the recorded insertion for the recorded removal and turns the record into its own
// inverse, so the same call serves undo and redo. With the text "1305" and a record of "2"
// replaced by one character at position 1, the text becomes "1205" and the record then holds "3"
// as removed and 1 as inserted. The kind kOther keeps later edits from merging into it.
void FieldEdit::SwapRecord() {
  QString now = text();
  Change& change = *record_;
  // A change made behind the field's back (its signals blocked) leaves the record stale.
  if (now != known_ || change.position + change.inserted > now.size()) {
    // Applied to a different text, the positions would cut out the wrong characters, so the record
    // is dropped and the text is left as it is.
    record_.reset();
    undone_ = false;
    return;
  }
  // Copied before the replacement below overwrites these characters; they are what the next swap
  // puts back.
  QString taken = now.mid(change.position, change.inserted);
  now.replace(change.position, change.inserted, change.removed);
  const qsizetype putBack = change.removed.size();
  change = Change{change.position, std::move(taken), putBack, ChangeKind::kOther};
  const int start = static_cast<int>(change.position);
  // Selects the text that was put back, with the caret at its end. If nothing was put back, as
  // when typing is undone, the caret goes to where the change began.
  SetTextQuietly(now, start, static_cast<int>(putBack), start + static_cast<int>(putBack));
  NotifyChange();
}

// The caller owns the returned menu. Entries that match no label below, such as Copy, keep Qt's
// own handling.
QMenu* FieldEdit::CreateContextMenu() {
  QMenu* menu = createStandardContextMenu();
  // Qt's entries, found by the label Qt gives them in the language it shows (the shortcut
  // follows a TAB); their slots are Qt's line control's, which records into Qt's history.
  struct Entry {
    const char* label;  // QLineEdit's source text
    std::function<void()> run;
    // Empty leaves the enabled state as Qt set it.
    std::optional<bool> enabled;  // what FieldEdit knows better than Qt
  };
  const Entry entries[] = {
      {"&Undo", [this] { Undo(); }, CanUndo()},
      {"&Redo", [this] { Redo(); }, CanRedo()},
      {"Cu&t", [this] { CutSelection(); }, std::nullopt},
      {"&Paste", [this] { Paste(QClipboard::Clipboard); }, std::nullopt},
      {"Delete", [this] { DeleteSelection(ChangeKind::kOther); }, std::nullopt},
  };
  for (QAction* action : menu->actions()) {
    const QString label = action->text().section(QLatin1Char('\t'), 0, 0);
    for (const Entry& entry : entries) {
      if (label != QLineEdit::tr(entry.label)) continue;
      // Qt's slots must go before the new one is connected, or one click would run both edits.
      action->disconnect(this);
      for (QObject* child : children()) {
        // The menu is a child of this field too, and it listens to its own actions, so its
        // connections have to stay.
        if (child != menu) action->disconnect(child);  // the line control's delete slot
      }
      // The connection keeps its own copy of entry.run, so the menu goes on working after the
      // local table is gone.
      connect(action, &QAction::triggered, this, entry.run);
      if (entry.enabled) action->setEnabled(*entry.enabled);
      break;
    }
  }
  return menu;
}

bool FieldEdit::event(QEvent* event) {
  // Accepting the override makes Qt deliver the key to this field as a normal key press instead of
  // triggering a window shortcut on the same keys.
  if (event->type() == QEvent::ShortcutOverride && !isReadOnly()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsUndoKey(key) || IsRedoKey(key)) {  // Ctrl+Y and Ctrl+Shift+Z on every platform
      key->accept();
      return true;
    }
  }
  // Events can nest, since handling one may send another. Counting the depth delays the settling
  // until the outermost one is done; it calls setText(), which must not replace the text while
  // Qt's handler is still working on it.
  ++eventDepth_;
  const bool handled = QLineEdit::event(event);
  --eventDepth_;
  if (eventDepth_ == 0) SettleQtHistory();
  return handled;
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
  if (IsUndoKey(event) || IsRedoKey(event)) {  // never Qt's own undo (Undo() checks the state)
    IsUndoKey(event) ? Undo() : Redo();
    event->accept();
    return;
  }
  if (!isReadOnly() && !composing_) {
    if (Matches(event, QKeySequence::Paste)) {
      // Ctrl+Shift+Insert pastes the X11 selection, as in Qt.
      const bool selection = Modifiers(event) == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             event->key() == Qt::Key_Insert &&
                             QGuiApplication::clipboard()->supportsSelection();
      Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
      event->accept();
      return;
    }
    if (HandleLargeEditKey(event)) {
      event->accept();
      return;
    }
  }
  const Qt::KeyboardModifiers modifiers = Modifiers(event);
  if (event->key() == Qt::Key_Backspace &&
      (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
    pendingKind_ = ChangeKind::kBackspace;
  } else if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    pendingKind_ = ChangeKind::kDelete;
  } else if (IsTyping(event)) {
    pendingKind_ = ChangeKind::kTyping;
  }
  QLineEdit::keyPressEvent(event);
  pendingKind_ = ChangeKind::kOther;
}

bool FieldEdit::HandleLargeEditKey(QKeyEvent* event) {
  const qsizetype selected = hasSelectedText() ? selectionLength() : 0;
  const Qt::KeyboardModifiers modifiers = Modifiers(event);
  if (Matches(event, QKeySequence::Cut)) {
    if (selected <= kLargeEdit) return false;
    CutSelection();
    return true;
  }
  if (Matches(event, QKeySequence::DeleteEndOfLine)) {  // Ctrl+K: cut to the end
    const int cursor = cursorPosition();
    if (text().size() - cursor <= kLargeEdit) return false;
    setSelection(cursor, static_cast<int>(text().size()) - cursor);
    CutSelection();
    return true;
  }
  if (Matches(event, QKeySequence::DeleteCompleteLine)) {  // Ctrl+U: cut everything
    if (text().size() <= kLargeEdit) return false;
    selectAll();
    CutSelection();
    return true;
  }
  const bool wordKey = Matches(event, QKeySequence::DeleteStartOfWord) ||
                       Matches(event, QKeySequence::DeleteEndOfWord);
  if (wordKey) {
    // Qt deletes the selection, or else selects to the word's edge and deletes that: a
    // word of a million zeros is a large edit too.
    if (!hasSelectedText()) {
      Matches(event, QKeySequence::DeleteStartOfWord) ? cursorWordBackward(true)
                                                      : cursorWordForward(true);
    }
    if (hasSelectedText()) DeleteSelection(ChangeKind::kOther);
    return true;
  }
  if (selected <= kLargeEdit) return false;
  if (Matches(event, QKeySequence::Delete) ||
      (event->key() == Qt::Key_Backspace &&
       (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))) {
    DeleteSelection(event->key() == Qt::Key_Backspace ? ChangeKind::kBackspace
                                                      : ChangeKind::kDelete);
    return true;
  }
  if (IsTyping(event)) {
    ReplaceSelection(event->text(), ChangeKind::kTyping);
    return true;
  }
  return false;
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) pendingKind_ = ChangeKind::kTyping;
  QLineEdit::inputMethodEvent(event);
  pendingKind_ = ChangeKind::kOther;
  // Set before control returns to event(), where SettleQtHistory() relies on it to leave a running
  // composition alone.
  composing_ = !event->preeditString().isEmpty();
}

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  // popup() returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the X11 selection where the press put the caret.
  if (event->button() == Qt::MiddleButton && !isReadOnly() && !composing_ &&
      QGuiApplication::clipboard()->supportsSelection()) {
    // Without this, Paste() would replace the selection instead of inserting at the caret.
    deselect();
    Paste(QClipboard::Selection);
    // Qt still needs the release to finish its mouse handling, but with the middle button in it
    // QLineEdit would paste a second time.
    QMouseEvent rest(event->type(), event->position(), event->scenePosition(),
                     event->globalPosition(), Qt::NoButton, event->buttons(), event->modifiers(),
                     event->pointingDevice());
    QLineEdit::mouseReleaseEvent(&rest);
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void FieldEdit::dropEvent(QDropEvent* event) {
  const QString dropped = event->mimeData()->text();
  // A drag that started in this field stays with Qt, which also has to take the moved text out of
  // its old place.
  if (dropped.size() <= kLargeEdit || isReadOnly() || composing_ || event->source() == this) {
    QLineEdit::dropEvent(event);
    return;
  }
  const int position = cursorPositionAt(event->position().toPoint());
  setCursorPosition(position);
  event->acceptProposedAction();
  Replace(position, 0, dropped, ChangeKind::kOther);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  UpdateCaretBlink();
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  UpdateCaretBlink();
}

void FieldEdit::OnTextEdited() {
  if (!applying_) edited_ = true;
}

// Works out what changed by comparing the new text with known_, then records a user's edit or
// forgets the record after a change by code. The edits that FieldEdit applies itself are recorded
// by their callers and leave at the first test.
void FieldEdit::OnTextChanged() {
  if (applying_) {  // FieldEdit's own notification: recorded already
    // Cleared now and not after the emission, so that a setText() from a later listener is treated
    // as the new change it is.
    applying_ = false;
    return;
  }
  const QString now = text();
  const QString before = std::exchange(known_, now);
  const qsizetype oldLength = before.size();
  const qsizetype newLength = now.size();
  const qsizetype common = std::min(oldLength, newLength);
  const QChar* a = before.constData();
  const QChar* b = now.constData();
  // Prefix and suffix are measured independently and may overlap: from "100" to "1000" the prefix
  // is 3 and the suffix 2, though the old text has just 3 characters.
  const qsizetype prefix = std::mismatch(a, a + common, b).first - a;
  qsizetype suffix = 0;
  while (suffix < common && a[oldLength - 1 - suffix] == b[newLength - 1 - suffix]) ++suffix;

  // Where several changes give the same text (a "0" typed into "100"), take the one that ends
  // at the caret, which is where Qt's edits leave it; else the one furthest to the right.
  Change change;
  const qsizetype cursor = cursorPosition();
  const qsizetype growth = newLength - oldLength;
  // The caret can be the end of the change only if everything to its right is unchanged, that is,
  // lies within the common suffix.
  if (cursor >= 0 && cursor <= newLength && newLength - cursor <= suffix) {
    // The smallest removal that fits. At least -growth keeps inserted from going negative, and the
    // last term keeps position within the common prefix. For "100" to "1000" with the caret at 2
    // it is max(0, -1, -2) = 0, giving one character inserted at position 1. For "1250" to "1350"
    // with the caret at 2 it is 1: the "2" at position 1 is replaced by one character.
    const qsizetype removed = std::max({qsizetype{0}, -growth, cursor - growth - prefix});
    change.position = cursor - removed - growth;
    change.removed = before.mid(change.position, removed);
    change.inserted = removed + growth;
  } else {
    // Capping the tail stops it from overlapping the prefix. As the prefix takes all it can, the
    // change lands as far right as possible: "100" to "1000" becomes an insertion at position 3.
    const qsizetype tail = std::min(suffix, common - prefix);
    change.position = prefix;
    change.removed = before.mid(prefix, oldLength - prefix - tail);
    change.inserted = newLength - prefix - tail;
  }
  change.kind = pendingKind_;
  // A running estimate of what Qt's own history holds. Removed and inserted text both count, with
  // a fixed amount on top, so that many tiny edits add up too.
  qtHistoryChars_ += change.removed.size() + change.inserted + 2;

  if (!std::exchange(edited_, false)) {
    // setText() or clear() by code: the edit control forgets its undo then.
    record_.reset();
    undone_ = false;
    if (!QLineEdit::isUndoAvailable()) qtHistoryChars_ = 0;  // setText() emptied it
  } else if (!change.removed.isEmpty() || change.inserted > 0) {
    Record(std::move(change));
  }
  // Inside an event, event() settles at the end. Here Qt is still in the middle of emitting, so
  // the work is queued, and settleQueued_ keeps a burst of changes from queuing it more than once.
  if (qtHistoryChars_ > kQtHistoryBudget && eventDepth_ == 0 && !settleQueued_) {
    // Changed by code or by a menu entry outside this field's events: settle afterwards.
    settleQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          settleQueued_ = false;
          SettleQtHistory();
        },
        Qt::QueuedConnection);
  }
  // The new length may have crossed the steady caret limit in either direction.
  UpdateCaretBlink();
}

// Extends the record when the change carries on the last one of the same kind, otherwise replaces
// it, and the older change can no longer be undone. After an undo a new change does not merge.
void FieldEdit::Record(Change change) {
  if (record_ && !undone_ && record_->kind == change.kind) {
    Change& last = *record_;
    switch (change.kind) {
      case ChangeKind::kTyping:
        // Typing continues if it starts where the last insertion ended: "1" at position 0 and then
        // "2" at position 1 become one insertion of 2 characters.
        if (change.removed.isEmpty() && change.position == last.position + last.inserted) {
          last.inserted += change.inserted;
          return;
        }
        break;
      case ChangeKind::kBackspace:
        // Backspace moves left, so the new piece goes in front: from "123", removing "3" at 2 and
        // then "2" at 1 gives "23" removed at position 1.
        if (change.inserted == 0 && last.inserted == 0 &&
            change.position + change.removed.size() == last.position) {
          last.removed.prepend(change.removed);
          last.position = change.position;
          return;
        }
        break;
      case ChangeKind::kDelete:
        // Delete keeps the caret in place and draws the text towards it, so the position is
        // unchanged and the new piece goes behind.
        if (change.inserted == 0 && last.inserted == 0 && change.position == last.position) {
          last.removed.append(change.removed);
          return;
        }
        break;
      case ChangeKind::kOther:
        break;
    }
  }
  record_ = std::move(change);
  undone_ = false;
}

// Makes an edit without Qt's history. The order matters: the text is set silently, the change
// recorded, and listeners told last, so they see the new text and a matching CanUndo().
void FieldEdit::Replace(qsizetype position, qsizetype length, const QString& with,
                        ChangeKind kind) {
  QString now = text();
  // As Qt's insert(): what does not fit within maxLength is dropped.
  const qsizetype room = std::max(qsizetype{0}, maxLength() - (now.size() - length));
  const QString inserted = with.size() > room ? with.left(room) : with;
  Change change{position, now.mid(position, length), inserted.size(), kind};
  now.replace(position, length, inserted);
  const int cursor = static_cast<int>(position + inserted.size());
  SetTextQuietly(now, cursor, 0, cursor);
  Record(std::move(change));
  NotifyChange();
}

void FieldEdit::ReplaceSelection(const QString& with, ChangeKind kind) {
  if (hasSelectedText()) {
    Replace(selectionStart(), selectionLength(), with, kind);
  } else {
    Replace(cursorPosition(), 0, with, kind);
  }
}

// Does not look at isReadOnly() itself; the key and mouse handlers test it before they call. With
// an empty clipboard, a selection is still deleted.
void FieldEdit::Paste(QClipboard::Mode mode) {
  const QString clip = QGuiApplication::clipboard()->text(mode);
  if (clip.isEmpty() && !hasSelectedText()) return;  // as Qt: nothing to do
  ReplaceSelection(clip, ChangeKind::kOther);
}

void FieldEdit::CutSelection() {
  if (!hasSelectedText() || isReadOnly()) return;
  copy();
  DeleteSelection(ChangeKind::kOther);
}

// Both ways end in Record(): a large selection through Replace(), a small one through del() and
// OnTextChanged, which reads the kind from pendingKind_.
void FieldEdit::DeleteSelection(ChangeKind kind) {
  if (!hasSelectedText() || isReadOnly()) return;
  if (selectionLength() > kLargeEdit) {
    Replace(selectionStart(), selectionLength(), QString(), kind);
    return;
  }
  pendingKind_ = kind;
  del();  // Qt's own, for a small selection
  pendingKind_ = ChangeKind::kOther;
}

// With signals blocked, OnTextChanged does not run, so the undo record survives and known_ and
// qtHistoryChars_ are brought up to date here. Callers that really change the text call
// NotifyChange() afterwards.
void FieldEdit::SetTextQuietly(const QString& text, int selectionStart, int selectionLength,
                               int cursor) {
  {
    const QSignalBlocker blocker(this);
    setText(text);  // empties Qt's history as well
    if (selectionLength > 0) {
      if (cursor == selectionStart) {
        // A negative length selects backwards, which leaves the caret at the left end.
        setSelection(selectionStart + selectionLength, -selectionLength);
      } else {
        setSelection(selectionStart, selectionLength);
      }
    } else {
      setCursorPosition(cursor);
    }
  }
  // Read back from the edit, because setText() may have cut the text to maxLength and SwapRecord()
  // compares known_ with the real text.
  known_ = this->text();
  qtHistoryChars_ = 0;
}

// Sends the two signals in the order Qt uses for a user's edit. Both carry the same copy, even if
// a listener changes the text in between.
void FieldEdit::NotifyChange() {
  const QString now = text();
  applying_ = true;  // OnTextChanged, connected first, takes it back at once
  emit textEdited(now);
  emit textChanged(now);
  applying_ = false;  // should someone have blocked the field's signals meanwhile
  UpdateCaretBlink();
}

// Empties Qt's undo history once it is over budget by setting the same text again, then restores
// the selection, caret and modified flag that setText() resets. Listeners hear nothing, as the
// text is the same.
void FieldEdit::SettleQtHistory() {
  if (composing_ || qtHistoryChars_ <= kQtHistoryBudget) return;
  qtHistoryChars_ = 0;  // setText() sends events of its own, which end in here again
  const int start = selectionStart();
  const int length = hasSelectedText() ? selectionLength() : 0;
  const bool modified = isModified();
  SetTextQuietly(text(), start, length, cursorPosition());
  setModified(modified);
}

// Has to run whenever the focus or the text length changes, since steadiness depends on both.
void FieldEdit::UpdateCaretBlink() {
  const bool steady = hasFocus() && text().size() >= kSteadyCaretLength;
  QStyleHints* hints = QGuiApplication::styleHints();
  if (steady && steadyCaretOwner != this) {
    // If another field still holds the caret steady, the current flash time is its 0, and saving
    // that would lose the real value.
    if (steadyCaretOwner == nullptr) savedFlashTime = hints->cursorFlashTime();
    steadyCaretOwner = this;
    hints->setCursorFlashTime(0);  // the focused line control stops its blink timer
  } else if (!steady && steadyCaretOwner == this) {
    steadyCaretOwner = nullptr;
    hints->setCursorFlashTime(savedFlashTime);
  }
}

}  // namespace kelvamor
