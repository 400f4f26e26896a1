#include "GridCells.h"

#include <QFontMetrics>
#include <QPixmap>
#include <QStyle>

#include "CGridCtrl.h"

QImage cellPicture(CGridCtrl& grid, int row, int column) {
  return grid.viewport()->grab(grid.visualItemRect(grid.item(row, column))).toImage();
}

QString cutToColumn(const CGridCtrl& grid, int column, const QString& text) {
  // An item view keeps a focus-frame margin free on each side of the text.
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  return grid.fontMetrics().elidedText(text, Qt::ElideRight, grid.columnWidth(column) - 2 * margin);
}
