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

#include "CButtonsView.h"
#include "CCallView.h"
#include "CChannelView.h"
#include "CChannelView_A.h"
#include "CChannelView_D.h"
#include "CContactView.h"
#include "CGeneralView.h"
#include "CInfomationView.h"
#include "CLeftView.h"
#include "CRXGroupView.h"
#include "CRxGroupListView.h"
#include "CSarvik_CPSDoc.h"
#include "CScanListView.h"
#include "CScanView.h"
#include "CTextMsgView.h"
#include "CodeplugImage.h"
#include "RecordMoves.h"
#include "SearchTyping.h"

CChildFrame::CChildFrame(CSarvik_CPSDoc* doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_splitter = new QSplitter(Qt::Horizontal, this);
  m_splitter->setChildrenCollapsible(false);
  layout->addWidget(m_splitter);

  m_leftView = new CLeftView(m_splitter);
  m_pageStack = new QStackedWidget(m_splitter);
  m_splitter->addWidget(m_leftView);
  m_splitter->addWidget(m_pageStack);
  m_splitter->setStretchFactor(0, 0);
  m_splitter->setStretchFactor(1, 1);
  connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_userMovedSplitter = true; });

  // Every page once, in this order; the device information page first.
  m_pages = {new CInfomationView, new CGeneralView,  new CButtonsView,  new CTextMsgView,   new CContactView,
             new CCallView,       new CRXGroupView,  new CRxGroupListView, new CChannelView, new CChannelView_A,
             new CChannelView_D,  new CScanView,     new CScanListView};
  for (CPageView* page : m_pages) m_pageStack->addWidget(page);
  for (CPageView* page : m_pages) {
    auto* table = qobject_cast<CRecordTableView*>(page);
    if (!table) continue;
    // Records a table made show in every tree before the edit is recorded.
    connect(table, &CRecordTableView::recordsAdded, this, [] { CLeftView::rebuildAllTrees(); });
    connect(table, &CRecordTableView::recordPageRequested, this,
            [this, table](int number) { m_leftView->selectRecord(table->table(), number); });
    connect(table, &CRecordTableView::moveRequested, this,
            [this, table](const std::vector<int>& picked, int step, int to) {
              const SlotOrder order = step != 0 ? stepOrder(table->table(), picked, step)
                                                : dragOrder(table->table(), picked, to);
              m_leftView->moveRecords(table->table(), order);
              std::vector<int> moved;
              for (int slot : picked) moved.push_back(slotAfterOrder(order, slot));
              std::sort(moved.begin(), moved.end());
              table->selectSlots(moved);
            });
    connect(table, &CRecordTableView::sortRequested, this,
            [this, table] { m_leftView->sortRecordsByValue(table->table()); });
    connect(table, &CRecordTableView::deleteRequested, this,
            [this, table](const std::vector<int>& picked) { m_leftView->deleteRecords(table->table(), picked); });
  }

  connect(m_leftView, &CLeftView::pageRequested, this,
          [this](const QMetaObject* pageClass) { switchToPage(*pageClass); });
  connect(m_leftView, &CLeftView::nodesRearranged, this, &CChildFrame::recordEdit);
  m_leftView->buildTree();
  switchToPage(CInfomationView::staticMetaObject);
  resetHistory();
  SearchTyping::install();

  // The tree is the active view of the window.
  setFocusProxy(m_leftView);

  // F6 moves the focus between the tree and the page, as between the panes
  // of a desktop window.
  auto* pane = new QShortcut(QKeySequence(Qt::Key_F6), this, this, &CChildFrame::switchPane);
  pane->setContext(Qt::WidgetWithChildrenShortcut);
}

void CChildFrame::switchPane() {
  CPageView* page = currentPage();
  if (!page || !page->isAncestorOf(QApplication::focusWidget())) {
    // The page's first field in its Tab order (the order starts at the tree).
    for (QWidget* w = m_leftView->nextInFocusChain(); w && w != m_leftView; w = w->nextInFocusChain()) {
      if (page && page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
        w->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }
  focusTree();
}

void CChildFrame::focusTree() { m_leftView->setFocus(Qt::OtherFocusReason); }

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

EditState CChildFrame::currentState() const { return {CodeplugImage, m_leftView->layout(), m_leftView->currentPlace()}; }

void CChildFrame::resetHistory() { m_history.reset(currentState()); }

void CChildFrame::recordEdit() {
  if (m_restoring) return;
  m_history.record(currentState(), SearchTyping::currentSearch());
  m_leftView->markEmptyLists();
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
  m_leftView->applyLayout(state.tree, show);   // selects where the change was, sets its page up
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
