/*
 * Declares the fields of four settings pages of a codeplug image (general, analog, digital, scan)
 * and how each is read, shown and entered. Each FieldDeclaration pairs a place in the image with a
 * kind, a list or range, and function pointers for reading a value, making its text, taking typed
 * text and an `after` step. Each page's table is built once on first use, and `settingsField`
 * finds a field by its enumeration value as a position in the declared vector. Several fields
 * share one byte under different masks, so every store changes only its own bits. The Radio ID's
 * seven-digit nibble coding is also exposed for checking and storing Radio IDs outside the page.
 */
#include "RadioSettingsFields.h"

#include <cstdio>
#include <iterator>

#include "CodeplugText.h"
#include "GeneralSettings.h"
#include "PatchRules.h"

// Shared with the Radio ID row of the digital table below.
const BiText kRadioIdRowLabel{"Radio ID", "对讲机ID"};

namespace {
using F = FieldDeclaration;
using K = FieldKind;

const BiText kToneTakes{"the tone takes 67.0 to 255.0 Hz, in tenths of a hertz", "音调可取 67.0 到 255.0 Hz，精确到 0.1 Hz"};
const BiText kRadioIdTakes{"the Radio ID takes 1 to 9999999", "电台ID可取 1 到 9999999"};

// ---- Places ----

using namespace FieldPlaces;

// Each user tone has a word of tenths of a hertz and two words of
// coefficients.
constexpr std::size_t kUserToneWordSize = 2;
// Tone n's frequency word is at kUserTplTable + 2n; its two coefficient words are at
// kUserTplCoefficients + 4n and 2 bytes after, so tone 2 writes at +8 and +10.
constexpr std::size_t kUserToneCoefficientsSize = 4;

// One decimal digit per nibble, high nibble first.
constexpr std::size_t kRadioIdDigits = 7;
// The widest tone text, such as "123.4".
constexpr std::size_t kTplLength = 5;
const char* const kDigitKeys = "0123456789";
const char* const kDecimalKeys = "0123456789.";

// Used as a field's `applies` test; the record argument plays no part.
bool isV6k(const ImageBytes& image, int) { return modelOf(image) == Model::V6k; }

// Only the bits under `mask` change: byte 0xA5, mask 0x0F, value 0x03 gives 0xA3.
void setBits(ImageBytes& image, std::size_t offset, unsigned mask, unsigned value) {
  image[offset] = static_cast<std::uint8_t>((image[offset] & ~mask) | (value & mask));
}

// ---- Lists ----

const BiText kBatteryTypes[] = {{"Ni-MH", "镍氢"}, {"Li-ion", "锂离子"}};
const BiText kTalkPermitTones[] = {
    {"None", "无"}, {"Analog", "模拟"}, {"Digital", "数字"}, {"Analog + Digital", "模拟+ 数字"}};
const BiText kAnalogSavers[] = {{"Off", "关"}, {"Normal", "普通"}, {"Enhanced", "增强型"}};
const BiText kRxEqualizers[] = {{"Normal", "普通"}, {"Bass booster", "低音助推器"}, {"Treble booster", "高音助推器"}};
// Position p stands for p - 3, so position 0 is -3 and position 6 is 3.
const BiText kMicSensitivities[] = {{"-3", "-3"}, {"-2", "-2"}, {"-1", "-1"}, {"0", "0"},
                                    {"1", "1"},   {"2", "2"},   {"3", "3"}};

// "Off" then "160 ms" ... "1200 ms" in steps of 80 ms, the same in both
// languages. The texts live as long as the program.
const std::vector<BiText>& digitalSavers() {
  // The strings are made first and never changed, because the BiText items below hold `c_str()`
  // pointers into them; growing `texts` later would leave those pointers dangling.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> made;
    // n is the interval in 80 ms units: 2 gives "160 ms", 15 gives "1200 ms", 14 texts in all.
    for (int n = 2; n <= 15; ++n) {
      char text[16];
      std::snprintf(text, sizeof text, "%d ms", n * 80);
      made.emplace_back(text);
    }
    return made;
  }();
  static const std::vector<BiText> items = [] {
    std::vector<BiText> made{{"Off", "关"}};
    // Fifteen items: "Off" at position 0, then position p for an interval of p + 1 units.
    for (const std::string& t : texts) made.push_back({t.c_str(), t.c_str()});
    return made;
  }();
  return items;
}

// A position outside the list, from an unknown stored value, shows as an empty text.
std::string itemText(const F& field, const ImageBytes& image, int record, int language) {
  const int index = fieldValue(field, image, record);
  return index >= 0 && index < field.itemCount ? field.items[index].in(language) : "";
}

// A list whose position is coded in its own way: the item named, then its
// position stored by `Store`.
template <void (*Store)(const F&, ImageBytes&, unsigned)>
RowEntry enterItem(const F& field, ImageBytes& image, int, const std::string& value) {
  // A name that matches no item is refused with the field's whole list as the reason.
  const int index = itemIndex(field.items, field.itemCount, value);
  if (index < 0) return refused(listOffersReason(std::vector<BiText>(field.items, field.items + field.itemCount)));
  // Every `Store` writes record 0, so these lists only suit single-record settings.
  Store(field, image, static_cast<unsigned>(index));
  return entered();
}

// Off, Normal, Enhanced: an on bit and an enhanced bit.
constexpr unsigned kSaverOn = 0x01, kSaverEnhanced = 0x02;
// With the on bit clear the enhanced bit is ignored: 0x02 reads Off, 0x03 reads Enhanced.
int analogSaverValue(const F& field, const ImageBytes& image, int record) {
  const unsigned stored = readPlace(field, image, record);
  if (!(stored & kSaverOn)) return 0;
  return (stored & kSaverEnhanced) ? 2 : 1;
}
void storeAnalogSaver(const F& field, ImageBytes& image, unsigned position) {
  // Positions 0, 1, 2 store 0x00, 0x01, 0x03.
  writePlace(field, image, 0, position == 0 ? 0 : position == 1 ? kSaverOn : kSaverOn | kSaverEnhanced);
}

// Off, or on with an interval of 2..15 units (position 1..14). Off keeps
// the interval.
constexpr unsigned kDigitalSaverIntervalMask = 0x0F, kDigitalSaverOn = 0x10;
// Reads the byte directly rather than through readPlace. Stored 0x13 is interval 3, position 2,
// "240 ms"; an on byte with interval 0 gives -1, which itemText shows as empty.
int digitalSaverValue(const F& field, const ImageBytes& image, int record) {
  const unsigned stored = field.bytes(image, record)[field.place.offset];
  if (!(stored & kDigitalSaverOn)) return 0;
  return static_cast<int>(stored & kDigitalSaverIntervalMask) - 1;
}
void storeDigitalSaver(const F& field, ImageBytes& image, unsigned position) {
  // Turning off clears only the on bit, so a later switch on through the page sees the old
  // interval; position 14 stores 0x1F.
  if (position == 0) setBits(image, field.place.offset, kDigitalSaverOn, 0);
  else setBits(image, field.place.offset, kDigitalSaverOn | kDigitalSaverIntervalMask, kDigitalSaverOn | (position + 1));
}

// -3 .. 3 as a signed byte; another byte is none of the list.
constexpr int kMicSensitivityLowest = -3;
int micSensitivityValue(const F& field, const ImageBytes& image, int record) {
  // The byte is taken as a signed value shifted by 3: 0xFD gives (253 + 3) % 256 = 0 (-3), 0x03
  // gives 6 (3), and 0x04 gives 7, past the list, so -1.
  const int position = (static_cast<int>(readPlace(field, image, record)) - kMicSensitivityLowest) % 256;
  return position < field.itemCount ? position : -1;
}
void storeMicSensitivity(const F& field, ImageBytes& image, unsigned position) {
  // Position 0 stores -3 as 0xFD.
  writePlace(field, image, 0, static_cast<unsigned>(static_cast<int>(position) + kMicSensitivityLowest) & 0xFF);
}

// A byte past the list shows the first item.
int rxEqualizerValue(const F& field, const ImageBytes& image, int record) {
  // Stored 5 with three items reads as position 0, "Normal".
  const int stored = static_cast<int>(readPlace(field, image, record));
  return stored < field.itemCount ? stored : 0;
}
// The position is written unchanged, for lists whose byte is simply the index.
void storePosition(const F& field, ImageBytes& image, unsigned position) { writePlace(field, image, 0, position); }

// ---- Numbers with arrows ----

// The byte holds the shown value divided by the range's step.
int numberValue(const F& field, const ImageBytes& image, int record) {
  // Call hang time with step 500: stored 3 reads 1500 ms, and entering 1500 stores 1500 / 500 = 3.
  return static_cast<int>(readPlace(field, image, record)) * field.range->step;
}
// The language argument is unused; numbers read the same in both.
std::string numberText(const F& field, const ImageBytes& image, int record, int) {
  return numericText(*field.range, numberValue(field, image, record));
}
// Unlike the list stores, this writes to the record it is given.
RowEntry enterNumber(const F& field, ImageBytes& image, int record, const std::string& value) {
  const auto n = typedNumber(*field.range, value);
  if (!n) return refused(rangeText(*field.range));
  writePlace(field, image, record, static_cast<unsigned>(*n / field.range->step));
  return entered();
}

// A time-out's bit that says whether it has a limit follows it.
template <std::size_t TimeOut, std::size_t Active, unsigned ActiveMask>
void timeOutActive(ImageBytes& image, int) {
  // Used as a time-out field's `after` step: the active bit is set when the time-out byte is
  // nonzero and cleared when it is 0, the no-limit value.
  setBits(image, Active, ActiveMask, image[TimeOut] != 0 ? ActiveMask : 0);
}

// The byte holds the value divided by the step, so each highest value fits a byte: 600 / 10 = 60
// and 5100 / 20 = 255. The last member is the box's width, the widest value's digit count ("10000"
// is five).
const NumericRange kTotRange{10, 600, 10, true, 3};
const NumericRange kTotWarningRange{1, 10, 1, false, 2};
const NumericRange kCallAlertRange{5, 1200, 5, true, 4};
const NumericRange kCallHangRange{0, 7000, 500, false, 4};
const NumericRange kAnalogHangRange{0, 10000, 100, false, 5};
const NumericRange kPreambleRange{0, 5100, 20, false, 4};
const NumericRange kScanHangRange{500, 10000, 500, false, 5};
const NumericRange kPriorityIntervalRange{750, 5000, 250, false, 4};

// ---- User tones ----

std::string tplTextOf(const F& field, const ImageBytes& image, int, int) {
  // The word is tenths of a hertz: 885 shows as "88.5", always with one decimal.
  const unsigned word = readWord(image, field.place.offset);
  return std::to_string(word / 10) + "." + std::to_string(word % 10);
}

// The frequency word goes to the field's place, the coefficients to the tone's own slot of the
// separate coefficient table.
void storeTone(const F& field, ImageBytes& image, int tone, double hz) {
  const TplValues v = tplValues(hz);
  // Tone 1 (index 1) starts its coefficients at kUserTplCoefficients + 4.
  const std::size_t coefficients = kUserTplCoefficients + kUserToneCoefficientsSize * static_cast<std::size_t>(tone);
  writeWord(image, field.place.offset, v.word);
  writeWord(image, coefficients, v.c1);
  writeWord(image, coefficients + 2, v.c2);
}

// The box takes up to five digits and points; a number has one point.
template <int Tone>
RowEntry enterTpl(const F& field, ImageBytes& image, int, const std::string& value) {
  // The length is checked before parsing so that a text too long for the box is refused even when
  // it is a valid number.
  const bool typed = value.size() <= static_cast<std::size_t>(field.maxLength) && isDecimalText(value);
  const auto hz = typed ? parseTpl(value) : std::nullopt;
  if (!hz) return refused(kToneTakes);
  storeTone(field, image, Tone, *hz);
  return entered();
}

// ---- Radio ID ----

std::string radioIdTextOf(const F& field, const ImageBytes& image, int, int) {
  // Nibbles above 9 show as hex letters rather than being refused.
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < kRadioIdDigits; ++i) {
    const std::uint8_t byte = image[field.place.offset + i / 2];
    const unsigned nibble = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    // Leading zero nibbles are skipped: bytes 00 00 12 30 give "123", and all zeros give "".
    if (text.empty() && nibble == 0) continue;
    text.push_back(kHexDigits[nibble]);
  }
  return text;
}

// The leading digits, stored right-aligned; nothing for none, more than
// seven or 0.
std::optional<std::string> storeRadioId(const F& field, ImageBytes& image, const std::string& text) {
  // Only the digits before the first other character count: "12ab" stores 12.
  std::string digits;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    digits.push_back(c);
  }
  // The image is written only after both checks pass, so a refused text leaves it untouched.
  if (digits.size() > kRadioIdDigits) return std::nullopt;
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  // Covers both an empty digit run and all zeros, such as "000".
  if (firstNonZero == std::string::npos) return std::nullopt;
  // "123" becomes "0000123"; the eighth nibble, past the seventh digit, is written as 0.
  const std::string padded = std::string(kRadioIdDigits - digits.size(), '0') + digits;
  for (std::size_t i = 0; i < kRadioIdSize; ++i) {
    const unsigned high = static_cast<unsigned>(padded[2 * i] - '0');
    const unsigned low = 2 * i + 1 < kRadioIdDigits ? static_cast<unsigned>(padded[2 * i + 1] - '0') : 0;
    image[field.place.offset + i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  // Digits without leading zeros, "0012" giving "12", which is the form normalRadioId returns.
  return digits.substr(firstNonZero);
}

RowEntry enterRadioId(const F& field, ImageBytes& image, int, const std::string& value) {
  // The checks short-circuit, so storeRadioId writes only when the first two pass; "00000012" is
  // refused for its eight characters although it is 12.
  if (wholeNumber(value) < 0 || value.size() > kRadioIdDigits || !storeRadioId(field, image, value))
    return refused(kRadioIdTakes);
  return entered();
}

// ---- The declarations ----

template <std::size_t N>
F choice(const BiText& label, FieldPlace place, const BiText (&items)[N]) {
  // The item count comes from the array's size, so a list cannot disagree with its length.
  return {.label = label, .place = place, .kind = K::Choice, .items = items, .itemCount = static_cast<int>(N)};
}
F check(const BiText& label, const BiText& pageLabel, FieldPlace place) {
  // The page label is kept by address, so callers pass labels of static storage, as in L below.
  F field{.label = label, .place = place, .kind = K::Check};
  field.pageLabel = &pageLabel;
  return field;
}
// A number with arrows; a range with no limit takes the infinity sign or 0.
F number(const BiText& label, const BiText* pageLabel, std::size_t offset, const NumericRange& range,
         void (*after)(ImageBytes&, int) = nullptr) {
  // A range with no limit takes the no-limit form in place of a plain number; the box width and
  // range share one NumericRange.
  return {.label = label, .pageLabel = pageLabel, .place = byteAt(offset), .kind = K::Number,
          .form = range.noLimit ? ValueForm::NumberOrNoLimit : ValueForm::Number, .keys = kDigitKeys,
          .maxLength = range.maxChars, .range = &range, .value = numberValue, .text = numberText,
          .enter = enterNumber, .after = after};
}
template <int Tone>
F userTone(const BiText& label, const BiText& pageLabel) {
  // One `Tone` picks both the frequency word's place and enterTpl<Tone>, so the word and the
  // coefficients always belong to the same tone.
  return {.label = label, .pageLabel = &pageLabel, .place = customAt(kUserTplTable + kUserToneWordSize * Tone), .kind = K::Text,
          .form = ValueForm::Number, .keys = kDecimalKeys, .maxLength = static_cast<int>(kTplLength),
          .text = tplTextOf, .enter = enterTpl<Tone>};
}

// The labels `show` prints and, where they read otherwise, the page's.
namespace L {
// Page labels keep the page's own trailing and leading blanks, as they read there.
const BiText kChannelAnnouncementPage{"Channel Announcement    ", "信道提示"};
const BiText kVoiceAnnouncementPage{"Voice Announcement    ", "语音提示"};
const BiText kQuickKeyOverridePage{"Quick Key Override    ", "屏蔽快捷键"};
const BiText kLowBatteryAlertTonePage{"Low Battery Alert Tone    ", "低电量提示音"};
const BiText kDisabledAllTonesPage{"Disabled All Tones    ", "禁用所有提示音"};
const BiText kStandbyCurrent{"Disable Optimization of Standby Current", "禁用待机电流优化"};
const BiText kStandbyCurrentPage{"  Disable Optimization of Standby Current", "  禁用待机电流优化"};
const BiText kAnalogTotPage{"TOT (sec)", "模拟 TOT (sec)"};
const BiText kTotWarning{"Time Out Warning Timer (sec)", "超时警告计时器 (sec)"};
// Indexed 0 to 2 by the analog table's three user tones.
const BiText kTplPage[kUserTplCount] = {{"TPL 1 (Hz)", "用户定义的音调私线 1 (Hz)"},
                                        {"TPL 2 (Hz)", "用户定义的音调私线 2 (Hz)"},
                                        {"TPL 3 (Hz)", "用户定义的音调私线 3 (Hz)"}};
const BiText kIndividualCallsPage{"Individual Calls     ", "单呼"};
const BiText kRadioEnableDisableDecodePage{"Radio Enable/ Disable Decode     ", "对讲机启用/禁用解码"};
const BiText kRadioCheckDecodePage{"Radio Check Decode     ", "对讲机检测解码"};
const BiText kRemoteMonitorDecodePage{"Remote Monitor Decode     ", "远程监听解码"};
const BiText kVoiceCallTot{"Voice Call TOT (sec)", "语音呼叫 TOT (sec)"};
const BiText kVoiceCallTotWarning{"Voice Call Time Out Timer (sec)", "语音呼叫超时警告计时器 (sec)"};
const BiText kVoiceCallTotWarningPage{"Voice Call Time Out Warning Timer (sec)", "语音呼叫超时警告计时器 (sec)"};
const BiText kDataTot{"Data TOT (sec)", "数据TOT (sec)"};
const BiText kDataTotWarning{"Data Time Out Timer (sec)", "数据超时警告计时器 (sec)"};
const BiText kDataTotWarningPage{"Data Time Out Warning Timer (sec)", "数据超时警告计时器 (sec)"};
const BiText kChannelFreeIndicationTonePage{"Channel Free Indication Tone     ", "信道空闲提示音"};
const BiText kCallAlertDuration{"Call Alert Tone Duration (sec)", "呼叫提示音持续时间 (sec)"};
const BiText kGroupCallHangTimePage{"Group Call Hang Time (ms)", "组呼闲置时间 (msec)"};
const BiText kIndividualCallHangTimePage{"Individual Call Hang Time (ms)", "单呼闲置时间 (msec)"};
const BiText kAnalogHangTimePage{"Analog Hang Time (ms)", "模拟闲置时间 (msec)"};
const BiText kPreambleDurationPage{"Extended Preamble Duration (ms)", "扩展前序时间 (msec)"};
const BiText kNoiseSuppressorPage{"Noise Suppressor     ", "噪音抑制器"};
const BiText kScanDigitalHangPage{"Digital Hang Time (ms)", "数字闲置时间 (msec)"};
const BiText kScanAnalogHangPage{"Analog Hang Time (ms)", "模拟闲置时间 (msec)"};
const BiText kPriorityIntervalPage{"Priority Scan Interval Time (ms)", "优先级扫描间隔时间 (msec)"};
const BiText kTalkback{"Talkback", "对讲"};
}  // namespace L

// A list of the V6k's page that the V6M has no field for, coded its own way;
// the printed report has no place for it.
template <std::size_t N, void (*Store)(const F&, ImageBytes&, unsigned)>
F v6kList(const BiText& label, std::size_t offset, const BiText (&items)[N],
          int (*value)(const F&, const ImageBytes&, int)) {
  // The field applies only to V6k images and is left out of the printed report.
  F field = choice(label, byteAt(offset), items);
  field.applies = isV6k;
  field.value = value;
  field.text = itemText;
  field.enter = enterItem<Store>;
  field.inReport = false;
  return field;
}

// The order of each vector must follow its field enumeration, since settingsField uses the
// enumeration value as the position.
std::vector<F> generalFields() {
  const F mic = v6kList<std::size(kMicSensitivities), storeMicSensitivity>(
      {"Mic Sensitivity Level", "麦克风灵敏度"}, kMicSensitivity, kMicSensitivities, micSensitivityValue);
  // Shares the kAnnounceOptions byte with the announcement checks under its own mask.
  F standby = check(L::kStandbyCurrent, L::kStandbyCurrentPage, bits(kAnnounceOptions, kStandbyOptimizationOff));
  standby.inReport = false;
  return {
      choice({"Battery Type", "电池类型"}, bits(kToneOptions, 0x30), kBatteryTypes),
      check({"Channel Announcement", "信道提示"}, L::kChannelAnnouncementPage, bits(kAnnounceOptions, 0x01)),
      check({"Voice Announcement", "语音提示"}, L::kVoiceAnnouncementPage, bits(kAnnounceOptions, 0x02)),
      check({"Quick key Ovrride", "屏蔽快捷键"}, L::kQuickKeyOverridePage, bits(kAnnounceOptions, 0x08)),
      check({"Low Battery Alert Tone", "低电量提示音"}, L::kLowBatteryAlertTonePage, bits(kToneOptions, 0x02)),
      check({"Disabled All Tones", "禁用所有提示音"}, L::kDisabledAllTonesPage, bits(kAnnounceOptions, 0x04)),
      choice({"Talk Permit Tone", "通话许可音"}, bits(kToneOptions, 0x0C), kTalkPermitTones),
      mic,
      standby,
  };
}

std::vector<F> analogFields() {
  // The saver owns bits 0x03 of kAnalogSaver; the analog TOT's `after` step sets bit 0x80 of the
  // same byte.
  F saver = choice({"Analog Battery Saver", "模拟电池节能器"}, bits(kAnalogSaver, kSaverOn | kSaverEnhanced),
                   kAnalogSavers);
  saver.value = analogSaverValue;
  saver.text = itemText;
  saver.enter = enterItem<storeAnalogSaver>;
  return {
      saver,
      number({"Analog TOT (sec)", "模拟 TOT (sec)"}, &L::kAnalogTotPage, kAnalogTot, kTotRange,
             timeOutActive<kAnalogTot, kAnalogSaver, 0x80>),
      number(L::kTotWarning, nullptr, kAnalogTotWarning, kTotWarningRange),
      userTone<0>({"User Defined TPL 1 (Hz)", "用户定义的音调私线 1 (Hz)"}, L::kTplPage[0]),
      userTone<1>({"User Defined TPL 2 (Hz)", "用户定义的音调私线 2 (Hz)"}, L::kTplPage[1]),
      userTone<2>({"User Defined TPL 3 (Hz)", "用户定义的音调私线 3 (Hz)"}, L::kTplPage[2]),
  };
}

std::vector<F> digitalFields() {
  // The list is static, so `data()` stays valid for the table's life.
  const std::vector<BiText>& savers = digitalSavers();
  // The kDigitalSaver byte is shared: the saver uses bits 0x1F, the voice and data TOT active bits
  // are 0x20 and 0x40.
  F saver{.label = {"Digital Battery Saver", "数字电池节能器"}, .place = customAt(kDigitalSaver), .kind = K::Choice,
          .items = savers.data(), .itemCount = static_cast<int>(savers.size()), .value = digitalSaverValue,
          .text = itemText, .enter = enterItem<storeDigitalSaver>};
  const F equalizer = v6kList<std::size(kRxEqualizers), storePosition>({"RX Equalizer", "接收均衡器"}, kRxEqualizer,
                                                                       kRxEqualizers, rxEqualizerValue);
  return {
      {.label = kRadioIdRowLabel, .place = customAt(kRadioId), .kind = K::Text, .form = ValueForm::Number,
       .keys = kDigitKeys, .maxLength = static_cast<int>(kRadioIdDigits), .text = radioIdTextOf,
       .enter = enterRadioId},
      check({"Individual Calls", "单呼"}, L::kIndividualCallsPage, bits(kDigitalDecodeOptions, 0x40)),
      check({"Radio Enable/Disable Decode", "对讲机启用/禁用解码"}, L::kRadioEnableDisableDecodePage,
            bits(kDigitalDecodeOptions, 0x20)),
      check({"Radio Check Decode", "对讲机检测解码"}, L::kRadioCheckDecodePage, bits(kDigitalDecodeOptions, 0x02)),
      check({"Remote Monitor Decode", "远程监听解码"}, L::kRemoteMonitorDecodePage, bits(kDigitalDecodeOptions, 0x08)),
      saver,
      number(L::kVoiceCallTot, nullptr, kVoiceCallTot, kTotRange, timeOutActive<kVoiceCallTot, kDigitalSaver, 0x20>),
      number(L::kVoiceCallTotWarning, &L::kVoiceCallTotWarningPage, kVoiceCallTotWarning, kTotWarningRange),
      number(L::kDataTot, nullptr, kDataTot, kTotRange, timeOutActive<kDataTot, kDigitalSaver, 0x40>),
      number(L::kDataTotWarning, &L::kDataTotWarningPage, kDataTotWarning, kTotWarningRange),
      check({"Channel Free Indication Tone", "信道空闲提示音"}, L::kChannelFreeIndicationTonePage,
            bits(kDigitalDecodeOptions, 0x80)),
      number(L::kCallAlertDuration, nullptr, kCallAlertDuration, kCallAlertRange),
      number({"Group Call Hang Time (msec)", "组呼闲置时间 (msec)"}, &L::kGroupCallHangTimePage, kGroupCallHangTime,
             kCallHangRange),
      number({"Individaul Call Hang Time (msec)", "单呼闲置时间 (msec)"}, &L::kIndividualCallHangTimePage,
             kIndividualCallHangTime, kCallHangRange),
      number({"Analog Hang Time (msec)", "模拟闲置时间 (msec)"}, &L::kAnalogHangTimePage, kAnalogHangTime,
             kAnalogHangRange),
      number({"Extended Preamble Duration (msec)", "扩展前序时间 (msec)"}, &L::kPreambleDurationPage,
             kPreambleDuration, kPreambleRange),
      check({"Noise Suppressor", "噪音抑制器"}, L::kNoiseSuppressorPage, bits(kNoiseSuppressorOptions, 0x08)),
      equalizer,
  };
}

// Talkback uses the same label for the report and the page.
std::vector<F> scanFields() {
  return {
      check(L::kTalkback, L::kTalkback, bits(kToneOptions, 0x01)),
      number({"Digital Hang Time (msec)", "数字闲置时间 (msec)"}, &L::kScanDigitalHangPage, kScanDigitalHangTime,
             kScanHangRange),
      number({"Analog Hang Time (msec)", "模拟闲置时间 (msec)"}, &L::kScanAnalogHangPage, kScanAnalogHangTime,
             kScanHangRange),
      number({"Priority Scan Interval Time (msec)", "优先级扫描间隔时间 (msec)"}, &L::kPriorityIntervalPage,
             kPriorityScanInterval, kPriorityIntervalRange),
  };
}

// A table over the whole image, made once.
template <std::vector<F> (*Declared)()>
const FieldTable& imageTable() {
  // One static per page, built on the first call; the language makes this initialization happen
  // once even across threads.
  static const FieldTable table(kWholeImageLayout, Declared());
  return table;
}

template <class Field>
const FieldDeclaration& fieldOf(const FieldTable& table, Field field) {
  // The enumeration value is the field's position in the declared vector, with no other lookup.
  return table.fields[static_cast<std::size_t>(field)];
}
}  // namespace

const FieldTable& generalSettingsFields() { return imageTable<generalFields>(); }
const FieldTable& analogSettingsFields() { return imageTable<analogFields>(); }
const FieldTable& digitalSettingsFields() { return imageTable<digitalFields>(); }
const FieldTable& scanSettingsFields() { return imageTable<scanFields>(); }

const FieldDeclaration& settingsField(GeneralField field) { return fieldOf(generalSettingsFields(), field); }
const FieldDeclaration& settingsField(AnalogField field) { return fieldOf(analogSettingsFields(), field); }
const FieldDeclaration& settingsField(DigitalField field) { return fieldOf(digitalSettingsFields(), field); }
const FieldDeclaration& settingsField(ScanField field) { return fieldOf(scanSettingsFields(), field); }
const FieldDeclaration& userToneField(int tone) {
  // Takes Tpl1, Tpl2, Tpl3 as consecutive in AnalogField, matching userTone<0>, <1>, <2>; `tone`
  // is 0 to 2.
  return settingsField(static_cast<AnalogField>(static_cast<int>(AnalogField::Tpl1) + tone));
}

RowEntry enterSetting(const FieldDeclaration& field, ImageBytes& image, int value) {
  // A number is turned into the text a user would type and goes through enterField, so the range
  // check and any `after` step run as for typed input. A field that is not a check must have a
  // range.
  const std::string text = field.kind == FieldKind::Check ? checkText(value != 0, 0) : numericText(*field.range, value);
  return enterField(field, image, 0, text);
}

// Record 0 and language 0; the Radio ID text is the same in both languages.
std::string radioIdText(const ImageBytes& image) { return fieldText(settingsField(DigitalField::RadioId), image, 0, 0); }

std::optional<std::string> commitRadioId(ImageBytes& image, const std::string& text) {
  // Returns the stored digits without leading zeros, or nothing with the image unchanged.
  return storeRadioId(settingsField(DigitalField::RadioId), image, text);
}

// Writes the tone's frequency word and its coefficient pair.
void storeTpl(ImageBytes& image, int tone, double hz) { storeTone(userToneField(tone), image, tone, hz); }

// Tenths shown with one decimal, as tplTextOf makes them.
std::string tplText(const ImageBytes& image, int tone) { return fieldText(userToneField(tone), image, 0, 0); }
