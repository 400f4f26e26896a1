// A codeplug window: the navigation tree on the left (25 % of the width at
// first) and one editor page on the right. Every page is created once, hidden,
// when the window is made; selecting a tree node swaps the wanted page in and
// sets it up again from the image.
#pragma once
#include <QWidget>
#include <vector>

#include "EditHistory.h"

class NavigationTree;
class CPageView;
class OpenDocument;
class QSplitter;
class QStackedWidget;

class CChildFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTreeWidthPercent = 25;

  explicit CChildFrame(OpenDocument* doc, QWidget* parent = nullptr);

  OpenDocument* document() const { return m_doc; }
  NavigationTree* tree() const { return m_tree; }
  // Moves the keyboard focus to the tree, so that a field being edited on a
  // page loses it and commits.
  void focusTree();
  // F6: from the tree to the page's first field, from the page to the tree.
  void switchPane();

  // The page in the right pane.
  CPageView* currentPage() const;
  // The first page of the given class, or nullptr.
  CPageView* findPage(const QMetaObject& pageClass) const;
  template <class Page>
  Page* page() const {
    return static_cast<Page*>(findPage(Page::staticMetaObject));
  }
  const std::vector<CPageView*>& pages() const { return m_pages; }

  // Shows the first page of the given class and sets it up from the image;
  // does nothing when there is no such page.
  void switchToPage(const QMetaObject& pageClass);

  QSplitter* splitter() const { return m_splitter; }

  // Undo and redo over every change of this window's codeplug. An edit
  // reaches the history through recordEdit() (MarkModified, and the tree
  // when it rearranges nodes); undo and redo put the image and the tree back
  // as they were and select the node the change was made on, with its page.
  void recordEdit();
  bool canUndo() const { return m_history.canUndo(); }
  bool canRedo() const { return m_history.canRedo(); }
  void undo();
  void redo();
  // A change of the image that is not an edit of the user's (the date stamp
  // of a successful write) joins the current state.
  void takeInImageChange();
  // The history starts over from the image as it stands (after a load or a
  // read).
  void resetHistory();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyTreeWidth();
  EditState currentState() const;
  void restore(const EditState& state, const NodePlace& show);

  OpenDocument* m_doc;
  QSplitter* m_splitter;
  NavigationTree* m_tree;
  QStackedWidget* m_pageStack;
  std::vector<CPageView*> m_pages;
  bool m_userMovedSplitter = false;
  EditHistory m_history;
  bool m_restoring = false;   // commits while a state is put back are not edits
};
