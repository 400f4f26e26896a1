// The page of the "Contacts" node: the table of the 128 call slots.
#pragma once
#include "RecordTableView.h"

class CContactView : public CRecordTableView {
  Q_OBJECT
 public:
  explicit CContactView(QWidget* parent = nullptr);
};
