// One analog channel record.
#pragma once
#include "PageView.h"

class CChannelView_A : public CPageView {
  Q_OBJECT
 public:
  explicit CChannelView_A(QWidget* parent = nullptr);
};
