/*
 * Maps a section title back to the page where it is edited by comparing it with every title the
 * program can produce in the given language. The fixed radio-wide titles are tried first, then
 * each one-touch entry, then every record number of the four record tables up to their capacity.
 * The first match wins, and a title matching nothing yields the default Unknown place.
 */
#include "SectionPlaces.h"

#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "MemoryMap.h"

namespace {
std::string recordTitle(RecordTable table, int number, int language) {
  switch (table) {
    case RecordTable::Calls: return contactSectionTitle(number, language);
    case RecordTable::RxGroupLists: return rxGroupListSectionTitle(number, language);
    case RecordTable::Channels: return channelSectionTitle(number, language);
    case RecordTable::ScanLists: return scanListSectionTitle(number, language);
  }
  // Reached only for a table value outside the four handled, giving an empty title.
  return {};
}
}  // namespace

SectionPlace sectionPlace(const std::string& title, int language) {
  using namespace RadioSectionTitles;
  if (title == kDeviceInformation.in(language)) return {SectionPage::DeviceInformation};
  // The general page holds the analog and digital settings too.
  for (const BiText* general : {&kGeneralSettings, &kAnalogSettings, &kDigitalSettings})
    if (title == general->in(language)) return {SectionPage::GeneralSettings};
  if (title == kButtons.in(language)) return {SectionPage::Buttons};
  for (int entry = 1; entry <= static_cast<int>(kOneTouchCount); ++entry)
    if (title == oneTouchSectionTitle(entry, language)) return {SectionPage::Buttons};
  if (title == kTextMessages.in(language)) return {SectionPage::TextMessages};
  if (title == scanSettingsTitle(language)) return {SectionPage::ScanSettings};
  // Checks every record number of each table, so the cost grows with the tables' capacities.
  for (RecordTable table : {RecordTable::Calls, RecordTable::RxGroupLists, RecordTable::Channels, RecordTable::ScanLists})
    for (int number = 1; number <= tableCapacity(table); ++number)
      if (title == recordTitle(table, number, language)) return {SectionPage::Record, table, number};
  return {};
}
