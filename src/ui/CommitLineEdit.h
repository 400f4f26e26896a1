// A text box whose entry is committed the way editor pages commit, not key
// by key: Enter commits, and losing the focus (not to a pop-up) commits. It
// only reports (commitRequested); what a commit stores is up to the page.
//
// Options for the fields that need them:
// - accepted characters: only those can be typed; the editing keys (select
//   all, cut, copy, paste, word and line moves) work, other Ctrl/Alt
//   combinations are ignored;
// - commit only after typing: Enter sets the just-committed flag and any
//   other key clears it; leaving the box commits only while the flag is
//   clear, and never while a read from the radio is pending;
// - a replaced text (the infinity sign of a numeric box): while the whole
//   text equals it, a typed character replaces it and Backspace or Delete
//   clears it.
//
// Ctrl+Z and Ctrl+Y undo and redo the typing in the box while there is some;
// otherwise they are left to the window (Edit > Undo and Redo).
#pragma once
#include <QLineEdit>

enum class CommitTrigger { FocusOut, Enter, Arrow };

class CCommitLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CCommitLineEdit(QWidget* parent = nullptr);
  // A box that takes only `acceptedCharacters`, at most `maxLength` of them,
  // and commits on leaving only after typing.
  CCommitLineEdit(const QString& acceptedCharacters, int maxLength, QWidget* parent = nullptr);

  void setAcceptedCharacters(const QString& characters) { m_accepted = characters; }
  void setCommitOnlyAfterTyping(bool on) { m_onlyAfterTyping = on; }
  void setReplacedWhenTyping(const QString& text) { m_replaced = text; }

  bool justCommitted() const { return m_justCommitted; }
  void setJustCommitted(bool on) { m_justCommitted = on; }
  // Commits a pending entry now, as leaving the box would.
  void commitPending();

 signals:
  // Enter was pressed, or the box lost the focus (see the options).
  void commitRequested(CommitTrigger trigger);
  // Any key other than Enter was pressed in the box (before it acts).
  void edited();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool replaceWholeText(QKeyEvent* event);

  QString m_accepted;          // empty: any character
  QString m_replaced;
  bool m_onlyAfterTyping = false;
  bool m_justCommitted = true;
  bool m_typing = false;   // typed into since the last commit: Ctrl+Z/Ctrl+Y are the box's
  void endTyping();
};
