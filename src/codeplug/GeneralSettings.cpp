#include "GeneralSettings.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kNone = -1;

// clang-format off
const std::array<NumericFieldRule, kNumericFieldCount> kNumericFields = {{
  {NumericField::AnalogTot, {"TOT (sec)", "模拟 TOT (sec)"},
   {10, 600, 10, true, 3}, kAnalogTot, 10, kAnalogSaver, 0x80, 60, 6, true, false, 1},
  {NumericField::AnalogTotWarning, {"Time Out Warning Timer (sec)", "超时警告计时器 (sec)"},
   {1, 10, 1, false, 2}, kAnalogTotWarning, 1, 0, 0, kNone, 0, true, false, kNone},
  {NumericField::VoiceCallTot, {"Voice Call TOT (sec)", "语音呼叫 TOT (sec)"},
   {10, 600, 10, true, 3}, kVoiceCallTot, 10, kDigitalSaver, 0x20, 60, 6, true, false, 3},
  {NumericField::VoiceCallTotWarning, {"Voice Call Time Out Warning Timer (sec)", "语音呼叫超时警告计时器 (sec)"},
   {1, 10, 1, false, 2}, kVoiceCallTotWarning, 1, 0, 0, kNone, 0, true, false, kNone},
  {NumericField::DataTot, {"Data TOT (sec)", "数据TOT (sec)"},
   {10, 600, 10, true, 3}, kDataTot, 10, kDigitalSaver, 0x40, 60, 6, true, false, 5},
  {NumericField::DataTotWarning, {"Data Time Out Warning Timer (sec)", "数据超时警告计时器 (sec)"},
   {1, 10, 1, false, 2}, kDataTotWarning, 1, 0, 0, kNone, 0, true, false, kNone},
  {NumericField::CallAlertDuration, {"Call Alert Tone Duration (sec)", "呼叫提示音持续时间 (sec)"},
   {5, 1200, 5, true, 4}, kCallAlertDuration, 5, 0, 0, 240, 0, true, false, kNone},
  {NumericField::GroupCallHangTime, {"Group Call Hang Time (ms)", "组呼闲置时间 (msec)"},
   {0, 7000, 500, false, 4}, kGroupCallHangTime, 500, 0, 0, 14, 8, true, false, kNone},
  {NumericField::IndividualCallHangTime, {"Individual Call Hang Time (ms)", "单呼闲置时间 (msec)"},
   {0, 7000, 500, false, 4}, kIndividualCallHangTime, 500, 0, 0, 14, 8, true, false, kNone},
  {NumericField::AnalogHangTime, {"Analog Hang Time (ms)", "模拟闲置时间 (msec)"},
   {0, 10000, 100, false, 5}, kAnalogHangTime, 100, 0, 0, kNone, 0, false, true, kNone},
  {NumericField::PreambleDuration, {"Extended Preamble Duration (ms)", "扩展前序时间 (msec)"},
   {0, 5100, 20, false, 4}, kPreambleDuration, 20, 0, 0, kNone, 0, false, true, kNone},
}};
// clang-format on

void setBits(ImageBytes& image, std::size_t offset, unsigned mask, unsigned value) {
  image[offset] = static_cast<std::uint8_t>((image[offset] & ~mask) | (value & mask));
}

// Hidden data-transfer fields: a word above `limit` is replaced by `value`.
struct WordRepair {
  std::size_t offset;
  unsigned limit;
  unsigned value;
};
constexpr WordRepair kWordRepairs[] = {
    {kMaxAckRxWait, 600, 30},
    {kAckTxDelay, 600, 5},
    {kDataModulationDelay, 6000, 400},
};
constexpr unsigned kTxWaitTimeMask = 0x07;
constexpr unsigned kTxWaitTimeLast = 4;
constexpr std::uint8_t kTxWaitTimeRepair = 2;

}  // namespace

const std::array<NumericFieldRule, kNumericFieldCount>& numericFields() { return kNumericFields; }

const NumericFieldRule& numericField(NumericField id) { return kNumericFields[static_cast<std::size_t>(id)]; }

int numericValue(const ImageBytes& image, const NumericFieldRule& rule) { return image[rule.offset] * rule.scale; }

void storeNumeric(ImageBytes& image, const NumericFieldRule& rule, int value) {
  image[rule.offset] = static_cast<std::uint8_t>(value / rule.scale);
  if (rule.activeMask != 0) setBits(image, rule.activeOffset, rule.activeMask, value != 0 ? rule.activeMask : 0);
}

void openGeneralSettings(ImageBytes& image) {
  writeWord(image, kSettingsBlockLength, kSettingsBlockLengthValue);
  for (const NumericFieldRule& rule : kNumericFields)
    if (rule.repairAbove >= 0 && image[rule.offset] > rule.repairAbove)
      image[rule.offset] = static_cast<std::uint8_t>(rule.repairTo);
  if ((image[kTxWaitTime] & kTxWaitTimeMask) > kTxWaitTimeLast) image[kTxWaitTime] = kTxWaitTimeRepair;
  for (const WordRepair& r : kWordRepairs)
    if (readWord(image, r.offset) > r.limit) writeWord(image, r.offset, static_cast<std::uint16_t>(r.value));
}

// ---- User-defined tones ----

TplValues tplValues(double hz) {
  const auto round = [](double x) { return static_cast<std::uint16_t>(static_cast<long>(x + 0.5)); };
  const double theta = 2.0 * hz / 1909.9;
  TplValues v;
  v.word = static_cast<std::uint16_t>(static_cast<long>(hz * 10.0));
  v.c1 = round(2048.0 * std::sqrt(1.999 * (1.0 - std::cos(theta))));
  v.c2 = round(1048576.0 - 2047.0 * 512.0 * std::cos(hz / 1909.9));
  return v;
}

std::optional<double> parseTpl(const std::string& text) {
  // The leading decimal number: digits, then a point and more digits.
  double value = 0;
  double scale = 0;   // 0 before the point, then 0.1, 0.01, ...
  bool any = false;
  for (const char c : text) {
    if (c == '.' && scale == 0) {
      scale = 0.1;
    } else if (c >= '0' && c <= '9') {
      any = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else {
      break;
    }
  }
  if (!any || value == 0 || value < 67.0 || value > 255.0) return std::nullopt;
  return value;
}

void storeTpl(ImageBytes& image, int tone, double hz) {
  const TplValues v = tplValues(hz);
  const auto i = static_cast<std::size_t>(tone);
  writeWord(image, kUserTplTable + 2 * i, v.word);
  writeWord(image, kUserTplCoefficients + 4 * i, v.c1);
  writeWord(image, kUserTplCoefficients + 4 * i + 2, v.c2);
}

std::string tplText(const ImageBytes& image, int tone) {
  const unsigned word = readWord(image, kUserTplTable + 2 * static_cast<std::size_t>(tone));
  return std::to_string(word / 10) + "." + std::to_string(word % 10);
}

// ---- Radio ID ----

std::string radioIdText(const ImageBytes& image) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < 7; ++i) {
    const std::uint8_t byte = image[kRadioId + i / 2];
    const unsigned nibble = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    if (text.empty() && nibble == 0) continue;
    text.push_back(kDigits[nibble]);
  }
  return text;
}

std::optional<std::string> commitRadioId(ImageBytes& image, const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    digits.push_back(c);
  }
  if (digits.size() > 7) return std::nullopt;
  const std::size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return std::nullopt;   // empty or 0
  const std::string padded = std::string(7 - digits.size(), '0') + digits;
  for (std::size_t i = 0; i < kRadioIdSize; ++i) {
    const unsigned high = static_cast<unsigned>(padded[2 * i] - '0');
    const unsigned low = 2 * i + 1 < 7 ? static_cast<unsigned>(padded[2 * i + 1] - '0') : 0;
    image[kRadioId + i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return digits.substr(firstNonZero);
}

// ---- Password ----

void storePassword(ImageBytes& image, const std::string& bytes) {
  for (std::size_t i = 0; i < kPasswordSize; ++i)
    image[kPassword + i] = i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
}

// ---- Lists ----

namespace {
const std::vector<BiText> kBatteryTypes = {{"Ni-MH", "镍氢"}, {"Li-ion", "锂离子"}};
const std::vector<BiText> kTalkPermitTones = {
    {"None", "无"}, {"Analog", "模拟"}, {"Digital", "数字"}, {"Analog + Digital", "模拟+ 数字"}};
const std::vector<BiText> kAnalogSavers = {{"Off", "关"}, {"Normal", "普通"}, {"Enhanced", "增强型"}};
const std::vector<BiText> kRxEqualizers = {
    {"Normal", "普通"}, {"Bass booster", "低音助推器"}, {"Treble booster", "高音助推器"}};
const std::vector<BiText> kMicSensitivities = {
    {"-3", "-3"}, {"-2", "-2"}, {"-1", "-1"}, {"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}};

// "Off" then "160 ms" ... "1200 ms" in steps of 80 ms, the same in both
// languages. The texts live as long as the program.
std::vector<BiText> makeDigitalSavers() {
  static std::vector<std::string> texts;
  std::vector<BiText> items{{"Off", "关"}};
  texts.reserve(14);
  for (int n = 2; n <= 15; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d ms", n * 80);
    texts.emplace_back(text);
  }
  for (const std::string& t : texts) items.push_back({t.c_str(), t.c_str()});
  return items;
}

constexpr unsigned kBatteryTypeShift = 4, kBatteryTypeMask = 0x30;
constexpr unsigned kTalkPermitShift = 2, kTalkPermitMask = 0x0C;
constexpr unsigned kAnalogSaverOn = 0x01, kAnalogSaverEnhanced = 0x02;
constexpr unsigned kDigitalSaverIntervalMask = 0x0F, kDigitalSaverOn = 0x10;
constexpr int kMicSensitivityOffset = 3;
}  // namespace

const std::vector<BiText>& batteryTypeItems() { return kBatteryTypes; }
const std::vector<BiText>& talkPermitToneItems() { return kTalkPermitTones; }
const std::vector<BiText>& analogSaverItems() { return kAnalogSavers; }
const std::vector<BiText>& digitalSaverItems() {
  static const std::vector<BiText> items = makeDigitalSavers();
  return items;
}
const std::vector<BiText>& rxEqualizerItems() { return kRxEqualizers; }
const std::vector<BiText>& micSensitivityItems() { return kMicSensitivities; }

int batteryTypePosition(const ImageBytes& image) {
  const int code = static_cast<int>((image[kToneOptions] & kBatteryTypeMask) >> kBatteryTypeShift);
  return code < static_cast<int>(kBatteryTypes.size()) ? code : -1;
}
void storeBatteryType(ImageBytes& image, int position) {
  setBits(image, kToneOptions, kBatteryTypeMask, static_cast<unsigned>(position) << kBatteryTypeShift);
}

int talkPermitTonePosition(const ImageBytes& image) {
  return static_cast<int>((image[kToneOptions] & kTalkPermitMask) >> kTalkPermitShift);
}
void storeTalkPermitTone(ImageBytes& image, int position) {
  setBits(image, kToneOptions, kTalkPermitMask, static_cast<unsigned>(position) << kTalkPermitShift);
}

int analogSaverPosition(const ImageBytes& image) {
  const unsigned b = image[kAnalogSaver];
  if (!(b & kAnalogSaverOn)) return 0;
  return (b & kAnalogSaverEnhanced) ? 2 : 1;
}
void storeAnalogSaver(ImageBytes& image, int position) {
  const unsigned bits = position == 0 ? 0 : position == 1 ? kAnalogSaverOn : kAnalogSaverOn | kAnalogSaverEnhanced;
  setBits(image, kAnalogSaver, kAnalogSaverOn | kAnalogSaverEnhanced, bits);
}

int digitalSaverPosition(const ImageBytes& image) {
  const unsigned b = image[kDigitalSaver];
  if (!(b & kDigitalSaverOn)) return 0;
  return static_cast<int>(b & kDigitalSaverIntervalMask) - 1;
}
void storeDigitalSaver(ImageBytes& image, int position) {
  if (position == 0) {
    setBits(image, kDigitalSaver, kDigitalSaverOn, 0);
  } else {
    setBits(image, kDigitalSaver, kDigitalSaverOn | kDigitalSaverIntervalMask,
            kDigitalSaverOn | static_cast<unsigned>(position + 1));
  }
}

int micSensitivityPosition(const ImageBytes& image) {
  const int position = (image[kMicSensitivity] + kMicSensitivityOffset) % 256;
  return position < static_cast<int>(kMicSensitivities.size()) ? position : -1;
}
void storeMicSensitivity(ImageBytes& image, int position) {
  image[kMicSensitivity] = static_cast<std::uint8_t>(position - kMicSensitivityOffset);
}

int rxEqualizerPosition(const ImageBytes& image) {
  const int b = image[kRxEqualizer];
  return b < static_cast<int>(kRxEqualizers.size()) ? b : 0;
}
void storeRxEqualizer(ImageBytes& image, int position) { image[kRxEqualizer] = static_cast<std::uint8_t>(position); }

// ---- Check boxes ----

namespace Checks {
const CheckField kChannelAnnouncement{{"Channel Announcement    ", "信道提示"}, kAnnounceOptions, 0x01};
const CheckField kVoiceAnnouncement{{"Voice Announcement    ", "语音提示"}, kAnnounceOptions, 0x02};
const CheckField kDisabledAllTones{{"Disabled All Tones    ", "禁用所有提示音"}, kAnnounceOptions, 0x04};
const CheckField kQuickKeyOverride{{"Quick Key Override    ", "屏蔽快捷键"}, kAnnounceOptions, 0x08};
const CheckField kLowBatteryAlertTone{{"Low Battery Alert Tone    ", "低电量提示音"}, kToneOptions, 0x02};
const CheckField kRadioCheckDecode{{"Radio Check Decode     ", "对讲机检测解码"}, kDigitalDecodeOptions, 0x02};
const CheckField kRemoteMonitorDecode{{"Remote Monitor Decode     ", "远程监听解码"}, kDigitalDecodeOptions, 0x08};
const CheckField kRadioEnableDisableDecode{
    {"Radio Enable/ Disable Decode     ", "对讲机启用/禁用解码"}, kDigitalDecodeOptions, 0x20};
const CheckField kIndividualCalls{{"Individual Calls     ", "单呼"}, kDigitalDecodeOptions, 0x40};
const CheckField kChannelFreeIndicationTone{
    {"Channel Free Indication Tone     ", "信道空闲提示音"}, kDigitalDecodeOptions, 0x80};
const CheckField kNoiseSuppressor{{"Noise Suppressor     ", "噪音抑制器"}, kNoiseSuppressorOptions, 0x08};
const CheckField kStandbyCurrentOff{{"  Disable Optimization of Standby Current", "  禁用待机电流优化"},
                                     kAnnounceOptions, kStandbyOptimizationOff};
}  // namespace Checks

bool checkValue(const ImageBytes& image, const CheckField& field) { return (image[field.offset] & field.mask) != 0; }

void storeCheck(ImageBytes& image, const CheckField& field, bool on) {
  setBits(image, field.offset, field.mask, on ? field.mask : 0);
}

std::string listText(const std::vector<BiText>& items, int position, int language) {
  if (position < 0 || position >= static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(position)].in(language);
}

std::string checkText(bool on, int language) {
  static const BiText kEnabled{"Enabled", "启用"}, kDisabled{"Disabled", "禁止"};
  return (on ? kEnabled : kDisabled).in(language);
}
