// The page of a record folder (Channels, Contacts): a table of every slot of
// the folder's table with the columns of OverviewTable.h, edited in place as
// a spreadsheet is. A text cell opens a text box that takes the keys its
// page's box takes, a list cell a drop-down list of the page's items; the
// value is entered through the record pages' rules (enterOverviewCells).
//
// - Several rows selected: an edited cell sets its column on every selected
//   row that has the field; any refusal changes nothing and one message names
//   the rows and reasons.
// - Ctrl+C copies the selected cells as tab-separated text with a heading
//   line; Ctrl+V pastes such text (with or without the heading line) from the
//   current cell down and right, all or nothing; one value pasted over several
//   cells goes into each. A free slot pasted into becomes a record.
// - Keys: arrows move, Enter or F2 edits (on a row's number: opens the
//   record's page, as a double-click does), Esc cancels, Delete puts "None"
//   into a list cell (the only cells where an empty value exists).
// Every change is one MarkModified, so one step of Undo.
#pragma once
#include <vector>

#include "OverviewTable.h"
#include "PageView.h"

class CGridCtrl;

class CRecordTableView : public CPageView {
  Q_OBJECT
 public:
  CGridCtrl* grid() const { return m_grid; }
  RecordTable table() const { return m_table; }

  // The grid's row of slot `index` (0-based) and column of a table column.
  static int gridRow(int index) { return index + 1; }
  static int gridColumn(int column) { return column + 1; }

  void copySelection();
  void paste(const QString& text);

 signals:
  // The table made records: the trees show them before the edit is recorded.
  void recordsAdded();
  // The user asked for the page of record `number` (1-based).
  void recordPageRequested(int number);

 protected:
  CRecordTableView(const BiText& title, RecordTable table, const char* gridName, QWidget* parent);
  void loadFromImage() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class OverviewGrid;
  void fill();
  void fitColumns();
  // Enters the cells; `single` tells a refusal as the record's page does.
  void enter(const std::vector<OverviewCell>& cells, bool single);
  // Editing the grid's current cell (Enter, F2, a double-click).
  void editCurrent();
  void openRecord(int row);
  void setOnSelectedRows(int column, const std::string& value);
  void clearCells();
  std::vector<int> selectedSlots() const;
  void followCurrentCell();

  RecordTable m_table;
  CGridCtrl* m_grid;
};
