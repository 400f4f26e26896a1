// The page of the "Channels" node: the table of the 16 channel slots.
#pragma once
#include "RecordTablePage.h"

class ChannelsFolderPage : public RecordTablePage {
  Q_OBJECT
 public:
  explicit ChannelsFolderPage(QWidget* parent = nullptr);
};
