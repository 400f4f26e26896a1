// The model of a record table page (Channels, Contacts): one row per slot,
// one column per row of `keltra-cli show`, read from the codeplug image
// itself. Nothing is copied that could go stale: refresh() compares what
// the image shows now with what the view was last told and reports the
// rows and headings that changed, so an add or delete in the tree, an undo,
// an import or an edit on a record page shows at once.
#pragma once
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "OverviewTable.h"

class RecordTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RecordTableModel(RecordTable table, QObject* parent = nullptr);

  RecordTable table() const { return m_table; }
  // Reads the image again and tells the view what changed.
  void refresh();

  // The cell as shown (`show`'s value, empty on a free slot).
  std::string cell(int slot, int column) const;
  bool slotUsed(int slot) const;
  bool cellEditable(int slot, int column) const;
  // Whether a key typed on the cell opens its box or list: an editable
  // cell, or a value cell of a free slot (whose value then makes the record).
  bool cellTakesKeys(int slot, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Row {
    bool used = false;
    std::vector<std::string> cells;
  };
  Row readRow(int slot) const;

  RecordTable m_table;
  int m_language = -1;
  std::vector<Row> m_rows;
};
