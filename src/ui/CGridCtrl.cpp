/*
 * A table grid whose top rows and left columns can be fixed headings, with each cell made on
 * demand by itemAt, which picks its flags and colours by whether it is a heading. Text editing is
 * turned on column by column through setTextEditable: the column's rule feeds the editor's
 * validator, and GridTextDelegate passes a finished edit to reportEdit. One drop-down, made on
 * first use and laid over a cell, serves choice cells and reports a pick through dropDownChosen. A
 * data cell keeps a tooltip with its full text only while the text does not fit its column, and
 * each cell gives screen readers a name built from its headings.
 */
#include "CGridCtrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QValidator>

#include "ListWidth.h"

namespace {
// Per-item flag read by cellWhite; roles above Qt::UserRole are free for the application's own
// data.
constexpr int kWhiteRole = Qt::UserRole + 1;

// Accepts a text only while the page's rule does.
class RuleValidator : public QValidator {
 public:
  RuleValidator(CGridCtrl::TextRule rule, QObject* parent) : QValidator(parent), m_rule(std::move(rule)) {}
  // An empty rule accepts everything; a rejected text is Invalid rather than Intermediate, so the
  // line edit refuses the keystroke that would break the rule.
  State validate(QString& input, int&) const override { return !m_rule || m_rule(input) ? Acceptable : Invalid; }

 private:
  CGridCtrl::TextRule m_rule;
};
}  // namespace

// Draws a cell: a data cell on one line, cut with "…" when too long; a
// header cell wrapped onto as many lines as its row holds, never cut.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(CGridCtrl* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // isFixedCell is asked on every draw, so the choice follows the fixed counts that setGridSize
    // last set.
    if (m_grid->isFixedCell(index.row(), index.column())) {
      option->features |= QStyleOptionViewItem::WrapText;
      option->textElideMode = Qt::ElideNone;
    } else {
      option->features &= ~QStyleOptionViewItem::WrapText;
      option->textElideMode = Qt::ElideRight;
    }
  }

  CGridCtrl* m_grid;
};

// The in-place text editor: a line edit in the grid's font whose input is
// held to the page's rule; the edited text is reported when the edit ends.
class GridTextDelegate : public GridCellDelegate {
 public:
  using GridCellDelegate::GridCellDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* edit = new QLineEdit(parent);
    edit->setFont(m_grid->font());
    edit->setFrame(false);
    // value() yields an empty rule for a column without one, which the validator reads as
    // accept-all; the validator is parented to the edit and goes with it.
    edit->setValidator(new RuleValidator(m_grid->m_rules.value(index.column()), edit));
    return edit;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    // The text is stored before reportEdit, so a page that reads cellText when told already sees
    // the new text.
    model->setData(index, text, Qt::DisplayRole);
    m_grid->reportEdit(index.row(), index.column(), text);
  }
};

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent) {
  // Headings are ordinary fixed cells, so the built-in headers stay hidden; fixed section sizes
  // and no scroll bars leave the size to the page, as fitToContents sets it.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A minimum of 1 lets a page make rows thinner than the style's default.
  verticalHeader()->setMinimumSectionSize(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing stays off until setTextEditable turns it on.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the page's next control; the arrow keys move between cells.
  setTabKeyNavigation(false);
  setItemDelegate(new GridCellDelegate(this));
  // A column that changes width can make a text fit or stop fitting, so each of its cells gets its
  // tooltip worked out again.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
    for (int r = 0; r < rowCount(); ++r)
      if (QTableWidgetItem* it = item(r, column)) updateToolTip(it);
  });
}

void CGridCtrl::setGridSize(int rows, int columns, int fixedRows, int fixedColumns) {
  // A drop-down open over the old layout is hidden first, since its cell may not exist after the
  // resize.
  hideDropDown();
  // The fixed counts are set before the cells are made, because itemAt styles each new cell by
  // isFixedCell.
  m_fixedRows = fixedRows;
  m_fixedColumns = fixedColumns;
  setColumnCount(columns);
  setRowCount(rows);
  // Every cell is made here, so a 5 by 3 grid with one fixed row gets 15 GridItems, the three in
  // row 0 being headings.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) itemAt(r, c);
}

namespace {
// A cell that a screen reader names by its column and row headings and its
// text ("Message 2: Return to base"); a heading cell by its text.
class GridItem : public QTableWidgetItem {
 public:
  QVariant data(int role) const override {
    // Only the accessible text is replaced; an item not yet in a table falls back to its stored
    // data.
    if (role != Qt::AccessibleTextRole || !tableWidget()) return QTableWidgetItem::data(role);
    return static_cast<const CGridCtrl*>(tableWidget())->cellName(row(), column());
  }
};
}  // namespace

QString CGridCtrl::cellName(int row, int column) const {
  const auto textOf = [this](int r, int c) {
    const QTableWidgetItem* it = item(r, c);
    return it ? it->text().simplified() : QString();
  };
  // A heading cell with no text takes the grid's own accessible name.
  if (isFixedCell(row, column)) {
    const QString text = textOf(row, column);
    return text.isEmpty() ? accessibleName() : text;
  }
  QStringList headings;
  if (m_fixedRows > 0) headings << textOf(0, column);
  if (m_fixedColumns > 0) headings << textOf(row, 0);
  headings.removeAll(QString());
  // Column heading first, then row heading: "Text" above and "Message 2" at the left give "Text
  // Message 2: …"; with no fixed rows or columns, row index 3 gives "4: …".
  const QString where = headings.isEmpty() ? QString::number(row + 1) : headings.join(QLatin1Char(' '));
  return where + QStringLiteral(": ") + textOf(row, column);
}

QTableWidgetItem* CGridCtrl::itemAt(int row, int column) {
  QTableWidgetItem* it = item(row, column);
  if (it) return it;
  it = new GridItem;
  // Heading cells are enabled but neither selectable nor editable, and take the button colours.
  if (isFixedCell(row, column)) {
    it->setFlags(Qt::ItemIsEnabled);
    it->setBackground(palette().button());
    it->setForeground(palette().buttonText());
    it->setTextAlignment(Qt::AlignCenter);
  } else {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A data cell is editable only in a column that already has a rule, and starts white.
    if (m_rules.contains(column)) flags |= Qt::ItemIsEditable;
    it->setFlags(flags);
    it->setData(kWhiteRole, true);
    it->setBackground(QBrush(Qt::white));
    it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  setItem(row, column, it);
  return it;
}

void CGridCtrl::setCellText(int row, int column, const QString& text, Qt::Alignment alignment) {
  QTableWidgetItem* it = itemAt(row, column);
  it->setText(text);
  it->setTextAlignment(alignment);
  // The tooltip is worked out after the text changes, since it depends on the new text's width.
  updateToolTip(it);
}

bool CGridCtrl::textFits(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  // A cell not yet made counts as fitting.
  if (!it) return true;
  // The item view draws a cell's text inside a focus-frame margin on each side.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return fontMetrics().horizontalAdvance(it->text()) <= columnWidth(column) - 2 * margin;
}

void CGridCtrl::updateToolTip(QTableWidgetItem* it) {
  // Heading cells wrap and so never take a tooltip; an empty QVariant clears the tooltip of a text
  // that fits again.
  const bool cut = !isFixedCell(it->row(), it->column()) && !textFits(it->row(), it->column());
  it->setData(Qt::ToolTipRole, cut ? it->text() : QVariant());
}

QString CGridCtrl::cellText(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void CGridCtrl::setCellWhite(int row, int column, bool white) {
  QTableWidgetItem* it = itemAt(row, column);
  // The role keeps the state so cellWhite need not compare brushes; a cell that is not white takes
  // the window colour.
  it->setData(kWhiteRole, white);
  it->setBackground(white ? QBrush(Qt::white) : palette().window());
}

bool CGridCtrl::cellWhite(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  // A cell not yet made reports not white.
  return it && it->data(kWhiteRole).toBool();
}

void CGridCtrl::setTextEditable(int column, TextRule rule) {
  // Rules are keyed by column; calling again for the same column replaces its rule.
  m_rules.insert(column, std::move(rule));
  setItemDelegateForColumn(column, new GridTextDelegate(this));
  // The triggers cover the whole grid, but a cell without ItemIsEditable still refuses to open an
  // editor.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Starting below the fixed rows keeps the heading cells of this column uneditable.
  for (int r = m_fixedRows; r < rowCount(); ++r) {
    QTableWidgetItem* it = itemAt(r, column);
    it->setFlags(it->flags() | Qt::ItemIsEditable);
  }
}

void CGridCtrl::editCell(int row, int column) {
  // Making the cell current first puts the selection and focus on the cell being edited.
  setCurrentCell(row, column);
  editItem(itemAt(row, column));
}

QComboBox* CGridCtrl::showDropDown(int row, int column, const QStringList& items, int current) {
  if (!m_dropDown) {
    // A child of the viewport shares visualItemRect's coordinates, so the cell's rectangle places
    // it directly; the one combo is reused for every cell.
    m_dropDown = new QComboBox(viewport());
    m_dropDown->setObjectName(QStringLiteral("gridDropDown"));
    m_dropDown->setMaxVisibleItems(12);
    fitPopupToItems(m_dropDown);
    connect(m_dropDown, &QComboBox::activated, this, [this](int index) {
      // The row and column are copied before hideDropDown resets them to -1, so the signal names
      // the cell the choice was made for.
      const int r = m_dropRow, c = m_dropColumn;
      hideDropDown();
      emit dropDownChosen(r, c, index);
    });
  }
  m_dropRow = row;
  m_dropColumn = column;
  {
    // Blocked so refilling the list and setting the current index emit nothing to the combo's
    // other listeners.
    const QSignalBlocker block(m_dropDown);
    m_dropDown->clear();
    m_dropDown->addItems(items);
    m_dropDown->setCurrentIndex(current);
  }
  const QRect cell = visualItemRect(itemAt(row, column));
  // At least the combo's own preferred height, so a row made thin still shows a usable box.
  m_dropDown->setGeometry(cell.x(), cell.y(), cell.width(), std::max(cell.height(), m_dropDown->sizeHint().height()));
  m_dropDown->show();
  m_dropDown->raise();
  m_dropDown->setFocus(Qt::MouseFocusReason);
  return m_dropDown;
}

void CGridCtrl::hideDropDown() {
  if (m_dropDown) m_dropDown->hide();
  // -1 marks that no cell owns the drop-down.
  m_dropRow = m_dropColumn = -1;
}

// isHidden reflects the last show or hide asked for, even while the grid itself is not on screen.
bool CGridCtrl::dropDownShown() const { return m_dropDown && !m_dropDown->isHidden(); }

int CGridCtrl::totalRowHeight() const {
  int height = 0;
  for (int r = 0; r < rowCount(); ++r) height += rowHeight(r);
  return height;
}

void CGridCtrl::fitToContents(int extra) {
  int width = 0;
  for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
  // The same extra goes on both sides of the sum: columns of 80 and 120 and three rows of 20 with
  // extra 2 give 202 by 62.
  setFixedSize(width + extra, totalRowHeight() + extra);
}
