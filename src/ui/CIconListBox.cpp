/*
 * Keeps each item's record number and marked flag in item data roles beside its text, and sets the
 * item's icon from the flag: the box's mark icon when marked, a transparent 16 x 16 pixmap
 * otherwise. Both insert paths go through setMarked, so every item added here gets one of the two
 * icons and the texts line up. Lookups by number scan the rows in order. Selection is single, and
 * focusInEvent reports focus only after the base handling.
 */
#include "CIconListBox.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Item data roles: the number and the marked flag are stored on the item itself, so they stay with
// it when other rows are inserted or removed.
constexpr int kNumberRole = Qt::UserRole;
constexpr int kMarkedRole = Qt::UserRole + 1;
constexpr qreal kDrawScale = 2.0;   // drawn at twice the size: crisp on high-density screens too

// A fully transparent pixmap the size of the mark icon; it fills the icon slot of unmarked items.
QIcon blankIcon() {
  QPixmap blank(CIconListBox::kIconSize, CIconListBox::kIconSize);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}
}  // namespace

QIcon priorityIcon() {
  // Drawn on the first call and then shared. The pixmap is 32 x 32 at device pixel ratio 2, so the
  // path below is drawn in 16 x 16 logical coordinates.
  static const QIcon icon = [] {
    const int size = CIconListBox::kIconSize;
    QPixmap pixmap(int(size * kDrawScale), int(size * kDrawScale));
    pixmap.setDevicePixelRatio(kDrawScale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(200, 40, 30);
    p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath z;
    z.moveTo(2.5, 2.5);
    z.lineTo(12.5, 2.5);
    z.lineTo(3.0, 12.5);
    z.lineTo(10.0, 12.5);
    p.drawPath(z);
    // The lower stroke ends in an arrow head pointing right.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPolygonF head;
    head << QPointF(9.5, 9.0) << QPointF(15.0, 12.5) << QPointF(9.5, 16.0);
    p.drawPolygon(head);
    return QIcon(pixmap);
  }();
  return icon;
}

CIconListBox::CIconListBox(QWidget* parent) : QListWidget(parent), m_blankIcon(blankIcon()) {
  setIconSize(QSize(kIconSize, kIconSize));
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Every row has the same height, so the view does not have to measure each item.
  setUniformItemSizes(true);
}

void CIconListBox::addNumberedItem(const QString& text, int number, bool marked) {
  insertNumberedItem(count(), text, number, marked);
}

void CIconListBox::insertNumberedItem(int row, const QString& text, int number, bool marked) {
  auto* item = new QListWidgetItem(text);
  item->setData(kNumberRole, number);
  insertItem(row, item);
  // Sets the role and the icon together; an unmarked item gets the blank icon here, which keeps
  // its text aligned with the marked ones.
  setMarked(row, marked);
}

int CIconListBox::numberAt(int row) const {
  const QListWidgetItem* it = item(row);
  return it ? it->data(kNumberRole).toInt() : 0;
}

int CIconListBox::rowOfNumber(int number) const {
  // A linear scan, so with duplicate numbers the lowest row is returned.
  for (int row = 0; row < count(); ++row)
    if (numberAt(row) == number) return row;
  return -1;
}

bool CIconListBox::isMarked(int row) const {
  const QListWidgetItem* it = item(row);
  return it && it->data(kMarkedRole).toBool();
}

void CIconListBox::setMarked(int row, bool marked) {
  QListWidgetItem* it = item(row);
  if (!it) return;
  it->setData(kMarkedRole, marked);
  // The mark icon is read at this call, so items marked before setMarkIcon keep the icon that was
  // set then.
  it->setIcon(marked ? m_markIcon : m_blankIcon);
}

void CIconListBox::clearMarks() {
  for (int row = 0; row < count(); ++row) setMarked(row, false);
}

int CIconListBox::selectedRow() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void CIconListBox::selectRow(int row) {
  if (row < 0 || row >= count()) {
    clearSelection();
    return;
  }
  // ClearAndSelect also makes the row current, so keyboard moves start from it.
  setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

void CIconListBox::focusInEvent(QFocusEvent* event) {
  // The base handler runs first, so the box already has the focus when focusEntered is emitted.
  QListWidget::focusInEvent(event);
  emit focusEntered();
}
