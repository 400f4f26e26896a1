// The navigation tree of a codeplug window: the radio-wide pages and one node
// per record of the call, RX group list, channel and scan list tables.
// Selecting a node asks for its page; the tree's commands add, delete and
// sort records through the record operations of the codeplug core.
#pragma once
#include <QTreeWidget>
#include <array>
#include <utility>

#include "EditHistory.h"
#include "Records.h"

class QMenu;

class NavigationTree : public QTreeWidget {
  Q_OBJECT
 public:
  enum class NodeKind {
    Root, General, Buttons, TextMessages, Contacts, RxGroupLists, Channels, ScanLists,  // fixed nodes
    Call, RxGroupList, Channel, ScanList,                                               // record nodes
  };

  explicit NavigationTree(QWidget* parent = nullptr);
  ~NavigationTree() override;

  // Builds the nodes, the present flags and the counts from the image.
  void buildTree();
  // Builds the tree again from the image and selects the node with the label
  // that was selected, or the root when it is gone.
  void rebuildKeepingSelection();
  // The record nodes as they stand, and a rebuild that shows exactly those
  // nodes in that order (undo and redo) and selects `select` (its group when
  // the record is gone).
  RecordListing layout() const;
  void applyLayout(const RecordListing& layout, const NodePlace& select);
  // The selected node.
  NodePlace currentPlace() const;
  // Selects the node of record `number` (1-based) of a table, which shows
  // its page; nothing when the tree has no such node.
  void selectRecord(RecordTable table, int number);
  // Every window shows the one image: after a record was added or deleted
  // in one tree, or the image was replaced, the other trees are rebuilt so
  // that none of them hands out a slot another window already uses.
  static void rebuildAllTrees(const NavigationTree* except = nullptr);

  // Greys the list nodes that have no member (the image does not hold such
  // a list) and gives them a tooltip that says so; called after each edit.
  void markEmptyLists();
  // "Empty lists left out: List 3 (Rx Group Lists)", or empty: what a save
  // or a write of the image leaves out of the lists this tree shows.
  QString leftOutListsText() const;

  static NodeKind kindOf(const QTreeWidgetItem* item);
  QTreeWidgetItem* node(NodeKind fixedKind) const;
  // The record number (1-based) a record node stands for, read back from its
  // label; 0 for other nodes.
  static int recordNumberOf(const QTreeWidgetItem* item);
  const TableState& tableState(RecordTable table) const { return m_tables[static_cast<int>(table)]; }

  // The tree's commands.
  void addCallRecord(NewCall kind);
  void addChannelRecord(NewChannel kind);
  void addListRecord(RecordTable table);   // RxGroupLists or ScanLists
  void deleteSelectedRecord();
  // Deletes the records of `picked` (0-based) of a table as Delete does each
  // (references repaired), as one edit; refused, with Delete's message,
  // when no record of the table would be left.
  void deleteRecords(RecordTable table, const std::vector<int>& picked);
  void sortGroup(NodeKind group);
  // Moves the records of a table to other slots (RecordMoves.h) as one edit:
  // references follow, the nodes show in slot order, and a selected record
  // of the table stays selected at its new slot.
  void moveRecords(RecordTable table, const std::vector<int>& order);
  // Alt+Up / Alt+Down on a record node: the record a slot up or down.
  void moveSelectedRecord(int step);
  // "Sort by RX Frequency" (Channels) and "Sort by Call ID" (Contacts):
  // the records renumbered in that order.
  void sortRecordsByValue(RecordTable table);

  // The pop-up menu of a node, or nullptr when the node has none. The caller
  // owns the menu.
  QMenu* createContextMenu(QTreeWidgetItem* item);

 signals:
  // A change of the nodes that the image does not hold (a sort).
  void nodesRearranged();
  // The page class (a CPageView subclass) to show for the selected node.
  void pageRequested(const QMetaObject* pageClass);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void onCurrentItemChanged(QTreeWidgetItem* current);
  QTreeWidgetItem* addFixedNode(QTreeWidgetItem* parent, NodeKind kind, int icon);
  // Clears the tree and builds the fixed nodes and the given record nodes.
  void buildNodes(const RecordListing& layout);
  // Runs `build`, then restores the expanded groups and selects `select`;
  // when that record is gone, its group or else the root.
  template <class Build>
  void rebuildSelecting(Build build, const NodePlace& select, bool groupWhenGone);
  QTreeWidgetItem* appendRecordNode(RecordTable table, int index);
  TableState& state(RecordTable table) { return m_tables[static_cast<int>(table)]; }
  void finishAdd(RecordTable table, const RecordOpResult& result);

  std::array<TableState, 4> m_tables;
  std::array<QTreeWidgetItem*, 8> m_fixed{};
};
