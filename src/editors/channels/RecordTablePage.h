// The page of a record folder (Channels, Contacts): a table of every slot of
// the folder's table, one column per row `keltra-cli show` prints for such a
// record, edited in place as a spreadsheet is. The table is a view of the
// image (RecordTableModel), so it always shows the codeplug as it is.
//
// - A text cell opens a box that takes the keys its page's box takes, a list
//   cell a list of the page's items (RecordTableDelegate); the value is
//   entered through the record pages' rules (enterOverviewCells) into the
//   cell it was typed in, whatever ends the edit.
// - Several rows selected: an edited cell sets its column on every selected
//   row that has the field; any refusal changes nothing and one message names
//   every refused cell with its reason.
// - The column headings and the row numbers stay in view as the table
//   scrolls. The header's menu hides and shows columns, a heading dragged
//   moves its column; the choice is kept per table.
// - A click on a heading selects the column, on a row number the row;
//   Shift+Space and Ctrl+Space select the current row and column.
// - Ctrl+C copies the selected cells as tab-separated text with a heading
//   line; with row numbers selected, the complete records (every column).
//   Ctrl+V pastes cells from the current cell down and right, all or
//   nothing; complete records replace the records of the selected rows (or
//   of the rows from the current one) after one question.
// - Delete on row numbers deletes those records as the tree's Delete does,
//   after a question; on a list cell it puts in "None"; elsewhere the status
//   bar says why nothing changed.
// - Alt+Up and Alt+Down move the selected records a slot up or down; a row
//   number dragged onto another row moves the record to that row's slot.
// Every change is one MarkModified, so one step of Undo.
#pragma once
#include <QTableView>
#include <QTimer>
#include <vector>

#include "OverviewTable.h"
#include "PageView.h"

// The move and sort commands' texts, in the tables' and the tree's menus.
namespace RecordMoveTexts {
extern const BiText kMoveUp, kMoveDown, kSortChannels, kSortCalls;
}

class RecordTableDelegate;
class RecordTableModel;

class RecordTablePage : public CPageView {
  Q_OBJECT
 public:
  ~RecordTablePage() override;

  QTableView* grid() const { return m_grid; }
  RecordTableModel* model() const { return m_model; }
  RecordTable table() const { return m_table; }

  void imageChanged() override;

  void copySelection();
  void paste(const QString& text);
  // The slots (0-based) of the whole rows selected, in slot order.
  std::vector<int> selectedRecordSlots() const;
  // The slots of the rows that have any selected cell, and the current row.
  std::vector<int> selectedSlots() const;
  // Selects the rows of `picked` and makes the first current.
  void selectSlots(const std::vector<int>& picked);

  // Alt+Up / Alt+Down: the selected records a slot up (-1) or down (+1).
  void moveSelected(int step);
  // The column layout to its first state: today's columns in show's order.
  void showDefaultColumns();

 signals:
  // The table made records: the trees show them before the edit is recorded.
  void recordsAdded();
  // The user asked for the page of record `number` (1-based).
  void recordPageRequested(int number);
  // Delete on row numbers: the records of `picked` (0-based), already
  // confirmed, to be deleted as the tree deletes them.
  void deleteRequested(const std::vector<int>& picked);
  // The records of `picked` are to move: Move Up / Move Down (`step` -1 or
  // +1) or a drag to slot `to` (`step` 0).
  void moveRequested(const std::vector<int>& picked, int step, int to);
  // "Sort by RX Frequency" / "Sort by Call ID".
  void sortRequested();

 protected:
  RecordTablePage(const BiText& title, RecordTable table, const char* gridName, QWidget* parent);
  void loadFromImage() override;

 private:
  friend class RecordTableGrid;
  // Enters the cells; `single` tells a refusal as the record's page does.
  // False when they were refused (nothing changed).
  bool enter(const std::vector<OverviewCell>& cells, bool single);
  bool commitEdit(const QModelIndex& index, const QString& value, const std::vector<int>& rows);
  // The column of the records' kind (Channel Type, Call Type).
  int kindColumn() const;
  // `cells` and, for each free slot among them that none gives a kind, the
  // kind its record is made of: the first kind of the tree's Add that has
  // every column given.
  std::vector<OverviewCell> withKindsOfFreeSlots(std::vector<OverviewCell> cells) const;
  // Enter, F2, a double-click: the current cell's box or list.
  void editCurrent();
  // The status bar's reason why a key on a cell that takes none (N/A, a
  // fixed value, a record's kind) changed nothing.
  void explainFixedCell(const QModelIndex& at);
  void openRecord(int slot);
  void deleteKey();
  void pasteRecords(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows);
  void fitColumns();
  void saveColumns() const;
  // Saves once the event loop is idle: a fit or a drag resizes many
  // sections, and each save writes the settings file through to the disk.
  void saveColumnsSoon();
  void restoreColumns();
  void headerMenu(const QPoint& at);
  void cellMenu(const QPoint& at);
  // Row `slot` dropped on row `to`: the record (or the selected ones with
  // it) to slot `to`.
  void rowDragged(int slot, int to);

  RecordTable m_table;
  QTableView* m_grid;
  RecordTableModel* m_model;
  RecordTableDelegate* m_delegate;
  int m_fittedLanguage = -1;
  QTimer* m_saveTimer;
  std::vector<std::pair<int, int>> m_keptWidths;   // column, width: the kept layout's, until the first fit
};
