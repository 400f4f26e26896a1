#include "RecordTableDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>
#include <set>

#include "ListWidth.h"

namespace {
// Accepts a text only while the column's rule does.
class RuleValidator : public QValidator {
 public:
  RuleValidator(std::function<bool(const QString&)> rule, QObject* parent) : QValidator(parent), m_rule(std::move(rule)) {}
  State validate(QString& input, int&) const override { return m_rule(input) ? Acceptable : Invalid; }

 private:
  std::function<bool(const QString&)> m_rule;
};

// A list cell's box. It tells a pick in its list (which enters at once) from
// an item found by typing on the closed box (entered when the edit ends):
// the list closes just before the pick is reported.
class ListCellBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  bool picking() const { return m_picking; }
  std::function<void()> listClosed;

  void hidePopup() override {
    m_picking = true;
    QComboBox::hidePopup();
    QTimer::singleShot(0, this, [this] {
      m_picking = false;
      if (listClosed) listClosed();
    });
  }

 private:
  bool m_picking = false;
};

// The keys that end an edit and then move the cursor.
bool movesCursor(const QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      return mods == Qt::NoModifier || mods == Qt::ShiftModifier;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return mods == Qt::NoModifier;
    case Qt::Key_Home:
    case Qt::Key_End:
      return mods == Qt::ControlModifier;
    default:
      return false;
  }
}
}  // namespace

RecordTableDelegate::RecordTableDelegate(QAbstractItemView* view, Commit commit, Items items, TextRule rule)
    : QStyledItemDelegate(view), m_view(view), m_commit(std::move(commit)), m_items(std::move(items)), m_rule(std::move(rule)) {}

QWidget* RecordTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  // The rows the edit is for: those whose cell of this column is selected,
  // when the cell is among them.
  std::set<int> rows;
  for (const QModelIndex& at : m_view->selectionModel()->selectedIndexes())
    if (at.column() == index.column()) rows.insert(at.row());
  if (!rows.count(index.row())) rows = {index.row()};
  m_rows.assign(rows.begin(), rows.end());
  m_chosen = false;

  const QStringList items = m_items(index);
  if (items.isEmpty()) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setFont(m_view->font());
    edit->setValidator(new RuleValidator([this, index](const QString& text) { return m_rule(index, text); }, edit));
    m_editor = edit;
    return edit;
  }
  auto* self = const_cast<RecordTableDelegate*>(this);
  auto* box = new ListCellBox(parent);
  box->setObjectName(QStringLiteral("gridDropDown"));
  box->setFont(m_view->font());
  box->setMaxVisibleItems(12);
  box->addItems(items);
  fitPopupToItems(box);
  connect(box, &QComboBox::activated, this, [self, box] {
    if (!box->picking()) return;
    self->m_chosen = true;
    self->commitAndClose(box);
  });
  // A list closed without a pick drops the edit, as Esc does.
  box->listClosed = [self, box] {
    if (self->m_editor == box && !self->m_chosen) {
      emit self->closeEditor(box, QAbstractItemDelegate::RevertModelCache);
      self->m_view->setFocus(Qt::OtherFocusReason);
    }
  };
  m_editor = box;
  return box;
}

void RecordTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.data(Qt::EditRole).toString();
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(text);
  } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(std::max(0, static_cast<int>(box->findText(text, Qt::MatchExactly))));
  }
}

void RecordTableDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  QString value;
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) value = edit->text();
  else if (auto* box = qobject_cast<QComboBox*>(editor)) value = box->currentText();
  const std::vector<int> rows = m_rows;
  if (editor == m_editor) m_editor = nullptr;
  // Nothing typed, nothing entered: a cell left as it was is no edit.
  m_refused = false;
  if (value == index.data(Qt::EditRole).toString() && rows.size() <= 1) return;
  m_refused = !m_commit(index, value, rows);
}

void RecordTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
  QRect rect = option.rect;
  if (qobject_cast<QComboBox*>(editor)) rect.setHeight(std::max(rect.height(), editor->sizeHint().height()));
  editor->setGeometry(rect);
}

void RecordTableDelegate::showList() const {
  if (auto* box = qobject_cast<QComboBox*>(m_editor)) box->showPopup();
}

bool RecordTableDelegate::commitAndClose(QWidget* editor) {
  m_refused = false;
  emit commitData(editor);
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  m_editor = nullptr;
  return !m_refused;
}

bool RecordTableDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(watched);
  if (!editor || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool altDown = key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier;
  if (qobject_cast<QComboBox*>(editor) && (altDown || key->key() == Qt::Key_F4)) {
    showList();
    return true;
  }
  const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
  const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  if (!movesCursor(key) && !enter && !tab) return QStyledItemDelegate::eventFilter(watched, event);
  // The value goes into its own cell first; then the key moves on from
  // there, unless the value was refused.
  const bool entered = commitAndClose(editor);
  m_view->setFocus(Qt::OtherFocusReason);
  if (!entered) return true;
  QKeyEvent moved(QEvent::KeyPress, enter ? Qt::Key_Down : key->key(), enter ? Qt::NoModifier : key->modifiers(),
                  enter ? QString() : key->text());
  // (Tab leaves the table for the page's next control, as elsewhere.)
  QCoreApplication::sendEvent(m_view, &moved);
  return true;
}
