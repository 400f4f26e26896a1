// Side-button functions and one-touch access.
#pragma once
#include "PageView.h"

class CButtonsView : public CPageView {
  Q_OBJECT
 public:
  explicit CButtonsView(QWidget* parent = nullptr);
};
