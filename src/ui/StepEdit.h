// A committing text box with up and down arrows beside it; the arrows only
// report the step, the owner stores the new value and sets the text. Up and
// Down in the box step as the arrows do, Page Up and Page Down ten times.
// The numeric box with arrows is one of these with the range rules on top.
#pragma once
#include <QWidget>

#include "CommitLineEdit.h"

class QToolButton;

class CStepEdit : public QWidget {
  Q_OBJECT
 public:
  // A box that takes only `acceptedCharacters` and commits on leaving only
  // after typing (see CCommitLineEdit).
  CStepEdit(const QString& acceptedCharacters, int maxLength, QWidget* parent = nullptr);
  // A box with a plain CCommitLineEdit.
  explicit CStepEdit(QWidget* parent = nullptr);

  CCommitLineEdit* edit() const { return m_edit; }
  QToolButton* upButton() const { return m_up; }
  QToolButton* downButton() const { return m_down; }
  // True while a step comes from a key in the box (the focus stays there).
  bool steppingByKey() const { return m_steppingByKey; }

 signals:
  void stepRequested(bool up);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CStepEdit(CCommitLineEdit* edit, QWidget* parent);

  CCommitLineEdit* m_edit;
  QToolButton* m_up;
  QToolButton* m_down;
  bool m_steppingByKey = false;
};
