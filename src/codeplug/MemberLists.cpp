/*
 * Edits the membership of RX group list and scan list records in place on the image. A group list
 * stores a count byte and call numbers in 14 slots plus a reserved byte; a scan list stores a
 * priority channel, a count byte and a 16-bit membership bitmap. Each add or remove updates the
 * count together with the slots or bits. A removal that leaves the count at zero unlinks the list.
 * The split functions build a page's two boxes by walking calls 1..128 or channels upward, so
 * their order never follows slot order.
 */
#include "MemberLists.h"

#include <algorithm>
#include <utility>

#include "Records.h"

const BiText kRxGroupListFull{"Unable to add. Maximum of 14 is allowed.", "无法添加. 至多允许14个. "};

namespace {
std::uint8_t* groupList(ImageBytes& image, int list) { return &image[rxGroupListOffset(static_cast<std::size_t>(list))]; }
const std::uint8_t* groupList(const ImageBytes& image, int list) {
  return &image[rxGroupListOffset(static_cast<std::size_t>(list))];
}
std::uint8_t* scanList(ImageBytes& image, int list) { return &image[scanListOffset(static_cast<std::size_t>(list))]; }
const std::uint8_t* scanList(const ImageBytes& image, int list) {
  return &image[scanListOffset(static_cast<std::size_t>(list))];
}

// The 14 member slots and the reserved byte: 15 bytes read as members.
constexpr std::size_t kReadSlots = kRxGroupListMaxMembers + 1;

// The reserved byte is searched too, so a call stored at +0x0F counts as a member. Callers pass
// calls 1..128, so empty slots (0) never match.
bool namedInSlots(const std::uint8_t* record, int callNumber) {
  const std::uint8_t* slots = record + kRxGroupListMembers;
  return std::find(slots, slots + kReadSlots, callNumber) != slots + kReadSlots;
}

// Channel 1 is bit 0x01 of byte +2, channel 9 is bit 0x01 of byte +3, and channel 16 is bit 0x80
// of byte +3.
std::uint8_t bitmapBit(int channelNumber) { return static_cast<std::uint8_t>(scanListBitmapBit(channelNumber)); }
}  // namespace

bool isEligibleGroupCall(const ImageBytes& image, int callNumber) {
  // The range check keeps callOffset inside the 128-record call table; otherwise the in-use bit
  // must be set and the type bits zero, which marks a group call.
  if (callNumber < 1 || callNumber > static_cast<int>(kCallCount)) return false;
  const std::uint8_t kind = image[callOffset(static_cast<std::size_t>(callNumber - 1)) + kCallKind];
  return (kind & kCallInUseBit) != 0 && (kind & kCallTypeMask) == 0;
}

void normaliseRxGroupList(ImageBytes& image, int list) {
  std::uint8_t* record = groupList(image, list);
  std::uint8_t* slots = record + kRxGroupListMembers;
  // Only the 14 real slots are counted; the reserved byte never adds to the count.
  const auto count = std::count_if(slots, slots + kRxGroupListMaxMembers, [](std::uint8_t v) { return v != 0; });
  record[kRxGroupListMemberCount] = static_cast<std::uint8_t>(count);
  // This is one pass, not a sort. With slots 0, 5, 7 (count 2), j=0 swaps to 5, 0, 7 and j=1 swaps
  // to 5, 7, 0. When the count is 14, slot j+1 reaches the reserved byte.
  for (long j = 0; j < count; ++j)
    if (slots[j] < slots[j + 1]) std::swap(slots[j], slots[j + 1]);
}

MemberSplit rxGroupListSplit(const ImageBytes& image, int list) {
  MemberSplit split;
  const std::uint8_t* record = groupList(image, list);
  for (int call = 1; call <= static_cast<int>(kCallCount); ++call) {
    // A call named in a slot but no longer an eligible group call lands in neither box.
    if (!isEligibleGroupCall(image, call)) continue;
    (namedInSlots(record, call) ? split.members : split.available).push_back(call);
  }
  return split;
}

const BiText* addRxGroupMember(ImageBytes& image, int list, int callNumber) {
  std::uint8_t* slots = groupList(image, list) + kRxGroupListMembers;
  std::uint8_t* end = slots + kRxGroupListMaxMembers;
  std::uint8_t* free = std::find(slots, end, 0);
  // The shown count covers eligible calls only, so the free-slot test also refuses when ineligible
  // calls fill the slots. A non-null result is the refusal message and nothing was written; null
  // means the call was added.
  if (rxGroupListSplit(image, list).members.size() >= kRxGroupListMaxMembers || free == end)
    return &kRxGroupListFull;
  *free = static_cast<std::uint8_t>(callNumber);
  normaliseRxGroupList(image, list);
  return nullptr;
}

bool removeRxGroupMember(ImageBytes& image, int list, int callNumber) {
  std::uint8_t* record = groupList(image, list);
  std::uint8_t* slots = record + kRxGroupListMembers;
  // Only the first slot naming the call is cleared. The list is normalised even when the call is
  // not found.
  std::uint8_t* slot = std::find(slots, slots + kReadSlots, callNumber);
  if (slot != slots + kReadSlots) *slot = 0;
  normaliseRxGroupList(image, list);
  // A list left empty is unlinked and true is returned; any remaining member returns false.
  if (record[kRxGroupListMemberCount] != 0) return false;
  unlinkRxGroupList(image, list);
  return true;
}

std::string rxGroupItemText(int callNumber, int language) {
  return std::string(language == 1 ? "呼叫 " : "Call ") + std::to_string(callNumber);
}

int scanChannelLimit(const ImageBytes& image) {
  // The byte at 0x102 is capped at the table's 16 channels: 200 gives 16, and 0 offers no
  // channels.
  return std::min<int>(image[kScanMaxChannel], static_cast<int>(kChannelCount));
}

bool isScanMember(const ImageBytes& image, int list, int channelNumber) {
  return (scanList(image, list)[scanListBitmapByte(channelNumber)] & bitmapBit(channelNumber)) != 0;
}

int scanPriorityChannel(const ImageBytes& image, int list) { return scanList(image, list)[kScanListPriority]; }

void setScanPriorityChannel(ImageBytes& image, int list, int channelNumber) {
  scanList(image, list)[kScanListPriority] = static_cast<std::uint8_t>(channelNumber);
}

std::vector<int> scanListMembers(const ImageBytes& image, int list) {
  std::vector<int> members;
  // All 16 channels are checked, ignoring scanChannelLimit, so members beyond the page's range are
  // still reported.
  for (int channel = 1; channel <= static_cast<int>(kChannelCount); ++channel)
    if (isScanMember(image, list, channel)) members.push_back(channel);
  return members;
}

MemberSplit scanListSplit(const ImageBytes& image, int list) {
  MemberSplit split;
  for (int channel = 1; channel <= scanChannelLimit(image); ++channel) {
    if (isScanMember(image, list, channel)) split.members.push_back(channel);
    else if (channelInUse(image, channel - 1)) split.available.push_back(channel);
  }
  return split;
}

void addScanMember(ImageBytes& image, int list, int channelNumber) {
  std::uint8_t* record = scanList(image, list);
  // An existing member leaves the record unchanged, so the count is never raised twice for one
  // channel.
  if (record[scanListBitmapByte(channelNumber)] & bitmapBit(channelNumber)) return;
  ++record[kScanListMemberCount];
  record[scanListBitmapByte(channelNumber)] |= bitmapBit(channelNumber);
}

bool removeScanMember(ImageBytes& image, int list, int channelNumber) {
  std::uint8_t* record = scanList(image, list);
  // For a channel that is not a member nothing changes, and the result only says whether the list
  // is already empty.
  if ((record[scanListBitmapByte(channelNumber)] & bitmapBit(channelNumber)) == 0) return record[kScanListMemberCount] == 0;
  // The guard keeps a count already at 0 from wrapping to 255.
  if (record[kScanListMemberCount] > 0) --record[kScanListMemberCount];
  if (record[kScanListPriority] == channelNumber) record[kScanListPriority] = 0;
  record[scanListBitmapByte(channelNumber)] &= static_cast<std::uint8_t>(~bitmapBit(channelNumber));
  if (record[kScanListMemberCount] != 0) return false;
  unlinkScanList(image, list);
  return true;
}

int nextScanPriority(int storedPriority, int selected, bool markShown) {
  // With stored 3, selecting 5 with the mark shown gives 5 and selecting 3 gives 0; with no mark
  // shown yet, the selection always becomes the priority.
  if (!markShown || selected != storedPriority) return selected;
  return 0;
}

std::string scanItemText(int channelNumber, int language) {
  return std::string(language == 1 ? "信道 " : "Channel ") + std::to_string(channelNumber);
}
