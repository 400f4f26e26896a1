// The channel record: its fields, the triple-bit flag, the squelch code, the
// channel code, the references to lists and calls with the repairs an editor
// makes when it opens a record, "Copy >>" and the talkaround rules. Plain
// functions on the record's 48 bytes, shared by both channel pages, the
// report and `keltra-cli show`.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "CodeplugImage.h"
#include "FrequencyEncoding.h"

// The 48 bytes of channel number n (1..16).
std::uint8_t* channelRecordAt(ImageBytes& image, int number);
const std::uint8_t* channelRecordAt(const ImageBytes& image, int number);
// Channel number of a 0-based current record index, kept inside 1..16.
int channelNumberOf(int recordIndex);

// Bits of the record (mask-named, so a page never writes a bare number).
namespace ChannelBits {
constexpr unsigned kScanListMask = 0x03;       // +0x09
constexpr unsigned kAutoScan = 0x04;
constexpr unsigned kAllowTalkaround = 0x08;
constexpr unsigned kRxOnly = 0x10;
constexpr unsigned kScanListAndAutoScan = 0x07;
constexpr unsigned kUnmuteRuleMask = 0x03;     // +0x12
constexpr unsigned kBandwidthShift = 2;
constexpr unsigned kBandwidthMask = 0x0C;
constexpr unsigned kReverseBurstOn = 0x10;
constexpr unsigned kDplTurnOffCode = 0x20;
constexpr unsigned kRxDplInvert = 0x40;
constexpr unsigned kTxDplInvert = 0x80;
constexpr unsigned kBusyChannelLockout = 0x01; // +0x13
constexpr unsigned kCompanding = 0x02;
constexpr unsigned kPreDeEmphasis = 0x04;
constexpr unsigned kMixedAnalogFlags = 0x04;   // +0x13 when a digital channel becomes mixed
constexpr unsigned kSquelchLevelBit = 0;       // +0x14 triple-bit positions
constexpr unsigned kBurstPhaseBit = 4;
constexpr unsigned kTripleBitLow = 0;          // +0x0A, +0x0B, +0x15
constexpr unsigned kIndividualCallConfirmed = 0x01;   // +0x22
constexpr unsigned kDataCallConfirmed = 0x02;
constexpr unsigned kAdmitCriteriaShift = 4;
constexpr unsigned kAdmitCriteriaMask = 0x30;
}  // namespace ChannelBits

bool hasBits(std::uint8_t byte, unsigned mask);
std::uint8_t withBits(std::uint8_t byte, unsigned mask, bool on);

// An on/off setting in three adjacent bits from `lowestBit`: read by
// majority, written as 000 or 111 with the other bits kept.
bool readTripleBit(std::uint8_t byte, unsigned lowestBit);
std::uint8_t writeTripleBit(std::uint8_t byte, unsigned lowestBit, bool on);

// Squelch types in the order of the squelch type lists.
enum SquelchType { kSquelchCsq = 0, kSquelchTpl, kSquelchDpl, kSquelchTpl1, kSquelchTpl2, kSquelchTpl3 };
constexpr int kSquelchTypeCount = 6;
constexpr int kTplCount = 42;
constexpr int kDplCount = 85;
constexpr std::uint8_t kSquelchFirstTpl = 1;
constexpr std::uint8_t kSquelchFirstDpl = 43;
constexpr std::uint8_t kSquelchCodeTpl1 = 128;

// type is a SquelchType, or -1 for a code above 130 (no type); table is the
// TPL or DPL table index, or -1 when the type has none.
struct SquelchSelection {
  int type = -1;
  int table = -1;
};
SquelchSelection squelchTypeIndex(std::uint8_t code);
// TPL and DPL take the table index (0 when it is out of their table).
std::uint8_t squelchCodeFor(int type, int tableIndex);

// Channel code: 0..63 as the number, 64 "Auto"; anything above is unset.
constexpr std::uint8_t kChannelCodeAuto = 64;
// The value a typed channel code stores, or nullopt to restore the stored one
// ("Auto" in either language and 64 store 64, 0..63 as typed, empty text,
// other text and numbers above 64 are refused).
std::optional<std::uint8_t> channelCodeFromText(const std::string& text);
// The arrows: 0..63 and "Auto" cyclically (an unset value steps as "Auto").
std::uint8_t steppedChannelCode(std::uint8_t value, bool up);

// Frequency of a record's direction in the image's model; nullopt when unset.
std::optional<MilliHz> channelFrequency(const std::uint8_t* record, Direction dir, Model model);
// Writes an entry: unit-count form also zeroes the whole step-code byte,
// divider form sets only the direction's step code.
void storeChannelFrequency(std::uint8_t* record, Direction dir, Model model, const EncodedFrequency& encoded);
// Divider form with N = 0: writes 403.525 MHz (RX 0xC0 0x01 0x04, TX 0xF8 0x01
// 0x34) with step code 3 for that direction. Only that direction's step code
// changes: the other direction keeps the step its bytes were stored with, so
// its frequency stays what it was. Returns whether anything was repaired.
bool repairUnsetFrequency(std::uint8_t* record, Direction dir, Model model);

// "Copy >>" for the frequency: TX takes the RX frequency (see
// copiedTxFrequency). Returns false when there is nothing to copy.
bool copyRxFrequencyToTx(std::uint8_t* record, Model model);

// Whether the editors offer a list or call: a scan list (1..3) or RX group
// list (1..16) whose member count is not 0, a call (1..128) whose kind byte
// has bit 0 set.
bool scanListOffered(const ImageBytes& image, int number);
bool rxGroupListOffered(const ImageBytes& image, int number);
bool contactOffered(const ImageBytes& image, int number);

// The references as an editor shows them (ReferenceMap.h): the stored
// number when the list or call is offered, else 0 ("None").
int shownScanList(const ImageBytes& image, const std::uint8_t* record);
int shownRxGroupList(const ImageBytes& image, const std::uint8_t* record);
int shownContact(const ImageBytes& image, const std::uint8_t* record);

// The repairs of opening a record (ReferenceMap.h): a scan list reference
// of 0 or to a list not offered clears +0x09 bits 0-2 (Auto Scan too); a
// group list or contact not offered becomes 0. Each returns whether it
// changed a byte.
bool repairScanListReference(const ImageBytes& image, std::uint8_t* record);
bool repairRxGroupListReference(const ImageBytes& image, std::uint8_t* record);
bool repairContactReference(const ImageBytes& image, std::uint8_t* record);

// Coded fields as the index of their choice list, -1 when the stored code has
// no item (the field is shown unset).
int bandwidthIndex(const std::uint8_t* record);      // "12.5" (codes 0, 1), "25" (2)
int unmuteRuleIndex(const std::uint8_t* record);     // 0..2
int reverseBurstIndex(const std::uint8_t* record);   // "None", "180", "240"
int admitCriteriaIndex(const std::uint8_t* record);  // 0..3

// Talkaround rules: whether Allow Talkaround may be ticked.
// Analog: RX Only off and RX and TX differ in frequency text, squelch type,
// TPL tone, or DPL code and invert.
bool analogTalkaroundAllowed(const std::uint8_t* record, Model model);
// Digital: RX Only off and RX and TX differ in frequency text or channel code.
bool digitalTalkaroundAllowed(const std::uint8_t* record, Model model);
