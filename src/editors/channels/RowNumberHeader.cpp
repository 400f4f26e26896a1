/*
 * Makes the vertical header of a record table a drag handle for moving records. A left press
 * remembers the section and the y under it. Once the pointer has moved far enough, moves track the
 * slot under the pointer instead of selecting rows. A release on another slot emits rowDropped.
 * While a drag lasts, setDropSlot repaints both this header and the parent view's viewport, so
 * paintDropSlot can outline the target row in both. endDrag clears the state on each press and
 * release.
 */
#include "RowNumberHeader.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Pen width of the outline; paintDropSlot insets the rectangle by half of it so the whole line
// stays inside the section.
constexpr int kOutlineWidth = 2;
}

RowNumberHeader::RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
  setSectionsClickable(true);
  // The drag is this header's own: the sections stay in slot order, the
  // records move.
  setSectionsMovable(false);
}

int RowNumberHeader::slotAt(int y) const {
  // With no sections there is no slot to point at, so -1 is returned as for no target.
  if (count() == 0) return -1;
  const int slot = logicalIndexAt(y);
  if (slot >= 0) return slot;
  // logicalIndexAt gives -1 outside every section: a y above the first section's top clamps to the
  // first slot, any other miss (below the last) to the last.
  return y < sectionViewportPosition(logicalIndex(0)) ? logicalIndex(0) : logicalIndex(count() - 1);
}

void RowNumberHeader::setDropSlot(int slot) {
  // An unchanged slot skips both repaints, since many moves arrive within one row.
  if (slot == m_dropSlot) return;
  m_dropSlot = slot;
  viewport()->update();
  // The parent view's cells show the outline too, so its viewport must repaint as well; if the
  // parent is not an item view, only the header updates.
  if (auto* table = qobject_cast<QAbstractItemView*>(parentWidget())) table->viewport()->update();
}

void RowNumberHeader::endDrag() {
  m_dragging = false;
  m_pressedSlot = -1;
  setDropSlot(-1);
}

void RowNumberHeader::mousePressEvent(QMouseEvent* event) {
  // Each press starts from a cleared state, so no earlier drag carries into it.
  endDrag();
  if (event->button() == Qt::LeftButton) {
    // Only a left press can start a drag; a press below the last section gives -1, which keeps
    // mouseMoveEvent from ever starting one.
    m_pressedSlot = logicalIndexAt(event->position().toPoint());
    m_pressY = event->position().toPoint().y();
  }
  QHeaderView::mousePressEvent(event);
}

void RowNumberHeader::mouseMoveEvent(QMouseEvent* event) {
  const int y = event->position().toPoint().y();
  const bool held = (event->buttons() & Qt::LeftButton) && m_pressedSlot >= 0;
  // A drag starts once the pointer is at least startDragDistance from the press vertically; after
  // that it stays a drag even back near the press point.
  if (held && (m_dragging || std::abs(y - m_pressY) >= QApplication::startDragDistance())) {
    // A drag, not a selection of the rows passed over.
    m_dragging = true;
    setDropSlot(slotAt(y));
    // Returning before the base class keeps QHeaderView from extending the selection over the rows
    // passed.
    return;
  }
  QHeaderView::mouseMoveEvent(event);
}

void RowNumberHeader::mouseReleaseEvent(QMouseEvent* event) {
  const bool dropped = m_dragging && event->button() == Qt::LeftButton;
  // Both are read before endDrag clears m_pressedSlot.
  const int from = m_pressedSlot, to = dropped ? slotAt(event->position().toPoint().y()) : -1;
  endDrag();
  QHeaderView::mouseReleaseEvent(event);
  // A drop back on the pressed row emits nothing.
  if (dropped && to >= 0 && to != from) emit rowDropped(from, to);
}

void RowNumberHeader::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  // Drawn after the sections, so the outline lies over them.
  paintDropSlot(viewport());
}

void RowNumberHeader::paintDropSlot(QWidget* target) const {
  const int slot = dropSlot();
  if (slot < 0) return;
  QPainter painter(target);
  painter.setPen(QPen(palette().color(QPalette::Highlight), kOutlineWidth));
  painter.setBrush(Qt::NoBrush);
  const int inset = kOutlineWidth / 2;
  // QRect's right and bottom are inclusive, so they move in one pixel more than the top and left.
  // For example, a section at y 24, 24 high in a 40 wide header gives left 1, top 25, right 37,
  // bottom 45.
  painter.drawRect(QRect(0, sectionViewportPosition(slot), target->width(), sectionSize(slot))
                       .adjusted(inset, inset, -inset - 1, -inset - 1));
}
