/*
 * Presents one table of the codeplug image as a Qt table model, with the table's slots as rows and
 * its overview columns as columns. m_rows caches the last row read for each slot, so refresh() can
 * tell which rows changed. data() answers from that cache, so a view shows nothing new until
 * refresh() runs. Whether a cell takes keys depends on its column's editor kind and on whether the
 * slot is used. That one test sets both the cell's background and its editable flag.
 */
#include "RecordTableModel.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

#include "CodeplugImage.h"

RecordTableModel::RecordTableModel(RecordTable table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_rows(static_cast<std::size_t>(tableCapacity(table))) {
  // Filled at once so the cache matches the image before any view asks; m_language starts at -1,
  // so this first call also reports the headings.
  refresh();
}

RecordTableModel::Row RecordTableModel::readRow(int slot) const {
  Row row;
  row.used = overviewSlotUsed(CodeplugImage, m_table, slot);
  row.cells = overviewRow(CodeplugImage, m_table, slot, LanguageFlag);
  return row;
}

void RecordTableModel::refresh() {
  const int language = LanguageFlag;
  if (language != m_language) {
    m_language = language;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  }
  // Runs of changed rows are reported together.
  int first = -1;
  // report(last) emits one dataChanged for the open run first..last and closes it. E.g. with slots
  // 2, 3 and 7 changed out of 10: reaching unchanged slot 4 emits 2..3, slot 8 emits 7..7, and the
  // final report(9) emits nothing.
  const auto report = [this, &first](int last) {
    if (first >= 0) emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    first = -1;
  };
  for (int slot = 0; slot < rowCount(); ++slot) {
    Row row = readRow(slot);
    Row& shown = m_rows[static_cast<std::size_t>(slot)];
    // A row counts as changed when its used flag or any cell text differs; comparing the vectors
    // also catches a change in the number of cells.
    if (row.used == shown.used && row.cells == shown.cells) {
      report(slot - 1);
      continue;
    }
    shown = std::move(row);
    if (first < 0) first = slot;
  }
  report(rowCount() - 1);
}

std::string RecordTableModel::cell(int slot, int column) const {
  // Out-of-range slots and columns, and cells past a short row's end, give an empty string rather
  // than failing.
  if (slot < 0 || slot >= rowCount() || column < 0) return {};
  const std::vector<std::string>& cells = m_rows[static_cast<std::size_t>(slot)].cells;
  return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : std::string();
}

bool RecordTableModel::slotUsed(int slot) const {
  return slot >= 0 && slot < rowCount() && m_rows[static_cast<std::size_t>(slot)].used;
}

bool RecordTableModel::cellEditable(int slot, int column) const {
  const std::vector<OverviewColumn>& columns = overviewColumns(m_table);
  if (slot < 0 || slot >= rowCount() || column < 0 || column >= columnCount()) return false;
  return overviewCellEditable(columns[static_cast<std::size_t>(column)], slotUsed(slot), cell(slot, column));
}

bool RecordTableModel::cellTakesKeys(int slot, int column) const {
  // An editable cell always takes keys; otherwise only a free slot's Text or Choice column does,
  // so a used record's fixed cells stay closed.
  if (cellEditable(slot, column)) return true;
  if (slot < 0 || slot >= rowCount() || column < 0 || column >= columnCount() || slotUsed(slot)) return false;
  const OverviewEditor editor = overviewColumns(m_table)[static_cast<std::size_t>(column)].editor;
  return editor == OverviewEditor::Text || editor == OverviewEditor::Choice;
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has rows and columns, and any valid parent gets 0.
  return parent.isValid() ? 0 : tableCapacity(m_table);
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(overviewColumns(m_table).size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int slot = index.row(), column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return QString::fromStdString(cell(slot, column));
    case Qt::BackgroundRole:
      // White where a value can be entered (on a free slot it makes the
      // record), as on the record pages.
      return cellTakesKeys(slot, column) ? QBrush(Qt::white) : QApplication::palette().window();
    case Qt::AccessibleTextRole: {
      // "TX / Power Level 3: High": a screen reader names the cell by its
      // headings and its value.
      const QString heading = headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
      // E.g. heading "Name", slot 0 and value "Ch1" give "Name 1: Ch1"; the number is one-based,
      // as in the row header.
      return heading + QLatin1Char(' ') + QString::number(slot + 1) + QStringLiteral(": ") +
             QString::fromStdString(cell(slot, column));
    }
    default:
      return {};
  }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return QAbstractTableModel::headerData(section, orientation, role);
  // Rows are numbered from 1, so slot 0 is shown as 1.
  if (orientation == Qt::Vertical) return QString::number(section + 1);
  const std::vector<std::string>& headings = overviewHeadings(m_table, LanguageFlag);
  if (section < 0 || section >= static_cast<int>(headings.size())) return {};
  return QString::fromStdString(headings[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The editable flag follows cellTakesKeys rather than cellEditable, so a free slot's value cell
  // can be typed into to create the record.
  if (cellTakesKeys(index.row(), index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}
