// The preset text messages.
#pragma once
#include "PageView.h"

class CTextMsgView : public CPageView {
  Q_OBJECT
 public:
  explicit CTextMsgView(QWidget* parent = nullptr);
};
