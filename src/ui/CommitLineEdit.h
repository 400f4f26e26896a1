// A text box whose entry is committed the way editor pages commit: when the
// box loses the focus and when Enter is pressed. It only reports; what a
// commit stores, and whether leaving the box commits at all, is up to the
// page (see commitRequested and edited).
#pragma once
#include <QLineEdit>

enum class CommitTrigger { FocusOut, Enter, Arrow };

class CCommitLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CCommitLineEdit(QWidget* parent = nullptr);

  // While the whole text equals `text` (the infinity sign of a numeric box),
  // a typed character replaces it and Backspace or Delete clears it.
  void setReplacedWhenTyping(const QString& text) { m_replaced = text; }

 signals:
  // The box lost the focus (not to a pop-up menu) or Enter was pressed.
  void commitRequested(CommitTrigger trigger);
  // Any key other than Enter was pressed in the box (before it acts).
  void edited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString m_replaced;
};
