/*
 * The record-table page for the channels, with the object name "channelTable".
 */
#include "CChannelView.h"

namespace {
const BiText kTitle{"Channels", "信道"};
}

CChannelView::CChannelView(QWidget* parent) : CRecordTableView(kTitle, RecordTable::Channels, "channelTable", parent) {}
