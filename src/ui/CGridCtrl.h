// A grid of text cells with fixed header rows and columns (drawn like
// headers, never edited or selected), per-row heights, white or default
// background per cell. A cell shows its text on one line; a text wider than
// its cell is cut with "…" and shown whole as the cell's tooltip (cellText
// and the editor always have the whole text). Two kinds of in-place editing:
// - a text editor over a cell (setTextEditable), whose input is checked as
//   it is typed by a page-supplied rule, so that a cell can never hold a
//   text the page could not store; textEdited reports the text when the
//   edit ends;
// - a drop-down list shown over a cell (showDropDown), reported by
//   dropDownChosen and hidden again by hideDropDown.
// Clicks on cells are reported by cellPressed (QTableWidget) with the row and
// column of the grid, headers included. The grid has no scroll bars: a page
// sizes it with fitToContents() and lets the page scroll.
#pragma once
#include <QHash>
#include <QTableWidget>
#include <functional>

class QComboBox;

class CGridCtrl : public QTableWidget {
  Q_OBJECT
 public:
  // A text the in-place editor may hold; returning false refuses the key
  // (or the paste) that would make it.
  using TextRule = std::function<bool(const QString& text)>;

  explicit CGridCtrl(QWidget* parent = nullptr);

  // Rows and columns, and how many of each at the top and left are headers.
  void setGridSize(int rows, int columns, int fixedRows, int fixedColumns);
  int fixedRows() const { return m_fixedRows; }
  int fixedColumns() const { return m_fixedColumns; }
  bool isFixedCell(int row, int column) const { return row < m_fixedRows || column < m_fixedColumns; }
  // What a screen reader calls a cell: a heading cell its text (the grid's
  // name where it has none), any other its headings and its text.
  QString cellName(int row, int column) const;

  void setCellText(int row, int column, const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
  QString cellText(int row, int column) const;
  // True when the cell's text fits its column without being cut.
  bool textFits(int row, int column) const;
  // White (an editable or applicable cell) or the grid's default background.
  void setCellWhite(int row, int column, bool white);
  bool cellWhite(int row, int column) const;

  // Cells of the non-fixed part of `column` may be edited in place; `rule`
  // checks the text as it is typed. Several columns may be, each with its
  // own rule.
  void setTextEditable(int column, TextRule rule);
  // Opens the text editor on a cell (as a double-click does).
  void editCell(int row, int column);

  // Shows a list over the cell with `items`, `current` selected, and opens
  // it. Only one list is shown at a time.
  QComboBox* showDropDown(int row, int column, const QStringList& items, int current);
  void hideDropDown();
  QComboBox* dropDown() const { return m_dropDown; }
  bool dropDownShown() const;

  // Fixes the grid's size to its columns and rows plus `extra` pixels.
  void fitToContents(int extra = 5);
  int totalRowHeight() const;

 signals:
  void textEdited(int row, int column, const QString& text);
  void dropDownChosen(int row, int column, int index);

 protected:
  // No type-ahead: a typed key never jumps to another cell, whose text the
  // next keys would then edit.
  void keyboardSearch(const QString&) override {}

 private:
  friend class GridTextDelegate;
  QTableWidgetItem* itemAt(int row, int column);
  void updateToolTip(QTableWidgetItem* it);
  void reportEdit(int row, int column, const QString& text) { emit textEdited(row, column, text); }

  int m_fixedRows = 0;
  int m_fixedColumns = 0;
  QHash<int, TextRule> m_rules;   // the text-editable columns
  QComboBox* m_dropDown = nullptr;
  int m_dropRow = -1;
  int m_dropColumn = -1;
};
