/*
 * Draws the toolbar and application pictures in code on a 32-unit grid. render fills a square
 * pixmap with transparency, scales the painter by size / 32 and dispatches to the draw function
 * for the picture. toolbarIcon puts renderings at seven sizes into one QIcon, so Qt can take a
 * pixmap drawn at or near the size it needs. Read, Write, Clone and Application reuse drawRadio
 * inside a given rectangle, and drawArrow shows the direction of the transfer.
 */
#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

// Every picture is drawn on a 32 x 32 design grid and scaled to the size
// asked for, so the 17-pixel toolbar buttons and larger sizes stay sharp.
namespace {
constexpr int kGrid = 32;

const QColor kOutline(40, 40, 40);
const QColor kRadioBody(70, 76, 84);
const QColor kScreen(150, 215, 235);

// A small hand-held radio: antenna on the left, body, screen, speaker slots.
void drawRadio(QPainter& p, const QRectF& r) {
  const double w = r.width(), h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(25, 25, 25));
  p.drawRoundedRect(QRectF(r.left() + w * 0.18, r.top(), w * 0.16, h * 0.36), w * 0.06, w * 0.06);
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kRadioBody);
  p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.28, w, h * 0.72), w * 0.18, w * 0.18);
  p.setPen(Qt::NoPen);
  p.setBrush(kScreen);
  p.drawRect(QRectF(r.left() + w * 0.18, r.top() + h * 0.38, w * 0.64, h * 0.2));
  p.setPen(QPen(QColor(180, 185, 190), h * 0.04));
  for (int i = 0; i < 3; ++i) {
    const double y = r.top() + h * (0.7 + 0.09 * i);
    p.drawLine(QPointF(r.left() + w * 0.25, y), QPointF(r.right() - w * 0.25, y));
  }
}

// u is the unit vector along the shaft and n is perpendicular to it. The head's tip lies 3 units
// beyond `to`, and its base lies 5 units back, spread 5 units to each side. This covers the
// shaft's rounded end.
void drawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
  p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  const QPointF u(d.x() / len, d.y() / len), n(-u.y(), u.x());
  QPolygonF head;
  head << to + u * 3.0 << to - u * 5.0 + n * 5.0 << to - u * 5.0 - n * 5.0;
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(head);
}

// A darker back piece with a tab, then a lighter front that slants from a wider top edge down to
// the folder's bottom.
void drawOpen(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1.2));
  p.setBrush(QColor(240, 200, 80));
  QPolygonF back;
  back << QPointF(2, 7) << QPointF(12, 7) << QPointF(15, 10) << QPointF(27, 10) << QPointF(27, 27) << QPointF(2, 27);
  p.drawPolygon(back);
  p.setBrush(QColor(255, 225, 120));
  QPolygonF front;
  front << QPointF(7, 15) << QPointF(31, 15) << QPointF(27, 27) << QPointF(2, 27);
  p.drawPolygon(front);
}

void drawSave(QPainter& p) {
  p.setPen(QPen(QColor(20, 40, 90), 1.2));
  p.setBrush(QColor(50, 90, 180));
  p.drawRoundedRect(QRectF(3, 3, 26, 26), 2, 2);
  p.setBrush(QColor(245, 245, 245));
  p.drawRect(QRectF(8, 3, 16, 10));
  p.setBrush(QColor(190, 190, 195));
  p.drawRect(QRectF(9, 18, 14, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(50, 90, 180));
  p.drawRect(QRectF(18, 5, 4, 6));
}

// The radio sits on the left and the green arrow runs away from it, down and to the right.
void drawRead(QPainter& p) {
  drawRadio(p, QRectF(2, 2, 15, 28));
  drawArrow(p, QPointF(17, 12), QPointF(27, 22), QColor(30, 150, 50));
}

// The radio sits on the right and the red arrow points toward it.
void drawWrite(QPainter& p) {
  drawRadio(p, QRectF(15, 2, 15, 28));
  drawArrow(p, QPointF(3, 12), QPointF(12, 21), QColor(200, 40, 30));
}

// Two narrower radios, with the orange arrow running from the left one to the right one.
void drawClone(QPainter& p) {
  drawRadio(p, QRectF(1, 4, 11, 24));
  drawRadio(p, QRectF(20, 4, 11, 24));
  drawArrow(p, QPointF(11, 18), QPointF(18, 18), QColor(230, 120, 0));
}

// The circle is split into 16 segments of pi / 8. Even segments lie at radius 14 and form the
// tooth tops; odd ones lie at 10.5 and form the gaps. Each segment adds both of its end points, so
// the steps between radii become the tooth flanks.
void drawSetup(QPainter& p) {
  QPainterPath gear;
  const QPointF c(16, 16);
  const int teeth = 8;
  for (int i = 0; i < teeth * 2; ++i) {
    const double a0 = (i * M_PI) / teeth, a1 = ((i + 1) * M_PI) / teeth;
    const double rad = (i % 2 == 0) ? 14.0 : 10.5;
    const QPointF p0 = c + QPointF(std::cos(a0) * rad, std::sin(a0) * rad);
    const QPointF p1 = c + QPointF(std::cos(a1) * rad, std::sin(a1) * rad);
    if (i == 0) gear.moveTo(p0); else gear.lineTo(p0);
    gear.lineTo(p1);
  }
  gear.closeSubpath();
  // With OddEvenFill, the added circle inside the gear is left unfilled and becomes the hub hole.
  gear.addEllipse(c, 4.5, 4.5);
  gear.setFillRule(Qt::OddEvenFill);
  p.setPen(QPen(QColor(60, 60, 60), 1.0));
  p.setBrush(QColor(140, 150, 160));
  p.drawPath(gear);
}

// A ruled page, then a lens with alpha 200 so the lines show through it, then a thick round-capped
// handle.
void drawPreview(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 90), 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3, 2, 19, 25));
  p.setPen(QPen(QColor(150, 150, 150), 1.5));
  for (int i = 0; i < 5; ++i) p.drawLine(QPointF(6, 7 + 4 * i), QPointF(19, 7 + 4 * i));
  p.setPen(QPen(QColor(60, 60, 60), 2.0));
  p.setBrush(QColor(200, 230, 255, 200));
  p.drawEllipse(QPointF(19, 19), 7, 7);
  p.setPen(QPen(QColor(60, 40, 20), 4.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(24, 24), QPointF(30, 30));
}

void drawAbout(QPainter& p) {
  p.setPen(QPen(QColor(10, 60, 140), 1.2));
  p.setBrush(QColor(40, 120, 220));
  p.drawEllipse(QRectF(2, 2, 28, 28));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(16, 9), 2.6, 2.6);
  p.drawRoundedRect(QRectF(13.5, 13, 5, 13), 1.5, 1.5);
}

void drawApplication(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 191, 255));
  p.drawRoundedRect(QRectF(0, 0, 32, 32), 5, 5);
  drawRadio(p, QRectF(9, 2, 14, 28));
}

// The fill is needed because a new QPixmap's contents are undefined. The scale maps the grid onto
// the size asked for: size 17 gives 17 / 32 = 0.53125.
QPixmap render(ToolbarPicture picture, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(double(size) / kGrid, double(size) / kGrid);
  switch (picture) {
    case ToolbarPicture::Open: drawOpen(p); break;
    case ToolbarPicture::Save: drawSave(p); break;
    case ToolbarPicture::Read: drawRead(p); break;
    case ToolbarPicture::Write: drawWrite(p); break;
    case ToolbarPicture::Clone: drawClone(p); break;
    case ToolbarPicture::Setup: drawSetup(p); break;
    case ToolbarPicture::Preview: drawPreview(p); break;
    case ToolbarPicture::About: drawAbout(p); break;
    case ToolbarPicture::Application: drawApplication(p); break;
  }
  return pixmap;
}
}  // namespace

QIcon toolbarIcon(ToolbarPicture picture) {
  QIcon icon;
  // Includes 17 and 34, the toolbar button size and its double, beside the usual icon sizes.
  for (int size : {16, 17, 24, 32, 34, 48, 64}) icon.addPixmap(render(picture, size));
  return icon;
}
