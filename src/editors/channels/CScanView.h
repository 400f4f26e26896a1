// The radio-wide scan settings.
#pragma once
#include "PageView.h"

class CScanView : public CPageView {
  Q_OBJECT
 public:
  explicit CScanView(QWidget* parent = nullptr);
};
