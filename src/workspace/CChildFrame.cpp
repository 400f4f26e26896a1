#include "CChildFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <algorithm>

#include "ButtonsPage.h"
#include "CallPage.h"
#include "ChannelsFolderPage.h"
#include "AnalogChannelPage.h"
#include "DigitalChannelPage.h"
#include "ContactsFolderPage.h"
#include "GeneralSettingsPage.h"
#include "DeviceInfoPage.h"
#include "NavigationTree.h"
#include "RxGroupListsFolderPage.h"
#include "RxGroupListPage.h"
#include "OpenDocument.h"
#include "ScanListPage.h"
#include "ScanSettingsPage.h"
#include "TextMessagesPage.h"
#include "CodeplugImage.h"
#include "RecordMoves.h"
#include "SearchTyping.h"

CChildFrame::CChildFrame(OpenDocument* doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_splitter = new QSplitter(Qt::Horizontal, this);
  m_splitter->setChildrenCollapsible(false);
  layout->addWidget(m_splitter);

  m_tree = new NavigationTree(m_splitter);
  m_pageStack = new QStackedWidget(m_splitter);
  m_splitter->addWidget(m_tree);
  m_splitter->addWidget(m_pageStack);
  m_splitter->setStretchFactor(0, 0);
  m_splitter->setStretchFactor(1, 1);
  connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_userMovedSplitter = true; });

  // Every page once, in this order; the device information page first.
  m_pages = {new DeviceInfoPage, new GeneralSettingsPage,  new ButtonsPage,  new TextMessagesPage,   new ContactsFolderPage,
             new CallPage,       new RxGroupListsFolderPage,  new RxGroupListPage, new ChannelsFolderPage, new AnalogChannelPage,
             new DigitalChannelPage,  new ScanSettingsPage,     new ScanListPage};
  for (CPageView* page : m_pages) m_pageStack->addWidget(page);
  for (CPageView* page : m_pages) {
    auto* table = qobject_cast<RecordTablePage*>(page);
    if (!table) continue;
    // Records a table made show in every tree before the edit is recorded.
    connect(table, &RecordTablePage::recordsAdded, this, [] { NavigationTree::rebuildAllTrees(); });
    connect(table, &RecordTablePage::recordPageRequested, this,
            [this, table](int number) { m_tree->selectRecord(table->table(), number); });
    connect(table, &RecordTablePage::moveRequested, this,
            [this, table](const std::vector<int>& picked, int step, int to) {
              const SlotOrder order = step != 0 ? stepOrder(table->table(), picked, step)
                                                : dragOrder(table->table(), picked, to);
              m_tree->moveRecords(table->table(), order);
              std::vector<int> moved;
              for (int slot : picked) moved.push_back(slotAfterOrder(order, slot));
              std::sort(moved.begin(), moved.end());
              table->selectSlots(moved);
            });
    connect(table, &RecordTablePage::sortRequested, this,
            [this, table] { m_tree->sortRecordsByValue(table->table()); });
    connect(table, &RecordTablePage::deleteRequested, this,
            [this, table](const std::vector<int>& picked) { m_tree->deleteRecords(table->table(), picked); });
  }

  connect(m_tree, &NavigationTree::pageRequested, this,
          [this](const QMetaObject* pageClass) { switchToPage(*pageClass); });
  connect(m_tree, &NavigationTree::nodesRearranged, this, &CChildFrame::recordEdit);
  m_tree->buildTree();
  switchToPage(DeviceInfoPage::staticMetaObject);
  resetHistory();
  SearchTyping::install();

  // The tree is the active view of the window.
  setFocusProxy(m_tree);

  // F6 moves the focus between the tree and the page, as between the panes
  // of a desktop window.
  auto* pane = new QShortcut(QKeySequence(Qt::Key_F6), this, this, &CChildFrame::switchPane);
  pane->setContext(Qt::WidgetWithChildrenShortcut);
}

void CChildFrame::switchPane() {
  CPageView* page = currentPage();
  if (!page || !page->isAncestorOf(QApplication::focusWidget())) {
    // The page's first field in its Tab order (the order starts at the tree).
    for (QWidget* w = m_tree->nextInFocusChain(); w && w != m_tree; w = w->nextInFocusChain()) {
      if (page && page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
        w->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }
  focusTree();
}

void CChildFrame::focusTree() { m_tree->setFocus(Qt::OtherFocusReason); }

CPageView* CChildFrame::currentPage() const { return static_cast<CPageView*>(m_pageStack->currentWidget()); }

CPageView* CChildFrame::findPage(const QMetaObject& pageClass) const {
  for (CPageView* page : m_pages)
    if (page->metaObject() == &pageClass) return page;
  return nullptr;
}

void CChildFrame::switchToPage(const QMetaObject& pageClass) {
  CPageView* page = findPage(pageClass);
  if (!page) return;
  m_pageStack->setCurrentWidget(page);
  // Set up from the image every time, so edits made through other pages or
  // by the tree show.
  page->initialUpdate();
  page->update();
}

EditState CChildFrame::currentState() const { return {CodeplugImage, m_tree->layout(), m_tree->currentPlace()}; }

void CChildFrame::resetHistory() { m_history.reset(currentState()); }

void CChildFrame::recordEdit() {
  if (m_restoring) return;
  m_history.record(currentState(), SearchTyping::currentSearch());
  m_tree->markEmptyLists();
  if (CPageView* page = currentPage()) page->imageChanged();
  if (m_doc) m_doc->refreshModified();
}

void CChildFrame::takeInImageChange() { m_history.replaceCurrent(currentState()); }

void CChildFrame::undo() {
  NodePlace changedAt;
  if (canUndo()) restore(m_history.undo(changedAt), changedAt);
}

void CChildFrame::redo() {
  NodePlace changedAt;
  if (canRedo()) restore(m_history.redo(changedAt), changedAt);
}

void CChildFrame::restore(const EditState& state, const NodePlace& show) {
  m_restoring = true;
  // A table or grid of the page keeps the focus when its page stays shown:
  // it holds no typed text, and its current cell stays where it was.
  CPageView* before = currentPage();
  QPointer<QAbstractItemView> grid = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
  if (grid && !(before && before->isAncestorOf(grid))) grid = nullptr;
  // Text typed into a field and not yet committed is dropped: the page reads
  // the image again before the focus leaves it, so nothing stale commits.
  if (before) before->initialUpdate();
  focusTree();
  CodeplugImage = state.image;
  m_tree->applyLayout(state.layout, show);   // selects where the change was, sets its page up
  if (CPageView* page = currentPage()) page->imageChanged();
  if (grid && currentPage() == before && grid->isVisible()) grid->setFocus(Qt::OtherFocusReason);
  m_restoring = false;
  if (m_doc) m_doc->refreshModified();
}

void CChildFrame::applyTreeWidth() {
  const int total = m_splitter->width() - m_splitter->handleWidth();
  if (total <= 0) return;
  const int tree = width() * kTreeWidthPercent / 100;
  m_splitter->setSizes({tree, total - tree});
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The tree keeps its quarter of the width until the user drags the bar.
  if (!m_userMovedSplitter) applyTreeWidth();
}
