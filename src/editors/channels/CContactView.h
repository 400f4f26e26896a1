// The page of the "Contacts" node; it has no fields of its own.
#pragma once
#include "PageView.h"

class CContactView : public CPageView {
  Q_OBJECT
 public:
  explicit CContactView(QWidget* parent = nullptr);
};
