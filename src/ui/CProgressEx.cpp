/*
 * Paints the whole bar itself. It draws a base-colour interior, a highlight fill in proportion to
 * the value and a mid-colour frame. In caption mode it then draws the caption twice, through clips
 * that cover the filled and unfilled parts, so each part of the text takes the colour that
 * contrasts with what lies under it. The constructor turns off the style's own text so that only
 * this caption shows.
 */
#include "CProgressEx.h"

#include <QPainter>
#include <QStyleOptionFrame>

CProgressEx::CProgressEx(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  setMinimumHeight(22);
}

void CProgressEx::setCaption(const QString& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  setAccessibleDescription(caption);   // the drawn caption, for a screen reader
  update();
}

void CProgressEx::setCaptionMode(bool on) {
  captionMode_ = on;
  update();
}

void CProgressEx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  const QRect inner = rect().adjusted(1, 1, -1, -1);

  painter.fillRect(inner, pal.color(QPalette::Base));
  const int span = maximum() - minimum();
  // The multiplication comes first in integer math. A 200-pixel widget has a 198-pixel inner area,
  // and value 50 of 0..100 fills 198 * 50 / 100 = 99 pixels. An empty range fills nothing.
  const int filledWidth = span > 0 ? inner.width() * (value() - minimum()) / span : 0;
  const QRect filled(inner.left(), inner.top(), filledWidth, inner.height());
  const QRect rest(inner.left() + filledWidth, inner.top(), inner.width() - filledWidth, inner.height());
  painter.fillRect(filled, pal.color(QPalette::Highlight));
  painter.setPen(pal.color(QPalette::Mid));
  painter.drawRect(frame);

  if (!captionMode_ || caption_.isEmpty()) return;
  painter.setClipRect(filled);
  painter.setPen(pal.color(QPalette::HighlightedText));
  painter.drawText(inner, Qt::AlignCenter, caption_);
  // The second pass clips to the unfilled part, so the two draws of the same centred text meet
  // exactly at the edge of the fill.
  painter.setClipRect(rest);
  painter.setPen(pal.color(QPalette::WindowText));
  painter.drawText(inner, Qt::AlignCenter, caption_);
}
