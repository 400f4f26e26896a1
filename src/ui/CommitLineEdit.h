// A text box whose entry is committed, not taken key by key: Enter commits
// and sets the just-committed flag, any other key clears it, and losing the
// focus commits unless the flag is set or a read from the radio is pending.
// Only the accepted characters can be typed; Ctrl+C and Ctrl+V work, other
// Ctrl combinations are ignored.
#pragma once
#include <QLineEdit>

class CCommitLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  CCommitLineEdit(const QString& acceptedCharacters, int maxLength, QWidget* parent = nullptr);

  bool justCommitted() const { return m_justCommitted; }
  void setJustCommitted(bool on) { m_justCommitted = on; }
  // Commits a pending entry now (as a focus loss would).
  void commitPending();

 signals:
  void commitRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString m_accepted;
  bool m_justCommitted = true;
};
