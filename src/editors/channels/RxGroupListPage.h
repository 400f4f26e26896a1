// The members of one RX group list: group calls moved between "Available"
// and "Members", at most 14.
#pragma once
#include "MemberListPage.h"

class RxGroupListPage : public MemberListPage {
  Q_OBJECT
 public:
  explicit RxGroupListPage(QWidget* parent = nullptr);

 protected:
  void loadFromImage() override;
  QString itemText(int number) const override;
  void addSelected() override;
  void removeSelected() override;
};
