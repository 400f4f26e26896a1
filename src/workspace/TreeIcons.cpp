/*
 * Builds the navigation tree's icon strip: 16 slots of 24 x 24, each drawn by the function at the
 * same index of kPictures. makeStrip paints the pictures antialiased onto a transparent ARGB
 * canvas at a given scale. flattenOntoWhite turns each pixel into pure white or an opaque colour,
 * and pure white is then masked out. scaledTreeIconStrip builds all three scales in a
 * function-local static on its first call, and returns one of them on every call. treeIcon cuts
 * one slot out of each scale and puts the three pieces into a QIcon.
 */
#include "TreeIcons.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Pure white is the transparent colour of the strip; white that must stay
// visible inside a picture is drawn in this colour.
const QColor kPaper(254, 254, 254);
const QColor kOutline(60, 60, 70);

// Rules start 4 units below the top, repeat every 3.5 units and stop 2 units above the bottom,
// inset by 3 on each side. A sheet with top 2.5 and height 17 gets rules at 6.5, 10, 13.5 and 17.
void drawSheet(QPainter& p, QRectF r, const QColor& lines) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(kPaper);
  p.drawRect(r);
  p.setPen(QPen(lines, 1.5));
  for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3.5) p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void drawCircularArrow(QPainter& p, QPointF centre, qreal radius, const QColor& colour) {
  p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  // Qt arc angles are in sixteenths of a degree and run counter-clockwise from three o'clock. The
  // arc runs from 100 degrees to 360, leaving a 100-degree gap at the upper right.
  p.drawArc(box, 100 * 16, 260 * 16);
  // Arrow head at the start of the arc (angle 100 degrees).
  const qreal a = 100.0 * M_PI / 180.0;
  // The y term is subtracted because screen y grows downward while the arc's angles run upward.
  QPointF tip(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  QPolygonF head;
  head << tip + QPointF(-3.5, -3) << tip + QPointF(3.0, 0) << tip + QPointF(-3.5, 3);
  p.drawPolygon(head);
}

// The head is a circle of radius 0.42 x size. The shoulders are the upper half of a box 1.6 x size
// wide whose top lies 0.5 x size below the head's centre. The arc sweeps -180 degrees from the
// left side over the top.
void drawPerson(QPainter& p, QPointF head, qreal size, const QColor& colour) {
  p.setPen(QPen(kOutline, 0.8));
  p.setBrush(colour);
  p.drawEllipse(head, size * 0.42, size * 0.42);
  QPainterPath body;
  QRectF shoulders(head.x() - size * 0.8, head.y() + size * 0.5, size * 1.6, size * 1.6);
  body.moveTo(shoulders.left(), shoulders.bottom() - size * 0.5);
  body.arcTo(shoulders, 180, -180);
  body.closeSubpath();
  p.drawPath(body);
}

// The coordinates end in .5 so that 1-unit outlines fall on pixel centres at scale 1 and stay
// crisp.
void drawRadio(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(40, 40, 48));
  p.drawRect(QRectF(8.5, 1.5, 2.5, 6));                      // antenna
  p.drawRoundedRect(QRectF(6.5, 6.5, 11, 16), 2, 2);         // body
  p.setBrush(QColor(120, 210, 255));
  p.drawRect(QRectF(8.5, 8.5, 7, 4.5));                      // display
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 200, 210));
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) p.drawRect(QRectF(8.5 + col * 2.6, 15 + row * 2.4, 1.6, 1.4));
  p.setBrush(QColor(255, 140, 0));
  p.drawRect(QRectF(17.5, 10, 1.5, 3));                      // side button
}

void drawGear(QPainter& p) {
  const QPointF c(12, 12);
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(110, 130, 160));
  QPolygonF teeth;
  for (int i = 0; i < 16; ++i) {
    const qreal a = i * M_PI / 8 - M_PI / 16;
    const qreal r = (i % 2 == 0) ? 10.5 : 7.5;
    teeth << c + QPointF(r * std::cos(a), r * std::sin(a)) << c + QPointF(r * std::cos(a + M_PI / 8), r * std::sin(a + M_PI / 8));
  }
  p.drawPolygon(teeth);
  // The hub uses kPaper rather than white, so the masking does not punch it out.
  p.setBrush(kPaper);
  p.drawEllipse(c, 3.2, 3.2);
}

void drawButtons(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  const QColor colours[4] = {QColor(255, 150, 30), QColor(80, 170, 80), QColor(60, 130, 220), QColor(220, 70, 70)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    // i % 2 picks the column and i / 2 the row, in a 2 x 2 grid with a pitch of 10 units.
    p.drawRoundedRect(QRectF(2.5 + (i % 2) * 10, 2.5 + (i / 2) * 10, 8.5, 8.5), 2.5, 2.5);
  }
}

void drawFolder(QPainter& p) {
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(240, 200, 80));
  QPainterPath tab;
  tab.moveTo(2.5, 6.5);
  tab.lineTo(9, 6.5);
  tab.lineTo(11, 4.5);
  tab.lineTo(2.5, 4.5);
  tab.closeSubpath();
  p.drawPath(tab);
  p.drawRect(QRectF(2.5, 6.5, 19, 14));
  p.setBrush(QColor(252, 222, 120));
  p.drawRect(QRectF(2.5, 9.5, 19, 11));
}

void drawMessages(QPainter& p) {
  p.setPen(QPen(QColor(30, 90, 160), 1));
  p.setBrush(QColor(150, 205, 255));
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(2.5, 3.5, 19, 13), 4, 4);
  QPolygonF tail;
  tail << QPointF(7, 16) << QPointF(5.5, 21.5) << QPointF(12, 16);
  bubble.addPolygon(tail);
  // simplified() merges the bubble and its tail into one outline, so no seam is stroked between
  // them.
  p.drawPath(bubble.simplified());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 90, 160));
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(7.5 + i * 4.5, 10), 1.4, 1.4);
}

void drawScanList(QPainter& p) {
  drawSheet(p, QRectF(3.5, 2.5, 13, 17), QColor(90, 90, 110));
  drawCircularArrow(p, QPointF(16.5, 16.5), 4.5, QColor(30, 160, 60));
}

void drawScanLists(QPainter& p) {
  drawSheet(p, QRectF(6.5, 1.5, 12, 15), QColor(150, 150, 170));
  drawSheet(p, QRectF(2.5, 4.5, 12, 16), QColor(90, 90, 110));
  drawCircularArrow(p, QPointF(17, 17), 4.5, QColor(30, 160, 60));
}

void drawGroupCall(QPainter& p) {
  drawPerson(p, QPointF(7, 8), 5, QColor(120, 190, 120));
  drawPerson(p, QPointF(17, 8), 5, QColor(120, 190, 120));
  drawPerson(p, QPointF(12, 11), 6, QColor(40, 150, 60));
}

void drawIndividualCall(QPainter& p) { drawPerson(p, QPointF(12, 7.5), 8.5, QColor(60, 120, 210)); }

void drawAllCall(QPainter& p) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(QColor(220, 60, 50));
  QPolygonF horn;
  horn << QPointF(3.5, 9.5) << QPointF(7.5, 9.5) << QPointF(14.5, 4.5) << QPointF(14.5, 19.5) << QPointF(7.5, 14.5)
       << QPointF(3.5, 14.5);
  p.drawPolygon(horn);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 60, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(11, 7, 8, 10), -50 * 16, 100 * 16);
  p.drawArc(QRectF(10, 4, 12, 16), -50 * 16, 100 * 16);
}

// Leaves the pen set to a kPaper stroke and the brush cleared, for the symbol the caller draws
// next.
void drawChannelPlate(QPainter& p, const QColor& colour) {
  p.setPen(QPen(kOutline, 1));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(1.5, 4.5, 21, 15), 3, 3);
  p.setPen(QPen(kPaper, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
}

void drawAnalogChannel(QPainter& p) {
  drawChannelPlate(p, QColor(40, 150, 70));
  QPainterPath wave;
  wave.moveTo(4, 12);
  // sin((x - 4) pi / 4) has a period of 8 units, so x from 4 to 20 draws two full waves, 4.5 units
  // above and below y 12.
  for (int x = 4; x <= 20; ++x) wave.lineTo(x, 12 - 4.5 * std::sin((x - 4) * M_PI / 4));
  p.drawPath(wave);
}

void drawDigitalChannel(QPainter& p) {
  drawChannelPlate(p, QColor(70, 90, 200));
  QPolygonF square;
  square << QPointF(4, 15) << QPointF(6.5, 15) << QPointF(6.5, 8.5) << QPointF(10.5, 8.5) << QPointF(10.5, 15)
         << QPointF(14, 15) << QPointF(14, 8.5) << QPointF(17.5, 8.5) << QPointF(17.5, 15) << QPointF(20, 15);
  p.drawPolyline(square);
}

void drawRxGroupList(QPainter& p) {
  drawSheet(p, QRectF(2.5, 2.5, 13, 18), QColor(90, 90, 110));
  drawPerson(p, QPointF(15.5, 12.5), 4.2, QColor(120, 190, 120));
  drawPerson(p, QPointF(19, 14.5), 4.2, QColor(40, 150, 60));
}

using Painter = void (*)(QPainter&);
// Each entry's position must equal its TreeIconIndex value. Slots 9, 10 and 14 hold nullptr and
// stay blank, so they are fully masked.
const Painter kPictures[kTreeIconCount] = {
    drawRadio, drawGear, drawButtons, drawScanLists, drawFolder, drawMessages, drawScanList, drawGroupCall,
    drawIndividualCall, nullptr, nullptr, drawDigitalChannel, drawAnalogChannel, drawRxGroupList, nullptr, drawAllCall,
};

// Antialiased drawing on white would leave light fringes around every
// picture once white is masked out, so the pictures are drawn on a clear
// canvas and each pixel then becomes either white (mostly clear) or the
// picture's colour.
QImage flattenOntoWhite(const QImage& drawn) {
  QImage flat(drawn.size(), QImage::Format_RGB32);
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QColor c = drawn.pixelColor(x, y);
      QColor out = Qt::white;
      // The 128 cut-off decides each edge pixel: alpha 100 becomes white and is masked, while
      // alpha 200 keeps its colour at full opacity. Opaque pure white becomes kPaper so that it
      // survives the mask.
      if (c.alpha() >= 128) out = c.rgb() == QColor(Qt::white).rgb() ? kPaper : QColor(c.rgb());
      flat.setPixelColor(x, y, out);
    }
  }
  return flat;
}

// The strip drawn `scale` times as large, for screens with more pixels to
// the point: the pictures are drawn anew at that size, not magnified.
QPixmap makeStrip(int scale) {
  // The canvas is ARGB and cleared to transparent, so the antialiased edges carry partial alpha
  // for flattenOntoWhite to judge.
  QImage drawn(kTreeIconWidth * kTreeIconCount * scale, kTreeIconHeight * scale, QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  {
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    for (int i = 0; i < kTreeIconCount; ++i) {
      if (!kPictures[i]) continue;
      p.save();
      p.translate(i * kTreeIconWidth, 0);
      // The clip keeps each picture inside its own slot. The restore undoes both the translate and
      // the clip before the next slot.
      p.setClipRect(0, 0, kTreeIconWidth, kTreeIconHeight);
      kPictures[i](p);
      p.restore();
    }
  }
  QPixmap strip = QPixmap::fromImage(flattenOntoWhite(drawn));
  // MaskInColor makes every pure-white pixel transparent.
  strip.setMask(strip.createMaskFromColor(Qt::white, Qt::MaskInColor));
  return strip;
}

}  // namespace

const QPixmap& treeIconStrip() { return scaledTreeIconStrip(1); }

const QPixmap& scaledTreeIconStrip(int scale) {
  static const QPixmap strips[kTreeIconScales] = {makeStrip(1), makeStrip(2), makeStrip(3)};
  // Out-of-range scales are clamped, so 0 gives the 1x strip and 5 gives the 3x strip.
  return strips[std::clamp(scale, 1, kTreeIconScales) - 1];
}

QIcon treeIcon(int index) {
  QIcon icon;
  for (int scale = 1; scale <= kTreeIconScales; ++scale) {
    const int width = kTreeIconWidth * scale, height = kTreeIconHeight * scale;
    // At scale 2, index 12 is cut from x = 576 with a size of 48 x 48.
    const QPixmap picture = scaledTreeIconStrip(scale).copy(index * width, 0, width, height);
    icon.addPixmap(picture, QIcon::Normal);
    // The same pixmap is added for the Selected mode, so Qt does not derive a different selected
    // look.
    icon.addPixmap(picture, QIcon::Selected);
  }
  return icon;
}
