/*
 * Implements the numeric box with arrows on top of CStepEdit. The text box's commit requests go to
 * commitTyped, and the arrow step requests go to step. Both store the new value in m_value, show
 * it again, and emit valueCommitted. setRange rebuilds the validator from the range. show writes
 * the text and accessible description. updateSignPicture decides whether a drawn picture stands in
 * for the no-limit sign; changeEvent reruns that decision when the enabled state or the font
 * changes.
 */
#include "NumericArrowBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "CodeplugImage.h"
#include "EntryReason.h"
#include "EntryReasons.h"
#include "MessageBox.h"

namespace {
const QChar kSign(0x221E);
const BiText kNoLimitWord{"no limit", "无限制"};

// Two loops side by side, for fonts without the sign; drawn with the
// screen's pixels per point, so it stays sharp at 200 %.
QPixmap signPicture(int height, const QColor& colour, qreal pixelRatio) {
  // Heights below 8 are raised to 8. For h = 12 the picture is 24 by 12, r is 3.6, and the loops
  // are centred at x 8.4 and 15.6, so they touch at x 12.
  const int h = std::max(8, height);
  // The backing pixmap is scaled by the ratio and tagged with it, so it paints at its logical size
  // with full detail.
  QPixmap pixmap(QSize(h * 2, h) * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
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

CNumericArrowBox::CNumericArrowBox(const NumericRange& range, QWidget* parent) : CStepEdit(parent) {
  for (QToolButton* b : {upButton(), downButton()}) b->setIconSize(QSize(8, 6));
  m_signPicture = new QLabel(edit());
  m_signPicture->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_signPicture->hide();

  connect(edit(), &CCommitLineEdit::commitRequested, this, [this](CommitTrigger trigger) {
    // Only a focus-out commit can be held back by the gate; Enter always reaches commitTyped.
    if (trigger == CommitTrigger::FocusOut && m_gate && !m_gate()) return;
    commitTyped(trigger);
  });
  connect(edit(), &CCommitLineEdit::edited, this, &CNumericArrowBox::edited);
  connect(this, &CStepEdit::stepRequested, this, &CNumericArrowBox::step);
  setRange(range);
}

void CNumericArrowBox::setRange(const NumericRange& range) {
  m_range = range;
  // With maxChars 3 the pattern is "\d{0,3}"; with no limit it also accepts the sign alone. An
  // empty text passes the validator and is judged at commit.
  QString pattern = QStringLiteral("\\d{0,%1}").arg(range.maxChars);
  if (range.noLimit) pattern = QStringLiteral("(%1|%2)").arg(pattern, QString(kSign));
  edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit()));
  edit()->setReplacedWhenTyping(range.noLimit ? QString(kSign) : QString());
  // Shows the stored value again under the new range.
  show(m_value);
}

void CNumericArrowBox::setValue(int value) {
  m_value = value;
  show(value);
}

int CNumericArrowBox::shownValue() const {
  return static_cast<int>(leadingNumber(edit()->text().toStdString()));
}

bool CNumericArrowBox::showsSignPicture() const { return !m_signPicture->isHidden(); }

void CNumericArrowBox::show(int value) {
  edit()->setText(QString::fromStdString(numericText(m_range, value)));
  // The sign (or its picture) is read out as the word.
  edit()->setAccessibleDescription(m_range.isNoLimit(value) ? shownText(kNoLimitWord) : QString());
  updateSignPicture();
}

void CNumericArrowBox::commitTyped(CommitTrigger trigger) {
  const auto parsed = parseTyped(m_range, edit()->text().toStdString());
  if (!parsed) {
    // The old value is shown again before the reason, and the reason appears only once a field
    // label has been set.
    show(m_value);
    if (m_label.en) showEntryReason(this, numericEntryReason(m_label, m_range, LanguageFlag));
    emit entryRefused(trigger);
    return;
  }
  m_value = *parsed;
  show(m_value);
  emit valueCommitted(m_value, trigger);
}

void CNumericArrowBox::step(bool up) {
  // A click commits the field being edited elsewhere by taking the focus;
  // a key in this box keeps it there.
  if (m_arrowFocusTarget && !steppingByKey()) m_arrowFocusTarget->setFocus(Qt::OtherFocusReason);
  // The step starts from the text shown, which can differ from m_value while an entry is being
  // typed.
  const int shown = shownValue();
  m_value = up ? stepUp(m_range, shown) : stepDown(m_range, shown);
  show(m_value);
  emit valueCommitted(m_value, CommitTrigger::Arrow);
}

void CNumericArrowBox::updateSignPicture() {
  // The picture needs all four conditions: a no-limit value, the text being exactly the sign, an
  // enabled box, and a font lacking the glyph. A disabled box shows the plain text greyed.
  const bool sign = m_range.isNoLimit(m_value) && edit()->text() == QString(kSign);
  const bool picture = sign && isEnabled() && !QFontMetrics(edit()->font()).inFont(kSign);
  if (picture) {
    // The picture is two thirds of the font height tall, and its label starts 6 pixels in and
    // spans the edit's full height.
    const int h = edit()->fontMetrics().height() * 2 / 3;
    m_signPicture->setPixmap(signPicture(h, palette().color(QPalette::Text), devicePixelRatioF()));
    m_signPicture->setGeometry(6, 0, h * 2 + 2, edit()->height());
  }
  m_signPicture->setVisible(picture);
  // Read-only while the picture covers the text, so typing cannot change text that is not visible.
  edit()->setReadOnly(picture);
}

void CNumericArrowBox::changeEvent(QEvent* event) {
  CStepEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) updateSignPicture();
}
