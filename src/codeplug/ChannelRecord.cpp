/*
 * Plain functions that read and edit one channel's bytes inside the codeplug image, addressed
 * through channelRecordAt with the channel number clamped to 1..16. Each field is read from fixed
 * offsets and masks. Values are either turned into choice-list indexes, or shared encodings are
 * converted: the squelch code, the channel code, the per-direction step code and the triple-bit
 * flags. Frequencies go through decodeFrequency and formatFrequency, and list and call references
 * go through ReferenceMap. The talkaround rules build on the same readers, so both pages and the
 * report judge a record alike.
 */
#include "ChannelRecord.h"

#include <cstring>

#include "Records.h"
#include "ReferenceMap.h"

using namespace ChannelBits;

namespace {
constexpr std::uint8_t kUnsetRxRepair[3] = {0xC0, 0x01, 0x04};   // 403.525 MHz, step code 3
constexpr std::uint8_t kUnsetTxRepair[3] = {0xF8, 0x01, 0x34};
// Step code written with the repair bytes above; both directions use it, and only the repaired
// direction's step code changes.
constexpr unsigned kRepairStepCode = 3;
// Highest squelch code with a type: TPL1..TPL3 take 128, 129 and 130 (kSquelchCodeTpl1 plus 0..2).
constexpr int kLastSquelchCode = 130;
// Bandwidth code with no list item; codes 0 and 1 show "12.5", 2 shows "25".
constexpr int kBandwidthCodeNone = 3;

std::size_t frequencyOffset(Direction dir) { return dir == Direction::Rx ? kChRxFrequency : kChTxFrequency; }

// The channel code as both pages compare it: unset values all alike.
int normalisedChannelCode(std::uint8_t value) { return value <= kChannelCodeAuto ? value : -1; }

// Formatted text, so an unset direction gives "" and two unset directions compare equal in the
// talkaround rules.
std::string frequencyTextOf(const std::uint8_t* record, Direction dir, Model model) {
  const auto frequency = channelFrequency(record, dir, model);
  return frequency ? formatFrequency(*frequency) : std::string();
}
}  // namespace

// Out-of-range numbers are clamped rather than refused: number 20 gives record index 19, clamped
// to channel 16, so record offset 15.
std::uint8_t* channelRecordAt(ImageBytes& image, int number) {
  return &image[channelOffset(static_cast<std::size_t>(channelNumberOf(number - 1) - 1))];
}

const std::uint8_t* channelRecordAt(const ImageBytes& image, int number) {
  return &image[channelOffset(static_cast<std::size_t>(channelNumberOf(number - 1) - 1))];
}

// Negative indexes give channel 1, and indexes of kChannelCount or more give the last channel.
int channelNumberOf(int recordIndex) {
  if (recordIndex < 0) return 1;
  if (recordIndex >= static_cast<int>(kChannelCount)) return static_cast<int>(kChannelCount);
  return recordIndex + 1;
}

// True when any bit of the mask is set, not all of them.
bool hasBits(std::uint8_t byte, unsigned mask) { return (byte & mask) != 0; }

std::uint8_t withBits(std::uint8_t byte, unsigned mask, bool on) {
  return static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

// Majority of three: two or more set bits read as on, so 0b101 is on and 0b100 is off.
bool readTripleBit(std::uint8_t byte, unsigned lowestBit) {
  const unsigned bits = (byte >> lowestBit) & 0x07u;
  return bits == 0x03 || bits == 0x05 || bits == 0x06 || bits == 0x07;
}

// All three bits are set or all cleared together, which reads back unambiguously by majority.
std::uint8_t writeTripleBit(std::uint8_t byte, unsigned lowestBit, bool on) {
  return withBits(byte, 0x07u << lowestBit, on);
}

// Codes 1..42 are TPL table 0..41, 43..127 are DPL table 0..84, and 128..130 are TPL1..TPL3. For
// example, code 44 gives {DPL, 1} and code 129 gives {TPL2, -1}; codes above 130 give {-1, -1}.
SquelchSelection squelchTypeIndex(std::uint8_t code) {
  if (code == 0) return {kSquelchCsq, -1};
  if (code < kSquelchFirstDpl) return {kSquelchTpl, code - kSquelchFirstTpl};
  if (code < kSquelchCodeTpl1) return {kSquelchDpl, code - kSquelchFirstDpl};
  if (code <= kLastSquelchCode) return {kSquelchTpl1 + (code - kSquelchCodeTpl1), -1};
  return {};
}

// CSQ and any unknown type store 0; a table index outside its table falls back to the first tone
// or code.
std::uint8_t squelchCodeFor(int type, int tableIndex) {
  switch (type) {
    case kSquelchTpl:
      return static_cast<std::uint8_t>(kSquelchFirstTpl + (tableIndex >= 0 && tableIndex < kTplCount ? tableIndex : 0));
    case kSquelchDpl:
      return static_cast<std::uint8_t>(kSquelchFirstDpl + (tableIndex >= 0 && tableIndex < kDplCount ? tableIndex : 0));
    case kSquelchTpl1:
    case kSquelchTpl2:
    case kSquelchTpl3:
      return static_cast<std::uint8_t>(kSquelchCodeTpl1 + (type - kSquelchTpl1));
    default:
      return 0;
  }
}

// The length limit of four digits keeps the value from overflowing, and leading zeros pass, so
// "0064" stores 64 ("Auto").
std::optional<std::uint8_t> channelCodeFromText(const std::string& text) {
  if (text == "Auto" || text == "自动") return kChannelCodeAuto;
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kChannelCodeAuto) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// Values 64 and above step as "Auto": up wraps to 0 and down goes to 63; from 0, down gives 64.
std::uint8_t steppedChannelCode(std::uint8_t value, bool up) {
  if (value >= kChannelCodeAuto) return up ? 0 : kChannelCodeAuto - 1;
  if (up) return static_cast<std::uint8_t>(value + 1);   // 63 + 1 is "Auto"
  return value == 0 ? kChannelCodeAuto : static_cast<std::uint8_t>(value - 1);
}

// Both directions share one step-code byte, and each direction's frequency is decoded with its own
// step code.
std::optional<MilliHz> channelFrequency(const std::uint8_t* record, Direction dir, Model model) {
  return decodeFrequency(record + frequencyOffset(dir), stepCodeOf(record[kChStepCodes], dir), dir, model);
}

void storeChannelFrequency(std::uint8_t* record, Direction dir, Model model, const EncodedFrequency& encoded) {
  std::memcpy(record + frequencyOffset(dir), encoded.bytes, 3);
  record[kChStepCodes] = model == Model::V6k ? 0 : withStepCode(record[kChStepCodes], dir, encoded.stepCode);
}

// Only for V6M, and only when the stored bytes do not decode; returns false otherwise without
// writing.
bool repairUnsetFrequency(std::uint8_t* record, Direction dir, Model model) {
  if (model != Model::V6M || channelFrequency(record, dir, model)) return false;
  std::memcpy(record + frequencyOffset(dir), dir == Direction::Rx ? kUnsetRxRepair : kUnsetTxRepair, 3);
  record[kChStepCodes] = withStepCode(record[kChStepCodes], dir, kRepairStepCode);
  return true;
}

// The TX encoding is derived from RX's value and RX's step code. This fails, leaving TX untouched,
// when RX is unset or copiedTxFrequency gives nothing.
bool copyRxFrequencyToTx(std::uint8_t* record, Model model) {
  const auto rx = channelFrequency(record, Direction::Rx, model);
  if (!rx) return false;
  const auto tx = copiedTxFrequency(*rx, stepCodeOf(record[kChStepCodes], Direction::Rx), model);
  if (!tx) return false;
  storeChannelFrequency(record, Direction::Tx, model, *tx);
  return true;
}

// The range is checked first, so the presence lookups only ever see indexes 0..count-1.
bool scanListOffered(const ImageBytes& image, int number) {
  return number >= 1 && number <= static_cast<int>(kScanListCount) && scanListPresent(image, number - 1);
}

bool rxGroupListOffered(const ImageBytes& image, int number) {
  return number >= 1 && number <= static_cast<int>(kRxGroupListCount) && rxGroupListPresent(image, number - 1);
}

bool contactOffered(const ImageBytes& image, int number) {
  return number >= 1 && number <= static_cast<int>(kCallCount) &&
         (image[callOffset(static_cast<std::size_t>(number - 1)) + kCallKind] & kCallInUseBit) != 0;
}

// These six wrappers pick the ReferenceMap entry for the channel's scan list, group list or
// contact.
int shownScanList(const ImageBytes& image, const std::uint8_t* record) {
  return shownReference(image, ReferenceId::ChannelScanList, record);
}

int shownRxGroupList(const ImageBytes& image, const std::uint8_t* record) {
  return shownReference(image, ReferenceId::ChannelRxGroupList, record);
}

int shownContact(const ImageBytes& image, const std::uint8_t* record) {
  return shownReference(image, ReferenceId::ChannelContact, record);
}

bool repairScanListReference(const ImageBytes& image, std::uint8_t* record) {
  return repairReference(image, ReferenceId::ChannelScanList, record);
}

bool repairRxGroupListReference(const ImageBytes& image, std::uint8_t* record) {
  return repairReference(image, ReferenceId::ChannelRxGroupList, record);
}

bool repairContactReference(const ImageBytes& image, std::uint8_t* record) {
  return repairReference(image, ReferenceId::ChannelContact, record);
}

int bandwidthIndex(const std::uint8_t* record) {
  const unsigned code = (record[kChAnalogOptions] & kBandwidthMask) >> kBandwidthShift;
  if (code == kBandwidthCodeNone) return -1;
  return code == 2 ? 1 : 0;
}

// A stored rule of 3 has no list item and shows unset.
int unmuteRuleIndex(const std::uint8_t* record) {
  const int rule = record[kChAnalogOptions] & kUnmuteRuleMask;
  return rule <= 2 ? rule : -1;
}

// Off gives "None"; when on, the burst-phase triple bit chooses "240" (set) or "180".
int reverseBurstIndex(const std::uint8_t* record) {
  if (!hasBits(record[kChAnalogOptions], kReverseBurstOn)) return 0;
  return readTripleBit(record[kChSquelchBurst], kBurstPhaseBit) ? 2 : 1;
}

// Two bits, so the index is always within the four admit criteria.
int admitCriteriaIndex(const std::uint8_t* record) {
  return (record[kChDigitalOptions] & kAdmitCriteriaMask) >> kAdmitCriteriaShift;
}

// RX Only forbids first. Then the comparisons run in order: frequency text, squelch type, TPL
// table or DPL table and inverts. Equal CSQ, TPL1..TPL3, or two untyped codes leave nothing
// differing, so talkaround is refused.
bool analogTalkaroundAllowed(const std::uint8_t* record, Model model) {
  if (hasBits(record[kChScan], kRxOnly)) return false;
  if (frequencyTextOf(record, Direction::Rx, model) != frequencyTextOf(record, Direction::Tx, model)) return true;
  const SquelchSelection rx = squelchTypeIndex(record[kChRxSquelch]);
  const SquelchSelection tx = squelchTypeIndex(record[kChTxSquelch]);
  if (rx.type != tx.type) return true;
  if (rx.type == kSquelchTpl) return rx.table != tx.table;
  if (rx.type == kSquelchDpl)
    return rx.table != tx.table ||
           hasBits(record[kChAnalogOptions], kRxDplInvert) != hasBits(record[kChAnalogOptions], kTxDplInvert);
  return false;
}

// Channel codes above 64 normalise to -1, so two different unset bytes count as the same code.
bool digitalTalkaroundAllowed(const std::uint8_t* record, Model model) {
  if (hasBits(record[kChScan], kRxOnly)) return false;
  return frequencyTextOf(record, Direction::Rx, model) != frequencyTextOf(record, Direction::Tx, model) ||
         normalisedChannelCode(record[kChRxChannelCode]) != normalisedChannelCode(record[kChTxChannelCode]);
}
