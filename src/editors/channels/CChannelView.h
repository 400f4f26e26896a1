// The page of the "Channels" node; it has no fields of its own.
#pragma once
#include "PageView.h"

class CChannelView : public CPageView {
  Q_OBJECT
 public:
  explicit CChannelView(QWidget* parent = nullptr);
};
