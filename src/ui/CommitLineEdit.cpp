/*
 * Turns key and focus events into commit requests. Enter and focus loss emit commitRequested, and
 * every other key emits edited first; after a commit, endTyping drops the box's undo history.
 * m_justCommitted stops repeated commits in boxes that commit only after typing. m_typing, set by
 * textEdited, decides in event() whether Ctrl+Z and Ctrl+Y stay with the box. keyPressEvent checks
 * undo keys first, then Enter, then a whole replaced text, then the accepted characters, and
 * passes the rest to the base handler.
 */
#include "CommitLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QValidator>

#include "CodeplugImage.h"
#include "KeyRules.h"

namespace {
// The editing keys every box honours, also one that takes only some
// characters.
bool isEditingKey(const QKeyEvent* event) {
  // Built once. A modified key that matches any of these gets through even in a box that takes
  // only some characters.
  static const QKeySequence::StandardKey kKeys[] = {
      QKeySequence::SelectAll,          QKeySequence::Copy,           QKeySequence::Cut,
      QKeySequence::Paste,              QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
      QKeySequence::SelectNextWord,     QKeySequence::SelectPreviousWord, QKeySequence::MoveToStartOfLine,
      QKeySequence::MoveToEndOfLine,    QKeySequence::SelectStartOfLine,  QKeySequence::SelectEndOfLine,
      QKeySequence::DeleteStartOfWord,  QKeySequence::DeleteEndOfWord};
  for (const QKeySequence::StandardKey key : kKeys)
    if (event->matches(key)) return true;
  return false;
}

enum class UndoKey { None, Undo, Redo };
UndoKey undoKeyOf(const QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo)) return UndoKey::Undo;
  // Ctrl+Y also counts as redo, besides the platform's redo sequence, but only with no Shift or
  // Alt held.
  if (event->matches(QKeySequence::Redo) || isKeyWithExactly(event, Qt::Key_Y, Qt::ControlModifier)) return UndoKey::Redo;
  return UndoKey::None;
}
}  // namespace

CCommitLineEdit::CCommitLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Only user edits set the flag, because textEdited is not emitted for setText, so the reset in
  // endTyping holds.
  connect(this, &QLineEdit::textEdited, this, [this] { m_typing = true; });
}

CCommitLineEdit::CCommitLineEdit(const QString& acceptedCharacters, int maxLength, QWidget* parent)
    : CCommitLineEdit(parent) {
  m_accepted = acceptedCharacters;
  // m_justCommitted starts true, so such a box does not commit on leaving until some key clears
  // the flag.
  m_onlyAfterTyping = true;
  setMaxLength(maxLength);
}

// After a commit the box's own undo starts afresh: what was typed before
// is the window's to undo.
void CCommitLineEdit::endTyping() {
  m_typing = false;
  // With no history there is nothing to drop, and the text and cursor are left alone.
  if (!isUndoAvailable() && !isRedoAvailable()) return;
  const int cursor = cursorPosition();
  setText(text());   // a text set anew has no undo history
  // setText moves the cursor to the end, so the old position is put back.
  setCursorPosition(cursor);
}

void CCommitLineEdit::commitPending() {
  if (m_onlyAfterTyping) {
    // A second commit in a row is skipped until a key clears the flag, so Enter followed by
    // leaving the box commits once.
    if (m_justCommitted) return;
    m_justCommitted = true;
  }
  const QPointer<CCommitLineEdit> self(this);   // a commit may take the page away
  emit commitRequested(CommitTrigger::FocusOut);
  // endTyping runs only if the box outlived the handlers of the signal.
  if (self) endTyping();
}

bool CCommitLineEdit::replaceWholeText(QKeyEvent* event) {
  // Works only while the text is exactly the replaced text and the box is editable; an empty
  // replaced text turns this off.
  if (m_replaced.isEmpty() || text() != m_replaced || isReadOnly()) return false;
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
    clear();
    return true;
  }
  const QString typed = event->text();
  if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
  // The typed character replaces the sign only where the validator takes it.
  QString candidate = typed;
  int pos = candidate.size();
  if (validator() && validator()->validate(candidate, pos) == QValidator::Invalid) return false;
  setText(candidate);
  return true;
}

bool CCommitLineEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The box keeps Ctrl+Z / Ctrl+Y only while it has typing to undo or
    // redo; otherwise the window's Edit > Undo / Redo takes them.
    const UndoKey key = undoKeyOf(static_cast<QKeyEvent*>(event));
    if (key != UndoKey::None) {
      const bool ours = m_typing && (key == UndoKey::Undo ? isUndoAvailable() : isRedoAvailable());
      // Accepting the override keeps the key for keyPressEvent; leaving it unaccepted lets the
      // window's shortcut fire.
      event->setAccepted(ours && !isReadOnly());
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CCommitLineEdit::keyPressEvent(QKeyEvent* event) {
  if (const UndoKey key = undoKeyOf(event); key != UndoKey::None) {
    key == UndoKey::Undo ? undo() : redo();
    // An undo or redo is an edit, so it clears the just-committed flag and leaving the box commits
    // again.
    m_justCommitted = false;
    emit edited();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Set before the signal, so the handlers, and any focus loss they cause, see the entry as
    // already committed.
    m_justCommitted = true;
    const QPointer<CCommitLineEdit> self(this);
    emit commitRequested(CommitTrigger::Enter);
    if (self) endTyping();
    event->accept();
    return;
  }
  m_justCommitted = false;
  emit edited();
  if (replaceWholeText(event)) {
    event->accept();
    return;
  }
  if (!m_accepted.isEmpty()) {
    // In a filtered box, a modified key that is not an editing key is accepted and dropped, so it
    // neither acts in the box nor goes on to its parent.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) {
      if (isEditingKey(event)) QLineEdit::keyPressEvent(event);
      else event->accept();
      return;
    }
    const QString typed = event->text();
    // Keys with no printable text, such as arrows and Backspace, still reach the base handler.
    // With the characters 0 to 9 accepted, typing 'a' is dropped and '5' is inserted.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !m_accepted.contains(typed.at(0))) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CCommitLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The base handler always runs first; focus going to a pop-up such as a menu or a list does not
  // commit.
  if (event->reason() == Qt::PopupFocusReason) return;
  if (m_onlyAfterTyping && TransferKind == kTransferRead) return;
  commitPending();
}
