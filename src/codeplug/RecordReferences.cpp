/*
 * Restores, after a record has been freed and written anew, the references that the earlier image
 * held to it. Membership is read from `before` and written into `image` through the member-list
 * helpers. Channels get back their scan list memberships and priority. Calls get back channel
 * contacts and, while still group calls, RX group list membership.
 */
#include "RecordReferences.h"

#include <algorithm>

#include "MemberLists.h"
#include "MemoryMap.h"

namespace {
void keepChannelReferences(ImageBytes& image, const ImageBytes& before, int number) {
  for (int list = 0; list < static_cast<int>(kScanListCount); ++list) {
    if (!scanListPresent(before, list) || !isScanMember(before, list, number)) continue;
    addScanMember(image, list, number);
    if (scanPriorityChannel(before, list) == number) setScanPriorityChannel(image, list, number);
  }
}

void keepCallReferences(ImageBytes& image, const ImageBytes& before, int number) {
  for (std::size_t k = 0; k < kChannelCount; ++k) {
    std::uint8_t& contact = image[channelOffset(k) + kChContact];
    // A contact that the new image already sets to another call is left alone; only one cleared to
    // 0 gets the call back.
    if (before[channelOffset(k) + kChContact] == number && contact == 0) contact = static_cast<std::uint8_t>(number);
  }
  if (!isEligibleGroupCall(image, number)) return;   // a list holds group calls only
  for (int list = 0; list < static_cast<int>(kRxGroupListCount); ++list) {
    const std::uint8_t* slots = &before[rxGroupListOffset(static_cast<std::size_t>(list)) + kRxGroupListMembers];
    if (rxGroupListPresent(before, list) && std::find(slots, slots + kRxGroupListMaxMembers, number) != slots + kRxGroupListMaxMembers)
      addRxGroupMember(image, list, number);
  }
}
}  // namespace

void keepReferences(ImageBytes& image, const ImageBytes& before, RecordTable table, int index) {
  switch (table) {
    case RecordTable::Channels: keepChannelReferences(image, before, index + 1); break;
    case RecordTable::Calls: keepCallReferences(image, before, index + 1); break;
    case RecordTable::RxGroupLists:
    case RecordTable::ScanLists: break;   // lists have one kind
  }
}
