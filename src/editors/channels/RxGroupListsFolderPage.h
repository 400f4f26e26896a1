// The page of the "Rx Group Lists" node; it has no fields of its own.
#pragma once
#include "PageView.h"

class RxGroupListsFolderPage : public CPageView {
  Q_OBJECT
 public:
  explicit RxGroupListsFolderPage(QWidget* parent = nullptr);
};
