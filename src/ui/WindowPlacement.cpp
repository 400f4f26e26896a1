#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect placedOver(const QSize& size, const QRect& owner, const QRect& available) {
  const QSize fitted = size.boundedTo(available.size());
  QRect placed(QPoint(0, 0), fitted);
  placed.moveCenter(owner.center());
  placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - fitted.width()));
  placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - fitted.height()));
  return placed;
}

void placeOver(QWidget* window, const QSize& contentsSize, const QWidget* owner) {
  const QWidget* ownerWindow = owner ? owner->window() : nullptr;
  const QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window->resize(contentsSize);
    return;
  }
  const QRect available = screen->availableGeometry();
  QMargins frame;
  if (ownerWindow) {
    const QRect outer = ownerWindow->frameGeometry(), inner = ownerWindow->geometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  const QRect over = ownerWindow ? ownerWindow->frameGeometry() : available;
  const QSize frameSize = contentsSize.grownBy(frame);
  const QRect placed = placedOver(frameSize, over, available);
  window->resize(placed.size().shrunkBy(frame));
  window->move(placed.topLeft());
}
