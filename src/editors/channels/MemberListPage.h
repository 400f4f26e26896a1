// The common part of the RX group list and scan list pages: an "Available"
// box, a "Members" box, "Add >>" and "<< Remove" (and any further buttons of
// the page) between them, and the focus rules: the box that gets the focus
// selects its first item, the other box loses its selection, and only the
// buttons that act on the focused box are enabled. Enter or a double-click
// on an Available item adds it as "Add >>" does; Enter, Delete or a
// double-click on a Members item removes it as "<< Remove" does.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "CIconListBox.h"
#include "PageView.h"

class MemberListPage : public CPageView {
  Q_OBJECT
 public:
  CIconListBox* availableBox() const { return m_available; }
  CIconListBox* membersBox() const { return m_members; }
  QPushButton* addButton() const { return m_add; }
  QPushButton* removeButton() const { return m_remove; }
  // Shown while the list has no member: such a list is not stored.
  QLabel* emptyNote() const { return m_emptyNote; }

 protected:
  MemberListPage(const BiText& title, const int* recordNumber, QWidget* parent);
  ~MemberListPage() override;

  // A further button under Add and Remove, enabled with Remove.
  QPushButton* addMemberButton(const BiText& text);
  // Fills both boxes and disables every button.
  void fill(const std::vector<int>& available, const std::vector<int>& members);
  // The item text of a record number.
  virtual QString itemText(int number) const = 0;
  virtual void addSelected() = 0;
  virtual void removeSelected() = 0;
  // The buttons that act on members (Remove and the page's own).
  void setMemberButtonsEnabled(bool enabled);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setMemberTabChain();
  void availableFocused();
  void membersFocused();

  CIconListBox* m_available;
  CIconListBox* m_members;
  QPushButton* m_add;
  QPushButton* m_remove;
  std::vector<QPushButton*> m_memberButtons;
  QLabel* m_emptyNote;
  class QVBoxLayout* m_buttons;
};
