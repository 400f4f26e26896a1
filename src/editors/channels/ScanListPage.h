// The members of one scan list: channels moved between "Available" and
// "Members", one of them marked as the priority channel.
#pragma once
#include "MemberListPage.h"

class ScanListPage : public MemberListPage {
  Q_OBJECT
 public:
  explicit ScanListPage(QWidget* parent = nullptr);

  QPushButton* priorityButton() const { return m_priority; }

 protected:
  void loadFromImage() override;
  QString itemText(int number) const override;
  void addSelected() override;
  void removeSelected() override;

 private:
  void togglePriority();

  QPushButton* m_priority;
  bool m_markShown = false;   // a priority mark was set since the boxes were filled
};
