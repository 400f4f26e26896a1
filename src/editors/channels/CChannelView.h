// The page of the "Channels" node: the table of the 16 channel slots.
#pragma once
#include "RecordTableView.h"

class CChannelView : public CRecordTableView {
  Q_OBJECT
 public:
  explicit CChannelView(QWidget* parent = nullptr);
};
