/*
 * Computes window positions within a screen's available area. placedOver centres a size over an
 * owner rectangle and clamps it inside the area. placeOver applies that to a window, adding the
 * owner's frame margins so the whole framed window fits. placedAside scores nine candidate
 * positions to keep a window off a field first, then off a page. stepAside feeds it the global
 * rectangles of widgets.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <tuple>

QRect placedOver(const QSize& size, const QRect& owner, const QRect& available) {
  const QSize fitted = size.boundedTo(available.size());
  QRect placed(QPoint(0, 0), fitted);
  placed.moveCenter(owner.center());
  // QRect's right() is inclusive, hence the +1. With an area 1920 wide starting at 0 and a fitted
  // width of 800, left is clamped to 0 through 1120. Bounding the size to the area first keeps the
  // low end of each clamp at or below the high end.
  placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - fitted.width()));
  placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - fitted.height()));
  return placed;
}

void placeOver(QWidget* window, const QSize& contentsSize, const QWidget* owner) {
  const QWidget* ownerWindow = owner ? owner->window() : nullptr;
  const QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
  // Without any screen, the window is only resized, never moved.
  if (!screen) {
    window->resize(contentsSize);
    return;
  }
  const QRect available = screen->availableGeometry();
  QMargins frame;
  if (ownerWindow) {
    const QRect outer = ownerWindow->frameGeometry(), inner = ownerWindow->geometry();
    // The owner's frame margins are used for the new window too, so contents plus frame is what
    // gets fitted.
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  const QRect over = ownerWindow ? ownerWindow->frameGeometry() : available;
  const QSize frameSize = contentsSize.grownBy(frame);
  const QRect placed = placedOver(frameSize, over, available);
  // The resize takes the contents size, while the move places the frame's top-left corner.
  window->resize(placed.size().shrunkBy(frame));
  window->move(placed.topLeft());
}

namespace {
long long coveredArea(const QRect& a, const QRect& b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

QRect onScreen(const QWidget* widget) {
  // A null widget gives an empty rectangle, which covers nothing in the scoring.
  return widget ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()) : QRect();
}
}  // namespace

QRect placedAside(const QRect& window, const QRect& page, const QRect& field, const QRect& available) {
  const QSize size = window.size().boundedTo(available.size());
  const int w = size.width(), h = size.height();
  const QPoint candidates[] = {
      window.topLeft(),
      {page.right() + 1, window.top()}, {page.left() - w, window.top()},
      {window.left(), page.bottom() + 1}, {window.left(), page.top() - h},
      available.topLeft(), {available.right() + 1 - w, available.top()},
      {available.left(), available.bottom() + 1 - h}, {available.right() + 1 - w, available.bottom() + 1 - h},
  };
  QRect best;
  // Tuples compare in order: least overlap with the field, then with the page, then the shortest
  // move. The current position comes first, so it wins every tie.
  std::tuple<long long, long long, int> bestScore{};
  for (const QPoint& at : candidates) {
    QRect placed(at, size);
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() + 1 - w));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() + 1 - h));
    const std::tuple<long long, long long, int> score{coveredArea(placed, field), coveredArea(placed, page),
                                                      (placed.topLeft() - window.topLeft()).manhattanLength()};
    // best is null only before the first candidate, so the first one is always taken.
    if (best.isNull() || score < bestScore) {
      best = placed;
      bestScore = score;
    }
  }
  return best;
}

void stepAside(QWidget* window, const QWidget* page, const QWidget* field) {
  const QScreen* screen = window->screen();
  // With no screen or no page, the window stays where it is.
  if (!screen || !page) return;
  const QRect frame = window->frameGeometry();
  const QRect placed = placedAside(frame, onScreen(page), onScreen(field), screen->availableGeometry());
  window->move(placed.topLeft());
}
