#include "NumericArrowBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QChar kSign(0x221E);

// Two loops side by side, for fonts without the sign.
QPixmap signPicture(int height, const QColor& colour) {
  const int h = std::max(8, height);
  QPixmap pixmap(h * 2, h);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(colour, std::max(1.0, h / 10.0)));
  const qreal r = h * 0.3;
  p.drawEllipse(QPointF(h - r, h / 2.0), r, r * 0.8);
  p.drawEllipse(QPointF(h + r, h / 2.0), r, r * 0.8);
  return pixmap;
}
}  // namespace

CNumericArrowBox::CNumericArrowBox(const NumericRange& range, QWidget* parent) : QWidget(parent) {
  m_edit = new CCommitLineEdit(this);
  m_up = new QToolButton(this);
  m_down = new QToolButton(this);
  for (QToolButton* b : {m_up, m_down}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setFixedSize(18, 12);
    b->setIconSize(QSize(8, 6));
  }
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  m_signPicture = new QLabel(m_edit);
  m_signPicture->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_signPicture->hide();

  auto* arrows = new QVBoxLayout;
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(m_up);
  arrows->addWidget(m_down);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  row->addWidget(m_edit, 1);
  row->addLayout(arrows);
  setFocusProxy(m_edit);

  connect(m_edit, &CCommitLineEdit::commitRequested, this, [this](CommitTrigger trigger) {
    if (trigger == CommitTrigger::FocusOut && m_gate && !m_gate()) return;
    commitTyped(trigger);
  });
  connect(m_edit, &CCommitLineEdit::edited, this, &CNumericArrowBox::edited);
  connect(m_up, &QToolButton::clicked, this, [this] { step(true); });
  connect(m_down, &QToolButton::clicked, this, [this] { step(false); });
  setRange(range);
}

void CNumericArrowBox::setRange(const NumericRange& range) {
  m_range = range;
  QString pattern = QStringLiteral("\\d{0,%1}").arg(range.maxChars);
  if (range.noLimit) pattern = QStringLiteral("(%1|%2)").arg(pattern, QString(kSign));
  m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_edit));
  m_edit->setReplacedWhenTyping(range.noLimit ? QString(kSign) : QString());
  show(m_value);
}

void CNumericArrowBox::setValue(int value) {
  m_value = value;
  show(value);
}

int CNumericArrowBox::shownValue() const {
  return static_cast<int>(leadingNumber(m_edit->text().toStdString()));
}

bool CNumericArrowBox::showsSignPicture() const { return !m_signPicture->isHidden(); }

void CNumericArrowBox::show(int value) {
  m_edit->setText(QString::fromStdString(numericText(m_range, value)));
  updateSignPicture();
}

void CNumericArrowBox::commitTyped(CommitTrigger trigger) {
  const auto parsed = parseTyped(m_range, m_edit->text().toStdString());
  if (!parsed) {
    show(m_value);
    emit entryRefused(trigger);
    return;
  }
  m_value = *parsed;
  show(m_value);
  emit valueCommitted(m_value, trigger);
}

void CNumericArrowBox::step(bool up) {
  if (m_arrowFocusTarget) m_arrowFocusTarget->setFocus(Qt::OtherFocusReason);
  const int shown = shownValue();
  m_value = up ? stepUp(m_range, shown) : stepDown(m_range, shown);
  show(m_value);
  emit valueCommitted(m_value, CommitTrigger::Arrow);
}

void CNumericArrowBox::updateSignPicture() {
  const bool sign = m_range.isNoLimit(m_value) && m_edit->text() == QString(kSign);
  const bool picture = sign && isEnabled() && !QFontMetrics(m_edit->font()).inFont(kSign);
  if (picture) {
    const int h = m_edit->fontMetrics().height() * 2 / 3;
    m_signPicture->setPixmap(signPicture(h, palette().color(QPalette::Text)));
    m_signPicture->setGeometry(6, 0, h * 2 + 2, m_edit->height());
  }
  m_signPicture->setVisible(picture);
  m_edit->setReadOnly(picture);
}

void CNumericArrowBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) updateSignPicture();
}
