// The page of the "Rx Group Lists" node; it has no fields of its own.
#pragma once
#include "PageView.h"

class CRXGroupView : public CPageView {
  Q_OBJECT
 public:
  explicit CRXGroupView(QWidget* parent = nullptr);
};
