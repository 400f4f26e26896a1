#include "StepEdit.h"

#include <cstdlib>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kPageSteps = 10;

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
  // The box takes the focus for its text box: it has a place of its own in
  // a keyboard order, and its text box and arrows move with it.
  setFocusPolicy(m_edit->focusPolicy());
  setFocusProxy(m_edit);
  m_edit->installEventFilter(this);
  connect(m_up, &QToolButton::clicked, this, [this] { emit stepRequested(true); });
  connect(m_down, &QToolButton::clicked, this, [this] { emit stepRequested(false); });
}

bool CStepEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_edit || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  int steps = 0;
  switch (key->key()) {
    case Qt::Key_Up: steps = 1; break;
    case Qt::Key_Down: steps = -1; break;
    case Qt::Key_PageUp: steps = kPageSteps; break;
    case Qt::Key_PageDown: steps = -kPageSteps; break;
    default: return false;
  }
  // As a click on the arrow would, the text typed is committed first;
  // nothing happens while that arrow is disabled.
  const QToolButton* arrow = steps > 0 ? m_up : m_down;
  if (!arrow->isEnabled()) return true;
  m_edit->commitPending();
  m_steppingByKey = true;
  for (int i = 0; i < std::abs(steps) && arrow->isEnabled(); ++i) emit stepRequested(steps > 0);
  m_steppingByKey = false;
  return true;
}
