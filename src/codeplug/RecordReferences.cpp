#include "RecordReferences.h"

#include <algorithm>

#include "CodeplugText.h"
#include "MemberLists.h"
#include "MemoryMap.h"

namespace {
BiString listDrops(const std::string& enTitle, const std::string& zhTitle, const BiText& why) {
  return {"[" + enTitle + "] no longer holds it: " + why.en, "[" + zhTitle + "] 不再包含它：" + why.zh};
}

void keepChannelReferences(ImageBytes& image, const ImageBytes& before, int number) {
  for (int list = 0; list < static_cast<int>(kScanListCount); ++list) {
    if (!scanListPresent(before, list) || !isScanMember(before, list, number)) continue;
    addScanMember(image, list, number);
    if (scanPriorityChannel(before, list) == number) setScanPriorityChannel(image, list, number);
  }
}

std::vector<DroppedReference> keepCallReferences(ImageBytes& image, const ImageBytes& before, int number) {
  static const BiText kGroupCallsOnly{"a list holds group calls only", "列表只包含组呼"};
  std::vector<DroppedReference> dropped;
  for (std::size_t k = 0; k < kChannelCount; ++k) {
    std::uint8_t& contact = image[channelOffset(k) + kChContact];
    if (before[channelOffset(k) + kChContact] == number && contact == 0) contact = static_cast<std::uint8_t>(number);
  }
  for (int list = 0; list < static_cast<int>(kRxGroupListCount); ++list) {
    const std::uint8_t* slots = &before[rxGroupListOffset(static_cast<std::size_t>(list)) + kRxGroupListMembers];
    if (!rxGroupListPresent(before, list) || std::find(slots, slots + kRxGroupListMaxMembers, number) == slots + kRxGroupListMaxMembers)
      continue;
    const BiText* refusal = isEligibleGroupCall(image, number) ? addRxGroupMember(image, list, number) : &kGroupCallsOnly;
    if (refusal != nullptr)
      dropped.push_back({RecordTable::RxGroupLists, list,
                         listDrops(rxGroupListSectionTitle(list + 1, 0), rxGroupListSectionTitle(list + 1, 1), *refusal)});
  }
  return dropped;
}
}  // namespace

std::vector<DroppedReference> keepReferences(ImageBytes& image, const ImageBytes& before, RecordTable table, int index) {
  switch (table) {
    case RecordTable::Channels: keepChannelReferences(image, before, index + 1); return {};
    case RecordTable::Calls: return keepCallReferences(image, before, index + 1);
    case RecordTable::RxGroupLists:
    case RecordTable::ScanLists: return {};   // lists have one kind
  }
  return {};
}
