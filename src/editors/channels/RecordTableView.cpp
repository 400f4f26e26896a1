/*
 * Shows a record table as a spreadsheet-like grid: grid row 0 holds the headings, grid column 0
 * the 1-based slot numbers, and each other cell sits at grid row slot + 1 and grid column field +
 * 1. OverviewGrid turns keys and clicks into calls on the page: copy, paste, Enter/F2, Delete, and
 * typing on a list cell. Every edit path (setOnSelectedRows, clearCells, paste) builds
 * OverviewCell values and hands them to enter. enter applies them to CodeplugImage, refills the
 * grid, reports any refusal, and calls MarkModified only when the image bytes changed. fill
 * rewrites only the cells whose text changed and refits the columns only then.
 */
#include "RecordTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "CGridCtrl.h"
#include "CodeplugImage.h"
#include "EntryReason.h"
#include "KeyRules.h"
#include "MessageBox.h"

namespace {
// Heads the warning that lists every refused cell's line when more than one cell was entered.
const BiText kNothingChanged{"Nothing was changed; these cells were not taken:",
                             "未做任何更改；以下单元格未被接受："};
// Shown when a block paste would run past the table's last slot; in that case nothing at all is
// entered.
const BiText kPastLastRow{"The pasted rows go past the last row of the table.", "粘贴的行超出了表格的最后一行。"};
// Added to every fitted column width; half of it is the step by which a column widens until its
// heading fits.
constexpr int kCellPadding = 14;
// The heading row is this many lines tall, and each heading is widened until it wraps onto no more
// than this many lines.
constexpr int kHeadingLines = 2;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A cell of tab-separated text as a spreadsheet writes it: a cell in
// double quotes has its quotes doubled inside.
QString unquoted(const QString& cell) {
  // The quotes are stripped only when the cell both starts and ends with one, so a lone `"` stays
  // as it is; for example `"a""b"` becomes `a"b`.
  if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
    return cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return cell;
}

// Trailing blank lines are dropped, so the final newline that copySelection writes adds no empty
// row; a trailing CR is cut from each line, so CRLF text splits the same way as LF text.
std::vector<QStringList> tabSeparated(const QString& text) {
  std::vector<QStringList> rows;
  QStringList lines = text.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) lines.removeLast();
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QStringList cells;
    for (const QString& cell : line.split(QLatin1Char('\t'))) cells << unquoted(cell);
    rows.push_back(cells);
  }
  return rows;
}
}  // namespace

// The grid of the table page: spreadsheet keys and the row numbers.
class OverviewGrid : public CGridCtrl {
 public:
  // ExtendedSelection lets Ctrl and Shift build the multi-row selections that setOnSelectedRows
  // and copySelection work over.
  explicit OverviewGrid(CRecordTableView* page) : CGridCtrl(page), m_page(page) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // F2 and a double-click open a text cell's box, and typing starts it
    // with the key typed; Enter is handled below.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
  }

 protected:
  // Each key handled here is accepted at the end; any other key goes to CGridCtrl unchanged. Copy
  // and Paste are matched by the platform's key sequences.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      m_page->copySelection();
    } else if (event->matches(QKeySequence::Paste)) {
      m_page->paste(QGuiApplication::clipboard()->text());
    } else if (isKeyWithExactly(event, Qt::Key_Return, Qt::NoModifier) ||
               isKeyWithExactly(event, Qt::Key_Enter, Qt::NoModifier) ||
               isKeyWithExactly(event, Qt::Key_F2, Qt::NoModifier)) {
      m_page->editCurrent();
    } else if (isKeyWithExactly(event, Qt::Key_Delete, Qt::NoModifier)) {
      // Delete with no modifier puts each selected column's cleared value into those cells;
      // columns without a cleared value are left alone.
      m_page->clearCells();
    } else if (!currentIsText() && typesCharacter(event)) {
      // A character on a list cell opens its list at the first item it
      // begins, as a spreadsheet's list cell does; the view's own search
      // would move along the column and lose the selection being edited.
      m_page->editCurrent();
      // The typed key is passed on only if editCurrent actually opened a list, that is, if the
      // cell is an editable list cell; the list then jumps to the first item that begins with that
      // key.
      if (dropDownShown()) QCoreApplication::sendEvent(dropDown()->view(), event);
    } else {
      CGridCtrl::keyPressEvent(event);
      return;
    }
    event->accept();
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const QModelIndex at = indexAt(event->position().toPoint());
    // A double-click on the text cell that is already current goes to the base class, which leaves
    // its open box in charge.
    if (at.isValid() && !(currentIsText() && at == currentIndex())) {
      // NoUpdate moves the current cell without touching the selection, so the edit still reaches
      // every selected row.
      setCurrentCell(at.row(), at.column(), QItemSelectionModel::NoUpdate);
      m_page->editCurrent();
      event->accept();
      return;
    }
    CGridCtrl::mouseDoubleClickEvent(event);
  }

  // A press on a row's number selects the row (with Shift, the rows from
  // the current one; with Ctrl, one more row).
  void mousePressEvent(QMouseEvent* event) override {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (!at.isValid() || at.column() != 0 || at.row() < fixedRows() || event->button() != Qt::LeftButton) {
      CGridCtrl::mousePressEvent(event);
      return;
    }
    // With Shift the range starts at the current row, but never above the first body row. For
    // example, current row 3 and a Shift-press on row 7 select rows 3 to 7. Only columns 1 to the
    // last are selected, never the number column itself.
    const int from = event->modifiers() & Qt::ShiftModifier ? std::max(fixedRows(), currentRow()) : at.row();
    if (!(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) clearSelection();
    for (int r = std::min(from, at.row()); r <= std::max(from, at.row()); ++r)
      selectionModel()->select(QItemSelection(model()->index(r, 1), model()->index(r, columnCount() - 1)),
                               QItemSelectionModel::Select);
    // The current index becomes the pressed number cell, so Enter or a double-click there opens
    // that record's page.
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    event->accept();
  }

 private:
  // Shift is allowed, so capital letters and shifted symbols also start a list search.
  static bool typesCharacter(const QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return plain && !event->text().isEmpty() && event->text().at(0).isPrint();
  }

  // fill sets ItemIsEditable only on editable text cells, so list cells and fixed cells both count
  // as not text here.
  bool currentIsText() const {
    const QTableWidgetItem* it = currentItem();
    return it && (it->flags() & Qt::ItemIsEditable);
  }

  CRecordTableView* m_page;
};

// The grid gets one more row than the table's capacity and one more column than its fields, to
// hold the headings and the slot numbers.
CRecordTableView::CRecordTableView(const BiText& title, RecordTable table, const char* gridName, QWidget* parent)
    : CPageView(title, parent), m_table(table) {
  m_grid = new OverviewGrid(this);
  m_grid->setObjectName(QString::fromLatin1(gridName));
  m_grid->setFocusPolicy(Qt::StrongFocus);
  const std::vector<OverviewColumn>& columns = overviewColumns(table);
  m_grid->setGridSize(tableCapacity(table) + 1, static_cast<int>(columns.size()) + 1, 1, 1);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const OverviewColumn& column = columns[c];
    if (column.editor != OverviewEditor::Text) continue;
    const QString keys = QString::fromLatin1(column.characters);
    const int length = column.maxLength;
    // Accepts text no longer than the column's maxLength and made only of the column's allowed
    // characters; for example, with a length of 3 and digits only, "123" passes and "12a" does
    // not.
    m_grid->setTextEditable(gridColumn(static_cast<int>(c)), [keys, length](const QString& text) {
      return text.size() <= length && std::all_of(text.begin(), text.end(), [&keys](QChar ch) { return keys.contains(ch); });
    });
  }
  // setTextEditable lets any key start an edit anywhere; the grid's own
  // triggers stand.
  m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  bodyLayout()->addWidget(m_grid, 0, Qt::AlignLeft | Qt::AlignTop);

  connect(m_grid, &CGridCtrl::textEdited, this, [this](int row, int column, const QString& text) {
    // The box's text is set into the cell before it is entered; the table
    // is filled again either way. Queued, so the box has closed first.
    QTimer::singleShot(0, this, [this, column, value = text.toStdString()] { setOnSelectedRows(column - 1, value); });
    Q_UNUSED(row);
  });
  connect(m_grid, &CGridCtrl::dropDownChosen, this, [this](int, int column, int index) {
    // The choices are read again from the current image, so `index` refers to the list as it was
    // built; an index outside the list, such as -1, enters nothing.
    const auto items = overviewChoices(CodeplugImage, m_table, column - 1, LanguageFlag);
    m_grid->setFocus(Qt::OtherFocusReason);
    if (index >= 0 && index < static_cast<int>(items.size())) setOnSelectedRows(column - 1, items[index]);
  });
  // Scrolls the page so that the current cell stays in view while the keys move it.
  connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { followCurrentCell(); });
}

void CRecordTableView::loadFromImage() {
  // Any open list is closed before the refill, since its choices and the cell it covers may
  // change.
  m_grid->hideDropDown();
  fill();
}

void CRecordTableView::fill() {
  // Only what changed is set again, and the columns are fitted only then:
  // a page switch with nothing changed costs little.
  bool changed = false;
  const auto setText = [this, &changed](int row, int column, const QString& text, Qt::Alignment alignment) {
    // An unchanged cell is neither set nor counted as a change, so fitColumns runs only after a
    // real difference.
    if (m_grid->cellText(row, column) == text) return;
    m_grid->setCellText(row, column, text, alignment);
    changed = true;
  };
  const int language = LanguageFlag;
  const std::vector<std::string>& headings = overviewHeadings(m_table, language);
  for (std::size_t c = 0; c < headings.size(); ++c)
    setText(0, gridColumn(static_cast<int>(c)), qs(headings[c]), Qt::AlignCenter);
  const std::vector<OverviewColumn>& columns = overviewColumns(m_table);
  for (int index = 0; index < tableCapacity(m_table); ++index) {
    const int row = gridRow(index);
    // Slot 0 sits in grid row 1 and shows "1".
    setText(row, 0, QString::number(index + 1), Qt::AlignCenter);
    const std::vector<std::string> cells = overviewRow(CodeplugImage, m_table, index, language);
    const bool used = overviewSlotUsed(CodeplugImage, m_table, index);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const int column = gridColumn(static_cast<int>(c));
      setText(row, column, qs(cells[c]), Qt::AlignLeft | Qt::AlignVCenter);
      // A cell counts as editable from its column, whether its slot is used, and its shown text. A
      // white background marks it, and the ItemIsEditable flag is set only for text columns, so
      // currentIsText and editItem see the same rule.
      const bool editable = overviewCellEditable(columns[c], used, cells[c]);
      if (m_grid->cellWhite(row, column) != editable) m_grid->setCellWhite(row, column, editable);
      QTableWidgetItem* it = m_grid->item(row, column);
      const bool text = columns[c].editor == OverviewEditor::Text && editable;
      const Qt::ItemFlags flags = text ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable;
      if (flags != it->flags()) it->setFlags(flags);
    }
  }
  if (changed) fitColumns();
}

void CRecordTableView::fitColumns() {
  const QFontMetrics metrics = m_grid->fontMetrics();
  const int lineHeight = metrics.height() + 6;
  for (int c = 0; c < m_grid->columnCount(); ++c) {
    // A heading may take two lines; a value is shown whole on one.
    int width = metrics.horizontalAdvance(QString::number(m_grid->rowCount()));
    for (int r = 1; r < m_grid->rowCount(); ++r) width = std::max(width, metrics.horizontalAdvance(m_grid->cellText(r, c)));
    // Widened until the heading wraps onto its lines whole.
    const QString heading = m_grid->cellText(0, c);
    const auto headingHeight = [&](int w) {
      return metrics.boundingRect(QRect(0, 0, w, lineHeight * 8), Qt::TextWordWrap, heading).height();
    };
    while (headingHeight(width) > metrics.lineSpacing() * kHeadingLines) width += kCellPadding / 2;
    m_grid->setColumnWidth(c, width + kCellPadding);
  }
  m_grid->setRowHeight(0, lineHeight * kHeadingLines);
  for (int r = 1; r < m_grid->rowCount(); ++r) m_grid->setRowHeight(r, lineHeight);
  m_grid->fitToContents();
}

void CRecordTableView::followCurrentCell() {
  QTableWidgetItem* it = m_grid->currentItem();
  // A hidden grid has no visible rectangle to scroll to.
  if (!it || !m_grid->isVisible()) return;
  const QRect cell = m_grid->visualItemRect(it);
  const QPoint centre = m_grid->viewport()->mapTo(widget(), cell.center());
  // Margins of half the cell's width plus 8 and its height plus 8 leave some room around the cell.
  ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 8, cell.height() + 8);
}

std::vector<int> CRecordTableView::selectedSlots() const {
  // The set removes duplicate rows and sorts them. For example, cells in grid rows 2 and 5 with
  // the current row at 5 give slots {1, 4}; the heading row is skipped.
  std::set<int> rows;
  for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes())
    if (index.row() >= 1) rows.insert(index.row() - 1);
  if (m_grid->currentRow() >= 1) rows.insert(m_grid->currentRow() - 1);
  return {rows.begin(), rows.end()};
}

void CRecordTableView::setOnSelectedRows(int column, const std::string& value) {
  std::vector<OverviewCell> cells;
  const int current = m_grid->currentRow() - 1;
  for (int index : selectedSlots())
    if (index == current || overviewCellEditable(CodeplugImage, m_table, index, column))
      cells.push_back({index, column, value});
  enter(cells, cells.size() == 1);
}

void CRecordTableView::clearCells() {
  const std::vector<OverviewColumn>& columns = overviewColumns(m_table);
  std::vector<OverviewCell> cells;
  for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes()) {
    const int index = at.row() - 1, column = at.column() - 1;
    // Only columns that have a cleared value take part, and cells that are not editable are
    // skipped; when none is left, nothing is entered.
    if (index < 0 || column < 0 || !columns[column].cleared) continue;
    if (overviewCellEditable(CodeplugImage, m_table, index, column))
      cells.push_back({index, column, columns[column].cleared->in(LanguageFlag)});
  }
  if (!cells.empty()) enter(cells, cells.size() == 1);
}

void CRecordTableView::enter(const std::vector<OverviewCell>& cells, bool single) {
  // The copy of the image lets an entry that leaves every byte as it was be told apart from a real
  // change.
  const ImageBytes before = CodeplugImage;
  const OverviewEntry entry = enterOverviewCells(CodeplugImage, m_table, cells, LanguageFlag);
  // The grid is refilled whether the entry was taken or refused.
  fill();
  if (!entry.ok()) {
    const OverviewRefusal& first = entry.refusals.front();
    // One refused cell is shown either in the status bar, when the refusal asks for that, or in a
    // message box; several cells give one message listing every refusal's line, separated by CRLF.
    if (single && first.statusBar) {
      showEntryReason(m_grid, first.reason);
    } else if (single) {
      showMessage(this, qs(first.reason), QMessageBox::Warning);
    } else {
      QString text = shownText(kNothingChanged);
      for (const OverviewRefusal& refusal : entry.refusals) text += QStringLiteral("\r\n") + qs(refusal.line);
      showMessage(this, text, QMessageBox::Warning);
    }
    return;
  }
  // An entry that changes no byte records no Undo step.
  if (CodeplugImage == before) return;
  // The trees show the new records before the edit is recorded with them.
  if (entry.recordsAdded) emit recordsAdded();
  MarkModified();
}

void CRecordTableView::editCurrent() {
  const int row = m_grid->currentRow(), column = m_grid->currentColumn();
  // The heading row, and having no current column, do nothing.
  if (row < 1 || column < 0) return;
  if (column == 0) {
    openRecord(row);
    return;
  }
  const int index = row - 1, c = column - 1;
  if (!overviewCellEditable(CodeplugImage, m_table, index, c)) return;
  if (overviewColumns(m_table)[c].editor == OverviewEditor::Text) {
    m_grid->editItem(m_grid->item(row, column));
    return;
  }
  std::vector<std::string> choices = overviewChoices(CodeplugImage, m_table, c, LanguageFlag);
  QStringList items;
  for (const std::string& item : choices) items << qs(item);
  // The list opens at the cell's current text, or at the first item when that text is not among
  // the choices.
  QComboBox* box = m_grid->showDropDown(row, column, items, std::max(0, int(items.indexOf(m_grid->cellText(row, column)))));
  // Esc (or a click elsewhere) closes the list without a choice: the cell
  // shows again and the grid keeps the focus.
  box->view()->installEventFilter(this);
  box->showPopup();
}

bool CRecordTableView::eventFilter(QObject* watched, QEvent* event) {
  QComboBox* box = m_grid->dropDown();
  // Returning the base class's result lets the Hide event carry on as usual.
  if (box && watched == box->view() && event->type() == QEvent::Hide) {
    // A choice hides the list before it is reported; look once that is done.
    QTimer::singleShot(0, this, [this] {
      if (!m_grid->dropDownShown()) return;
      m_grid->hideDropDown();
      m_grid->setFocus(Qt::OtherFocusReason);
    });
  }
  return CPageView::eventFilter(watched, event);
}

// A free slot opens nothing; for a used slot the 1-based number sent equals the grid row.
void CRecordTableView::openRecord(int row) {
  const int index = row - 1;
  const bool used = overviewSlotUsed(CodeplugImage, m_table, index);
  if (used) emit recordPageRequested(index + 1);
}

void CRecordTableView::copySelection() {
  // Rows and columns are collected separately, so the copied block is every selected row by every
  // selected column. For example, cells (2, 3) and (4, 5) copy rows 2 and 4 with columns 3 and 5,
  // four cells in all.
  std::set<int> rows, columns;
  for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes()) {
    if (at.row() < 1 || at.column() < 1) continue;
    rows.insert(at.row());
    columns.insert(at.column());
  }
  if (rows.empty()) return;
  QStringList lines, heading;
  for (int c : columns) heading << m_grid->cellText(0, c);
  lines << heading.join(QLatin1Char('\t'));
  for (int r : rows) {
    QStringList cells;
    for (int c : columns) cells << m_grid->cellText(r, c);
    lines << cells.join(QLatin1Char('\t'));
  }
  // The closing newline is the one tabSeparated drops again when the text is pasted back.
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void CRecordTableView::paste(const QString& text) {
  std::vector<QStringList> rows = tabSeparated(text);
  if (rows.empty()) return;
  // The heading line, when every cell of the first line is a heading, gives
  // the columns; otherwise they start at the selection's first column.
  std::vector<int> columns;
  // A cell that names no heading gives a negative column, so a single such cell makes the first
  // line count as data.
  for (const QString& cell : rows.front()) columns.push_back(overviewColumnOf(m_table, cell.trimmed().toStdString()));
  const bool headed = std::none_of(columns.begin(), columns.end(), [](int c) { return c < 0; });
  if (headed) rows.erase(rows.begin());
  // The paste starts at the selection's top-left cell; with nothing selected, top stays at
  // rowCount and the current cell is used instead.
  int top = m_grid->rowCount(), left = m_grid->columnCount();
  for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes()) {
    top = std::min(top, at.row());
    left = std::min(left, at.column());
  }
  if (top >= m_grid->rowCount()) {
    top = std::max(1, m_grid->currentRow());
    left = m_grid->currentColumn();
  }
  // Column 0 holds the slot numbers, so it is never a paste target.
  left = std::max(1, left);
  std::vector<OverviewCell> cells;
  const auto add = [&cells](int index, int column, const QString& value) {
    if (!value.isEmpty()) cells.push_back({index, column, value.toStdString()});
  };
  if (!headed && rows.size() == 1 && rows.front().size() == 1) {
    // One value over the selected cells: each cell that has the field.
    for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes())
      if (at.row() >= 1 && at.column() >= 1 && overviewCellEditable(CodeplugImage, m_table, at.row() - 1, at.column() - 1))
        add(at.row() - 1, at.column() - 1, rows.front().front());
    // When no selected cell takes the value, it goes to the top-left cell, so the refusal of that
    // cell is reported.
    if (cells.empty()) add(top - 1, left - 1, rows.front().front());
  } else {
    // For example, with a capacity of 1024 and top at grid row 1020 (slot 1019), six rows give
    // 1019 + 6 = 1025, which is more than 1024, so the paste is refused.
    if (top - 1 + static_cast<int>(rows.size()) > tableCapacity(m_table)) {
      showMessage(this, kPastLastRow, QMessageBox::Warning);
      return;
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < rows[r].size(); ++c)
        add(top - 1 + static_cast<int>(r), headed ? (c < int(columns.size()) ? columns[c] : -1) : left - 1 + c, rows[r][c]);
  }
  // Passed as not single, so any refusal is listed in one message, and the entry, all or nothing,
  // leaves the image as it was.
  enter(cells, false);
}
