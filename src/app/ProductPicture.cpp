/*
 * Draws a stylised hand-held radio in a fixed 100 by 230 design grid, then maps that grid onto any
 * rectangle. paintProductPicture sets up the scaling once and calls the part painters from back to
 * front. Each part painter changes pen, brush and font freely.
 */
#include "ProductPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// Design grid of the picture; everything below is in these units.
constexpr double kWidth = 100.0;
constexpr double kHeight = 230.0;

void drawAntenna(QPainter& p) {
  // Gradient ends are in grid units, spanning the antenna's x range 20 to 32 with a little margin;
  // dark edges and a lighter middle give a rounded look.
  QLinearGradient shade(18, 0, 34, 0);
  shade.setColorAt(0, QColor(20, 20, 20));
  shade.setColorAt(0.5, QColor(70, 70, 70));
  shade.setColorAt(1, QColor(15, 15, 15));
  p.setPen(Qt::NoPen);
  p.setBrush(shade);
  QPainterPath antenna;
  antenna.moveTo(20, 62);
  antenna.lineTo(22, 8);
  antenna.quadTo(26, 0, 30, 8);
  antenna.lineTo(32, 62);
  antenna.closeSubpath();
  p.drawPath(antenna);
  p.setBrush(QColor(35, 35, 35));
  // The base block reaches y 66 and is partly covered by the body, which starts at 64 and is drawn
  // later.
  p.drawRoundedRect(QRectF(16, 52, 20, 14), 3, 3);
}

void drawKnobsAndLed(QPainter& p) {
  QLinearGradient knob(58, 0, 76, 0);
  knob.setColorAt(0, QColor(30, 30, 30));
  knob.setColorAt(0.5, QColor(95, 95, 95));
  knob.setColorAt(1, QColor(30, 30, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(knob);
  p.drawRoundedRect(QRectF(58, 38, 18, 26), 3, 3);
  p.setPen(QPen(QColor(20, 20, 20), 1));
  // Five grip lines, at x 61, 64, 67, 70 and 73.
  for (double x = 61; x < 75; x += 3) p.drawLine(QPointF(x, 40), QPointF(x, 62));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 40, 30));
  p.drawEllipse(QPointF(86, 60), 3.5, 3.5);
  p.setBrush(QColor(255, 160, 150));
  // A smaller, lighter dot offset up and left gives the LED a highlight.
  p.drawEllipse(QPointF(85, 59), 1.2, 1.2);
}

void drawBody(QPainter& p) {
  QLinearGradient body(8, 0, 96, 0);
  body.setColorAt(0, QColor(45, 50, 56));
  body.setColorAt(0.45, QColor(88, 96, 106));
  body.setColorAt(1, QColor(40, 44, 50));
  p.setPen(QPen(QColor(20, 22, 25), 1.5));
  p.setBrush(body);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(8, 64, 88, 162), 16, 16);
  p.drawPath(outline);
  // Side grip (push-to-talk) on the left edge.
  p.setBrush(QColor(25, 25, 28));
  // Drawn after the body, so the grip sits over the body's left edge at x 8.
  p.drawRoundedRect(QRectF(3, 96, 8, 36), 3, 3);
  // Front panel.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 33, 38));
  p.drawRoundedRect(QRectF(16, 74, 72, 142), 10, 10);
}

void drawScreen(QPainter& p) {
  p.setPen(QPen(QColor(15, 15, 15), 2));
  QLinearGradient lcd(0, 84, 0, 118);
  lcd.setColorAt(0, QColor(170, 225, 245));
  lcd.setColorAt(1, QColor(110, 185, 220));
  p.setBrush(lcd);
  p.drawRoundedRect(QRectF(24, 82, 56, 36), 3, 3);
  // Signal bars and a battery on the display.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 45, 70));
  // Each bar is 2.5 taller and starts 2.5 higher, so all bottoms meet at y 96: bar 0 spans 92 to
  // 96, bar 3 spans 84.5 to 96.
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(28 + 4 * i, 92 - 2.5 * i, 2.6, 4 + 2.5 * i));
  p.drawRect(QRectF(64, 87, 11, 6));
  // The battery tip, centred on the battery's middle at y 90.
  p.drawRect(QRectF(75, 88.5, 1.6, 3));
  QFont font;
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(20, 45, 70));
  p.drawText(QRectF(24, 98, 56, 18), Qt::AlignCenter, QStringLiteral("CH 01"));
}

void drawKeys(QPainter& p) {
  p.setPen(QPen(QColor(15, 15, 15), 1));
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Two rows of three keys, at x 27, 45 and 63 and y 126 and 138.
      const QRectF key(27 + 18 * col, 126 + 12 * row, 14, 8);
      QLinearGradient shade(0, key.top(), 0, key.bottom());
      shade.setColorAt(0, QColor(120, 126, 134));
      shade.setColorAt(1, QColor(70, 75, 82));
      p.setBrush(shade);
      p.drawRoundedRect(key, 3, 3);
    }
  }
}

void drawSpeaker(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(12, 12, 14));
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 7; ++col) p.drawEllipse(QPointF(31 + 7 * col, 160 + 7 * row), 1.8, 1.8);
  QFont font;
  font.setPixelSize(9);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(font);
  p.setPen(QColor(200, 205, 210));
  p.drawText(QRectF(16, 196, 72, 14), Qt::AlignCenter, QStringLiteral("KELTRA"));
}
}  // namespace

void paintProductPicture(QPainter& painter, const QRectF& area) {
  // The smaller ratio wins, so the whole picture fits; e.g. a 114 by 264 area gives min(1.14,
  // 1.148) = 1.14.
  const double scale = std::min(area.width() / kWidth, area.height() / kHeight);
  // save and restore keep the antialiasing, the transform and the parts' pens, brushes and fonts
  // out of the caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Centres the scaled grid: for that area at (8, 8) the origin lands at (8, 8.9), since the
  // height uses 262.2 of the 264 px.
  painter.translate(area.center().x() - kWidth * scale / 2, area.center().y() - kHeight * scale / 2);
  painter.scale(scale, scale);
  // Order matters: the antenna and the knob are painted first so the body covers their bases.
  drawAntenna(painter);
  drawKnobsAndLed(painter);
  drawBody(painter);
  drawScreen(painter);
  drawKeys(painter);
  drawSpeaker(painter);
  painter.restore();
}
