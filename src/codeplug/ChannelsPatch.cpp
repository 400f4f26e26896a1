// Entering channel sections: a free slot is added with the kind its Channel
// Type row names; every other row goes through the channel pages' rules
// (frequency entry, list and call offers, squelch type defaults, the
// talkaround rule).
#include "ChannelEntry.h"
#include "ChannelTexts.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "EntryReasons.h"
#include "PatchRules.h"
#include "Records.h"

namespace {
using namespace ChannelBits;
namespace C = ChannelChoices;

const BiText kNeedsChannelType{"a new channel needs its Channel Type row (Analog or Digital)",
                               "新信道需要它的 信道类型 行 (模拟 或 数字)"};
const BiText kBandwidthOffers{"the list offers 12.5KHz and 25KHz", "列表提供 12.5KHz 和 25KHz"};
const BiText kScanListOffers{"the list offers None and the scan lists with members", "列表提供 无 和有成员的扫描列表"};
const BiText kAutoScanNeedsList{"Auto Scan needs a scan list", "自动扫描需要扫描列表"};
const BiText kTalkaroundNeeds{"Allow Talkaround needs RX Only off and RX and TX to differ (frequency, squelch or channel code)",
                              "允许脱网需要关闭仅接收，且接收与发射不同 (频率、降噪或信道码)"};
const BiText kFrequencyDigits{"a frequency in MHz: digits and one point (404.5)", "以 MHz 为单位的频率：数字和一个小数点 (404.5)"};
const BiText kFrequencyEmpty{"a frequency in MHz", "以 MHz 为单位的频率"};
const BiText kNoDplCode{"no DPL code of the list (023 .. 754)", "不是列表中的 DPL 码 (023 .. 754)"};
const BiText kNoTplTone{"no TPL frequency of the list (67.0 .. 254.1)", "不是列表中的 TPL 频率 (67.0 .. 254.1)"};
const BiText kGroupListOffers{"the list offers None and the RX group lists with members", "列表提供 无 和有成员的接收组列表"};
const BiText kContactOffers{"the list offers None and the calls in use", "列表提供 无 和已使用的呼叫"};
const BiText kChannelCodeTakes{"the channel code takes 0 to 63 or Auto", "信道码可取 0 到 63 或 自动"};

std::uint8_t* rec(ImageBytes& image, int number) { return channelRecordAt(image, number); }
bool isAnalog(const std::uint8_t* r) { return (r[kChKind] & 0x07) == kChKindAnalog; }
void talkaround(ImageBytes& image, int number) {
  std::uint8_t* r = rec(image, number);
  applyTalkaroundRule(r, modelOf(image), isAnalog(r));
}

template <std::size_t N>
int choiceIndex(const BiText (&table)[N], const std::string& value) {
  for (std::size_t i = 0; i < N; ++i)
    if (value == table[i].en || value == table[i].zh) return static_cast<int>(i);
  return -1;
}
template <std::size_t N>
RowEntry refusedChoice(const BiText (&table)[N]) {
  return refused(listOffersReason(std::vector<BiText>(std::begin(table), std::end(table))));
}
// The item given as shown, or by its value ("100" for 100.0, "23" for DPL
// 023), as a spreadsheet writes numbers back.
int textIndex(const char* const* texts, int count, const std::string& value) {
  for (int i = 0; i < count; ++i)
    if (value == texts[i]) return i;
  for (int i = 0; i < count && isDecimalText(value); ++i)
    if (sameDecimal(value, texts[i])) return i;
  return -1;
}

// ---- Adding and opening ----

bool channelUsed(const ImageBytes& image, int number) { return channelInUse(image, number - 1); }

BiString createChannel(ImageBytes& image, int number, const SectionRows& rows) {
  int kind = -1;
  for (const auto& [label, value] : rows) {
    if (label != ChannelLabels::kChannelType.en && label != ChannelLabels::kChannelType.zh) continue;
    if (value == ChannelLabels::kAnalog.en || value == ChannelLabels::kAnalog.zh) kind = 0;
    if (value == ChannelLabels::kDigital.en || value == ChannelLabels::kDigital.zh) kind = 1;
  }
  if (kind < 0) return kNeedsChannelType;
  TableState state = buildTableState(image, RecordTable::Channels);
  const RecordOpResult added = addChannel(image, state, kind == 0 ? NewChannel::Analog : NewChannel::Digital, number - 1);
  return added.ok() ? BiString() : BiString(*added.refusal);
}

void openChannel(ImageBytes& image, int number) {
  std::uint8_t* r = rec(image, number);
  for (Direction dir : {Direction::Rx, Direction::Tx}) repairUnsetFrequency(r, dir, modelOf(image));
  repairScanListReference(image, r);
  repairRxGroupListReference(image, r);
  if (!isAnalog(r)) repairContactReference(image, r);
}

// ---- Fields ----

template <std::size_t Offset, unsigned Mask, bool Talkaround = false>
RowEntry enterBit(ImageBytes& image, int number, const std::string& value) {
  bool on = false;
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  rec(image, number)[Offset] = withBits(rec(image, number)[Offset], Mask, on);
  if (Talkaround && isAnalog(rec(image, number))) talkaround(image, number);
  return entered();
}

template <std::size_t Offset, unsigned LowestBit>
bool tripleBitValue(ImageBytes& image, int number, bool on) {
  rec(image, number)[Offset] = writeTripleBit(rec(image, number)[Offset], LowestBit, on);
  return true;
}

RowEntry enterSquelchLevel(ImageBytes& image, int number, const std::string& value) {
  const int index = choiceIndex(C::kSquelchLevels, value);
  if (index < 0) return refusedChoice(C::kSquelchLevels);
  tripleBitValue<kChSquelchBurst, kSquelchLevelBit>(image, number, index == 1);
  return entered();
}

RowEntry enterPower(ImageBytes& image, int number, const std::string& value) {
  const int index = choiceIndex(C::kPowerLevels, value);
  if (index < 0) return refusedChoice(C::kPowerLevels);
  tripleBitValue<kChPower, kTripleBitLow>(image, number, index == 1);
  return entered();
}

RowEntry enterRogerBeep(ImageBytes& image, int number, const std::string& value) {
  bool on = false;
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  tripleBitValue<kChRogerBeep, kTripleBitLow>(image, number, on);
  return entered();
}

RowEntry enterMixed(ImageBytes& image, int number, const std::string& value) {
  bool on = false;
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  std::uint8_t* r = rec(image, number);
  if (isAnalog(r)) r[kChMixed] = writeTripleBit(r[kChMixed], kTripleBitLow, on);
  else chooseDigitalMixed(r, on);
  return entered();
}

RowEntry enterBandwidth(ImageBytes& image, int number, const std::string& value) {
  // The page offers 12.5 and 25 kHz; `show` prints the report's "12.5KHz".
  int index = choiceIndex(C::kBandwidths, value);
  if (index < 0 && value == "12.5KHz") index = 0;
  if (index < 0 && value == "25KHz") index = 1;
  if (index < 0) return refused(kBandwidthOffers);
  std::uint8_t* r = rec(image, number);
  r[kChAnalogOptions] = static_cast<std::uint8_t>((r[kChAnalogOptions] & ~kBandwidthMask) | ((index + 1) << kBandwidthShift));
  return entered();
}

RowEntry enterUnmute(ImageBytes& image, int number, const std::string& value) {
  const int index = choiceIndex(C::kUnmuteRules, value);
  if (index < 0) return refusedChoice(C::kUnmuteRules);
  std::uint8_t* r = rec(image, number);
  r[kChAnalogOptions] = static_cast<std::uint8_t>((r[kChAnalogOptions] & ~kUnmuteRuleMask) | (index & kUnmuteRuleMask));
  return entered();
}

RowEntry enterAdmit(ImageBytes& image, int number, const std::string& value) {
  const int index = choiceIndex(C::kAdmitCriteria, value);
  if (index < 0) return refusedChoice(C::kAdmitCriteria);
  std::uint8_t* r = rec(image, number);
  r[kChDigitalOptions] = static_cast<std::uint8_t>((r[kChDigitalOptions] & ~kAdmitCriteriaMask) |
                                                   ((index << kAdmitCriteriaShift) & kAdmitCriteriaMask));
  return entered();
}

RowEntry enterReverseBurst(ImageBytes& image, int number, const std::string& value) {
  const int index = choiceIndex(C::kReverseBursts, value);
  if (index < 0) return refusedChoice(C::kReverseBursts);
  chooseReverseBurst(rec(image, number), index);
  return entered();
}

// A list or call picked from a box that offers "None" and the offered ones.
template <int Count, bool (*Offered)(const ImageBytes&, int), std::string (*Name)(int, int)>
int pickedNumber(const ImageBytes& image, const std::string& value) {
  if (value == Name(0, 0) || value == Name(0, 1)) return 0;
  for (int n = 1; n <= Count; ++n)
    if (Offered(image, n) && (value == Name(n, 0) || value == Name(n, 1))) return n;
  return -1;
}

RowEntry enterScanList(ImageBytes& image, int number, const std::string& value) {
  const int list = pickedNumber<static_cast<int>(kScanListCount), scanListOffered, listName>(image, value);
  if (list < 0) return refused(kScanListOffers);
  std::uint8_t* r = rec(image, number);
  r[kChScan] = static_cast<std::uint8_t>((r[kChScan] & ~kScanListMask) | list);
  return entered();
}

RowEntry enterAutoScan(ImageBytes& image, int number, const std::string& value) {
  bool on = false;
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  std::uint8_t* r = rec(image, number);
  if (shownScanList(image, r) == 0) return refused(kAutoScanNeedsList);
  r[kChScan] = withBits(r[kChScan], kAutoScan, on);
  return entered();
}

RowEntry enterRxOnly(ImageBytes& image, int number, const std::string& value) {
  bool on = false;
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  chooseRxOnly(rec(image, number), on);
  return entered();
}

RowEntry enterTalkaround(ImageBytes& image, int number, const std::string& value) {
  bool on = false;
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  std::uint8_t* r = rec(image, number);
  const bool allowed = isAnalog(r) ? analogTalkaroundAllowed(r, modelOf(image)) : digitalTalkaroundAllowed(r, modelOf(image));
  if (on && !allowed)
    return refused(kTalkaroundNeeds);
  r[kChScan] = withBits(r[kChScan], kAllowTalkaround, on);
  return entered();
}

template <Direction Dir>
RowEntry enterFrequency(ImageBytes& image, int number, const std::string& value) {
  const int upper = upperBandEdgeMHz(image);
  const Model model = modelOf(image);
  // A number has digits and one point. Zeros that do not change the value
  // (a spreadsheet's "0446.5000000") are no part of it; more decimals than
  // the box shows are taken when the radio holds the value exactly.
  if (!isDecimalText(value)) return refused(kFrequencyDigits);
  const std::string typed = canonicalDecimal(value);
  const FrequencyEntry entry = encodeFrequency(typed, Dir, model, upper);
  switch (entry.status) {
    case FrequencyEntryStatus::Stored: break;
    case FrequencyEntryStatus::Empty: return refused(kFrequencyEmpty);
    case FrequencyEntryStatus::OutOfRange:
      return refused(inBoth([&](int language) { return frequencyRangeMessage(upper, language); }));
    case FrequencyEntryStatus::OffGrid:
      return refused(inBoth([&](int language) { return frequencyNotHeldReason(entry.value, Dir, model, language); }));
  }
  // The radio keeps a frequency on its grid, cut down: the entry counts
  // only when the box would show the text typed.
  if (frequencyNotHeldReason(typed, entry, Dir, model, 0))
    return refused(inBoth([&](int language) { return *frequencyNotHeldReason(typed, entry, Dir, model, language); }));
  storeChannelFrequency(rec(image, number), Dir, model, entry.encoded);
  talkaround(image, number);
  return entered();
}

template <bool Rx>
RowEntry enterSquelchType(ImageBytes& image, int number, const std::string& value) {
  const int type = choiceIndex(C::kSquelchTypes, value);
  if (type < 0) return refusedChoice(C::kSquelchTypes);
  std::uint8_t* r = rec(image, number);
  if (Rx) chooseRxSquelchType(r, type);
  else chooseTxSquelchType(r, type);
  if (isAnalog(r)) talkaround(image, number);
  return entered();
}

template <std::size_t Offset>
RowEntry enterDplCode(ImageBytes& image, int number, const std::string& value) {
  const int index = textIndex(kDplTexts, kDplCount, value);
  if (index < 0) return refused(kNoDplCode);
  rec(image, number)[Offset] = squelchCodeFor(kSquelchDpl, index);
  if (isAnalog(rec(image, number))) talkaround(image, number);
  return entered();
}

template <std::size_t Offset>
RowEntry enterTplTone(ImageBytes& image, int number, const std::string& value) {
  const int index = textIndex(kTplTexts, kTplCount, value);
  if (index < 0) return refused(kNoTplTone);
  rec(image, number)[Offset] = squelchCodeFor(kSquelchTpl, index);
  if (isAnalog(rec(image, number))) talkaround(image, number);
  return entered();
}

RowEntry enterGroupList(ImageBytes& image, int number, const std::string& value) {
  const int list = pickedNumber<static_cast<int>(kRxGroupListCount), rxGroupListOffered, listName>(image, value);
  if (list < 0) return refused(kGroupListOffers);
  rec(image, number)[kChRxGroupList] = static_cast<std::uint8_t>(list);
  return entered();
}

RowEntry enterContact(ImageBytes& image, int number, const std::string& value) {
  const int call = pickedNumber<static_cast<int>(kCallCount), contactOffered, callName>(image, value);
  if (call < 0) return refused(kContactOffers);
  rec(image, number)[kChContact] = static_cast<std::uint8_t>(call);
  return entered();
}

template <std::size_t Offset>
RowEntry enterChannelCode(ImageBytes& image, int number, const std::string& value) {
  const bool auto_ = value == C::kAuto.en || value == C::kAuto.zh;
  const auto code = auto_ ? std::optional<std::uint8_t>(kChannelCodeAuto)
                  : wholeNumber(value) >= 0 ? channelCodeFromText(value) : std::nullopt;
  if (!code) return refused(kChannelCodeTakes);
  rec(image, number)[Offset] = *code;
  if (!isAnalog(rec(image, number))) talkaround(image, number);
  return entered();
}

std::string titleOf(int number, int language) { return channelSectionTitle(number, language); }
void removeChannel(ImageBytes& image, int number) { freeChannel(image, number - 1); }
std::optional<TextSection> text(const ImageBytes& image, int number, int language) {
  return channelText(image, number - 1, language);
}

}  // namespace

void appendChannelRules(std::vector<PatchSectionRule>& rules) {
  rules.push_back({titleOf, static_cast<int>(kChannelCount), channelUsed, createChannel, openChannel,
                   {{"Channel Type", nullptr},
                    {"Channel Bandwidth (kHz)", enterBandwidth},
                    {"Scan List", enterScanList},
                    {"Auto Scan", enterAutoScan},
                    {"RX Only", enterRxOnly},
                    {"Allow Talkaround", enterTalkaround},
                    {"Squelch Level", enterSquelchLevel},
                    {"Companding/Expanding", enterBit<kChAnalogFlags, kCompanding>},
                    {"RX / Frequency (MHz)", enterFrequency<Direction::Rx>, ValueForm::Frequency},
                    {"RX / Mixed Channel", enterMixed},
                    {"RX / Squelch Type", enterSquelchType<true>},
                    {"RX / DPL Code", enterDplCode<kChRxSquelch>, ValueForm::Number},
                    {"RX / DPL Invert", enterBit<kChAnalogOptions, kRxDplInvert, true>},
                    {"RX / TPL Frequency (Hz)", enterTplTone<kChRxSquelch>, ValueForm::Number},
                    {"RX / Unmute Rule", enterUnmute},
                    {"RX / Group List", enterGroupList},
                    {"RX / Channel Code", enterChannelCode<kChRxChannelCode>, ValueForm::Number},
                    {"TX / Frequency (MHz)", enterFrequency<Direction::Tx>, ValueForm::Frequency},
                    {"TX / Squelch Type", enterSquelchType<false>},
                    {"TX / DPL Code", enterDplCode<kChTxSquelch>, ValueForm::Number},
                    {"TX / DPL Invert", enterBit<kChAnalogOptions, kTxDplInvert, true>},
                    {"TX / TPL Frequency (Hz)", enterTplTone<kChTxSquelch>, ValueForm::Number},
                    {"TX / DPL Turn Off Code", enterBit<kChAnalogOptions, kDplTurnOffCode>},
                    {"TX / TPL Reverse Burst", enterReverseBurst},
                    {"TX / Power Level", enterPower},
                    {"TX / Busy Channel Lockout", enterBit<kChAnalogFlags, kBusyChannelLockout>},
                    {"TX / Roger Beep", enterRogerBeep},
                    {"TX / Contact Name", enterContact},
                    {"TX / Channel Code", enterChannelCode<kChTxChannelCode>, ValueForm::Number},
                    {"TX / Admit Criterial", enterAdmit},
                    {"TX / Individual Call Confirmed", enterBit<kChDigitalOptions, kIndividualCallConfirmed>},
                    {"TX / Data Call Confirmed", enterBit<kChDigitalOptions, kDataCallConfirmed>}},
                   nullptr, nullptr, nullptr, removeChannel, "Channel Type", text, RecordTable::Channels,
                   {ChannelLabels::kAnalog, ChannelLabels::kDigital}, &ChannelLabels::kChannelType});
}
