/*
 * Reads slot use straight from the image bytes of the four tables and keeps the tree's TableState
 * (present flags and count) beside it. An add checks the wanted slot, then the table's limit, then
 * claims a slot in the state and writes the record's default bytes; a list add touches only the
 * state. A delete lowers the count and frees the record's bytes after clearing what refers to it.
 * It then compares a copy of the image taken beforehand with the result, to name the references
 * that changed.
 */
#include "Records.h"

#include <algorithm>
#include <cstring>

#include "ChannelRecord.h"
#include "ReferenceChanges.h"
#include "ReferenceMap.h"

namespace RecordMessages {
const BiText kMax128{"Unable to add. Maximum of 128 is allowed. ", "无法添加. 至多允许128个. "};
const BiText kMax16{"Unable to add. Maximum of 16 is allowed. ", "无法添加. 至多允许16个. "};
const BiText kMax3{"Unable to add. Maximum of 3 is allowed. ", "无法添加. 至多允许3个. "};
const BiText kMaxAllCall{"Unable to add. Maximum of 1 All Call is allowed. ", "无法添加. 至多允许1个全呼. "};
const BiText kMinChannel{"Unable to delete. Minimum of 1 channel is required. ", "无法删除. 至少需要1个信道. "};
const BiText kMinCall{"Unable to delete. Minimum of 1 Call is required. ", "无法删除. 至少需要1个呼叫. "};
const BiText kMinList{"Unable to delete. Minimum of 1 List is required. ", "无法删除. 至少需要1个列表. "};
}  // namespace RecordMessages

namespace {
constexpr std::int64_t kNewChannelHz = 403525000;

struct TableTexts {
  const char* prefixEn;
  const char* prefixZh;
  int digits;                 // label digits with leading zeros (0 = none)
  const BiText* maxMessage;
  const BiText* minMessage;
};

// Both list tables share the prefix "List", so a label alone does not tell them apart; the table
// argument decides. Scan lists get no padding, hence "List1" beside "List01".
const TableTexts& textsOf(RecordTable table) {
  static const TableTexts calls{"Call", "呼叫", 3, &RecordMessages::kMax128, &RecordMessages::kMinCall};
  static const TableTexts groups{"List", "列表", 2, &RecordMessages::kMax16, &RecordMessages::kMinList};
  static const TableTexts channels{"Channel", "信道", 2, &RecordMessages::kMax16, &RecordMessages::kMinChannel};
  static const TableTexts scans{"List", "列表", 0, &RecordMessages::kMax3, &RecordMessages::kMinList};
  switch (table) {
    case RecordTable::Calls: return calls;
    case RecordTable::RxGroupLists: return groups;
    case RecordTable::Channels: return channels;
    case RecordTable::ScanLists: return scans;
  }
  return calls;
}

std::uint8_t* channelAt(ImageBytes& image, int index) { return &image[channelOffset(static_cast<std::size_t>(index))]; }

// Takes the lowest free slot, or `wanted` when it is given; the caller has
// checked the limit and that a wanted slot is free.
int claimSlot(TableState& state, int wanted) {
  // With `wanted` given, this search is unused. Otherwise it relies on the caller's limit check
  // and on count matching the set flags, so that a false flag exists.
  const auto slot = std::find(state.present.begin(), state.present.end(), false);
  const int index = wanted >= 0 ? wanted : static_cast<int>(slot - state.present.begin());
  state.present[static_cast<std::size_t>(index)] = true;
  ++state.count;
  return index;
}

// Refuses once count reaches capacity: a Channels state with count 16 gets the maximum-of-16
// message.
const BiText* limitRefusal(const TableState& state) {
  return state.count >= tableCapacity(state.table) ? textsOf(state.table).maxMessage : nullptr;
}

RecordOpResult outcome(const BiText* refusal, int index) {
  RecordOpResult result;
  result.refusal = refusal;
  result.index = index;
  return result;
}

// A slot of -1 means no wanted slot and is never taken. A slot at or past capacity counts as
// taken, so an add at slot 200 returns index -1 instead of indexing past the flags.
bool slotTaken(const TableState& state, int slot) {
  return slot >= 0 && (slot >= tableCapacity(state.table) || state.present[static_cast<std::size_t>(slot)]);
}
}  // namespace

int tableCapacity(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return static_cast<int>(kCallCount);
    case RecordTable::RxGroupLists: return static_cast<int>(kRxGroupListCount);
    case RecordTable::Channels: return static_cast<int>(kChannelCount);
    case RecordTable::ScanLists: return static_cast<int>(kScanListCount);
  }
  return 0;
}

unsigned callKindOf(const ImageBytes& image, int index) {
  return image[callOffset(static_cast<std::size_t>(index)) + kCallKind] & kCallKindMask;
}

bool callInUse(const ImageBytes& image, int index) {
  const unsigned kind = callKindOf(image, index);
  return kind == kCallKindGroup || kind == kCallKindIndividual || kind == kCallKindAll;
}

// A list exists in the image only when its member count byte is nonzero, so a list with no members
// reads as absent.
bool rxGroupListPresent(const ImageBytes& image, int index) {
  return image[rxGroupListOffset(static_cast<std::size_t>(index)) + kRxGroupListMemberCount] != 0;
}

unsigned channelKindOf(const ImageBytes& image, int index) {
  return image[channelOffset(static_cast<std::size_t>(index)) + kChKind] & kChKindMask;
}

bool channelInUse(const ImageBytes& image, int index) {
  const unsigned kind = channelKindOf(image, index);
  return kind == kChKindAnalog || kind == kChKindDigital;
}

bool scanListPresent(const ImageBytes& image, int index) {
  return image[scanListOffset(static_cast<std::size_t>(index)) + kScanListMemberCount] != 0;
}

bool recordInUse(const ImageBytes& image, RecordTable table, int index) {
  switch (table) {
    case RecordTable::Calls: return callInUse(image, index);
    case RecordTable::RxGroupLists: return rxGroupListPresent(image, index);
    case RecordTable::Channels: return channelInUse(image, index);
    case RecordTable::ScanLists: return scanListPresent(image, index);
  }
  return false;
}

int countInUse(const ImageBytes& image, RecordTable table) {
  int count = 0;
  for (int i = 0; i < tableCapacity(table); ++i) count += recordInUse(image, table, i) ? 1 : 0;
  return count;
}

std::string recordLabel(RecordTable table, int number, int language) {
  const TableTexts& texts = textsOf(table);
  std::string digits = std::to_string(number);
  // Pads with leading zeros to the table's width and never truncates: Calls number 7 gives
  // "Call007", number 1234 gives "Call1234", and scan list 3 gives "List3".
  if (digits.size() < static_cast<std::size_t>(texts.digits))
    digits.insert(0, static_cast<std::size_t>(texts.digits) - digits.size(), '0');
  return std::string(language == 1 ? texts.prefixZh : texts.prefixEn) + digits;
}

int recordNumberFromLabel(RecordTable table, const std::string& label) {
  const TableTexts& texts = textsOf(table);
  for (const char* prefix : {texts.prefixEn, texts.prefixZh}) {
    const std::size_t len = std::strlen(prefix);
    if (label.size() <= len || label.compare(0, len, prefix) != 0) continue;
    int number = 0;
    for (std::size_t i = len; i < label.size(); ++i) {
      // Stops as soon as the running number passes the capacity, so a long digit run cannot
      // overflow: for Calls, "Call1290" reaches 129 > 128 before its last digit and gives 0.
      if (label[i] < '0' || label[i] > '9' || number > tableCapacity(table)) return 0;
      number = number * 10 + (label[i] - '0');
    }
    // Zero and out-of-range numbers give 0: for 16 channels, "Channel00" and "Channel17" both
    // fail.
    return number >= 1 && number <= tableCapacity(table) ? number : 0;
  }
  return 0;
}

TableState buildTableState(const ImageBytes& image, RecordTable table) {
  TableState state;
  state.table = table;
  state.present.assign(static_cast<std::size_t>(tableCapacity(table)), false);
  for (int i = 0; i < tableCapacity(table); ++i) {
    if (recordInUse(image, table, i)) {
      state.present[static_cast<std::size_t>(i)] = true;
      ++state.count;
    }
  }
  // The tree always offers the first list, even when the image has none.
  const bool forcedFirst = table == RecordTable::RxGroupLists || table == RecordTable::ScanLists;
  // With count set to 1, deleteRecord's minimum check refuses to delete this forced node.
  if (forcedFirst && state.count == 0) {
    state.present[0] = true;
    state.count = 1;
  }
  return state;
}

std::vector<int> emptyListNumbers(const ImageBytes& image, const TableState& state) {
  std::vector<int> numbers;
  if (state.table != RecordTable::RxGroupLists && state.table != RecordTable::ScanLists) return numbers;
  for (std::size_t i = 0; i < state.present.size(); ++i)
    if (state.present[i] && !recordInUse(image, state.table, static_cast<int>(i))) numbers.push_back(static_cast<int>(i) + 1);
  return numbers;
}

std::vector<int> leftOutListNumbers(const ImageBytes& image, const TableState& state) {
  std::vector<int> numbers = emptyListNumbers(image, state);
  // Only the forced first node is excused, as a single present node that is list 1 and empty. With
  // count 2 and list 1 empty, list 1 is still reported.
  const bool onlyTheOffered = state.count == 1 && numbers == std::vector<int>{1};
  if (onlyTheOffered) numbers.clear();
  return numbers;
}

void writeNewCall(ImageBytes& image, int index, NewCall kind) {
  std::uint8_t* call = &image[callOffset(static_cast<std::size_t>(index))];
  // An All Call also sets the image-wide flag, which addCall checks to allow a single All Call and
  // freeCall clears.
  if (kind == NewCall::All) {
    call[kCallKind] = kCallKindAll;
    std::memset(call + kCallId, 0xAA, 3);
    call[kCallId + 3] = 0xA0;                 // seven 0xA nibbles: "*******"
    image[kAllCallFlag] = 1;
    return;
  }
  // Only the kind and the four ID bytes are written; the rest of the record keeps the bytes the
  // slot already held.
  call[kCallKind] = kind == NewCall::Group ? kCallKindGroup : kCallKindIndividual;
  std::memset(call + kCallId, 0x00, 3);
  call[kCallId + 3] = 0x10;                   // call ID 1
}

void writeNewChannel(ImageBytes& image, int index, NewChannel kind) {
  std::uint8_t* ch = channelAt(image, index);
  ch[kChMarker] = kChMarkerValue;
  ch[kChKind] = kind == NewChannel::Analog ? kChKindAnalog : kChKindDigital;
  // 403.525 MHz receive and transmit in the model's encoding; the step-code
  // byte holds only the codes of these two entries.
  const Model model = modelOf(image);
  ch[kChStepCodes] = 0;
  for (Direction dir : {Direction::Rx, Direction::Tx})
    storeChannelFrequency(ch, dir, model, *encodeFrequencyHz(kNewChannelHz, dir, model));
  ch[kChAnalogFlags] = ChannelBits::kCompanding | ChannelBits::kPreDeEmphasis;
  ch[kChRxChannelCode] = kChannelCodeAuto;
  ch[kChTxChannelCode] = kChannelCodeAuto;
  if (kind == NewChannel::Analog) ch[kChAnalogOptions] = 1u << ChannelBits::kBandwidthShift;   // 12.5 kHz
}

void freeChannel(ImageBytes& image, int index) {
  // References are cleared before the bytes are zeroed; the number passed is 1-based.
  clearReferencesTo(image, ReferredTable::Channels, index + 1);
  std::uint8_t* ch = channelAt(image, index);
  std::memset(ch + kChKind, 0, kChannelSize - kChKind);   // the marker byte stays
}

void freeCall(ImageBytes& image, int index) {
  clearReferencesTo(image, ReferredTable::Calls, index + 1);
  // The kind is read before the record is zeroed; otherwise the All Call flag would stay set and
  // refuse any later All Call.
  if (callKindOf(image, index) == kCallKindAll) image[kAllCallFlag] = 0;
  std::memset(&image[callOffset(static_cast<std::size_t>(index))], 0, kCallSize);
}

void freeRxGroupList(ImageBytes& image, int index) {
  std::memset(&image[rxGroupListOffset(static_cast<std::size_t>(index))], 0, kRxGroupListSize);
  unlinkRxGroupList(image, index);
}

void unlinkRxGroupList(ImageBytes& image, int index) { clearReferencesTo(image, ReferredTable::RxGroupLists, index + 1); }

void freeScanList(ImageBytes& image, int index) {
  std::memset(&image[scanListOffset(static_cast<std::size_t>(index))], 0, kScanListSize);
  unlinkScanList(image, index);
}

void unlinkScanList(ImageBytes& image, int index) { clearReferencesTo(image, ReferredTable::ScanLists, index + 1); }

RecordOpResult addCall(ImageBytes& image, TableState& state, NewCall kind, int slot) {
  // A taken or out-of-range wanted slot returns index -1 with no refusal, so ok() is true and
  // callers must check the index as well. Every check runs before anything is written.
  if (slotTaken(state, slot)) return outcome(nullptr, -1);
  if (const BiText* refusal = limitRefusal(state)) return outcome(refusal, -1);
  if (kind == NewCall::All && image[kAllCallFlag] == 1) return outcome(&RecordMessages::kMaxAllCall, -1);
  const int index = claimSlot(state, slot);
  writeNewCall(image, index, kind);
  return outcome(nullptr, index);
}

RecordOpResult addChannel(ImageBytes& image, TableState& state, NewChannel kind, int slot) {
  if (slotTaken(state, slot)) return outcome(nullptr, -1);
  if (const BiText* refusal = limitRefusal(state)) return outcome(refusal, -1);
  const int index = claimSlot(state, slot);
  writeNewChannel(image, index, kind);
  return outcome(nullptr, index);
}

// Only the tree state changes. The image is not touched, so the new list reads as absent there
// until its member count byte is set.
RecordOpResult addList(TableState& state, int slot) {
  if (slotTaken(state, slot)) return outcome(nullptr, -1);
  if (const BiText* refusal = limitRefusal(state)) return outcome(refusal, -1);
  return outcome(nullptr, claimSlot(state, slot));
}

RecordOpResult deleteRecord(ImageBytes& image, TableState& state, int index) {
  if (index < 0 || index >= tableCapacity(state.table)) return outcome(nullptr, -1);
  // The last record of a table cannot be deleted: with count 1 the table's minimum message is
  // returned and nothing changes.
  if (state.count <= 1) return outcome(textsOf(state.table).minMessage, -1);
  --state.count;
  state.present[static_cast<std::size_t>(index)] = false;
  // The copy taken before freeing lets namedChanges compare the two images, with the deleted
  // record's section title placed in the scope as removed.
  const ImageBytes before = image;
  switch (state.table) {
    case RecordTable::Calls: freeCall(image, index); break;
    case RecordTable::RxGroupLists: freeRxGroupList(image, index); break;
    case RecordTable::Channels: freeChannel(image, index); break;
    case RecordTable::ScanLists: freeScanList(image, index); break;
  }
  ChangeScope scope;
  scope.removed.insert(recordSectionTitle(state.table, index + 1));
  RecordOpResult result = outcome(nullptr, index);
  result.named = namedChanges(before, image, scope);
  return result;
}
