// The members and priority channel of one scan list.
#pragma once
#include "PageView.h"

class CScanListView : public CPageView {
  Q_OBJECT
 public:
  explicit CScanListView(QWidget* parent = nullptr);
};
