// The row numbers of a record table. A click selects the row (Shift and Ctrl
// as in the cells); a row number dragged onto another row asks to move the
// record to the slot under the pointer, the slot `keltra-cli move FROM TO`
// names as TO. While the drag lasts, that slot is outlined in the row
// numbers and across the table, so the user sees where the record will land.
#pragma once
#include <QHeaderView>

class RowNumberHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit RowNumberHeader(QWidget* parent = nullptr);

  // The slot a drag now points at, or -1 when no drag is under way.
  int dropSlot() const { return m_dragging ? m_dropSlot : -1; }
  // Outlines the drop slot on `target` (the table's cells), whose rows lie
  // as this header's sections do.
  void paintDropSlot(QWidget* target) const;

 signals:
  // Row `from` (0-based) was dropped on row `to`.
  void rowDropped(int from, int to);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The slot under `y` (viewport coordinates); above the first row the
  // first, below the last the last.
  int slotAt(int y) const;
  void setDropSlot(int slot);
  void endDrag();

  int m_pressedSlot = -1;
  int m_pressY = 0;
  bool m_dragging = false;
  int m_dropSlot = -1;
};
