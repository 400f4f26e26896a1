/*
 * Builds whole codeplug images in memory: a demo codeplug for each model, one filled to every
 * record limit, and a bare base image. Each builder starts from a zeroed image and fills the bytes
 * the application does not interpret with a seeded pattern. It then writes identity, radio ID and
 * radio-wide settings, then the records. UpdateChecksums runs last because every earlier write
 * changes covered bytes. Records sit in 0-based slots, while lists, channels and one-touch entries
 * refer to calls and channels by 1-based number.
 */
#include "SampleCodeplugs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Checksums.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "MemberLists.h"
#include "Records.h"
#include "StoredText.h"
#include "ChannelRecord.h"

const char* const kSampleV6kFile = "keltra-v6k-demo.dpg";
const char* const kSampleV6MFile = "keltra-v6m-demo.dpg";
const char* const kLargestFile = "keltra-largest.dpg";

// Writes exactly `size` bytes: the text, cut to `size`, then `pad` in every byte left over.
void setTextField(ImageBytes& image, std::size_t offset, std::size_t size, const std::string& text,
                  std::uint8_t pad) {
  for (std::size_t i = 0; i < size; ++i)
    image[offset + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : pad;
}

// Leaves the image untouched and returns false when the frequency cannot be encoded for this
// direction and model. The model is read from the image itself, so setIdentity must run first.
bool setChannelFrequency(ImageBytes& image, int channelIndex, std::int64_t hz, bool rx) {
  const Direction dir = rx ? Direction::Rx : Direction::Tx;
  const auto encoded = encodeFrequencyHz(hz, dir, modelOf(image));
  if (!encoded) return false;
  std::uint8_t* ch = &image[channelOffset(static_cast<std::size_t>(channelIndex))];
  std::memcpy(ch + (rx ? kChRxFrequency : kChTxFrequency), encoded->bytes, 3);
  const unsigned shift = rx ? 0 : 2;
  // Each direction owns two bits of the step byte, Rx bits 0-1 and Tx bits 2-3, and the mask
  // clears only its own pair. Example: Tx step code 1 sets bit 2, which is 0x04.
  ch[kChStepCodes] = static_cast<std::uint8_t>((ch[kChStepCodes] & ~(3u << shift)) | (encoded->stepCode << shift));
  return true;
}

void setCallId(ImageBytes& image, int callIndex, const std::string& digits) {
  // Shorter IDs are left-padded with '0' to seven characters, and longer ones keep their first
  // seven.
  std::string padded = std::string(7 - std::min<std::size_t>(7, digits.size()), '0') + digits.substr(0, 7);
  std::uint8_t* id = &image[callOffset(static_cast<std::size_t>(callIndex)) + kCallId];
  std::memset(id, 0, 4);
  // Packs two digits a byte, high nibble first, with '*' stored as 0xA. Seven digits leave the
  // fourth byte's low nibble at 0 from the memset. Example: "100" becomes "0000100", stored as 00
  // 00 10 00.
  for (std::size_t i = 0; i < 7; ++i) {
    const std::uint8_t nibble = padded[i] == '*' ? 0xA : static_cast<std::uint8_t>(padded[i] - '0');
    id[i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? nibble << 4 : nibble);
  }
}

namespace {
// Bytes the application never interprets still hold radio data in a real
// codeplug; fill them so round trips show they are carried unchanged.
void fillUninterpreted(ImageBytes& image, std::uint8_t seed) {
  // Covers three ranges with different patterns; each byte is truncated to 8 bits. The seed
  // differs per builder, so two images never share the pattern. Fields written later overwrite
  // these bytes.
  for (std::size_t i = 0; i < 0x100; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + seed);
  for (std::size_t i = 0x1300; i < 0x1E00; ++i) image[i] = 0xFF;
  for (std::size_t i = 0x1E00; i < kImageSize; ++i) image[i] = static_cast<std::uint8_t>(i * 13 + seed);
}

void setIdentity(ImageBytes& image, Model model, bool band470, const std::string& serial) {
  // The model byte is built from two flag bits, one for V6k and one for the 470 band.
  image[kModelByte] = static_cast<std::uint8_t>((model == Model::V6k ? kModelBitV6k : 0) |
                                                (band470 ? kModelBitBand470 : 0));
  writeWord(image, kInfoBandWord, band470 ? 0x00CE : 0x009E);
  image[kScanMaxChannel] = static_cast<std::uint8_t>(kChannelCount);
  setTextField(image, kSerialNumber, kSerialNumberSize, serial);
  setTextField(image, kModelNumber, kModelNumberSize, model == Model::V6k ? "V6K-U2-470" : "V6M-U1-425");
  setTextField(image, kOvrelNumber, kOvrelNumberSize, model == Model::V6k ? "OV2015-0470K" : "OV2015-0425M");
  setTextField(image, kCodeplugVersion, kVersionTextSize, "C0102");
  setTextField(image, kFirmwareVersion, kFirmwareVersionSize, "D0130");
  setTextField(image, kSct3258SwVersion, kVersionTextSize, "10203");
  setTextField(image, kSct3258HwVersion, kVersionTextSize, "20104");
  writeWord(image, kSettingsBlockLength, 0x04FE);
  writeWord(image, kSettings2BlockLength, 0x05FE);
  const std::uint8_t stamp[kLastProgrammedSize] = {26, 3, 7, 14, 5};   // 2026/3/7 14:05
  std::memcpy(&image[kLastProgrammed], stamp, sizeof stamp);
}

void setRadioId(ImageBytes& image, const std::string& sevenDigits) {
  // Reads exactly seven digit characters as BCD, high nibble first; the fourth byte's low nibble
  // is 0. Example: "1234567" becomes 12 34 56 70.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t high = static_cast<std::uint8_t>(sevenDigits[2 * i] - '0');
    const std::uint8_t low = 2 * i + 1 < 7 ? static_cast<std::uint8_t>(sevenDigits[2 * i + 1] - '0') : 0;
    image[kRadioId + i] = static_cast<std::uint8_t>(high << 4 | low);
  }
}

// The builders fill this with positional brace lists, so the field order here is the order of
// every initializer below.
struct ChannelSpec {
  int index;
  NewChannel kind;
  std::int64_t rxHz, txHz;
  std::uint8_t rxSquelch, txSquelch;   // analog squelch codes
  int scanList;                        // 0 = none
  bool autoScan;
  int rxGroupList, contact;            // digital references
  int channelCode;                     // 0..63, 64 = Auto
  bool highPower, mixed;
};

void addChannelRecord(ImageBytes& image, const ChannelSpec& c) {
  // writeNewChannel lays down a fresh record first; every field set after it overwrites that
  // default.
  writeNewChannel(image, c.index, c.kind);
  setChannelFrequency(image, c.index, c.rxHz, true);
  setChannelFrequency(image, c.index, c.txHz, false);
  std::uint8_t* ch = &image[channelOffset(static_cast<std::size_t>(c.index))];
  // Example: scan list 2 with auto scan gives 0x06.
  ch[kChScan] = static_cast<std::uint8_t>(c.scanList | (c.autoScan ? 0x04 : 0));
  ch[kChPower] = c.highPower ? 0x07 : 0x00;
  ch[kChMixed] = c.mixed ? 0x07 : 0x00;
  ch[kChRxSquelch] = c.rxSquelch;
  ch[kChTxSquelch] = c.txSquelch;
  ch[kChRxGroupList] = static_cast<std::uint8_t>(c.rxGroupList);
  ch[kChContact] = static_cast<std::uint8_t>(c.contact);
  ch[kChRxChannelCode] = static_cast<std::uint8_t>(c.channelCode);
  // Rx and Tx get the same channel code.
  ch[kChTxChannelCode] = static_cast<std::uint8_t>(c.channelCode);
  // Only the options byte of the channel's own kind is set here.
  if (c.kind == NewChannel::Digital) ch[kChDigitalOptions] = 0x11;   // polite to own talkgroup, call confirmed
  else ch[kChAnalogOptions] = 0x08;                                  // 25 kHz
}

void addScanList(ImageBytes& image, int index, std::initializer_list<int> channels, int priority) {
  std::uint8_t* list = &image[scanListOffset(static_cast<std::size_t>(index))];
  list[kScanListPriority] = static_cast<std::uint8_t>(priority);
  // The count is the number of entries given, while the bitmap sets one bit a channel, so the
  // channels passed must be distinct.
  list[kScanListMemberCount] = static_cast<std::uint8_t>(channels.size());
  for (int n : channels) list[scanListBitmapByte(n)] |= static_cast<std::uint8_t>(scanListBitmapBit(n));
}

// Members go in through the list page's Add, so their slots are in the
// order the page leaves them.
void addRxGroupList(ImageBytes& image, int index, std::initializer_list<int> calls) {
  for (int n : calls) addRxGroupMember(image, index, n);
}

void addCallRecord(ImageBytes& image, int index, NewCall kind, const std::string& id, bool rxTone) {
  writeNewCall(image, index, kind);
  if (kind != NewCall::All) setCallId(image, index, id);
  // Applied after writeNewCall so the fresh record does not clear the bit. An All call gets no ID.
  if (rxTone) image[callOffset(static_cast<std::size_t>(index)) + kCallKind] |= 0x02;
}

void addTextMessages(ImageBytes& image, std::initializer_list<const char*> texts) {
  std::size_t k = 0;
  // Messages fill slots 0 to k-1, zero-padded, and the count byte becomes the number given.
  for (const char* text : texts) setTextField(image, textMessageOffset(k++), kTextMessageSize, text, 0);
  image[kTextMessageCount] = static_cast<std::uint8_t>(k);
}

void setOneTouch(ImageBytes& image, int entry, int call, int callType, int messageIndex) {
  std::uint8_t* e = &image[kOneTouchTable + kOneTouchSize * static_cast<std::size_t>(entry)];
  e[0] = static_cast<std::uint8_t>(call);
  // The low nibble is the call type and the high nibble the message index. Example: type 2 with
  // message 1 gives 0x12.
  e[1] = static_cast<std::uint8_t>(callType | messageIndex << 4);
}

// Radio-wide settings as a dealer would leave them; the two demos differ so
// that both states of most options appear in one of them.
void setGeneralSettings(ImageBytes& image, Model model) {
  const bool v6k = model == Model::V6k;
  image[kToneOptions] = v6k ? 0x1B : 0x04;               // Talkback, battery type, talk permit and low battery tones
  image[kScanDigitalHangTime] = v6k ? 4 : 6;              // 2000 / 3000 ms
  image[kScanAnalogHangTime] = v6k ? 4 : 2;               // 2000 / 1000 ms
  image[kPriorityScanInterval] = v6k ? 4 : 8;             // 1000 / 2000 ms
  const std::uint8_t buttons[2][4] = {{9, 22, 11, 24}, {1, 24, 21, 3}};
  std::memcpy(&image[kSideButtons], buttons[v6k ? 0 : 1], 4);
  image[kAnnounceOptions] = v6k ? 0x03 : 0x05;
  image[kMicSensitivity] = v6k ? 0x00 : 0x02;
  const double tones[2][3] = {{67.0, 88.5, 100.0}, {71.9, 123.0, 254.1}};
  for (int i = 0; i < 3; ++i) storeTpl(image, i, tones[v6k ? 0 : 1][i]);
  image[kAnalogSaver] = v6k ? 0x81 : 0x03;                // Normal with a time-out / Enhanced, no limit
  image[kAnalogTot] = v6k ? 6 : 0;
  image[kAnalogTotWarning] = v6k ? 5 : 3;
  image[kAnalogHangTime] = v6k ? 10 : 25;
  image[kDigitalDecodeOptions] = v6k ? 0x6A : 0xC2;
  image[kDigitalSaver] = v6k ? 0x73 : 0x4F;
  image[kVoiceCallTot] = v6k ? 6 : 0;
  image[kDataTot] = v6k ? 12 : 3;
  image[kPreambleDuration] = v6k ? 25 : 0;
  image[kGroupCallHangTime] = v6k ? 8 : 6;
  image[kIndividualCallHangTime] = v6k ? 8 : 10;
  image[kCallAlertDuration] = v6k ? 2 : 0;
  // The values from here to kTxWaitTime are the same for both models.
  writeWord(image, kMaxAckRxWait, 30);
  image[kTxWaitTime] = 2;
  writeWord(image, kAckTxDelay, 5);
  writeWord(image, kDataModulationDelay, 400);
  image[kNoiseSuppressorOptions] = v6k ? 0x08 : 0x00;
  image[kVoiceCallTotWarning] = v6k ? 5 : 10;
  image[kDataTotWarning] = v6k ? 5 : 1;
  image[kRxEqualizer] = v6k ? 1 : 2;
}

// Contacts, lists, messages and one-touch entries common to both demos.
void addCommonRecords(ImageBytes& image) {
  addCallRecord(image, 0, NewCall::Group, "100", true);        // Call001
  addCallRecord(image, 1, NewCall::Group, "200", false);       // Call002
  addCallRecord(image, 2, NewCall::Individual, "1001", false); // Call003
  addCallRecord(image, 3, NewCall::Individual, "1002", true);  // Call004
  addCallRecord(image, 4, NewCall::All, "", false);            // Call005
  // Slot 5 stays empty so the demos show a gap. Call007 is used by rx group list 3 and by a
  // digital channel of each demo.
  addCallRecord(image, 6, NewCall::Group, "300", false);       // Call007 (slot 6 left free)
  addRxGroupList(image, 0, {1, 2});
  // The second list slot, index 1, stays empty.
  addRxGroupList(image, 2, {1, 2, 7});
  addTextMessages(image, {"Meet at the north gate", "Return to base", "Call dispatch on channel 2"});
  setOneTouch(image, 0, 1, 0, 0);   // Call001, voice call
  setOneTouch(image, 1, 3, 1, 0);   // Call003, call alert
  setOneTouch(image, 2, 4, 2, 1);   // Call004, text message 2
}
}  // namespace

ImageBytes makeBaseImage(Model model, bool band470) {
  ImageBytes image{};
  // No fill pattern and no other records: identity, one analog channel in slot 0, and checksums.
  setIdentity(image, model, band470, model == Model::V6k ? "7K00012345" : "7M00054321");
  writeNewChannel(image, 0, NewChannel::Analog);
  UpdateChecksums(image);
  return image;
}

ImageBytes makeSampleV6k() {
  ImageBytes image{};
  fillUninterpreted(image, 0x11);
  setIdentity(image, Model::V6k, true, "7K00012345");
  setRadioId(image, "1234567");
  setGeneralSettings(image, Model::V6k);
  addCommonRecords(image);
  const std::int64_t MHz = 1000000;
  addChannelRecord(image, {0, NewChannel::Analog, 403525000, 403525000, 0, 0, 1, true, 0, 0, 64, true, false});
  addChannelRecord(image, {1, NewChannel::Analog, 410250000, 415250000, 9, 9, 1, false, 0, 0, 64, true, false});
  // 430 MHz plus 12500 Hz is 430012500 Hz.
  addChannelRecord(image, {2, NewChannel::Digital, 430 * MHz + 12500, 430 * MHz + 12500, 0, 0, 1, false, 1, 1, 1, true, false});
  addChannelRecord(image, {3, NewChannel::Digital, 446 * MHz + 6250, 446 * MHz + 6250, 0, 0, 2, false, 3, 3, 2, false, false});
  addChannelRecord(image, {4, NewChannel::Analog, 462562500, 467562500, 43, 43, 1, false, 0, 0, 64, false, false});
  addChannelRecord(image, {5, NewChannel::Digital, 469 * MHz + 975000, 469 * MHz + 975000, 0, 0, 2, false, 0, 7, 5, true, true});
  // Scan list 2 holds channels 4 and 6, and only channel 4 exists in this demo.
  addScanList(image, 0, {1, 2, 3, 5}, 2);
  addScanList(image, 1, {4, 6}, 0);
  UpdateChecksums(image);
  return image;
}

ImageBytes makeSampleV6M() {
  ImageBytes image{};
  fillUninterpreted(image, 0x5A);
  setIdentity(image, Model::V6M, false, "7M00054321");
  setRadioId(image, "7654321");
  setGeneralSettings(image, Model::V6M);
  addCommonRecords(image);
  addChannelRecord(image, {0, NewChannel::Analog, 403525000, 403525000, 0, 0, 1, true, 0, 0, 64, true, false});
  addChannelRecord(image, {1, NewChannel::Digital, 410250000, 410250000, 0, 0, 1, false, 1, 1, 1, true, false});
  addChannelRecord(image, {2, NewChannel::Analog, 415005000, 420005000, 14, 14, 0, false, 0, 0, 64, true, false});
  addChannelRecord(image, {3, NewChannel::Digital, 424987500, 424987500, 0, 0, 1, false, 3, 7, 3, false, true});
  // Slot 6 is filled while slots 4 and 5 stay empty, leaving a gap in the channel table.
  addChannelRecord(image, {6, NewChannel::Analog, 418750000, 418750000, 60, 60, 0, false, 0, 0, 64, false, false});
  addScanList(image, 0, {1, 2, 4}, 4);
  UpdateChecksums(image);
  return image;
}

ImageBytes makeLargestCodeplug() {
  ImageBytes image{};
  fillUninterpreted(image, 0x33);
  setIdentity(image, Model::V6k, true, "7K99999999");
  setRadioId(image, "9999999");
  setGeneralSettings(image, Model::V6k);
  constexpr int kFirstGroupCall = 101;
  for (int call = 1; call <= static_cast<int>(kCallCount); ++call) {
    // Calls 1 to 99 are individual, call 100 is the All call and every later call is a group call.
    // IDs are 9000000 plus the call number, so call 1 gets "9000001". Even-numbered calls get the
    // rx tone bit.
    const NewCall kind = call == kFirstGroupCall - 1 ? NewCall::All
                         : call < kFirstGroupCall  ? NewCall::Individual
                                                   : NewCall::Group;
    addCallRecord(image, call - 1, kind, std::to_string(9000000 + call), call % 2 == 0);
  }
  const int groupCalls = static_cast<int>(kCallCount) - kFirstGroupCall + 1;
  for (int list = 0; list < static_cast<int>(kRxGroupListCount); ++list) {
    // Added in the order the page lists them, as a patch of the text adds them.
    std::vector<int> members;
    for (int m = 0; m < static_cast<int>(kRxGroupListMaxMembers); ++m)
      members.push_back(kFirstGroupCall + (list + m * 2) % groupCalls);
    std::sort(members.begin(), members.end());
    for (const int call : members) addRxGroupMember(image, list, call);
  }
  const std::int64_t MHz = 1000000;
  for (int c = 0; c < static_cast<int>(kChannelCount); ++c) {
    // The constants sum to 404 MHz plus 4 MHz a channel: channel 0 is at 404000000 Hz and channel
    // 1 at 408000000 Hz.
    const std::int64_t hz = 403 * MHz + 12500 + c * 4 * MHz + 987500;
    // Even and odd channels alternate between two squelch codes, and Rx and Tx use the same one.
    const std::uint8_t squelch = c % 2 == 0 ? std::uint8_t(kSquelchFirstDpl + 84) : std::uint8_t(kSquelchFirstTpl + 41);
    addChannelRecord(image, {c, NewChannel::Digital, hz, hz, squelch, squelch, c % 3 + 1, true,
                             c % static_cast<int>(kRxGroupListCount) + 1, 128 - c, c == 0 ? 64 : 63, true, true});
    std::uint8_t* ch = &image[channelOffset(static_cast<std::size_t>(c))];
    ch[kChDigitalOptions] = 0x23;    // polite to own channel code, both calls confirmed
    ch[kChAnalogOptions] = 0x02;     // "And Unmute, Or Mute"
  }
  for (int list = 0; list < static_cast<int>(kScanListCount); ++list)
    addScanList(image, list, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 16 - list);
  // Even slots get a text as long as the field, so no zero terminator follows it.
  const std::string wide(kTextMessageSize, 'W');
  std::string chinese;
  for (int i = 0; i < static_cast<int>(kTextMessageSize) / 2; ++i) chinese += "鹰";
  // Odd slots get half as many copies of one Chinese character as the field has bytes, encoded to
  // the field size. If encoding fails, value_or("") leaves those slots all zero.
  const std::string chineseBytes = encodeStoredText(chinese, kTextMessageSize).value_or("");
  for (std::size_t k = 0; k < kTextMessageSlots; ++k) {
    const std::string& text = k % 2 == 0 ? wide : chineseBytes;
    for (std::size_t i = 0; i < kTextMessageSize; ++i)
      image[textMessageOffset(k) + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
  }
  // The count byte claims every slot.
  image[kTextMessageCount] = static_cast<std::uint8_t>(kTextMessageSlots);
  // Entry e calls call 101 + e with call type 2 and message index e.
  for (int e = 0; e < static_cast<int>(kOneTouchCount); ++e) setOneTouch(image, e, kFirstGroupCall + e, 2, e);
  // Checksums are computed last, over every byte set above.
  UpdateChecksums(image);
  return image;
}
