// The in-place editors of a record table: a text box that takes the keys its
// record page's box takes, or a list of the page's items.
//
// Whatever ends an edit, the value goes into the cell it was typed in (and,
// when several rows were selected as the edit began, into those rows'
// cells), and only then does the cursor move: Up, Down, Page Up, Page Down,
// Ctrl+Home, Ctrl+End, Enter (then down), Tab and Shift+Tab commit and pass
// the key on (a value refused keeps the cursor on its cell); a click
// elsewhere, another window part or a command commits as the focus leaves;
// Esc drops the edit.
//
// A list cell opened by a typed letter shows the first item that begins
// with it, closed (Alt+Down or F4 then opens it); opened with Enter, F2, F4
// or a double-click it shows its list, where a choice enters at once.
#pragma once
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

class QAbstractItemView;
class QComboBox;

class RecordTableDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Enters `value` into the cell at `index` and the same column of `rows`
  // (the rows selected as the edit began); false when it was refused.
  using Commit = std::function<bool(const QModelIndex& index, const QString& value, const std::vector<int>& rows)>;
  // The items of a list cell; empty for a text cell.
  using Items = std::function<QStringList(const QModelIndex& index)>;
  // The text rule of a text cell: whether the box may hold `text`.
  using TextRule = std::function<bool(const QModelIndex& index, const QString& text)>;

  RecordTableDelegate(QAbstractItemView* view, Commit commit, Items items, TextRule rule);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The open editor, or nullptr.
  QWidget* openEditor() const { return m_editor; }
  // Opens the list of the open list cell.
  void showList() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Enters the open editor's value and closes it; false when the value was
  // refused.
  bool commitAndClose(QWidget* editor);

  QAbstractItemView* m_view;
  Commit m_commit;
  Items m_items;
  TextRule m_rule;
  mutable QWidget* m_editor = nullptr;
  mutable std::vector<int> m_rows;   // the rows selected as the edit began
  mutable bool m_chosen = false;     // a list cell's item was picked in its list
  mutable bool m_refused = false;    // the last value committed was refused
};
