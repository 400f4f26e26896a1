#include "CpsStyle.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <cmath>

namespace {
// Qt's raster engine hands every fill of 96 spans (rows) or more to its
// worker threads and waits until they are done. On two cores that hand-off
// costs more than the fill, and when the system is slow to run a worker, a
// page switch waits for it (tens of milliseconds). A tall control painted a
// band of rows at a time keeps every fill under that size and on this thread.
constexpr int kParallelFillSpans = 96;
// Device rows (or columns) in a band: up to three spans a row (a few lines
// and antialiased edges) stay under that many spans; a multiple of 2, 3 and
// 4, so that a band starts on a whole logical pixel at those scales. Each
// band paints the whole control again, so fewer, taller bands cost less: 24
// rows instead of 12 took 8 % off the median page switch, and neither
// handed a fill to the workers.
constexpr int kBandDeviceRows = 24;

// The control's height in device pixels.
qreal deviceHeight(const QPainter* painter, const QRect& rect) {
  return painter->deviceTransform().mapRect(QRectF(rect)).height();
}

// The control's longer side in device pixels.
qreal deviceLength(const QPainter* painter, const QRect& rect) {
  const QRectF onDevice = painter->deviceTransform().mapRect(QRectF(rect));
  return std::max(onDevice.width(), onDevice.height());
}

// Bands by clipping: the pixels are the ones painted in one go, as long as
// everything drawn keeps to the painter's clip (a group box's frame does).
// Bands outside the painter's clip (a field repainted inside the box) are
// left out.
template <typename Paint>
void paintInClippedBands(QPainter* painter, const QRect& rect, const Paint& paint) {
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
  const int band = std::max(1, int(kBandDeviceRows / ratio));
  if (deviceHeight(painter, rect) < kParallelFillSpans) {
    paint(painter);
    return;
  }
  const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(rect);
  for (int top = rect.top(); top <= rect.bottom(); top += band) {
    const QRect part(rect.left(), top, rect.width(), band);
    if (!clip.intersects(part)) continue;
    painter->save();
    painter->setClipRect(part, Qt::IntersectClip);
    paint(painter);
    painter->restore();
  }
}

// Bands as images, across the control's longer side. A band of rows is a
// copy of the pixels below it, painted in an image of its own, whose bounds
// clip everything (the raster engine strokes a rectangle's outline past a
// clip rectangle), and copied back through the painter's clip. A band of
// columns (an antialiased line along a wide control gives a span a pixel)
// is painted whole, clipped to the band, into a copy of the control whose
// band is first restored from below: cut at the image's edge, its
// antialiased corners came out a few levels different. Either way the same
// pixels as painting in one go, when the painter paints into an image at a
// whole-number scale with nothing but a move between control and image;
// otherwise the control is painted in one go.
template <typename Paint>
void paintInImageBands(QPainter* painter, const QRect& rect, const Paint& paint) {
  const QTransform device = painter->deviceTransform();
  const qreal scale = device.m11();
  const bool whole = device.type() <= QTransform::TxScale && device.m22() == scale && scale == std::floor(scale) &&
                     device.dx() == std::floor(device.dx()) && device.dy() == std::floor(device.dy()) &&
                     kBandDeviceRows % int(scale) == 0;
  QPaintDevice* target = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
  if (!whole || !target || target->devType() != QInternal::Image || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
      deviceLength(painter, rect) < kParallelFillSpans) {
    paint(painter);
    return;
  }
  const QImage& below = *static_cast<QImage*>(target);
  const int band = kBandDeviceRows / int(scale);
  if (rect.width() > rect.height()) {
    const QRect onDevice = device.mapRect(rect);
    QImage image = below.copy(onDevice);
    image.setDevicePixelRatio(scale);
    for (int left = rect.left(); left <= rect.right(); left += band) {
      const QRect part(left, rect.top(), std::min(band, rect.right() - left + 1), rect.height());
      const QRect inImage(device.mapRect(part).topLeft() - onDevice.topLeft(), part.size() * int(scale));
      QPainter bandPainter(&image);
      bandPainter.setCompositionMode(QPainter::CompositionMode_Source);
      bandPainter.drawImage(QRectF(part.topLeft() - rect.topLeft(), QSizeF(part.size())), below,
                            QRectF(device.mapRect(part)));
      bandPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      bandPainter.setRenderHints(painter->renderHints());
      bandPainter.setFont(painter->font());
      bandPainter.translate(-rect.topLeft());
      bandPainter.setClipRect(part);
      paint(&bandPainter);
      bandPainter.end();
      painter->drawImage(QRectF(part), image, QRectF(inImage));
    }
    return;
  }
  for (int top = rect.top(); top <= rect.bottom(); top += band) {
    const QRect part(rect.left(), top, rect.width(), std::min(band, rect.bottom() - top + 1));
    QImage image = below.copy(device.mapRect(part));
    image.setDevicePixelRatio(scale);
    QPainter bandPainter(&image);
    bandPainter.setRenderHints(painter->renderHints());
    bandPainter.setFont(painter->font());
    bandPainter.translate(-part.topLeft());
    paint(&bandPainter);
    bandPainter.end();
    painter->drawImage(part.topLeft(), image);
  }
}
}  // namespace

int CpsStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CpsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  if (element == PE_PanelLineEdit && edit && edit->isReadOnly()) {
    if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
      QStyleOptionFrame readOnly = *frame;
      readOnly.palette.setBrush(QPalette::Base, frame->palette.brush(QPalette::Window));
      QProxyStyle::drawPrimitive(element, &readOnly, painter, widget);
      return;
    }
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CpsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
  const auto base = [&](QPainter* onto) { QProxyStyle::drawComplexControl(control, option, onto, widget); };
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control == CC_GroupBox && box) {
    // Only the frame runs the height of the box: it goes in bands, and the
    // title and check box follow once, over it, as the base style paints
    // them after it. Laying out the title text for every band (to draw it,
    // or to find where the parts go) cost a page switch a millisecond; the
    // places of the parts are worked out once (subControlRect).
    QStyleOptionGroupBox frame = *box, rest = *box;
    frame.subControls &= SC_GroupBoxFrame;
    rest.subControls &= ~SC_GroupBoxFrame;
    m_banded = {&frame, {}};
    paintInClippedBands(painter, option->rect,
                        [&](QPainter* onto) { QProxyStyle::drawComplexControl(control, &frame, onto, widget); });
    m_banded = {};
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
  } else if (control == CC_ScrollBar)
    paintInImageBands(painter, option->rect, base);
  else
    base(painter);
}

QRect CpsStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                               const QWidget* widget) const {
  if (option && option == m_banded.option) {
    const auto known = m_banded.parts.find(sub);
    if (known != m_banded.parts.end()) return known->second;
    return m_banded.parts[sub] = QProxyStyle::subControlRect(control, option, sub, widget);
  }
  return QProxyStyle::subControlRect(control, option, sub, widget);
}

void installCpsStyle() {
  if (qobject_cast<CpsStyle*>(QApplication::style())) return;
  QApplication::setStyle(new CpsStyle(QApplication::style()->name()));
}
