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
