// The members of one RX group list.
#pragma once
#include "PageView.h"

class CRxGroupListView : public CPageView {
  Q_OBJECT
 public:
  explicit CRxGroupListView(QWidget* parent = nullptr);
};
