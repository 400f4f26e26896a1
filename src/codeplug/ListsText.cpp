// Rx Group Lists / List n (lists with members), Scan Lists (the scan
// settings), Scan Lists / List n (lists with members: every channel the list
// holds, also those past the channels its page offers).
#include "CodeplugText.h"
#include "MemberLists.h"
#include "Records.h"
#include "ScanSettings.h"

namespace {
const BiText kRxGroupLists{"Rx Group Lists", "接收组列表"};
const BiText kScanLists{"Scan Lists", "扫描列表"};
const BiText kList{"List ", "列表 "};
const BiText kMembers{"Members", "成员"};

// The title uses the 1-based number, with the table name and "List " in the chosen language:
// recordTitle(kScanLists, 2, 0) gives "Scan Lists / List 2".
std::string recordTitle(const BiText& table, int number, int language) {
  return std::string(table.in(language)) + " / " + kList.in(language) + std::to_string(number);
}

template <class Text>
std::string joined(const std::vector<int>& numbers, const char* separator, Text text) {
  std::string out;
  for (const int n : numbers) out += (out.empty() ? "" : separator) + text(n);
  return out;
}
}  // namespace

// These take the 1-based list number; this file's own callers pass list + 1.
std::string rxGroupListSectionTitle(int number, int language) { return recordTitle(kRxGroupLists, number, language); }
std::string scanListSectionTitle(int number, int language) { return recordTitle(kScanLists, number, language); }
std::string scanSettingsTitle(int language) { return kScanLists.in(language); }
std::string rxGroupListsTitle(int language) { return kRxGroupLists.in(language); }
std::string membersLabel(int language) { return kMembers.in(language); }

namespace {
// A list's section; `shown` is a working copy that takes the page's
// normalising pass.
std::optional<TextSection> rxGroupListText(ImageBytes& shown, int list, int language) {
  // An absent list gives no section. Normalising writes the recount and the moved gaps into the
  // working copy only.
  if (!rxGroupListPresent(shown, list)) return std::nullopt;
  normaliseRxGroupList(shown, list);
  // Members come from rxGroupListSplit, so they appear in ascending call number whatever the slot
  // order, and a call that is not an eligible group call is left out.
  const std::string members = joined(rxGroupListSplit(shown, list).members, kRxGroupMemberSeparator,
                                     [language](int call) { return rxGroupItemText(call, language); });
  return TextSection{recordTitle(kRxGroupLists, list + 1, language), {{kMembers.in(language), members}}};
}
}  // namespace

std::optional<TextSection> rxGroupListText(const ImageBytes& image, int list, int language) {
  // The copy keeps the caller's image unchanged by the normalising pass.
  ImageBytes shown = image;
  return rxGroupListText(shown, list, language);
}

TextSection scanSettingsText(const ImageBytes& image, int language) {
  return {scanSettingsTitle(language), fieldRows(scanSettingsFields(), image, 0, language)};
}

std::optional<TextSection> scanListText(const ImageBytes& image, int list, int language) {
  if (!scanListPresent(image, list)) return std::nullopt;
  // The priority member is written with "(P)": priority 3 and members 1 and 3 give "CH1", the
  // separator, then "CH3(P)". A priority of 0 marks nothing, since channels start at 1.
  const int priority = scanPriorityChannel(image, list);
  const std::string members = joined(scanListMembers(image, list), kScanMemberSeparator, [priority](int channel) {
    return "CH" + std::to_string(channel) + (channel == priority ? "(P)" : "");
  });
  return TextSection{recordTitle(kScanLists, list + 1, language), {{kMembers.in(language), members}}};
}

void appendListsText(const ImageBytes& image, int language, TextSections& out) {
  // One copy serves all 16 group lists; normalising a list writes only that list's count byte and
  // slots.
  ImageBytes shown = image;   // as the list page shows it: normalised
  for (int list = 0; list < static_cast<int>(kRxGroupListCount); ++list)
    if (auto s = rxGroupListText(shown, list, language)) out.push_back(std::move(*s));
  // The scan settings section always appears, between the group lists and the scan lists, and is
  // read from the unmodified image.
  out.push_back(scanSettingsText(image, language));
  for (int list = 0; list < static_cast<int>(kScanListCount); ++list)
    if (auto s = scanListText(image, list, language)) out.push_back(std::move(*s));
}
