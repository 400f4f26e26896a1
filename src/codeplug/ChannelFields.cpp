/*
 * Declares every channel field once, as a FieldTable: the bits it uses, when it applies, and how
 * its value and text are read. It also says how a typed value is checked and written. Predicates
 * such as isAnalog and hasAnalogSquelch pick the fields that apply to a channel, and the readers
 * turn stored codes into list indexes and texts. The enter functions check the text, write it
 * through writePlace or a ChannelEntry choose function, and return entered or a refusal with a
 * two-language reason. An `after` hook then re-applies the talkaround rule. The table is built
 * once; channelField indexes it by the ChannelField value.
 */
#include "ChannelFields.h"

#include <cstddef>

#include "CallId.h"
#include "ChannelEntry.h"
#include "ChannelTexts.h"
#include "EntryReasons.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "PatchRules.h"
#include "Records.h"

namespace {
using namespace ChannelBits;
namespace C = ChannelChoices;
namespace L = ChannelLabels;
using F = FieldDeclaration;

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

// The report's bandwidth texts by code (code 3 has none); the page offers
// the first two as "12.5" and "25" and stores them as codes 1 and 2.
constexpr unsigned kBandwidthCodeNone = 3;
// Indexed by the stored code 0..2; code 3 has no entry and shows as an empty text.
const BiText kBandwidthTexts[kBandwidthCodeNone] = {{"6.25KHz", "6.25KHz"}, {"12.5KHz", "12.5KHz"}, {"25KHz", "25KHz"}};
// Points at the 12.5KHz and 25KHz entries, so the offered index is the stored code minus one.
const BiText* const kOfferedBandwidths = kBandwidthTexts + 1;
constexpr int kOfferedBandwidthCount = 2;

const char* const kFrequencyKeys = "0123456789.";
constexpr int kFrequencyLength = 10;
const char* const kChannelCodeKeys = "0123456789";
constexpr int kChannelCodeLength = 4;

const std::uint8_t* rec(const ImageBytes& image, int number) { return channelRecordAt(image, number); }
std::uint8_t* rec(ImageBytes& image, int number) { return channelRecordAt(image, number); }

// ---- Where a field applies ----

bool isAnalog(const ImageBytes& image, int number) { return (rec(image, number)[kChKind] & kChKindMask) == kChKindAnalog; }
bool isDigital(const ImageBytes& image, int number) { return !isAnalog(image, number); }
bool isMixed(const ImageBytes& image, int number) { return readTripleBit(rec(image, number)[kChMixed], kTripleBitLow); }
// A mixed digital channel has one analog squelch.
bool hasAnalogSquelch(const ImageBytes& image, int number) { return isAnalog(image, number) || isMixed(image, number); }
// A mixed channel receives digitally even when its kind is analog, so group list and RX channel
// code apply to it.
bool hasDigitalReceive(const ImageBytes& image, int number) { return isDigital(image, number) || isMixed(image, number); }
int rxSquelchType(const ImageBytes& image, int number) { return squelchTypeIndex(rec(image, number)[kChRxSquelch]).type; }
int txSquelchType(const ImageBytes& image, int number) { return squelchTypeIndex(rec(image, number)[kChTxSquelch]).type; }
bool rxDpl(const ImageBytes& image, int number) {
  return hasAnalogSquelch(image, number) && rxSquelchType(image, number) == kSquelchDpl;
}
bool rxTpl(const ImageBytes& image, int number) {
  return hasAnalogSquelch(image, number) && rxSquelchType(image, number) == kSquelchTpl;
}
// Any RX squelch type but CSQ and none.
bool rxTone(const ImageBytes& image, int number) {
  // This relies on the squelch type numbering, where every tone type is at or above kSquelchTpl
  // and CSQ is below it.
  return hasAnalogSquelch(image, number) && rxSquelchType(image, number) >= kSquelchTpl;
}
// TX squelch fields need an analog channel: a mixed digital channel has only the RX squelch.
bool txDpl(const ImageBytes& image, int number) { return isAnalog(image, number) && txSquelchType(image, number) == kSquelchDpl; }
bool txTpl(const ImageBytes& image, int number) { return isAnalog(image, number) && txSquelchType(image, number) == kSquelchTpl; }
// The page offers TPL Reverse Burst for every TX squelch type but DPL (a
// CSQ channel included, as the page opens it).
bool txNotDpl(const ImageBytes& image, int number) {
  return isAnalog(image, number) && txSquelchType(image, number) != kSquelchDpl;
}

// ---- Side rules ----

void talkaround(ImageBytes& image, int number) {
  // The talkaround rule depends on the channel kind and the model read from the image.
  applyTalkaroundRule(rec(image, number), modelOf(image), isAnalog(image, number));
}
void analogTalkaround(ImageBytes& image, int number) {
  // These hooks run the rule only for their own kind, so a squelch change on a digital channel
  // does not touch talkaround.
  if (isAnalog(image, number)) talkaround(image, number);
}
void digitalTalkaround(ImageBytes& image, int number) {
  if (isDigital(image, number)) talkaround(image, number);
}

// ---- Reading ----

int storedIndex(const F& field, const ImageBytes& image, int number) { return static_cast<int>(readPlace(field, image, number)); }

std::string kindText(const F&, const ImageBytes& image, int number, int language) {
  return (isAnalog(image, number) ? L::kAnalog : L::kDigital).in(language);
}

// Code 2 (25KHz) gives index 1, code 3 gives -1 (nothing shown), and any other code gives index 0.
int bandwidthValue(const F& field, const ImageBytes& image, int number) {
  const unsigned code = readPlace(field, image, number);
  if (code == kBandwidthCodeNone) return -1;
  return code == 2 ? 1 : 0;
}
std::string bandwidthText(const F& field, const ImageBytes& image, int number, int) {
  const unsigned code = readPlace(field, image, number);
  // The English text is used for both languages, since both texts are the same.
  return code < kBandwidthCodeNone ? kBandwidthTexts[code].en : "";
}

int scanListValue(const F&, const ImageBytes& image, int number) { return shownScanList(image, rec(image, number)); }
int groupListValue(const F&, const ImageBytes& image, int number) { return shownRxGroupList(image, rec(image, number)); }
int contactValue(const F&, const ImageBytes& image, int number) { return shownContact(image, rec(image, number)); }
// The number comes through fieldValue, so the field's own `value` reader (shownScanList and the
// like) decides it.
std::string listText(const F& field, const ImageBytes& image, int number, int language) {
  return listName(fieldValue(field, image, number), language);
}
std::string callText(const F& field, const ImageBytes& image, int number, int language) {
  return callName(fieldValue(field, image, number), language);
}

int autoScanValue(const F& field, const ImageBytes& image, int number) {
  // Auto Scan shows as off while no scan list is shown, whatever its stored bit holds.
  return shownScanList(image, rec(image, number)) != 0 && readPlace(field, image, number) != 0;
}

std::string frequencyText(const F& field, const ImageBytes& image, int number, int) {
  // The field's group chooses the frequency bytes, so one reader serves both the RX and TX rows.
  return channelFrequencyText(rec(image, number), field.group == FieldGroup::Rx ? Direction::Rx : Direction::Tx,
                              modelOf(image));
}

int squelchTypeValue(const F& field, const ImageBytes& image, int number) {
  return squelchTypeIndex(static_cast<std::uint8_t>(readPlace(field, image, number))).type;
}
// The index in the DPL or TPL table; -1 for a code of another kind.
template <int Type>
int squelchTableValue(const F& field, const ImageBytes& image, int number) {
  // The same squelch byte holds a CSQ, TPL or DPL code, so the DPL row of a TPL channel reads -1.
  const SquelchSelection s = squelchTypeIndex(static_cast<std::uint8_t>(readPlace(field, image, number)));
  return s.type == Type ? s.table : -1;
}
std::string dplTextOf(const F& field, const ImageBytes& image, int number, int) {
  return dplText(static_cast<std::uint8_t>(readPlace(field, image, number)));
}
std::string tplTextOf(const F& field, const ImageBytes& image, int number, int) {
  return tplText(static_cast<std::uint8_t>(readPlace(field, image, number)));
}

int reverseBurstValue(const F&, const ImageBytes& image, int number) { return reverseBurstIndex(rec(image, number)); }

std::string channelCodeTextOf(const F& field, const ImageBytes& image, int number, int language) {
  return channelCodeText(static_cast<std::uint8_t>(readPlace(field, image, number)), language);
}

// ---- Offered items ----

template <std::size_t N>
FieldItems textItems(const char* const (&texts)[N]) {
  return FieldItems(std::begin(texts), std::end(texts));
}
FieldItems dplItems(const ImageBytes&, int) { return textItems(kDplTexts); }
FieldItems tplItems(const ImageBytes&, int) { return textItems(kTplTexts); }
// "None" and the numbers the page's box offers.
template <int Count, bool (*Offered)(const ImageBytes&, int), std::string (*Name)(int, int)>
FieldItems offeredItems(const ImageBytes& image, int language) {
  FieldItems items{Name(0, language)};
  for (int n = 1; n <= Count; ++n)
    if (Offered(image, n)) items.push_back(Name(n, language));
  return items;
}
// These instantiations fix the count, the offer test and the naming function for the scan-list,
// group-list and contact boxes.
constexpr auto kScanLists = offeredItems<static_cast<int>(kScanListCount), scanListOffered, listName>;
constexpr auto kGroupLists = offeredItems<static_cast<int>(kRxGroupListCount), rxGroupListOffered, listName>;
constexpr auto kContacts = offeredItems<static_cast<int>(kCallCount), contactOffered, callName>;

// ---- Entering ----

RowEntry refusedChoice(const F& field) {
  // The reason names every item of the field's own list.
  return refused(listOffersReason(std::vector<BiText>(field.items, field.items + field.itemCount)));
}
// The item given as shown, or by its value ("100" for 100.0, "23" for DPL
// 023), as a spreadsheet writes numbers back.
int textIndex(const char* const* texts, int count, const std::string& value) {
  // An exact match with a shown text comes first.
  for (int i = 0; i < count; ++i)
    if (value == texts[i]) return i;
  // Then, only for a decimal text, a numeric match: "23" finds "023" and "100" finds "100.0".
  for (int i = 0; i < count && isDecimalText(value); ++i)
    if (sameDecimal(value, texts[i])) return i;
  return -1;
}

RowEntry enterBandwidth(const F& field, ImageBytes& image, int number, const std::string& value) {
  // The report texts are tried first and then the page's texts; the same itemCount is used for
  // both lists.
  int index = itemIndex(field.items, field.itemCount, value);
  if (index < 0) index = itemIndex(field.pageItems, field.itemCount, value);
  if (index < 0) return refused(kBandwidthOffers);
  // Index 0 is stored as code 1 (12.5KHz) and index 1 as code 2 (25KHz); code 0 is never written
  // here.
  writePlace(field, image, number, static_cast<unsigned>(index + 1));
  return entered();
}

// A list or call picked from a box that offers "None" and the offered ones.
template <int Count, bool (*Offered)(const ImageBytes&, int), std::string (*Name)(int, int)>
int pickedNumber(const ImageBytes& image, const std::string& value) {
  // "None" is accepted in either language and means 0.
  if (value == Name(0, 0) || value == Name(0, 1)) return 0;
  for (int n = 1; n <= Count; ++n)
    if (Offered(image, n) && (value == Name(n, 0) || value == Name(n, 1))) return n;
  return -1;
}
template <int Count, bool (*Offered)(const ImageBytes&, int), std::string (*Name)(int, int), const BiText& Refusal>
RowEntry enterReference(const F& field, ImageBytes& image, int number, const std::string& value) {
  const int picked = pickedNumber<Count, Offered, Name>(image, value);
  if (picked < 0) return refused(Refusal);
  // The picked number is stored as it is: 0 for None, k for list or call k.
  writePlace(field, image, number, static_cast<unsigned>(picked));
  return entered();
}
constexpr auto enterScanList =
    enterReference<static_cast<int>(kScanListCount), scanListOffered, listName, kScanListOffers>;
constexpr auto enterGroupList =
    enterReference<static_cast<int>(kRxGroupListCount), rxGroupListOffered, listName, kGroupListOffers>;
constexpr auto enterContact = enterReference<static_cast<int>(kCallCount), contactOffered, callName, kContactOffers>;

// A check box's value, or the refusal of a value that is none.
template <RowEntry (*Enter)(const F&, ImageBytes&, int, bool)>
RowEntry enterCheck(const F& field, ImageBytes& image, int number, const std::string& value) {
  bool on = false;
  // A text that parseCheckText cannot read is refused before the field's own rule runs.
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  return Enter(field, image, number, on);
}
RowEntry autoScan(const F& field, ImageBytes& image, int number, bool on) {
  // Without a shown scan list, both ticking and unticking are refused.
  if (shownScanList(image, rec(image, number)) == 0) return refused(kAutoScanNeedsList);
  writePlace(field, image, number, on);
  return entered();
}
RowEntry rxOnly(const F&, ImageBytes& image, int number, bool on) {
  chooseRxOnly(rec(image, number), on);
  return entered();
}
RowEntry allowTalkaround(const F& field, ImageBytes& image, int number, bool on) {
  std::uint8_t* r = rec(image, number);
  const Model model = modelOf(image);
  const bool allowed = isAnalog(image, number) ? analogTalkaroundAllowed(r, model) : digitalTalkaroundAllowed(r, model);
  // Unticking is always taken; ticking needs the rule to allow it at the moment of entry.
  if (on && !allowed) return refused(kTalkaroundNeeds);
  writePlace(field, image, number, on);
  return entered();
}
// Mixed Channel ticked on a digital channel resets the analog flags first.
RowEntry mixed(const F& field, ImageBytes& image, int number, bool on) {
  // On an analog channel only the bit is written; a digital channel goes through
  // chooseDigitalMixed, which also resets the analog flags when turning on.
  if (isAnalog(image, number)) writePlace(field, image, number, on);
  else chooseDigitalMixed(rec(image, number), on);
  return entered();
}

RowEntry enterFrequency(const F& field, ImageBytes& image, int number, const std::string& value) {
  // The field's group picks which frequency is encoded and checked.
  const Direction dir = field.group == FieldGroup::Rx ? Direction::Rx : Direction::Tx;
  const int upper = upperBandEdgeMHz(image);
  const Model model = modelOf(image);
  // A number has digits and one point. Zeros that do not change the value
  // (a spreadsheet's "0446.5000000") are no part of it; more decimals than
  // the box shows are taken when the radio holds the value exactly.
  if (!isDecimalText(value)) return refused(kFrequencyDigits);
  const std::string typed = canonicalDecimal(value);
  // The upper band edge comes from the image, so the accepted range follows the radio's band
  // setting.
  const FrequencyEntry entry = encodeFrequency(typed, dir, model, upper);
  switch (entry.status) {
    case FrequencyEntryStatus::Stored: break;
    case FrequencyEntryStatus::Empty: return refused(kFrequencyEmpty);
    case FrequencyEntryStatus::OutOfRange:
    case FrequencyEntryStatus::OffGrid:
      // As the frequency box tells it: the band, or the grids with the
      // nearest frequencies on them.
      return refused(inBoth([&](int language) { return frequencyRefusal(typed, entry, dir, model, upper, language)->rule; }));
  }
  // The radio keeps a frequency on its grid, cut down: the entry counts
  // only when the box would show the text typed.
  if (frequencyNotHeldReason(typed, entry, dir, model, 0))
    return refused(inBoth([&](int language) { return *frequencyNotHeldReason(typed, entry, dir, model, language); }));
  // The record is written only after every check has passed, so a refused value leaves the bytes
  // as they were.
  storeChannelFrequency(rec(image, number), dir, model, entry.encoded);
  return entered();
}

template <void (*Choose)(std::uint8_t*, int)>
RowEntry enterSquelchType(const F& field, ImageBytes& image, int number, const std::string& value) {
  // The offered index is the squelch type number that Choose receives.
  const int type = itemIndex(field.items, field.itemCount, value);
  if (type < 0) return refusedChoice(field);
  Choose(rec(image, number), type);
  return entered();
}

template <int Type, const char* const* Texts, int Count, const BiText& Refusal>
RowEntry enterSquelchCode(const F& field, ImageBytes& image, int number, const std::string& value) {
  // textIndex accepts a shown code or its numeric value, and the stored byte combines the type
  // with the table index.
  const int index = textIndex(Texts, Count, value);
  if (index < 0) return refused(Refusal);
  writePlace(field, image, number, squelchCodeFor(Type, index));
  return entered();
}
constexpr auto enterDplCode = enterSquelchCode<kSquelchDpl, kDplTexts, kDplCount, kNoDplCode>;
constexpr auto enterTplTone = enterSquelchCode<kSquelchTpl, kTplTexts, kTplCount, kNoTplTone>;

RowEntry enterReverseBurst(const F& field, ImageBytes& image, int number, const std::string& value) {
  // The index 0, 1 or 2 goes to chooseReverseBurst, which also sets the phase bit.
  const int index = itemIndex(field.items, field.itemCount, value);
  if (index < 0) return refusedChoice(field);
  chooseReverseBurst(rec(image, number), index);
  return entered();
}

RowEntry enterChannelCode(const F& field, ImageBytes& image, int number, const std::string& value) {
  // "Auto" in either language stores the automatic code.
  const bool isAuto = value == C::kAuto.en || value == C::kAuto.zh;
  const auto code = isAuto ? std::optional<std::uint8_t>(kChannelCodeAuto)
                  : wholeNumber(value) >= 0 ? channelCodeFromText(value) : std::nullopt;
  if (!code) return refused(inBoth([](int language) { return channelCodeEntryReason(L::kChannelCode, language); }));
  writePlace(field, image, number, *code);
  return entered();
}

// ---- The declarations ----

using namespace FieldPlaces;

template <std::size_t N>
constexpr int countOf(const BiText (&)[N]) {
  return static_cast<int>(N);
}

constexpr bool kHidden = true;
constexpr auto Rx = FieldGroup::Rx;
constexpr auto Tx = FieldGroup::Tx;
using K = FieldKind;

F check(FieldGroup group, const BiText& label, FieldPlace place, bool (*applies)(const ImageBytes&, int), bool hidden) {
  // A check field that is read and written only through its bit place, with no value, text or
  // enter function of its own.
  return {.group = group, .label = label, .place = place, .kind = K::Check, .hiddenInTable = hidden, .applies = applies};
}
template <std::size_t N>
F choice(FieldGroup group, const BiText& label, FieldPlace place, const BiText (&items)[N],
         bool (*applies)(const ImageBytes&, int), bool hidden) {
  // The items list fixes the offered texts and their count, and an item's index is the stored
  // value.
  return {.group = group, .label = label, .place = place, .kind = K::Choice, .items = items,
          .itemCount = static_cast<int>(N), .hiddenInTable = hidden, .applies = applies};
}
F frequency(FieldGroup group, std::size_t offset) {
  // Both frequency rows run the full talkaround rule afterwards, for either kind of channel.
  return {.group = group, .label = L::kFrequency, .place = customAt(offset),
          .kind = K::Frequency, .form = ValueForm::Frequency, .keys = kFrequencyKeys, .maxLength = kFrequencyLength,
          .text = frequencyText, .enter = enterFrequency, .after = talkaround};
}
F squelchType(FieldGroup group, std::size_t offset, bool (*applies)(const ImageBytes&, int),
              RowEntry (*enter)(const F&, ImageBytes&, int, const std::string&)) {
  // After a squelch change only an analog channel re-checks talkaround.
  return {.group = group, .label = L::kSquelchType, .place = byteAt(offset), .kind = K::Choice,
          .items = C::kSquelchTypes, .itemCount = kSquelchTypeCount, .applies = applies, .value = squelchTypeValue,
          .enter = enter, .after = analogTalkaround};
}
F dplCode(FieldGroup group, std::size_t offset, bool (*applies)(const ImageBytes&, int)) {
  return {.group = group, .label = L::kDplCode, .place = byteAt(offset), .kind = K::Choice, .form = ValueForm::Number,
          .offered = dplItems, .applies = applies, .value = squelchTableValue<kSquelchDpl>, .text = dplTextOf,
          .enter = enterDplCode, .after = analogTalkaround};
}
F tplTone(FieldGroup group, std::size_t offset, bool (*applies)(const ImageBytes&, int)) {
  return {.group = group, .label = L::kTplFrequency, .place = byteAt(offset), .kind = K::Choice,
          .form = ValueForm::Number, .offered = tplItems, .applies = applies, .value = squelchTableValue<kSquelchTpl>,
          .text = tplTextOf, .enter = enterTplTone, .after = analogTalkaround};
}
F dplInvert(FieldGroup group, unsigned mask, bool (*applies)(const ImageBytes&, int)) {
  F field = check(group, L::kDplInvert, bits(kChAnalogOptions, mask), applies, kHidden);
  // The after hook is set on the built check field because check() has no parameter for one.
  field.after = analogTalkaround;
  return field;
}
F channelCode(FieldGroup group, std::size_t offset, bool (*applies)(const ImageBytes&, int)) {
  // The after hook re-checks talkaround only for digital channels, whose rule looks at the channel
  // codes.
  return {.group = group, .label = L::kChannelCode, .place = byteAt(offset), .kind = K::Number,
          .form = ValueForm::Number, .keys = kChannelCodeKeys, .maxLength = kChannelCodeLength, .applies = applies,
          .text = channelCodeTextOf, .enter = enterChannelCode, .after = digitalTalkaround};
}

// A table row (1-based) goes through channelNumberOf, and the channel number found is 1-based
// again, hence the second minus one.
std::size_t channelStart(int number) { return channelOffset(static_cast<std::size_t>(channelNumberOf(number - 1) - 1)); }

std::vector<F> declaredFields() {
  using G = FieldGroup;
  // channelField indexes this vector by ChannelField, so this order decides which field each value
  // names. kChRxSquelch and kChTxSquelch are each shared by a type, a DPL and a TPL row, told
  // apart by their `applies` predicates.
  return {
      {.label = L::kChannelType, .place = bits(kChKind, 0x07), .kind = K::Kind, .items = nullptr,
       .offered = [](const ImageBytes&, int language) -> FieldItems {
         // Index 0 is Analog and 1 is Digital.
         return {L::kAnalog.in(language), L::kDigital.in(language)};
       },
       .text = kindText, .editable = false},
      {.label = L::kBandwidthReport, .pageLabel = &L::kBandwidthPage, .place = bits(kChAnalogOptions, kBandwidthMask),
       .kind = K::Choice, .items = kOfferedBandwidths, .itemCount = kOfferedBandwidthCount,
       .pageItems = C::kBandwidths, .applies = isAnalog, .value = bandwidthValue, .text = bandwidthText,
       .enter = enterBandwidth},
      {.label = L::kScanList, .place = bits(kChScan, kScanListMask), .kind = K::Reference, .offered = kScanLists,
       .cleared = &C::kNone, .value = scanListValue, .text = listText, .enter = enterScanList},
      {.label = L::kAutoScan, .place = bits(kChScan, kAutoScan), .kind = K::Check, .hiddenInTable = kHidden,
       .value = autoScanValue, .enter = enterCheck<autoScan>},
      {.label = L::kRxOnly, .place = bits(kChScan, kRxOnly), .kind = K::Check, .hiddenInTable = kHidden,
       .enter = enterCheck<rxOnly>},
      {.label = L::kAllowTalkaround, .place = bits(kChScan, kAllowTalkaround), .kind = K::Check,
       .enter = enterCheck<allowTalkaround>},
      choice(G::None, L::kSquelchLevel, tripleBit(kChSquelchBurst, kSquelchLevelBit), C::kSquelchLevels, isAnalog,
             kHidden),
      check(G::None, L::kCompanding, bits(kChAnalogFlags, kCompanding), hasAnalogSquelch, kHidden),
      frequency(Rx, kChRxFrequency),
      {.group = Rx, .label = L::kMixedChannel, .place = tripleBit(kChMixed, kTripleBitLow), .kind = K::Check,
       .hiddenInTable = kHidden, .enter = enterCheck<mixed>},
      squelchType(Rx, kChRxSquelch, hasAnalogSquelch, enterSquelchType<chooseRxSquelchType>),
      dplCode(Rx, kChRxSquelch, rxDpl),
      dplInvert(Rx, kRxDplInvert, rxDpl),
      tplTone(Rx, kChRxSquelch, rxTpl),
      choice(Rx, L::kUnmuteRule, bits(kChAnalogOptions, kUnmuteRuleMask), C::kUnmuteRules, rxTone, kHidden),
      {.group = Rx, .label = L::kGroupList, .place = byteAt(kChRxGroupList), .kind = K::Reference,
       .offered = kGroupLists, .cleared = &C::kNone, .applies = hasDigitalReceive, .value = groupListValue,
       .text = listText, .enter = enterGroupList},
      channelCode(Rx, kChRxChannelCode, hasDigitalReceive),
      frequency(Tx, kChTxFrequency),
      squelchType(Tx, kChTxSquelch, isAnalog, enterSquelchType<chooseTxSquelchType>),
      dplCode(Tx, kChTxSquelch, txDpl),
      dplInvert(Tx, kTxDplInvert, txDpl),
      tplTone(Tx, kChTxSquelch, txTpl),
      check(Tx, L::kDplTurnOffCode, bits(kChAnalogOptions, kDplTurnOffCode), txDpl, kHidden),
      {.group = Tx, .label = L::kTplReverseBurst, .place = bits(kChAnalogOptions, kReverseBurstOn), .kind = K::Choice,
       .items = C::kReverseBursts, .itemCount = countOf(C::kReverseBursts), .hiddenInTable = kHidden,
       .applies = txNotDpl, .value = reverseBurstValue, .enter = enterReverseBurst},
      choice(Tx, L::kPowerLevel, tripleBit(kChPower, kTripleBitLow), C::kPowerLevels, nullptr, false),
      check(Tx, L::kBusyChannelLockout, bits(kChAnalogFlags, kBusyChannelLockout), isAnalog, kHidden),
      check(Tx, L::kRogerBeep, tripleBit(kChRogerBeep, kTripleBitLow), isAnalog, kHidden),
      {.group = Tx, .label = L::kContactName, .place = byteAt(kChContact), .kind = K::Reference, .offered = kContacts,
       .cleared = &C::kNone, .applies = isDigital, .value = contactValue, .text = callText, .enter = enterContact},
      channelCode(Tx, kChTxChannelCode, isDigital),
      {.group = Tx, .label = L::kAdmitCriteriaReport, .pageLabel = &L::kAdmitCriteriaPage,
       .place = bits(kChDigitalOptions, kAdmitCriteriaMask), .kind = K::Choice, .items = C::kAdmitCriteria,
       .itemCount = countOf(C::kAdmitCriteria), .hiddenInTable = kHidden, .applies = isDigital},
      check(Tx, L::kIndividualCallConfirmed, bits(kChDigitalOptions, kIndividualCallConfirmed), isDigital, kHidden),
      check(Tx, L::kDataCallConfirmed, bits(kChDigitalOptions, kDataCallConfirmed), isDigital, kHidden),
  };
}
}  // namespace

const FieldTable& channelFields() {
  // Built once on first use and shared by every later caller.
  static const FieldTable table(RecordLayout{channelStart}, declaredFields());
  return table;
}

bool channelIsAnalog(const ImageBytes& image, int number) { return isAnalog(image, number); }

const FieldDeclaration& channelField(ChannelField field) {
  return channelFields().fields[static_cast<std::size_t>(field)];
}

std::optional<FrequencyRefusal> frequencyBoxRefusal(const FieldDeclaration& field, const ImageBytes& image,
                                                    const std::string& typed, int language) {
  // These are the same steps as enterFrequency, but the text is encoded as typed, without the
  // decimal check or canonicalDecimal.
  const Direction dir = field.group == FieldGroup::Rx ? Direction::Rx : Direction::Tx;
  const Model model = modelOf(image);
  const int upper = upperBandEdgeMHz(image);
  const FrequencyEntry entry = encodeFrequency(typed, dir, model, upper);
  // A band or grid refusal comes back as frequencyRefusal gives it.
  if (auto refusal = frequencyRefusal(typed, entry, dir, model, upper, language)) return refusal;
  // A value the radio would not keep as typed is reported with typedTextReason. nullopt means the
  // box may take the text.
  if (const auto notHeld = frequencyNotHeldReason(typed, entry, dir, model, language))
    return FrequencyRefusal{typedTextReason(typed, *notHeld, language), *notHeld};
  return std::nullopt;
}
