// The radio-wide general settings.
#pragma once
#include "PageView.h"

class CGeneralView : public CPageView {
  Q_OBJECT
 public:
  explicit CGeneralView(QWidget* parent = nullptr);
};
