// The page of the "Contacts" node: the table of the 128 call slots.
#pragma once
#include "RecordTablePage.h"

class ContactsFolderPage : public RecordTablePage {
  Q_OBJECT
 public:
  explicit ContactsFolderPage(QWidget* parent = nullptr);
};
