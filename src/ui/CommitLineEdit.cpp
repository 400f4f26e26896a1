#include "CommitLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

CCommitLineEdit::CCommitLineEdit(QWidget* parent) : QLineEdit(parent) {}

void CCommitLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit commitRequested(CommitTrigger::Enter);
    event->accept();
    return;
  }
  emit edited();
  if (!m_replaced.isEmpty() && text() == m_replaced && !isReadOnly()) {
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
      clear();
      event->accept();
      return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint()) {
      // The typed character replaces the sign only where the validator takes it.
      QString candidate = typed;
      int pos = candidate.size();
      if (!validator() || validator()->validate(candidate, pos) != QValidator::Invalid) {
        setText(candidate);
        event->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void CCommitLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) emit commitRequested(CommitTrigger::FocusOut);
}
