#include "PageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "AccessibleNames.h"
#include "ListWidth.h"
#include "TitleBand.h"

namespace {
constexpr int kNotchEighths = 120;   // one mouse-wheel notch in angleDelta units
}

CPageView::CPageView(const BiText& title, QWidget* parent, const int* recordNumber)
    : QScrollArea(parent), m_titleText(title), m_recordNumber(recordNumber) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // Tab from the tree goes straight to the page's first field, not to the
  // scroll area around it.
  setFocusPolicy(Qt::NoFocus);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("pageContent"));
  auto* outer = m_outer = new QVBoxLayout(content);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  m_title = new CTitleBand(CTitleBand::Level::Title, content);
  m_title->setObjectName(QStringLiteral("pageTitle"));
  outer->addWidget(m_title);
  m_body = new QVBoxLayout;
  m_body->setContentsMargins(16, 12, 16, 12);
  m_body->setSpacing(8);
  outer->addLayout(m_body);
  outer->addStretch(1);
  setWidget(content);

  // Clicks that no field takes end up at the content widget.
  content->installEventFilter(this);
  m_title->setText(titleText());
}

QString CPageView::titleText() const {
  QString text = QString::fromUtf8(m_titleText.text());
  if (m_recordNumber) text += QString::number(*m_recordNumber + 1);
  return text;
}

void CPageView::initialUpdate() {
  m_title->refreshFont();
  m_title->setText(titleText());
  setAccessibleName(titleText());   // what a screen reader says of the page first
  loadFromImage();
  fitListsToItems(widget());
  nameFieldsByLabels(this);   // the labels follow the language
  // Enter presses the page's button that has the focus, as Space does.
  for (QPushButton* button : widget()->findChildren<QPushButton*>()) button->installEventFilter(this);
}

void CPageView::letBodyFill() {
  // The stretch below the body goes; the body stretches instead.
  delete m_outer->takeAt(m_outer->count() - 1);
  m_outer->setStretchFactor(m_body, 1);
}

void CPageView::detachFields() {
  for (QObject* field : widget()->findChildren<QObject*>()) disconnect(field, nullptr, this, nullptr);
}

void CPageView::backgroundClicked() { m_title->setFocus(Qt::MouseFocusReason); }

void CPageView::wheelEvent(QWheelEvent* event) {
  // 50 pixels per notch; fractions of a notch (smooth wheels) accumulate.
  m_wheelRemainder += event->angleDelta().y();
  const int notches = m_wheelRemainder / kNotchEighths;
  m_wheelRemainder -= notches * kNotchEighths;
  if (notches != 0) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - notches * kWheelStepPixels);
  }
  event->accept();
}

bool CPageView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* button = qobject_cast<QPushButton*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (button && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      button->click();
      return true;
    }
  }
  if (watched == widget() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    backgroundClicked();
  }
  return QScrollArea::eventFilter(watched, event);
}
