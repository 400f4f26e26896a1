/*
 * Builds the two-box member editor shared by the list pages and keeps its buttons, tab order and
 * empty-list note in step with the boxes. The constructor lays out Available and Members with a
 * button column between them. It then wires focus, clicks, double-clicks and keys to
 * availableFocused, membersFocused, addSelected and removeSelected; the last two are left to the
 * derived page. m_memberButtons holds Remove and every button made by addMemberButton, and they
 * are enabled or disabled together. fill() repopulates both boxes and leaves every button disabled
 * until a box takes the focus.
 */
#include "MemberListPage.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "MessageBox.h"
#include "TabChain.h"

namespace {
const BiText kAvailable{"Available", "可用"};
const BiText kMembers{"Members", "成员"};
const BiText kAdd{"Add >>", "添加 >>"};
const BiText kRemove{"<< Remove", "<< 删除"};
const BiText kEmptyNote{"This list has no members. It is not stored, in a file or in the radio, until it has one.",
                        "此列表没有成员。添加成员之前，它不会保存到文件或写入对讲机。"};
constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 320;
constexpr int kButtonWidth = 140;

}  // namespace

MemberListPage::MemberListPage(const BiText& title, const int* recordNumber, QWidget* parent)
    : CPageView(title, parent, recordNumber) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  m_available = new CIconListBox;
  m_available->setObjectName("availableBox");
  m_members = new CIconListBox;
  m_members->setObjectName("membersBox");
  // Both boxes get the same fixed size, so grid columns 0 and 2 stay equal whatever their items'
  // text.
  for (CIconListBox* box : {m_available, m_members}) box->setFixedSize(kBoxWidth, kBoxHeight);
  grid->addWidget(new QLabel(shownText(kAvailable)), 0, 0);
  grid->addWidget(new QLabel(shownText(kMembers)), 0, 2);
  grid->addWidget(m_available, 1, 0);
  grid->addWidget(m_members, 1, 2);

  m_buttons = new QVBoxLayout;
  m_add = new QPushButton(shownText(kAdd));
  m_add->setObjectName("addButton");
  m_remove = new QPushButton(shownText(kRemove));
  m_remove->setObjectName("removeButton");
  for (QPushButton* button : {m_add, m_remove}) button->setMinimumWidth(kButtonWidth);
  // The stretches above and below centre the buttons beside the boxes; addMemberButton inserts
  // before the lower stretch, which is why it uses count() - 1.
  m_buttons->addStretch(1);
  m_buttons->addWidget(m_add);
  m_buttons->addWidget(m_remove);
  m_buttons->addStretch(1);
  grid->addLayout(m_buttons, 1, 1);
  // Column 3 holds nothing; giving it all the spare width keeps the boxes and buttons packed at
  // the left instead of spread across the page.
  grid->setColumnStretch(3, 1);
  bodyLayout()->addLayout(grid);
  m_emptyNote = new QLabel(shownText(kEmptyNote));
  m_emptyNote->setObjectName("emptyListNote");
  m_emptyNote->setWordWrap(true);
  m_emptyNote->hide();
  bodyLayout()->addWidget(m_emptyNote);
  // The note follows every later insert or remove in the Members model, so a derived page that
  // moves items need not touch it.
  const auto updateEmptyNote = [this] { m_emptyNote->setVisible(m_members->count() == 0); };
  connect(m_members->model(), &QAbstractItemModel::rowsInserted, this, updateEmptyNote);
  connect(m_members->model(), &QAbstractItemModel::rowsRemoved, this, updateEmptyNote);
  // Remove is the first member button; buttons from addMemberButton follow it in creation order,
  // which is also their tab order.
  m_memberButtons.push_back(m_remove);

  setMemberTabChain();

  connect(m_available, &CIconListBox::focusEntered, this, &MemberListPage::availableFocused);
  connect(m_members, &CIconListBox::focusEntered, this, &MemberListPage::membersFocused);
  connect(m_add, &QPushButton::clicked, this, [this] { addSelected(); });
  connect(m_remove, &QPushButton::clicked, this, [this] { removeSelected(); });
  // A double-click or Enter on an item does what the box's button does.
  connect(m_available, &QListWidget::itemDoubleClicked, this, [this] { addSelected(); });
  connect(m_members, &QListWidget::itemDoubleClicked, this, [this] { removeSelected(); });
  // Filtering the boxes' key presses lets Enter and Delete act before the list widget's own key
  // handling sees them.
  m_available->installEventFilter(this);
  m_members->installEventFilter(this);
}

// Each box is followed by the buttons that act on it, which are enabled
// while it has the focus: Available, Add, Members, Remove and the rest.
void MemberListPage::setMemberTabChain() {
  QList<QWidget*> chain{m_available, m_add, m_members};
  chain.append(QList<QWidget*>(m_memberButtons.begin(), m_memberButtons.end()));
  setTabChain(chain);
}

bool MemberListPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == m_available || watched == m_members)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_available && enter) {
      addSelected();
      return true;
    }
    if (watched == m_members && (enter || key == Qt::Key_Delete)) {
      removeSelected();
      return true;
    }
  }
  return CPageView::eventFilter(watched, event);
}

QPushButton* MemberListPage::addMemberButton(const BiText& text) {
  auto* button = new QPushButton(shownText(text));
  button->setMinimumWidth(kButtonWidth);
  m_buttons->insertWidget(m_buttons->count() - 1, button);
  m_memberButtons.push_back(button);
  // Rebuilt so the new button joins the tab chain after Remove and the page's earlier buttons.
  setMemberTabChain();
  return button;
}

void MemberListPage::fill(const std::vector<int>& available, const std::vector<int>& members) {
  m_available->clear();
  m_members->clear();
  for (const int n : available) m_available->addNumberedItem(itemText(n), n);
  for (const int n : members) m_members->addNumberedItem(itemText(n), n);
  // Both sides start disabled even when a box holds items: the buttons come on only when
  // availableFocused or membersFocused runs.
  m_add->setEnabled(false);
  setMemberButtonsEnabled(false);
  // Set here from the vector itself: with no members added, no rowsInserted is reported, so the
  // connected update would not run.
  m_emptyNote->setVisible(members.empty());
}

void MemberListPage::setMemberButtonsEnabled(bool enabled) {
  for (QPushButton* button : m_memberButtons) button->setEnabled(enabled);
}

void MemberListPage::availableFocused() {
  setMemberButtonsEnabled(false);
  // Add is enabled only when there is something to add, and row 0 is selected so that Add has a
  // target at once.
  const bool any = m_available->count() > 0;
  if (any) m_available->selectRow(0);
  m_add->setEnabled(any);
  m_members->selectRow(-1);
}

void MemberListPage::membersFocused() {
  m_add->setEnabled(false);
  const bool any = m_members->count() > 0;
  if (any) m_members->selectRow(0);
  setMemberButtonsEnabled(any);
  m_available->selectRow(-1);
}

MemberListPage::~MemberListPage() { detachFields(); }
