/*
 * Shows a codeplug as a tree of fixed page nodes and one node per record of the four record
 * tables, all built from CodeplugImage. Selecting a node emits pageRequested with the page's
 * meta-object; for a record it first sets that table's global current-record number. The context
 * menu and the keys add, delete, move and sort records by editing CodeplugImage and the table
 * state. Each edit then marks the codeplug modified and rebuilds every other live tree through a
 * static registry, so all open trees stay in step with the shared image.
 */
#include "NavigationTree.h"

#include <QContextMenuEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QMenu>
#include <functional>
#include <memory>

#include "ButtonsPage.h"
#include "CallPage.h"
#include "ChannelsFolderPage.h"
#include "AnalogChannelPage.h"
#include "DigitalChannelPage.h"
#include "ContactsFolderPage.h"
#include "GeneralSettingsPage.h"
#include "DeviceInfoPage.h"
#include "RxGroupListsFolderPage.h"
#include "RxGroupListPage.h"
#include "ScanListPage.h"
#include "ScanSettingsPage.h"
#include "TextMessagesPage.h"
#include "CodeplugImage.h"
#include "KeyRules.h"
#include "MessageBox.h"
#include "RecordMoves.h"
#include "RecordTablePage.h"
#include "TreeIcons.h"

namespace {

// Only the node kind is stored in the item; the record number is parsed back from the label text,
// so record labels must stay readable by recordNumberFromLabel.
constexpr int kKindRole = Qt::UserRole;

using Kind = NavigationTree::NodeKind;

// The fixed nodes under the root, in tree order; the root itself is first.
struct FixedNode {
  Kind kind;
  BiText label;
  int icon;
  const QMetaObject* page;
};
// Order matters: the root comes first and becomes the parent of every later entry, and each kind
// indexes m_fixed through addFixedNode.
const FixedNode kFixedNodes[] = {
    {Kind::Root, {"", ""}, kIconRadio, &DeviceInfoPage::staticMetaObject},
    {Kind::General, {"General Settings", "常规设置"}, kIconGeneral, &GeneralSettingsPage::staticMetaObject},
    {Kind::Buttons, {"Buttons", "按钮"}, kIconButtons, &ButtonsPage::staticMetaObject},
    {Kind::TextMessages, {"Text Messages", "短信"}, kIconMessages, &TextMessagesPage::staticMetaObject},
    {Kind::Contacts, {"Contacts", "通讯录"}, kIconFolder, &ContactsFolderPage::staticMetaObject},
    {Kind::RxGroupLists, {"Rx Group Lists", "接收组列表"}, kIconFolder, &RxGroupListsFolderPage::staticMetaObject},
    {Kind::Channels, {"Channels", "信道"}, kIconFolder, &ChannelsFolderPage::staticMetaObject},
    {Kind::ScanLists, {"Scan Lists", "扫描列表"}, kIconScanLists, &ScanSettingsPage::staticMetaObject},
};

const BiText kTreeName{"Codeplug pages", "编程数据页面"};
const BiText kEmptyListNote{"No members: not stored until it has one", "没有成员：添加成员后才会保存"};
const BiText kEmptyListsLeftOut{"Empty lists left out: ", "未保存的空列表："};

// One row per record table: its group node, record node kind and page.
struct TableNodes {
  RecordTable table;
  Kind group;
  Kind record;
  const QMetaObject* page;
  int* currentNumber;
};
// tableNodes indexes this array by the RecordTable value, so the rows must stay in enum order.
// Channels has no page here because onCurrentItemChanged picks it by channel kind. currentNumber
// points at a 0-based global.
const TableNodes kTables[] = {
    {RecordTable::Calls, Kind::Contacts, Kind::Call, &CallPage::staticMetaObject, &CurrentCallNumber},
    {RecordTable::RxGroupLists, Kind::RxGroupLists, Kind::RxGroupList, &RxGroupListPage::staticMetaObject,
     &CurrentRxGroupListNumber},
    {RecordTable::Channels, Kind::Channels, Kind::Channel, nullptr, &CurrentChannelNumber},
    {RecordTable::ScanLists, Kind::ScanLists, Kind::ScanList, &ScanListPage::staticMetaObject,
     &CurrentScanListNumber},
};

// Linear search; any kind that is not a record kind gives null.
const TableNodes* tableOfRecordKind(Kind kind) {
  for (const TableNodes& t : kTables)
    if (t.record == kind) return &t;
  return nullptr;
}
// Relies on kTables being in RecordTable order.
const TableNodes& tableNodes(RecordTable table) { return kTables[static_cast<int>(table)]; }

// index is the 0-based slot. Any call kind other than individual or all shows the group icon.
int recordIcon(RecordTable table, int index) {
  switch (table) {
    case RecordTable::Calls:
      switch (callKindOf(CodeplugImage, index)) {
        case kCallKindIndividual: return kIconIndividualCall;
        case kCallKindAll: return kIconAllCall;
        default: return kIconGroupCall;
      }
    case RecordTable::RxGroupLists: return kIconRxGroupList;
    case RecordTable::Channels:
      return channelKindOf(CodeplugImage, index) == kChKindDigital ? kIconDigitalChannel : kIconAnalogChannel;
    case RecordTable::ScanLists: return kIconScanList;
  }
  // Reached only for a table value outside the four cases.
  return kIconFolder;
}

// Texts of the pop-up menus.
const BiText kMenuAdd{"Add", "添加"};
const BiText kMenuSort{"Sort", "排序"};
const BiText kMenuDelete{"Delete", "删除"};
const BiText kMenuGroupCall{"Group Call", "组呼"};
const BiText kMenuIndividualCall{"Individual Call", "个呼"};
const BiText kMenuAllCall{"All Call", "全呼"};
const BiText kMenuRxGroupList{"RX Group List", "接收组列表"};
const BiText kMenuAnalogChannel{"Analog Channel", "模拟信道"};
const BiText kMenuDigitalChannel{"Digital Channel", "数字信道"};
const BiText kMenuScanList{"Scan List", "扫描列表"};


// Function-local static: the constructor adds each tree and the destructor removes it.
std::vector<NavigationTree*>& liveTrees() {
  static std::vector<NavigationTree*> trees;
  return trees;
}

}  // namespace

NavigationTree::NavigationTree(QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setIconSize(QSize(kTreeIconWidth, kTreeIconHeight));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The selection stays visible when the tree loses the focus.
  QPalette pal = palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(pal);
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { onCurrentItemChanged(current); });
  liveTrees().push_back(this);
}

NavigationTree::~NavigationTree() { std::erase(liveTrees(), this); }

// No selection reads as the root, and fixed nodes report record 0.
NodePlace NavigationTree::currentPlace() const {
  const QTreeWidgetItem* selected = currentItem();
  if (!selected) return {static_cast<int>(NodeKind::Root), 0};
  return {static_cast<int>(kindOf(selected)), recordNumberOf(selected)};
}

// When no node of the group has that number, the selection stays as it is.
void NavigationTree::selectRecord(RecordTable table, int number) {
  QTreeWidgetItem* group = node(tableNodes(table).group);
  for (int i = 0; group && i < group->childCount(); ++i) {
    if (recordNumberOf(group->child(i)) != number) continue;
    group->setExpanded(true);
    setCurrentItem(group->child(i));
    return;
  }
}

// built is false before the first build, so there is no expansion state to save yet. Expansion is
// saved per fixed node and put back after the build, because the build empties the tree.
template <class Build>
void NavigationTree::rebuildSelecting(Build build, const NodePlace& select, bool groupWhenGone) {
  const auto kind = static_cast<NodeKind>(select.kind);
  const bool built = m_fixed[0] != nullptr;
  std::array<bool, std::tuple_size_v<decltype(m_fixed)>> expanded{};
  for (std::size_t i = 0; built && i < expanded.size(); ++i) expanded[i] = m_fixed[i]->isExpanded();
  build();
  for (std::size_t i = 0; built && i < expanded.size(); ++i) m_fixed[i]->setExpanded(expanded[i]);
  QTreeWidgetItem* again = node(NodeKind::Root);
  // For a record, a gone record falls back to its group when groupWhenGone is set, else to the
  // root. Example: undo removes record 5, so its group is selected. A node carrying the requested
  // number overrides that fallback.
  if (const TableNodes* t = tableOfRecordKind(kind)) {
    QTreeWidgetItem* group = node(t->group);
    if (groupWhenGone) again = group;
    for (int i = 0; i < group->childCount(); ++i)
      if (recordNumberOf(group->child(i)) == select.record) again = group->child(i);
  } else if (node(kind)) {
    again = node(kind);
  }
  // The tree was emptied, so this is a change of the current node: its page
  // is set up again from the changed image.
  setCurrentItem(again);
}

// A record deleted meanwhile sends the selection to the root.
void NavigationTree::rebuildKeepingSelection() {
  rebuildSelecting([this] { buildTree(); }, currentPlace(), false);
}

// The order comes from the nodes' label texts, so it records the order shown, including a group
// sorted with sortGroup.
RecordListing NavigationTree::layout() const {
  RecordListing layout;
  for (const TableNodes& t : kTables) {
    const auto i = static_cast<std::size_t>(t.table);
    layout.tables[i] = m_tables[i];
    const QTreeWidgetItem* group = node(t.group);
    for (int c = 0; group && c < group->childCount(); ++c)
      layout.order[i].push_back(recordNumberFromLabel(t.table, group->child(c)->text(0).toStdString()));
  }
  return layout;
}

void NavigationTree::applyLayout(const RecordListing& layout, const NodePlace& select) {
  rebuildSelecting([this, &layout] { buildNodes(layout); }, select, true);
}

void NavigationTree::rebuildAllTrees(const NavigationTree* except) {
  // Iterates a copy, so the loop stays valid even if a tree is added or removed during a rebuild.
  const std::vector<NavigationTree*> trees = liveTrees();
  for (NavigationTree* tree : trees)
    if (tree != except) tree->rebuildKeepingSelection();
}

QTreeWidgetItem* NavigationTree::addFixedNode(QTreeWidgetItem* parent, NodeKind kind, int icon) {
  // With no parent the node is top-level; only the root is built that way.
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setData(0, kKindRole, static_cast<int>(kind));
  item->setIcon(0, treeIcon(icon));
  // The kind's value is the index into m_fixed, so each fixed kind must be below its size.
  m_fixed[static_cast<int>(kind)] = item;
  return item;
}

void NavigationTree::buildTree() {
  // Every present record, in slot order.
  RecordListing layout;
  for (const TableNodes& t : kTables) {
    const auto i = static_cast<std::size_t>(t.table);
    layout.tables[i] = buildTableState(CodeplugImage, t.table);
    const std::vector<bool>& present = layout.tables[i].present;
    for (std::size_t slot = 0; slot < present.size(); ++slot)
      if (present[slot]) layout.order[i].push_back(static_cast<int>(slot) + 1);
  }
  buildNodes(layout);
}

void NavigationTree::buildNodes(const RecordListing& layout) {
  // Signals are blocked so clearing and filling the tree emit no page changes; rebuildSelecting
  // sets the current node afterwards.
  const QSignalBlocker blocker(this);
  setAccessibleName(shownText(kTreeName));
  clear();
  // clear() deleted the items, so the old pointers must not be used again.
  m_fixed.fill(nullptr);
  QTreeWidgetItem* root = nullptr;
  for (const FixedNode& fixed : kFixedNodes) {
    QTreeWidgetItem* item = addFixedNode(root, fixed.kind, fixed.icon);
    if (fixed.kind == Kind::Root) {
      item->setText(0, QString::fromLatin1(modelName(modelOf(CodeplugImage))));
      root = item;
    } else {
      item->setText(0, shownText(fixed.label));
    }
  }
  for (const TableNodes& t : kTables) {
    const auto i = static_cast<std::size_t>(t.table);
    m_tables[i] = layout.tables[i];
    // Layout numbers are 1-based while appendRecordNode takes the 0-based slot.
    for (const int number : layout.order[i]) appendRecordNode(t.table, number - 1);
  }
  // These are the defaults for a first build; rebuildSelecting then puts back the expansion saved
  // before a rebuild.
  node(Kind::Channels)->setExpanded(true);
  root->setExpanded(true);
  markEmptyLists();
}

void NavigationTree::markEmptyLists() {
  for (const TableNodes& t : kTables) {
    const std::vector<int> empty = emptyListNumbers(CodeplugImage, tableState(t.table));
    QTreeWidgetItem* group = node(t.group);
    for (int c = 0; group && c < group->childCount(); ++c) {
      QTreeWidgetItem* item = group->child(c);
      const bool isEmpty = std::find(empty.begin(), empty.end(), recordNumberOf(item)) != empty.end();
      // An empty QVariant puts back the default colour and tooltip on a node that has become
      // non-empty.
      item->setData(0, Qt::ForegroundRole, isEmpty ? QVariant(palette().brush(QPalette::Disabled, QPalette::Text)) : QVariant());
      item->setToolTip(0, isEmpty ? shownText(kEmptyListNote) : QString());
    }
  }
}

QString NavigationTree::leftOutListsText() const {
  QStringList lists;
  for (const TableNodes& t : kTables) {
    for (const int number : leftOutListNumbers(CodeplugImage, tableState(t.table)))
      lists << QStringLiteral("%1 (%2)").arg(QString::fromStdString(recordLabel(t.table, number, LanguageFlag)),
                                             node(t.group)->text(0));
  }
  // Empty when no list is left out; otherwise one entry per list with its group's label in
  // brackets, joined by commas.
  return lists.isEmpty() ? QString() : shownText(kEmptyListsLeftOut) + lists.join(QStringLiteral(", "));
}

QTreeWidgetItem* NavigationTree::appendRecordNode(RecordTable table, int index) {
  const TableNodes& t = tableNodes(table);
  auto* item = new QTreeWidgetItem(node(t.group));
  item->setData(0, kKindRole, static_cast<int>(t.record));
  // The label carries the 1-based number that recordNumberOf parses back later.
  item->setText(0, QString::fromStdString(recordLabel(table, index + 1, LanguageFlag)));
  item->setIcon(0, treeIcon(recordIcon(table, index)));
  return item;
}

NavigationTree::NodeKind NavigationTree::kindOf(const QTreeWidgetItem* item) {
  return static_cast<NodeKind>(item->data(0, kKindRole).toInt());
}

QTreeWidgetItem* NavigationTree::node(NodeKind fixedKind) const {
  const int i = static_cast<int>(fixedKind);
  // A kind at or beyond m_fixed's size gives null instead of reading past the array.
  return i < static_cast<int>(m_fixed.size()) ? m_fixed[i] : nullptr;
}

int NavigationTree::recordNumberOf(const QTreeWidgetItem* item) {
  const TableNodes* t = item ? tableOfRecordKind(kindOf(item)) : nullptr;
  // Null items and fixed nodes give 0, which callers take as no record.
  return t ? recordNumberFromLabel(t->table, item->text(0).toStdString()) : 0;
}

void NavigationTree::onCurrentItemChanged(QTreeWidgetItem* current) {
  if (!current) return;
  const NodeKind kind = kindOf(current);
  for (const FixedNode& fixed : kFixedNodes) {
    if (fixed.kind == kind) {
      emit pageRequested(fixed.page);
      return;
    }
  }
  const TableNodes* t = tableOfRecordKind(kind);
  const int number = recordNumberOf(current);
  if (!t || number == 0) return;
  *t->currentNumber = number - 1;
  const QMetaObject* page = t->page;
  if (t->table == RecordTable::Channels) {
    // The page follows the record's kind; a slot of any other kind keeps
    // the page that is shown.
    switch (channelKindOf(CodeplugImage, number - 1)) {
      case kChKindAnalog: page = &AnalogChannelPage::staticMetaObject; break;
      case kChKindDigital: page = &DigitalChannelPage::staticMetaObject; break;
      default: return;
    }
  }
  emit pageRequested(page);
}

void NavigationTree::finishAdd(RecordTable table, const RecordOpResult& result) {
  // A refusal is only shown; the image and the tree are left unchanged.
  if (!result.ok()) {
    showMessage(this, *result.refusal, QMessageBox::Information);
    return;
  }
  // The new node goes to the end of its group, not to its number's place;
  // the selection stays where it is.
  appendRecordNode(table, result.index);
  MarkModified();
  rebuildAllTrees(this);
}

void NavigationTree::addCallRecord(NewCall kind) {
  finishAdd(RecordTable::Calls, addCall(CodeplugImage, state(RecordTable::Calls), kind));
}

void NavigationTree::addChannelRecord(NewChannel kind) {
  finishAdd(RecordTable::Channels, addChannel(CodeplugImage, state(RecordTable::Channels), kind));
}

// Other tables are ignored. addList takes no image, only the table state.
void NavigationTree::addListRecord(RecordTable table) {
  if (table != RecordTable::RxGroupLists && table != RecordTable::ScanLists) return;
  finishAdd(table, addList(state(table)));
}

void NavigationTree::deleteSelectedRecord() {
  QTreeWidgetItem* item = currentItem();
  const TableNodes* t = item ? tableOfRecordKind(kindOf(item)) : nullptr;
  const int number = recordNumberOf(item);
  if (!t || number == 0) return;   // group and page nodes are not deleted
  const RecordOpResult result = deleteRecord(CodeplugImage, state(t->table), number - 1);
  if (!result.ok()) {
    showMessage(this, *result.refusal, QMessageBox::Information);
    return;
  }
  // The image is already repaired, so the page of whichever node becomes
  // current reads the repaired records.
  delete item;
  MarkModified();
  rebuildAllTrees(this);
  // The records named in the result are reported after the trees are up to date.
  showNamedChanges(this, result.named);
}

void NavigationTree::deleteRecords(RecordTable table, const std::vector<int>& picked) {
  // Works on copies, so a refusal partway through returns with none of the picked slots deleted.
  ImageBytes image = CodeplugImage;
  TableState tableState = state(table);
  std::vector<BiString> named;
  for (int slot : picked) {
    // Picked slots are 0-based; a slot not in use is skipped.
    if (!recordInUse(image, table, slot)) continue;
    const RecordOpResult result = deleteRecord(image, tableState, slot);
    if (!result.ok()) {
      showMessage(this, *result.refusal, QMessageBox::Information);
      return;
    }
    named.insert(named.end(), result.named.begin(), result.named.end());
  }
  // When nothing was deleted, nothing is marked or rebuilt.
  if (image == CodeplugImage) return;
  CodeplugImage = image;
  state(table) = tableState;
  rebuildKeepingSelection();
  MarkModified();
  rebuildAllTrees(this);
  showNamedChanges(this, named);
}

void NavigationTree::moveRecords(RecordTable table, const std::vector<int>& order) {
  // order must be a permutation of the table's slots; the identity order is skipped because it
  // would change nothing.
  if (!isSlotOrderOf(table, order) || isIdentityOrder(order)) return;
  NodePlace select = currentPlace();
  const TableNodes& t = tableNodes(table);
  if (select.kind == static_cast<int>(t.record) && select.record > 0)
    select.record = slotAfterOrder(order, select.record - 1) + 1;
  renumberRecords(CodeplugImage, table, order);
  RecordListing moved = layout();
  const auto i = static_cast<std::size_t>(table);
  renumberTableState(moved.tables[i], order);
  // The moved table is listed again in new slot order; the other tables keep the order shown.
  moved.order[i].clear();
  for (int slot = 0; slot < tableCapacity(table); ++slot)
    if (moved.tables[i].present[static_cast<std::size_t>(slot)]) moved.order[i].push_back(slot + 1);
  applyLayout(moved, select);
  MarkModified();
  rebuildAllTrees(this);
}

void NavigationTree::moveSelectedRecord(int step) {
  QTreeWidgetItem* item = currentItem();
  const TableNodes* t = item ? tableOfRecordKind(kindOf(item)) : nullptr;
  const int number = recordNumberOf(item);
  // Group and page nodes give number 0 and do nothing; step is -1 for up and +1 for down.
  if (t && number > 0) moveRecords(t->table, stepOrder(t->table, {number - 1}, step));
}

void NavigationTree::sortRecordsByValue(RecordTable table) {
  // Only channels and calls have a sort by value; other tables are left as they are.
  if (table == RecordTable::Channels) moveRecords(table, channelsByRxFrequencyOrder(CodeplugImage));
  if (table == RecordTable::Calls) moveRecords(table, callsByCallIdOrder(CodeplugImage));
}

void NavigationTree::sortGroup(NodeKind group) {
  QTreeWidgetItem* item = node(group);
  if (!item) return;
  // Sorts the nodes by label text only; the image is untouched, and layout() later reads the new
  // order.
  item->sortChildren(0, Qt::AscendingOrder);
  emit nodesRearranged();
}

QMenu* NavigationTree::createContextMenu(QTreeWidgetItem* item) {
  if (!item) return nullptr;
  const NodeKind kind = kindOf(item);
  auto menu = std::make_unique<QMenu>(this);
  // Record nodes get move and delete; group nodes get the add submenu and sorting; any other node
  // gets no menu.
  if (tableOfRecordKind(kind)) {
    menu->addAction(shownText(RecordMoveTexts::kMoveUp), this, [this] { moveSelectedRecord(-1); });
    menu->addAction(shownText(RecordMoveTexts::kMoveDown), this, [this] { moveSelectedRecord(+1); });
    menu->addAction(shownText(kMenuDelete), this, [this] { deleteSelectedRecord(); });
    // The caller owns the returned menu.
    return menu.release();
  }
  struct AddItem {
    const BiText* text;
    std::function<void()> run;
  };
  std::vector<AddItem> adds;
  switch (kind) {
    case Kind::Contacts:
      adds = {{&kMenuGroupCall, [this] { addCallRecord(NewCall::Group); }},
              {&kMenuIndividualCall, [this] { addCallRecord(NewCall::Individual); }},
              {&kMenuAllCall, [this] { addCallRecord(NewCall::All); }}};
      break;
    case Kind::RxGroupLists:
      adds = {{&kMenuRxGroupList, [this] { addListRecord(RecordTable::RxGroupLists); }}};
      break;
    case Kind::Channels:
      adds = {{&kMenuAnalogChannel, [this] { addChannelRecord(NewChannel::Analog); }},
              {&kMenuDigitalChannel, [this] { addChannelRecord(NewChannel::Digital); }}};
      break;
    case Kind::ScanLists:
      adds = {{&kMenuScanList, [this] { addListRecord(RecordTable::ScanLists); }}};
      break;
    default:
      return nullptr;
  }
  QMenu* addMenu = menu->addMenu(shownText(kMenuAdd));
  for (const AddItem& add : adds) addMenu->addAction(shownText(*add.text), this, add.run);
  menu->addAction(shownText(kMenuSort), this, [this, kind] { sortGroup(kind); });
  if (kind == Kind::Channels)
    menu->addAction(shownText(RecordMoveTexts::kSortChannels), this, [this] { sortRecordsByValue(RecordTable::Channels); });
  if (kind == Kind::Contacts)
    menu->addAction(shownText(RecordMoveTexts::kSortCalls), this, [this] { sortRecordsByValue(RecordTable::Calls); });
  return menu.release();
}

void NavigationTree::contextMenuEvent(QContextMenuEvent* event) {
  // A right click selects the node under the pointer first.
  QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
  if (!item) return;
  setCurrentItem(item);
  std::unique_ptr<QMenu> menu(createContextMenu(item));
  if (menu) menu->exec(event->globalPos());
}

void NavigationTree::keyPressEvent(QKeyEvent* event) {
  struct KeyCommand {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(NavigationTree*)> run;
  };
  static const KeyCommand kKeys[] = {
      {Qt::Key_F7, Qt::ControlModifier, [](NavigationTree* v) { v->addCallRecord(NewCall::Group); }},
      {Qt::Key_F8, Qt::ControlModifier, [](NavigationTree* v) { v->addCallRecord(NewCall::Individual); }},
      {Qt::Key_F9, Qt::ControlModifier, [](NavigationTree* v) { v->addCallRecord(NewCall::All); }},
      {Qt::Key_G, Qt::ControlModifier, [](NavigationTree* v) { v->addListRecord(RecordTable::RxGroupLists); }},
      {Qt::Key_L, Qt::ControlModifier, [](NavigationTree* v) { v->addListRecord(RecordTable::ScanLists); }},
      {Qt::Key_F5, Qt::ShiftModifier, [](NavigationTree* v) { v->addChannelRecord(NewChannel::Analog); }},
      {Qt::Key_F6, Qt::ShiftModifier, [](NavigationTree* v) { v->addChannelRecord(NewChannel::Digital); }},
      {Qt::Key_Delete, Qt::NoModifier, [](NavigationTree* v) { v->deleteSelectedRecord(); }},
      {Qt::Key_Up, Qt::AltModifier, [](NavigationTree* v) { v->moveSelectedRecord(-1); }},
      {Qt::Key_Down, Qt::AltModifier, [](NavigationTree* v) { v->moveSelectedRecord(+1); }},
  };
  // The first entry whose key and modifiers match runs and accepts the event, so Alt+Up moves a
  // record instead of moving the selection. Add keys act whatever node is selected.
  for (const KeyCommand& command : kKeys) {
    if (isKeyWithExactly(event, command.key, command.modifiers)) {
      command.run(this);
      event->accept();
      return;
    }
  }
  // All other keys keep the default tree behaviour, such as arrow navigation.
  QTreeWidget::keyPressEvent(event);
}
