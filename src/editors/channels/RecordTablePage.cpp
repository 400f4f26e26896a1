/*
 * Builds a spreadsheet-like page over one record table: a RecordTableGrid view on a
 * RecordTableModel, with a RecordTableDelegate whose commit, item and text-rule callbacks lead
 * back into this page. A typed value, a paste over cells or a Delete over cells becomes
 * OverviewCell entries and goes through enter(). enter() gives free slots a kind, writes
 * CodeplugImage, marks it modified and refreshes the model. A whole-record paste instead works on
 * a copy of the image and asks before replacing used records. Moves, record deletes, sorts and
 * opening a record are only emitted as signals. Column order, widths and hidden columns are kept
 * in QSettings under the grid's object name.
 */
#include "RecordTablePage.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "ChannelTexts.h"
#include "CodeplugImage.h"
#include "EntryReason.h"
#include "KeyRules.h"
#include "MessageBox.h"
#include "RecordPaste.h"
#include "RecordTableDelegate.h"
#include "RecordTableModel.h"
#include "RowNumberHeader.h"
#include "TabSeparatedText.h"

namespace {
const BiText kNothingChanged{"Nothing was changed; these cells were not taken:",
                             "未做任何更改；以下单元格未被接受："};
const BiText kPastLastRow{"The pasted rows go past the last row of the table.", "粘贴的行超出了表格的最后一行。"};
const BiText kReplaceRecords{"Replace these records with the pasted ones?", "用粘贴的记录替换以下记录？"};
const BiText kReferencesCleared{"These lists and calls do not exist in this codeplug; they were set to None:",
                                "本编程文件中没有以下列表和呼叫，已设为无："};
const BiText kDeleteRecords{"Delete these records?", "删除以下记录？"};
const BiText kLastStays{"%1 stays: a codeplug keeps at least one.", "%1 保留：写频数据至少保留一条。"};
const BiText kNothingToDelete{"Delete clears only the list cells (to None); select row numbers to delete records.",
                              "删除键只将列表单元格设为无；要删除记录，请选择行号。"};
// Why a key on a cell changed nothing: "%1" the record, "%2" the heading,
// "%3" the record's kind.
const BiText kCellNotApplicable{"%1 has no %2 (N/A): nothing was changed.", "%1 没有 %2 (N/A)：未做任何更改。"};
const BiText kCellFixed{"%1 (%3): %2 is fixed: nothing was changed.", "%1 (%3)：%2 是固定的：未做任何更改。"};
const BiText kKindFixed{"%1: the %2 changes only with a whole record pasted over it (select its row number): nothing was changed.",
                        "%1：只有粘贴整条记录 (选中行号) 才能更改 %2：未做任何更改。"};
const BiText kMenuCopy{"Copy", "复制"};
const BiText kMenuPaste{"Paste", "粘贴"};
const BiText kMenuDefaultColumns{"Default Columns", "默认列"};
constexpr int kCellPadding = 14;
constexpr int kHeadingLines = 2;
// Bumped when the columns change, so that a kept layout of other columns
// is not applied to them.
constexpr int kColumnsVersion = 2;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A message of a heading and one line after it for each item.
QString headedLines(const BiText& heading, const std::vector<std::string>& lines) {
  QString text = shownText(heading);
  for (const std::string& line : lines) text += QStringLiteral("\r\n") + qs(line);
  return text;
}

// The message that lists every refused cell of an entry that changed nothing.
QString refusedCells(const std::vector<OverviewRefusal>& refusals) {
  std::vector<std::string> lines;
  for (const OverviewRefusal& refusal : refusals) lines.push_back(refusal.line);
  return headedLines(kNothingChanged, lines);
}

// Slots are zero-based and labels one-based: slot 4 is named as record 5.
QString recordNames(RecordTable table, const std::vector<int>& picked) {
  QStringList names;
  for (int slot : picked) names << qs(recordLabel(table, slot + 1, LanguageFlag));
  return names.join(QStringLiteral(", "));
}
}  // namespace

namespace RecordMoveTexts {
const BiText kMoveUp{"Move Up", "上移"};
const BiText kMoveDown{"Move Down", "下移"};
const BiText kSortChannels{"Sort by RX Frequency", "按接收频率排序"};
const BiText kSortCalls{"Sort by Call ID", "按呼叫ID排序"};
}  // namespace RecordMoveTexts

// The table's view: the spreadsheet keys.
class RecordTableGrid : public QTableView {
 public:
  explicit RecordTableGrid(RecordTablePage* page) : QTableView(page), m_page(page) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // While an editor is open every key goes to the base view and on to the delegate, so the
    // shortcuts below act only on the grid itself.
    const bool editing = state() == QAbstractItemView::EditingState;
    if (editing) {
      QTableView::keyPressEvent(event);
      return;
    }
    if (event->matches(QKeySequence::Copy)) {
      m_page->copySelection();
    } else if (event->matches(QKeySequence::Paste)) {
      m_page->paste(QGuiApplication::clipboard()->text());
    } else if (isKeyWithExactly(event, Qt::Key_Return, Qt::NoModifier) ||
               isKeyWithExactly(event, Qt::Key_Enter, Qt::NoModifier) ||
               isKeyWithExactly(event, Qt::Key_F2, Qt::NoModifier) ||
               isKeyWithExactly(event, Qt::Key_F4, Qt::NoModifier)) {
      // Enter, F2 and F4 act as a double-click does; editCurrent chooses between opening the
      // record page and opening the cell's box.
      m_page->editCurrent();
    } else if (isKeyWithExactly(event, Qt::Key_Up, Qt::AltModifier)) {
      m_page->moveSelected(-1);
    } else if (isKeyWithExactly(event, Qt::Key_Down, Qt::AltModifier)) {
      m_page->moveSelected(+1);
    } else if (isKeyWithExactly(event, Qt::Key_Delete, Qt::NoModifier)) {
      m_page->deleteKey();
    } else if (isKeyWithExactly(event, Qt::Key_Space, Qt::ShiftModifier) ||
               isKeyWithExactly(event, Qt::Key_Space, Qt::ControlModifier)) {
      // The rows (Shift) or columns (Ctrl) of the selected cells, as a
      // spreadsheet selects them.
      const QModelIndex at = currentIndex();
      if (!at.isValid()) return;
      const bool rows = event->modifiers() & Qt::ShiftModifier;
      // Seeding with the current cell's line covers a current cell that is not selected. E.g.
      // Shift+Space with cells selected in rows 3 and 5 selects both whole rows; Ctrl+Space does
      // the same for their columns.
      std::set<int> lines{rows ? at.row() : at.column()};
      for (const QModelIndex& cell : selectionModel()->selectedIndexes()) lines.insert(rows ? cell.row() : cell.column());
      QItemSelection selection;
      for (int line : lines)
        selection.select(rows ? model()->index(line, 0) : model()->index(0, line),
                         rows ? model()->index(line, model()->columnCount() - 1) : model()->index(model()->rowCount() - 1, line));
      selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    } else if (typesText(event) && !cellTakesKeys(currentIndex())) {
      // Told why, where a view would search for a row starting with the key
      // (and the next keys would then edit that row).
      m_page->explainFixedCell(currentIndex());
    } else {
      QTableView::keyPressEvent(event);
      return;
    }
    // Keys handled above are accepted here so they go no further; the branches that return early
    // skip this.
    event->accept();
  }

  // No type-ahead: a key only ever edits the current cell.
  void keyboardSearch(const QString&) override {}

  void paintEvent(QPaintEvent* event) override {
    QTableView::paintEvent(event);
    // The cast holds because the constructor installs a RowNumberHeader as the vertical header;
    // drawing after the cells puts the drop marker on top of them.
    static_cast<RowNumberHeader*>(verticalHeader())->paintDropSlot(viewport());
  }

 private:
  static bool typesText(const QKeyEvent* event) {
    // A printable character without Ctrl, Alt or Meta counts as typing; Shift is allowed, so
    // capitals count.
    return !event->text().isEmpty() && event->text().front().isPrint() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  }
  bool cellTakesKeys(const QModelIndex& at) const {
    return at.isValid() && m_page->model()->cellTakesKeys(at.row(), at.column());
  }

  RecordTablePage* m_page;
};

RecordTablePage::RecordTablePage(const BiText& title, RecordTable table, const char* gridName, QWidget* parent)
    : CPageView(title, parent), m_table(table) {
  m_grid = new RecordTableGrid(this);
  m_grid->setObjectName(QString::fromLatin1(gridName));
  m_grid->setFocusPolicy(Qt::StrongFocus);
  m_model = new RecordTableModel(table, this);
  m_grid->setModel(m_model);
  m_delegate = new RecordTableDelegate(
      m_grid, [this](const QModelIndex& index, const QString& value, const std::vector<int>& rows) {
        // Every value the delegate commits, from a text box or a list, is entered through this
        // page.
        return commitEdit(index, value, rows);
      },
      [this](const QModelIndex& index) {
        QStringList items;
        // An empty list tells the delegate to open a text box, so Text columns return none. Other
        // editor kinds get the column's choices read from the current image, so they include
        // records added since the page opened.
        if (overviewColumns(m_table)[static_cast<std::size_t>(index.column())].editor == OverviewEditor::Text) return items;
        for (const std::string& item : overviewChoices(CodeplugImage, m_table, index.column(), LanguageFlag)) items << qs(item);
        return items;
      },
      [this](const QModelIndex& index, const QString& text) {
        const OverviewColumn& column = overviewColumns(m_table)[static_cast<std::size_t>(index.column())];
        // A column without a character set accepts only the empty text, since no character is then
        // in keys. E.g. with maxLength 4, "1234" passes the length test and "12345" fails it.
        const QString keys = QString::fromLatin1(column.characters ? column.characters : "");
        return text.size() <= column.maxLength &&
               std::all_of(text.begin(), text.end(), [&keys](QChar ch) { return keys.contains(ch); });
      });
  m_grid->setItemDelegate(m_delegate);
  m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  // A typed key starts an edit with that key; a double-click opens the
  // cell's box or list as Enter does.
  m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
  connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { editCurrent(); });
  // Tab moves on to the page's next control; the arrow keys move between cells.
  m_grid->setTabKeyNavigation(false);
  m_grid->setWordWrap(false);
  m_grid->setTextElideMode(Qt::ElideRight);
  m_grid->setCornerButtonEnabled(true);

  QHeaderView* columns = m_grid->horizontalHeader();
  // Columns may be dragged into any order; the logical index stays the model column, and only the
  // visual order changes.
  columns->setSectionsMovable(true);
  columns->setSectionsClickable(true);
  columns->setHighlightSections(true);
  columns->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
  columns->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(columns, &QWidget::customContextMenuRequested, this, &RecordTablePage::headerMenu);

  auto* rows = new RowNumberHeader(m_grid);
  m_grid->setVerticalHeader(rows);
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultAlignment(Qt::AlignCenter);
  // A row number dragged onto another row moves the record there.
  connect(rows, &RowNumberHeader::rowDropped, this, &RecordTablePage::rowDragged);
  // Double-clicking a row number opens that record's page; openRecord ignores free slots.
  connect(rows, &QHeaderView::sectionDoubleClicked, this, [this](int slot) { openRecord(slot); });

  m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_grid, &QWidget::customContextMenuRequested, this, &RecordTablePage::cellMenu);

  letBodyFill();
  bodyLayout()->addWidget(m_grid, 1);
  restoreColumns();
  // Kept from here on: a layout set up before the kept one is read must not
  // overwrite it.
  m_saveTimer = new QTimer(this);
  m_saveTimer->setSingleShot(true);
  connect(m_saveTimer, &QTimer::timeout, this, [this] { saveColumns(); });
  connect(columns, &QHeaderView::sectionMoved, this, &RecordTablePage::saveColumnsSoon);
  connect(columns, &QHeaderView::sectionResized, this, &RecordTablePage::saveColumnsSoon);
}

// A zero-delay single-shot timer folds the many sectionResized signals of one drag or fit into one
// save once control returns to the event loop.
void RecordTablePage::saveColumnsSoon() { m_saveTimer->start(0); }

// Saved again on destruction, so a change whose timer has not fired yet is still kept.
RecordTablePage::~RecordTablePage() { saveColumns(); }

void RecordTablePage::loadFromImage() {
  m_model->refresh();
  // Columns are fitted on the first load, after a language change, or after showDefaultColumns
  // resets the mark; otherwise the widths the user set are left alone.
  if (m_fittedLanguage != LanguageFlag) fitColumns();
}

// Unlike loadFromImage, this never refits columns, so an edit does not undo widths the user set.
void RecordTablePage::imageChanged() { m_model->refresh(); }

void RecordTablePage::fitColumns() {
  m_fittedLanguage = LanguageFlag;
  const QFontMetrics metrics = m_grid->fontMetrics();
  // Six pixels above the font height give each row its height; the same height sizes the box for
  // the heading wrap test.
  const int lineHeight = metrics.height() + 6;
  const QFontMetrics headingMetrics = m_grid->horizontalHeader()->fontMetrics();
  for (int c = 0; c < m_model->columnCount(); ++c) {
    // A heading may take two lines; a value is shown whole on one.
    int width = 0;
    // Every slot is measured, used or free; free slots give empty cells and so add nothing to the
    // width.
    for (int r = 0; r < m_model->rowCount(); ++r) width = std::max(width, metrics.horizontalAdvance(qs(m_model->cell(r, c))));
    // Widened until the heading wraps onto its lines whole, its longest
    // word within the width.
    const QString heading = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto fits = [&](int w) {
      // A box eight lines tall lets the heading wrap freely; the test then requires the wrapped
      // heading to fit the width and at most kHeadingLines lines.
      const QRect needed = headingMetrics.boundingRect(QRect(0, 0, w, lineHeight * 8), Qt::TextWordWrap, heading);
      return needed.width() <= w && needed.height() <= headingMetrics.lineSpacing() * kHeadingLines;
    };
    while (!fits(width)) width += kCellPadding / 2;
    m_grid->horizontalHeader()->resizeSection(c, width + kCellPadding);
  }
  // The widths the user left, once: later language changes fit again.
  for (const auto& [c, width] : m_keptWidths) m_grid->horizontalHeader()->resizeSection(c, width);
  m_keptWidths.clear();
  m_grid->horizontalHeader()->setFixedHeight(headingMetrics.lineSpacing() * kHeadingLines + 10);
  m_grid->verticalHeader()->setDefaultSectionSize(lineHeight);
  // The row-number column is sized for the largest row number, which is the row count.
  m_grid->verticalHeader()->setMinimumWidth(metrics.horizontalAdvance(QString::number(m_model->rowCount())) + kCellPadding);
}

// Kept per table: the columns in the order shown, each with its width, a
// hidden one with width 0.
void RecordTablePage::saveColumns() const {
  QHeaderView* header = m_grid->horizontalHeader();
  QStringList columns;
  for (int visual = 0; visual < header->count(); ++visual) {
    const int c = header->logicalIndex(visual);
    // E.g. columns shown in the order 2, 0, 1 with column 1 hidden are saved as "2:80,0:120,1:0".
    columns << QStringLiteral("%1:%2").arg(c).arg(header->isSectionHidden(c) ? 0 : header->sectionSize(c));
  }
  QSettings settings;
  settings.setValue(QStringLiteral("tables/%1/version").arg(m_grid->objectName()), kColumnsVersion);
  settings.setValue(QStringLiteral("tables/%1/columns").arg(m_grid->objectName()), columns.join(QLatin1Char(',')));
}

void RecordTablePage::restoreColumns() {
  QSettings settings;
  const QString key = QStringLiteral("tables/%1/").arg(m_grid->objectName());
  const QStringList columns = settings.value(key + QStringLiteral("columns")).toString().split(QLatin1Char(','));
  QHeaderView* header = m_grid->horizontalHeader();
  std::vector<std::pair<int, int>> kept;   // column, width
  std::set<int> seen;
  for (const QString& entry : columns) {
    const QStringList parts = entry.split(QLatin1Char(':'));
    bool okColumn = false, okWidth = false;
    const int c = parts.value(0).toInt(&okColumn), width = parts.value(1).toInt(&okWidth);
    // An entry is kept only with exactly two integer parts, a column that exists, a width not
    // below 0, and a column not seen before; e.g. "3:90,3:40" keeps only 3:90.
    if (parts.size() == 2 && okColumn && okWidth && c >= 0 && c < header->count() && width >= 0 && seen.insert(c).second)
      kept.emplace_back(c, width);
  }
  // A missing, older or partial layout falls back to the defaults: only a layout naming each
  // column exactly once is applied.
  if (settings.value(key + QStringLiteral("version")).toInt() != kColumnsVersion ||
      static_cast<int>(kept.size()) != header->count()) {
    showDefaultColumns();
    return;
  }
  for (int visual = 0; visual < static_cast<int>(kept.size()); ++visual) {
    const auto [c, width] = kept[static_cast<std::size_t>(visual)];
    // Placing columns at positions 0, 1, 2… in turn builds the saved order left to right, since a
    // position once filled is never disturbed again.
    header->moveSection(header->visualIndex(c), visual);
    header->setSectionHidden(c, width == 0);
    // Widths wait in m_keptWidths until fitColumns has sized the columns, so the user's widths win
    // over the fitted ones once.
    if (width > 0) m_keptWidths.emplace_back(c, width);
  }
}

void RecordTablePage::showDefaultColumns() {
  QHeaderView* header = m_grid->horizontalHeader();
  // With signals blocked, these moves and hides do not start saveColumnsSoon; callers save where
  // they need to.
  const QSignalBlocker block(header);
  const std::vector<OverviewColumn>& columns = overviewColumns(m_table);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    header->moveSection(header->visualIndex(c), c);
    header->setSectionHidden(c, columns[static_cast<std::size_t>(c)].hiddenByDefault);
  }
  // Reset so that the next loadFromImage fits the columns again even though the language has not
  // changed.
  m_fittedLanguage = -1;
}

void RecordTablePage::headerMenu(const QPoint& at) {
  QHeaderView* header = m_grid->horizontalHeader();
  QMenu menu(this);
  // Listed in the order shown, so the menu matches the header left to right.
  for (int visual = 0; visual < header->count(); ++visual) {
    const int c = header->logicalIndex(visual);
    QAction* action = menu.addAction(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    action->setCheckable(true);
    action->setChecked(!header->isSectionHidden(c));
    connect(action, &QAction::toggled, this, [this, header, c](bool shown) {
      // The last column shown stays.
      if (!shown && header->hiddenSectionCount() >= header->count() - 1) return;
      header->setSectionHidden(c, !shown);
      // A column shown again with width 0 would stay invisible; fitting every column gives it a
      // width.
      if (shown && header->sectionSize(c) == 0) fitColumns();
      saveColumns();
    });
  }
  menu.addSeparator();
  menu.addAction(shownText(kMenuDefaultColumns), this, [this] {
    showDefaultColumns();
    fitColumns();
    saveColumns();
  });
  menu.exec(header->mapToGlobal(at));
}

void RecordTablePage::cellMenu(const QPoint& at) {
  QMenu menu(this);
  menu.addAction(shownText(kMenuCopy), this, &RecordTablePage::copySelection);
  menu.addAction(shownText(kMenuPaste), this, [this] { paste(QGuiApplication::clipboard()->text()); });
  menu.addSeparator();
  menu.addAction(shownText(RecordMoveTexts::kMoveUp), this, [this] { moveSelected(-1); });
  menu.addAction(shownText(RecordMoveTexts::kMoveDown), this, [this] { moveSelected(+1); });
  menu.addAction(shownText(m_table == RecordTable::Channels ? RecordMoveTexts::kSortChannels : RecordMoveTexts::kSortCalls), this,
                 [this] { emit sortRequested(); });
  menu.exec(m_grid->viewport()->mapToGlobal(at));
}

std::vector<int> RecordTablePage::selectedSlots() const {
  std::set<int> rows;
  for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes()) rows.insert(index.row());
  // The current cell's row is added even when it is not selected, so a current cell always gives
  // at least its own row.
  if (m_grid->currentIndex().isValid()) rows.insert(m_grid->currentIndex().row());
  return {rows.begin(), rows.end()};
}

std::vector<int> RecordTablePage::selectedRecordSlots() const {
  std::vector<int> picked;
  // selectedRows counts only rows whose every column is selected, as when a row number is clicked;
  // a partly selected row is not a record selection.
  for (const QModelIndex& index : m_grid->selectionModel()->selectedRows()) picked.push_back(index.row());
  std::sort(picked.begin(), picked.end());
  return picked;
}

void RecordTablePage::selectSlots(const std::vector<int>& picked) {
  if (picked.empty()) return;
  QItemSelection selection;
  for (int slot : picked) selection.select(m_model->index(slot, 0), m_model->index(slot, m_model->columnCount() - 1));
  const int column = std::max(0, m_grid->currentIndex().column());
  // The current column is kept and the row moves to the first slot; NoUpdate keeps this step from
  // changing the selection set just after.
  m_grid->selectionModel()->setCurrentIndex(m_model->index(picked.front(), column), QItemSelectionModel::NoUpdate);
  m_grid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  m_grid->scrollTo(m_model->index(picked.front(), column));
}

bool RecordTablePage::commitEdit(const QModelIndex& index, const QString& value, const std::vector<int>& rows) {
  std::vector<OverviewCell> cells;
  const std::string text = value.toStdString();
  for (int slot : rows)
    if (slot == index.row() || m_model->cellEditable(slot, index.column())) cells.push_back({slot, index.column(), text});
  return enter(cells, cells.size() == 1);
}

int RecordTablePage::kindColumn() const {
  const std::vector<OverviewColumn>& columns = overviewColumns(m_table);
  const auto kind = std::find_if(columns.begin(), columns.end(),
                                 [](const OverviewColumn& column) { return column.editor == OverviewEditor::Kind; });
  // With no Kind column this returns columns.size(), a column no cell uses.
  return static_cast<int>(kind - columns.begin());
}

std::vector<OverviewCell> RecordTablePage::withKindsOfFreeSlots(std::vector<OverviewCell> cells) const {
  const int kind = kindColumn();
  std::map<int, std::vector<int>> givenColumns;   // by free slot that no cell gives a kind
  std::set<int> kindGiven;
  for (const OverviewCell& cell : cells) {
    // Used slots already have a kind; only free slots that are being filled need one.
    if (m_model->slotUsed(cell.index)) continue;
    if (cell.column == kind) kindGiven.insert(cell.index);
    else givenColumns[cell.index].push_back(cell.column);
  }
  const std::vector<std::string> kinds = overviewChoices(CodeplugImage, m_table, kind, LanguageFlag);
  for (const auto& [slot, columns] : givenColumns) {
    if (kindGiven.count(slot) || kinds.empty()) continue;
    // The kinds in the order of the tree's Add; the first whose record has
    // every column given (a channel code makes a digital channel).
    std::string chosen = kinds.front();
    for (const std::string& candidate : kinds) {
      // Each candidate is tried on a copy of the image, so trying kinds never touches
      // CodeplugImage.
      ImageBytes made = CodeplugImage;
      if (!enterOverviewCells(made, m_table, {{slot, kind, candidate}}, LanguageFlag).ok()) continue;
      const std::vector<std::string> row = overviewRow(made, m_table, slot, 0);
      if (std::none_of(columns.begin(), columns.end(), [&row](int c) { return row[static_cast<std::size_t>(c)] == kNotApplicable; })) {
        chosen = candidate;
        break;
      }
    }
    // When no kind makes every given column applicable, the first kind in the list is used.
    cells.push_back({slot, kind, chosen});
  }
  return cells;
}

bool RecordTablePage::enter(const std::vector<OverviewCell>& given, bool single) {
  // The image before the entry is kept only to tell afterwards whether anything changed.
  const ImageBytes before = CodeplugImage;
  const std::vector<OverviewCell> cells = withKindsOfFreeSlots(given);
  const OverviewEntry entry = enterOverviewCells(CodeplugImage, m_table, cells, LanguageFlag);
  if (!entry.ok()) {
    const OverviewRefusal& first = entry.refusals.front();
    // Only a lone cell with one refusal gets a short reason; several cells or refusals are listed
    // in one warning.
    if (single && entry.refusals.size() == 1) {
      // A cell of a free slot is told with the record it would have made.
      const std::string& text = m_model->slotUsed(first.index) ? first.reason : first.line;
      // The refusal's statusBar flag decides between a status-bar note and a message box.
      if (first.statusBar) showEntryReason(m_grid, text);
      else showMessage(this, qs(text), QMessageBox::Warning);
    } else {
      showMessage(this, refusedCells(entry.refusals), QMessageBox::Warning);
    }
    return false;
  }
  // An entry that left the image byte for byte unchanged counts as accepted, but is not marked
  // modified or refreshed.
  if (CodeplugImage == before) return true;
  // The trees show the new records before the edit is recorded with them.
  if (entry.recordsAdded) emit recordsAdded();
  MarkModified();
  m_model->refresh();
  return true;
}

void RecordTablePage::editCurrent() {
  const QModelIndex current = m_grid->currentIndex();
  if (!current.isValid()) return;
  // Whole rows selected: Enter opens the record's page.
  if (!selectedRecordSlots().empty()) {
    openRecord(current.row());
    return;
  }
  if (!m_model->cellTakesKeys(current.row(), current.column())) {
    explainFixedCell(current);
    return;
  }
  // edit() opens the delegate's editor; showList then opens the list of a list cell and does
  // nothing for a text box, which is how Enter differs from a typed key.
  m_grid->edit(current);
  m_delegate->showList();
}

void RecordTablePage::explainFixedCell(const QModelIndex& at) {
  const int slot = at.row(), c = at.column();
  // Free slots get no message.
  if (!m_model->slotUsed(slot)) return;
  const QString record = qs(recordLabel(m_table, slot + 1, LanguageFlag));
  const QString heading = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
  QString text;
  // The kind column, an N/A cell and any other fixed cell each get their own reason.
  if (c == kindColumn()) text = shownText(kKindFixed).arg(record, heading);
  else if (m_model->cell(slot, c) == kNotApplicable) text = shownText(kCellNotApplicable).arg(record, heading);
  else text = shownText(kCellFixed).arg(record, heading, qs(m_model->cell(slot, kindColumn())));
  showEntryReason(m_grid, text.toStdString());
}

void RecordTablePage::openRecord(int slot) {
  if (m_model->slotUsed(slot)) emit recordPageRequested(slot + 1);
}

void RecordTablePage::deleteKey() {
  const std::vector<int> records = selectedRecordSlots();
  if (!records.empty()) {
    std::vector<int> used;
    for (int slot : records)
      if (m_model->slotUsed(slot)) used.push_back(slot);
    if (used.empty()) return;
    QString kept;
    // Every record in use is selected: the last selected one is kept and named. E.g. with 3
    // records in use and all 3 selected, two are offered for deletion; with 1 in use, only the
    // minimum message is shown.
    if (used.size() >= static_cast<std::size_t>(countInUse(CodeplugImage, m_table))) {
      // Every record: the last stays, as the tree keeps one.
      kept = QStringLiteral("\r\n") + shownText(kLastStays).arg(recordNames(m_table, {used.back()}));
      used.pop_back();
      if (used.empty()) {
        showMessage(this, m_table == RecordTable::Channels ? RecordMessages::kMinChannel : RecordMessages::kMinCall,
                    QMessageBox::Information);
        return;
      }
    }
    const QString question = shownText(kDeleteRecords) + QStringLiteral("\r\n") + recordNames(m_table, used) + kept;
    // No is the default button, so Enter on the question deletes nothing.
    if (showMessage(this, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
        QMessageBox::Yes)
      emit deleteRequested(used);
    return;
  }
  const std::vector<OverviewColumn>& columns = overviewColumns(m_table);
  std::vector<OverviewCell> cells;
  for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes()) {
    const OverviewColumn& column = columns[static_cast<std::size_t>(at.column())];
    // Without whole rows, Delete enters each selected editable cell's cleared value for its
    // column, in the current language.
    if (column.cleared && m_model->cellEditable(at.row(), at.column()))
      cells.push_back({at.row(), at.column(), column.cleared->in(LanguageFlag)});
  }
  if (cells.empty()) {
    showEntryReason(m_grid, kNothingToDelete.in(LanguageFlag));
    return;
  }
  enter(cells, cells.size() == 1);
}

void RecordTablePage::moveSelected(int step) {
  std::vector<int> picked = selectedRecordSlots();
  // With no whole rows selected, the current cell's row moves alone.
  if (picked.empty() && m_grid->currentIndex().isValid()) picked = {m_grid->currentIndex().row()};
  // -1 as the target marks a step move; rowDragged passes step 0 and a target slot instead.
  if (!picked.empty()) emit moveRequested(picked, step, -1);
}

void RecordTablePage::rowDragged(int slot, int to) {
  std::vector<int> picked = selectedRecordSlots();
  // Dragging a row outside the whole-row selection moves just that row.
  if (std::find(picked.begin(), picked.end(), slot) == picked.end()) picked = {slot};
  if (to != slot) emit moveRequested(picked, 0, to);
}

void RecordTablePage::copySelection() {
  const std::vector<int> records = selectedRecordSlots();
  const auto heading = [this](int column) {
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
  };
  TextRows rows;
  if (!records.empty()) {
    // Complete records: every column, in the table's own order.
    std::vector<std::string> headings;
    for (int c = 0; c < m_model->columnCount(); ++c) headings.push_back(heading(c));
    rows.push_back(headings);
    for (int slot : records) {
      // Free slots among the selected rows are skipped, so only records are copied.
      if (!m_model->slotUsed(slot)) continue;
      std::vector<std::string> cells;
      for (int c = 0; c < m_model->columnCount(); ++c) cells.push_back(m_model->cell(slot, c));
      rows.push_back(cells);
    }
    // Only the heading line was written, so no used record was selected and the clipboard is left
    // as it was.
    if (rows.size() < 2) return;
  } else {
    std::set<int> shownRows;
    std::set<int> visuals;
    for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes()) {
      // Hidden columns are left out even when their cells are selected.
      if (m_grid->isColumnHidden(at.column())) continue;
      shownRows.insert(at.row());
      // Columns are gathered by visual index, so the copy follows the order shown. The result is
      // every picked row by every picked column, so a scattered selection also copies the cells
      // between.
      visuals.insert(m_grid->horizontalHeader()->visualIndex(at.column()));
    }
    if (shownRows.empty()) return;
    std::vector<std::string> headings;
    for (int v : visuals) headings.push_back(heading(m_grid->horizontalHeader()->logicalIndex(v)));
    rows.push_back(headings);
    for (int r : shownRows) {
      std::vector<std::string> cells;
      for (int v : visuals) cells.push_back(m_model->cell(r, m_grid->horizontalHeader()->logicalIndex(v)));
      rows.push_back(cells);
    }
  }
  QGuiApplication::clipboard()->setText(qs(writeTabSeparated(rows)));
}

void RecordTablePage::paste(const QString& text) {
  TextRows rows = readTabSeparated(text.toStdString());
  if (rows.empty()) return;
  // The heading line, when every cell of the first line is a heading, gives
  // the columns; otherwise they start at the selection's first column.
  std::vector<int> columns;
  for (const std::string& cell : rows.front()) columns.push_back(overviewColumnOf(m_table, trimmedCell(cell)));
  const bool headed = std::none_of(columns.begin(), columns.end(), [](int c) { return c < 0; });
  // A first line that names every column of the table is a whole-record paste; a heading line
  // naming only some columns places each value under its named column.
  if (headed && namesEveryColumn(m_table, rows.front())) {
    pasteRecords(rows.front(), TextRows(rows.begin() + 1, rows.end()));
    return;
  }
  if (headed) rows.erase(rows.begin());
  if (rows.empty()) return;
  QHeaderView* header = m_grid->horizontalHeader();
  // Starting past the table's end lets an empty selection be detected; it then falls back to the
  // current cell.
  int top = m_model->rowCount(), left = header->count();
  for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes()) {
    top = std::min(top, at.row());
    left = std::min(left, header->visualIndex(at.column()));
  }
  if (top >= m_model->rowCount()) {
    top = std::max(0, m_grid->currentIndex().row());
    left = std::max(0, header->visualIndex(m_grid->currentIndex().column()));
  }
  std::vector<OverviewCell> cells;
  const auto add = [&cells](int slot, int column, const std::string& value) {
    // Empty pasted values and values beyond the known columns are skipped, so those cells keep
    // what they had.
    if (!value.empty() && column >= 0) cells.push_back({slot, column, value});
  };
  if (!headed && rows.size() == 1 && rows.front().size() == 1) {
    // One value over the selected cells: each cell that has the field.
    for (const QModelIndex& at : m_grid->selectionModel()->selectedIndexes())
      if (m_model->cellEditable(at.row(), at.column())) add(at.row(), at.column(), rows.front().front());
    // If no selected cell is editable, the value goes to the top-left cell alone.
    if (cells.empty()) add(top, header->logicalIndex(left), rows.front().front());
  } else {
    // E.g. three rows pasted with top at rowCount - 2 would need one row more than there is, so
    // nothing is entered.
    if (top + static_cast<int>(rows.size()) > m_model->rowCount()) {
      showMessage(this, kPastLastRow, QMessageBox::Warning);
      return;
    }
    // Without headings the cells go right from the first column, over the
    // columns shown.
    std::vector<int> shownColumns;
    for (int v = left; v < header->count(); ++v)
      if (!header->isSectionHidden(header->logicalIndex(v))) shownColumns.push_back(header->logicalIndex(v));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
        const int column = headed ? (c < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(c)] : -1)
                                  : (c < static_cast<int>(shownColumns.size()) ? shownColumns[static_cast<std::size_t>(c)] : -1);
        add(top + static_cast<int>(r), column, rows[r][c]);
      }
  }
  // single is false even for one cell, so any refusal is shown in the listed form.
  enter(cells, false);
}

void RecordTablePage::pasteRecords(const std::vector<std::string>& headings,
                                    const std::vector<std::vector<std::string>>& records) {
  if (records.empty()) return;
  // The selected rows when they are as many as the records; otherwise the
  // rows from the first selected one (or the current one) down.
  std::vector<int> picked = selectedRecordSlots();
  // E.g. three records with rows 4, 9 and 12 fully selected go to those rows; with two rows
  // selected, they go to the lowest selected or current row and the two below it.
  if (picked.size() != records.size()) {
    std::vector<int> all = selectedSlots();
    const int top = all.empty() ? 0 : all.front();
    if (top + static_cast<int>(records.size()) > m_model->rowCount()) {
      showMessage(this, kPastLastRow, QMessageBox::Warning);
      return;
    }
    picked.clear();
    for (std::size_t r = 0; r < records.size(); ++r) picked.push_back(top + static_cast<int>(r));
  }
  // Pasted into a copy first: refused cells are named before anything is
  // asked, and the question names what the paste would drop.
  ImageBytes pastedImage = CodeplugImage;
  const RecordPasteResult pasted = pasteWholeRecords(pastedImage, m_table, picked, headings, records, LanguageFlag);
  if (!pasted.ok()) {
    showMessage(this, refusedCells(pasted.refusals), QMessageBox::Warning);
    return;
  }
  std::vector<int> replaced;
  // Only used slots are named as replaced; free slots simply receive new records.
  for (int slot : picked)
    if (m_model->slotUsed(slot)) replaced.push_back(slot);
  if (!replaced.empty()) {
    QString question = shownText(kReplaceRecords) + QStringLiteral("\r\n") + recordNames(m_table, replaced);
    if (!pasted.changes.empty()) question += QStringLiteral("\r\n");
    for (const std::string& change : pasted.changes) question += QStringLiteral("\r\n") + qs(change);
    if (showMessage(this, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
      return;
  }
  // Only now does the copy become the image; a refused paste or a No leaves CodeplugImage
  // untouched.
  CodeplugImage = pastedImage;
  if (pasted.recordsAdded) emit recordsAdded();
  MarkModified();
  m_model->refresh();
  // The pasted rows are selected as whole rows, with the first one scrolled into view.
  selectSlots(picked);
  // Cleared references are reported after the paste is in place, since they do not stop it.
  if (!pasted.cleared.empty()) showMessage(this, headedLines(kReferencesCleared, pasted.cleared), QMessageBox::Information);
}
