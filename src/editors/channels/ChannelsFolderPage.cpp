/*
 * Shows the Channels node as a record table of channel slots, titled in both languages.
 */
#include "ChannelsFolderPage.h"

namespace {
const BiText kTitle{"Channels", "信道"};
}

ChannelsFolderPage::ChannelsFolderPage(QWidget* parent) : RecordTablePage(kTitle, RecordTable::Channels, "channelTable", parent) {}
