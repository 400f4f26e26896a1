// The radio-wide sections of the codeplug as text: device information,
// general, analog and digital settings, buttons, one-touch access and the
// text messages, with the report's labels. Values are the texts the pages
// show, so they are taken from a copy of the image with the pages' opening
// repairs applied.
#include "ButtonSettings.h"
#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "DeviceInfo.h"
#include "GeneralSettings.h"
#include "TextMessages.h"

namespace RadioSectionTitles {
const BiText kDeviceInformation{"Device Information", "设备信息"};
const BiText kGeneralSettings{"General Settings", "常规设置"};
const BiText kAnalogSettings{"Analog Settings", "模拟设置"};
const BiText kDigitalSettings{"Digital Settings", "数字设置"};
const BiText kButtons{"Buttons", "按钮"};
const BiText kTextMessages{"Text Messages", "短信"};
}  // namespace RadioSectionTitles

std::string oneTouchSectionTitle(int entry, int language) {
  return std::string(ButtonTexts::kOneTouchAccess.in(language)) + " / " + std::to_string(entry);
}

const BiText kRadioIdRowLabel{"Radio ID", "对讲机ID"};
const BiText kStandbyCurrentLabel{"Disable Optimization of Standby Current", "禁用待机电流优化"};

namespace {
using namespace RadioSectionTitles;

std::string numericShown(const ImageBytes& image, NumericField id) {
  const NumericFieldRule& rule = numericField(id);
  return numericText(rule.range, numericValue(image, rule));
}

TextSection section(const BiText& title, int language) { return {title.in(language), {}}; }

void add(TextSection& s, const BiText& label, int language, std::string value) {
  s.rows.push_back({label.in(language), std::move(value)});
}

// A row the report's layout has no place for: `show`, `diff` and `apply`
// carry it, the printed report does not.
void addTextOnly(TextSection& s, const BiText& label, int language, std::string value) {
  s.rows.push_back({label.in(language), std::move(value), false});
}

// A list of the V6k's page that the V6M has no field for.
std::string v6kListText(const ImageBytes& image, const std::vector<BiText>& items, int position, int language) {
  return modelOf(image) == Model::V6k ? listText(items, position, language) : kNotApplicable;
}

void appendDeviceInformation(const ImageBytes& image, int language, TextSections& out) {
  TextSection s = section(kDeviceInformation, language);
  add(s, {"Model Number", "型号"}, language, modelNumberText(image));
  add(s, {"Ovrel Number", "Ovrel 编号"}, language, ovrelNumberText(image));
  add(s, {"Serial Number", "序列号"}, language, serialNumberText(image));
  add(s, {"Firmware Version", "固件版本"}, language, firmwareVersionText(image));
  add(s, {"Codeplug Version", "Codeplug 版本"}, language, codeplugVersionText(image));
  add(s, {"Frequency Range (MHz)", "频率范围 (MHz)"}, language, reportFrequencyRangeText(image));
  out.push_back(std::move(s));
}

void appendGeneralSettings(const ImageBytes& image, int language, TextSections& out) {
  const auto check = [&](const CheckField& f) { return checkText(checkValue(image, f), language); };
  TextSection s = section(kGeneralSettings, language);
  add(s, {"Battery Type", "电池类型"}, language, listText(batteryTypeItems(), batteryTypePosition(image), language));
  add(s, {"Channel Announcement", "信道提示"}, language, check(Checks::kChannelAnnouncement));
  add(s, {"Voice Announcement", "语音提示"}, language, check(Checks::kVoiceAnnouncement));
  add(s, {"Quick key Ovrride", "屏蔽快捷键"}, language, check(Checks::kQuickKeyOverride));
  add(s, {"Low Battery Alert Tone", "低电量提示音"}, language, check(Checks::kLowBatteryAlertTone));
  add(s, {"Disabled All Tones", "禁用所有提示音"}, language, check(Checks::kDisabledAllTones));
  add(s, {"Talk Permit Tone", "通话许可音"}, language,
      listText(talkPermitToneItems(), talkPermitTonePosition(image), language));
  addTextOnly(s, {"Mic Sensitivity Level", "麦克风灵敏度"}, language,
              v6kListText(image, micSensitivityItems(), micSensitivityPosition(image), language));
  addTextOnly(s, kStandbyCurrentLabel, language, check(Checks::kStandbyCurrentOff));
  out.push_back(std::move(s));

  TextSection a = section(kAnalogSettings, language);
  add(a, {"Analog Battery Saver", "模拟电池节能器"}, language,
      listText(analogSaverItems(), analogSaverPosition(image), language));
  add(a, {"Analog TOT (sec)", "模拟 TOT (sec)"}, language, numericShown(image, NumericField::AnalogTot));
  add(a, {"Time Out Warning Timer (sec)", "超时警告计时器 (sec)"}, language,
      numericShown(image, NumericField::AnalogTotWarning));
  add(a, {"User Defined TPL 1 (Hz)", "用户定义的音调私线 1 (Hz)"}, language, tplText(image, 0));
  add(a, {"User Defined TPL 2 (Hz)", "用户定义的音调私线 2 (Hz)"}, language, tplText(image, 1));
  add(a, {"User Defined TPL 3 (Hz)", "用户定义的音调私线 3 (Hz)"}, language, tplText(image, 2));
  out.push_back(std::move(a));

  TextSection d = section(kDigitalSettings, language);
  add(d, kRadioIdRowLabel, language, radioIdText(image));
  add(d, {"Individual Calls", "单呼"}, language, check(Checks::kIndividualCalls));
  add(d, {"Radio Enable/Disable Decode", "对讲机启用/禁用解码"}, language, check(Checks::kRadioEnableDisableDecode));
  add(d, {"Radio Check Decode", "对讲机检测解码"}, language, check(Checks::kRadioCheckDecode));
  add(d, {"Remote Monitor Decode", "远程监听解码"}, language, check(Checks::kRemoteMonitorDecode));
  add(d, {"Digital Battery Saver", "数字电池节能器"}, language,
      listText(digitalSaverItems(), digitalSaverPosition(image), language));
  add(d, {"Voice Call TOT (sec)", "语音呼叫 TOT (sec)"}, language, numericShown(image, NumericField::VoiceCallTot));
  add(d, {"Voice Call Time Out Timer (sec)", "语音呼叫超时警告计时器 (sec)"}, language,
      numericShown(image, NumericField::VoiceCallTotWarning));
  add(d, {"Data TOT (sec)", "数据TOT (sec)"}, language, numericShown(image, NumericField::DataTot));
  add(d, {"Data Time Out Timer (sec)", "数据超时警告计时器 (sec)"}, language,
      numericShown(image, NumericField::DataTotWarning));
  add(d, {"Channel Free Indication Tone", "信道空闲提示音"}, language, check(Checks::kChannelFreeIndicationTone));
  add(d, {"Call Alert Tone Duration (sec)", "呼叫提示音持续时间 (sec)"}, language,
      numericShown(image, NumericField::CallAlertDuration));
  add(d, {"Group Call Hang Time (msec)", "组呼闲置时间 (msec)"}, language,
      numericShown(image, NumericField::GroupCallHangTime));
  add(d, {"Individaul Call Hang Time (msec)", "单呼闲置时间 (msec)"}, language,
      numericShown(image, NumericField::IndividualCallHangTime));
  add(d, {"Analog Hang Time (msec)", "模拟闲置时间 (msec)"}, language,
      numericShown(image, NumericField::AnalogHangTime));
  add(d, {"Extended Preamble Duration (msec)", "扩展前序时间 (msec)"}, language,
      numericShown(image, NumericField::PreambleDuration));
  add(d, {"Noise Suppressor", "噪音抑制器"}, language, check(Checks::kNoiseSuppressor));
  addTextOnly(d, {"RX Equalizer", "接收均衡器"}, language,
              v6kListText(image, rxEqualizerItems(), rxEqualizerPosition(image), language));
  out.push_back(std::move(d));
}

void appendButtons(const ImageBytes& image, int language, TextSections& out) {
  using namespace ButtonTexts;
  TextSection s = section(kButtons, language);
  const BiText* buttons[kSideButtonCount] = {&kSideButton1, &kSideButton2};
  for (int b = 0; b < kSideButtonCount; ++b) {
    for (Press press : {Press::Short, Press::Long}) {
      const BiText& column = press == Press::Short ? kShortPress : kLongPress;
      s.rows.push_back({std::string(buttons[b]->in(language)) + " / " + column.in(language),
                        buttonText(image, b, press, language)});
    }
  }
  out.push_back(std::move(s));

  for (int e = 0; e < static_cast<int>(kOneTouchCount); ++e) {
    TextSection t{oneTouchSectionTitle(e + 1, language), {}};
    add(t, kCall, language, oneTouchCallText(image, e, language));
    add(t, kCallType, language, oneTouchTypeText(image, e, language));
    add(t, kTextMessage, language, oneTouchMessageText(image, e, language));
    out.push_back(std::move(t));
  }
}

void appendTextMessages(const ImageBytes& image, int language, TextSections& out) {
  TextSection s = section(kTextMessages, language);
  for (int k = 0; k < textMessageCount(image); ++k)
    s.rows.push_back({std::to_string(k + 1), textMessage(image, k)});
  out.push_back(std::move(s));
}

}  // namespace

void appendRadioSettingsText(const ImageBytes& stored, int language, TextSections& out) {
  ImageBytes image = stored;
  openGeneralSettings(image);
  openTextMessages(image);
  repairOneTouchEntries(image);
  appendDeviceInformation(image, language, out);
  appendGeneralSettings(image, language, out);
  appendButtons(image, language, out);
  appendTextMessages(image, language, out);
}
