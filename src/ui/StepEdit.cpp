#include "StepEdit.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setFixedSize(18, 12);
  button->setAutoRepeat(true);
  return button;
}
}  // namespace

CStepEdit::CStepEdit(const QString& acceptedCharacters, int maxLength, QWidget* parent)
    : CStepEdit(new CCommitLineEdit(acceptedCharacters, maxLength), parent) {}

CStepEdit::CStepEdit(QWidget* parent) : CStepEdit(new CCommitLineEdit, parent) {}

CStepEdit::CStepEdit(CCommitLineEdit* edit, QWidget* parent) : QWidget(parent), m_edit(edit) {
  m_edit->setParent(this);
  m_up = arrowButton(Qt::UpArrow, this);
  m_down = arrowButton(Qt::DownArrow, this);
  auto* arrows = new QVBoxLayout;
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(m_up);
  arrows->addWidget(m_down);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  row->addWidget(m_edit, 1);
  row->addLayout(arrows);
  setFocusProxy(m_edit);
  connect(m_up, &QToolButton::clicked, this, [this] { emit stepRequested(true); });
  connect(m_down, &QToolButton::clicked, this, [this] { emit stepRequested(false); });
}
