#include "CommitLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "CodeplugImage.h"
#include "KeyRules.h"

CCommitLineEdit::CCommitLineEdit(QWidget* parent) : QLineEdit(parent) {}

CCommitLineEdit::CCommitLineEdit(const QString& acceptedCharacters, int maxLength, QWidget* parent)
    : QLineEdit(parent), m_accepted(acceptedCharacters), m_onlyAfterTyping(true) {
  setMaxLength(maxLength);
}

void CCommitLineEdit::commitPending() {
  if (m_onlyAfterTyping) {
    if (m_justCommitted) return;
    m_justCommitted = true;
  }
  emit commitRequested(CommitTrigger::FocusOut);
}

bool CCommitLineEdit::replaceWholeText(QKeyEvent* event) {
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

void CCommitLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    m_justCommitted = true;
    emit commitRequested(CommitTrigger::Enter);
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
    const bool copyOrPaste = isKeyWithExactly(event, Qt::Key_C, Qt::ControlModifier) ||
                             isKeyWithExactly(event, Qt::Key_V, Qt::ControlModifier);
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) {
      if (copyOrPaste) QLineEdit::keyPressEvent(event);
      else event->accept();
      return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !m_accepted.contains(typed.at(0))) {
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CCommitLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason) return;
  if (m_onlyAfterTyping && TransferKind == kTransferRead) return;
  commitPending();
}
