#include "CommitLineEdit.h"

#include <QKeyEvent>

#include "CodeplugImage.h"
#include "KeyRules.h"

CCommitLineEdit::CCommitLineEdit(const QString& acceptedCharacters, int maxLength, QWidget* parent)
    : QLineEdit(parent), m_accepted(acceptedCharacters) {
  setMaxLength(maxLength);
}

void CCommitLineEdit::commitPending() {
  if (m_justCommitted) return;
  m_justCommitted = true;
  emit commitRequested();
}

void CCommitLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    m_justCommitted = true;
    emit commitRequested();
    event->accept();
    return;
  }
  m_justCommitted = false;
  const bool copyOrPaste = isKeyWithExactly(event, Qt::Key_C, Qt::ControlModifier) ||
                           isKeyWithExactly(event, Qt::Key_V, Qt::ControlModifier);
  if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) {
    if (copyOrPaste) QLineEdit::keyPressEvent(event);
    else event->accept();
    return;
  }
  const QString text = event->text();
  if (!text.isEmpty() && text.at(0).isPrint() && !m_accepted.contains(text.at(0))) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CCommitLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason || TransferKind == kTransferRead) return;
  commitPending();
}
