// Where a new top-level window goes: centred over the window it belongs to,
// and wholly on that window's screen (inside its available area, which
// leaves out panels and docks), shrunk where the screen is too small.
#pragma once
#include <QRect>
#include <QSize>

class QWidget;

// The frame rectangle for a window whose frame has `size`: centred on
// `owner`, then moved (and, where it is larger, shrunk) into `available`.
QRect placedOver(const QSize& size, const QRect& owner, const QRect& available);

// Sizes and moves the top-level `window`, whose contents should get
// `contentsSize`, by placedOver: over `owner`'s frame on `owner`'s screen,
// or centred on the primary screen without an owner. A window not yet shown
// has no frame of its own yet; the owner's frame margins stand in for it.
void placeOver(QWidget* window, const QSize& contentsSize, const QWidget* owner);

// Where a window whose frame is `window` goes so that it covers as little as
// it can of `field`, then of `page` (both screen rectangles; `field` may be
// empty), moving as little as it can: beside the page (right, left, below,
// above) or in a corner of `available`, wholly inside `available`.
QRect placedAside(const QRect& window, const QRect& page, const QRect& field, const QRect& available);

// Moves the top-level `window` by placedAside off `page` and its `field`
// (nullptr when none), on the window's screen.
void stepAside(QWidget* window, const QWidget* page, const QWidget* field);
