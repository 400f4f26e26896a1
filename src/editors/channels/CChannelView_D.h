// One digital channel record.
#pragma once
#include "PageView.h"

class CChannelView_D : public CPageView {
  Q_OBJECT
 public:
  explicit CChannelView_D(QWidget* parent = nullptr);
};
