// One call record of the call list.
#pragma once
#include "PageView.h"

class CCallView : public CPageView {
  Q_OBJECT
 public:
  explicit CCallView(QWidget* parent = nullptr);
};
