// Entering the radio-wide sections: device information (not editable),
// general, analog and digital settings, buttons, one-touch access and the
// text messages, each value through the rule of its page.
#include <algorithm>
#include <optional>

#include "ButtonSettings.h"
#include "CodeplugText.h"
#include "EntryReasons.h"
#include "GeneralSettings.h"
#include "PatchRules.h"
#include "TextMessages.h"

namespace {

const BiText kToneTakes{"the tone takes 67.0 to 255.0 Hz, in tenths of a hertz", "音调可取 67.0 到 255.0 Hz，精确到 0.1 Hz"};
const BiText kRadioIdTakes{"the Radio ID takes 1 to 9999999", "电台ID可取 1 到 9999999"};
const BiText kNotWithOtherPress{"the list does not offer it with the button's other press", "按键另一种按法已选的功能下，列表不提供它"};
const BiText kNoButtonFunction{"no such button function", "没有这个按键功能"};
const BiText kOneTouchCallOffers{"the list offers None and the group and individual calls in use", "列表提供 无 和已使用的组呼与单呼"};
const BiText kCallTypeNotOffered{"the call type list of this entry does not offer it", "此条目的呼叫类型列表不提供它"};
const BiText kNoSuchMessage{"no text message reads so", "没有这样的短信"};

template <const CheckField& Field>
RowEntry enterCheck(ImageBytes& image, int, const std::string& value) {
  bool on = false;
  if (!parseCheckText(value, on)) return refused(checkValueReason());
  storeCheck(image, Field, on);
  return entered();
}

template <const std::vector<BiText>& (*Items)(), void (*Store)(ImageBytes&, int)>
RowEntry enterListItem(ImageBytes& image, int, const std::string& value) {
  const int position = findItem(Items(), value);
  if (position < 0) return refused(listOffersReason(Items()));
  Store(image, position);
  return entered();
}

template <NumericField Id>
RowEntry enterNumeric(ImageBytes& image, int, const std::string& value) {
  const NumericFieldRule& rule = numericField(Id);
  const auto n = typedNumber(rule.range, value);
  if (!n) return refused(rangeText(rule.range));
  storeNumeric(image, rule, *n);
  return entered();
}

template <int Tone>
RowEntry enterTpl(ImageBytes& image, int, const std::string& value) {
  // The box takes up to five digits and points; a number has one point.
  const bool typed = value.size() <= 5 && isDecimalText(value);
  const auto hz = typed ? parseTpl(value) : std::nullopt;
  if (!hz) return refused(kToneTakes);
  storeTpl(image, Tone, *hz);
  return entered();
}

RowEntry enterRadioId(ImageBytes& image, int, const std::string& value) {
  if (wholeNumber(value) < 0 || value.size() > 7 || !commitRadioId(image, value))
    return refused(kRadioIdTakes);
  return entered();
}

void openGeneral(ImageBytes& image, int) { openGeneralSettings(image); }

// ---- Buttons ----

template <int Button, Press P>
RowEntry enterButton(ImageBytes& image, int, const std::string& value) {
  const std::vector<int> offered = P == Press::Short ? shortPressCodes(buttonCodeAt(image, Button, Press::Long))
                                                     : longPressCodes(buttonCodeAt(image, Button, Press::Short));
  for (int code = 0; code <= kButtonFunctionLast; ++code) {
    const BiText* name = buttonFunctionName(code);
    if (name == nullptr || (value != name->en && value != name->zh)) continue;
    if (std::find(offered.begin(), offered.end(), code) == offered.end())
      return refused(kNotWithOtherPress);
    if (P == Press::Short) chooseShortPress(image, Button, code);
    else chooseLongPress(image, Button, code);
    return entered();
  }
  return refused(kNoButtonFunction);
}

void openButtons(ImageBytes& image, int) { repairOneTouchEntries(image); }

RowEntry enterOneTouchCall(ImageBytes& image, int entry, const std::string& value) {
  int call = -1;
  if (value == noCallText().en || value == noCallText().zh) call = 0;
  for (int n : selectableCalls(image))
    if (value == callName(n, 0) || value == callName(n, 1)) call = n;
  if (call < 0) return refused(kOneTouchCallOffers);
  chooseOneTouchCall(image, entry - 1, call);
  return entered();
}

RowEntry enterOneTouchType(ImageBytes& image, int entry, const std::string& value) {
  // Without a call the cell is grey, but it still shows the stored type: the
  // page changes it by picking a call that offers the type, choosing the
  // type, and going back to None.
  const bool noCall = oneTouchEntry(image, entry - 1).call == 0;
  const ImageBytes before = image;
  for (const int call : noCall ? selectableCalls(image) : std::vector<int>{0}) {
    if (noCall) chooseOneTouchCall(image, entry - 1, call);
    for (int type : offeredCallTypes(image, entry - 1)) {
      if (value != callTypeName(type).en && value != callTypeName(type).zh) continue;
      chooseOneTouchType(image, entry - 1, type);
      if (noCall) chooseOneTouchCall(image, entry - 1, 0);
      return entered();
    }
    image = before;
  }
  if (!noCall) return refused(kCallTypeNotOffered);
  // No call of this codeplug offers it (a codeplug without calls, say): the
  // grey cell still holds any type, as the codeplug it comes from held it.
  for (int type = 0; type < kCallTypeCount; ++type) {
    if (value != callTypeName(type).en && value != callTypeName(type).zh) continue;
    chooseOneTouchType(image, entry - 1, type);
    return entered();
  }
  return refused(kCallTypeNotOffered);
}

RowEntry enterOneTouchMessage(ImageBytes& image, int entry, const std::string& value) {
  if (!oneTouchMessageApplies(image, entry - 1)) return notEditable();   // the cell is grey
  for (int k = 0; k < textMessageCount(image); ++k) {
    if (textMessage(image, k) != value) continue;
    chooseOneTouchMessage(image, entry - 1, k);
    return entered();
  }
  return refused(kNoSuchMessage);
}

// ---- Text messages ----

void openMessages(ImageBytes& image, int) { openTextMessages(image); }

// Row n of the grid: an existing message is edited; the row after the last
// is added first, as Add does.
RowEntry enterTextMessage(ImageBytes& image, int number, const std::string& value) {
  const int count = textMessageCount(image);
  if (number > count + 1) {
    const std::string first = std::to_string(count + 1);
    return refused({"message " + first + " comes first", "第 " + first + " 条短信要先给出"});
  }
  if (number > kMaxTextMessages) return refused(TextMessageTexts::kAddLimit);
  if (const auto reason = textMessageRefusal(value)) return refused(*reason);
  if (number == count + 1) addTextMessage(image);
  storeTextMessage(image, number - 1, value);
  return entered();
}

// The texts of rows 1 .. n, when the rows are those, each once.
std::optional<std::vector<std::string>> messagesInOrder(const NumberedRows& given) {
  std::vector<std::optional<std::string>> byNumber(given.size());
  for (const auto& [number, value] : given) {
    if (number > static_cast<int>(given.size()) || byNumber[static_cast<std::size_t>(number - 1)]) return std::nullopt;
    byNumber[static_cast<std::size_t>(number - 1)] = value;
  }
  std::vector<std::string> texts;
  for (auto& text : byNumber) texts.push_back(std::move(*text));
  return texts;
}

// The section lists every message. The codeplug's messages with some left
// out deletes those, so that a one-touch entry keeps its message or, when
// its message is gone, calls no one; the messages past its last row are
// deleted.
void arrangeMessages(ImageBytes& image, const NumberedRows& given) {
  if (const auto texts = messagesInOrder(given))
    for (int index : messagesLeftOut(image, *texts)) deleteTextMessage(image, index);
  int highest = 0;
  for (const auto& row : given) highest = std::max(highest, row.first);
  while (textMessageCount(image) > highest) deleteTextMessage(image, textMessageCount(image) - 1);
}

template <const BiText& Title>
std::string titleOf(int, int language) {
  return Title.in(language);
}

std::optional<TextSection> radioSectionText(const ImageBytes& image, const std::string& title, int language) {
  TextSections sections;
  appendRadioSettingsText(image, language, sections);
  for (TextSection& s : sections)
    if (s.title == title) return std::move(s);
  return std::nullopt;
}
template <const BiText& Title>
std::optional<TextSection> textOf(const ImageBytes& image, int, int language) {
  return radioSectionText(image, Title.in(language), language);
}
std::optional<TextSection> oneTouchText(const ImageBytes& image, int entry, int language) {
  return radioSectionText(image, oneTouchSectionTitle(entry, language), language);
}

bool always(const ImageBytes&, int) { return true; }

}  // namespace

void appendRadioSettingsRules(std::vector<PatchSectionRule>& rules) {
  using namespace RadioSectionTitles;
  using NF = NumericField;
  rules.push_back({titleOf<kDeviceInformation>, 0, nullptr, nullptr, nullptr,
                   {{"Model Number", nullptr},
                    {"Ovrel Number", nullptr},
                    {"Serial Number", nullptr},
                    {"Firmware Version", nullptr},
                    {"Codeplug Version", nullptr},
                    {"Frequency Range (MHz)", nullptr}},
                   nullptr, nullptr, nullptr, nullptr, nullptr, textOf<kDeviceInformation>});
  rules.push_back({titleOf<kGeneralSettings>, 0, nullptr, nullptr, openGeneral,
                   {{"Battery Type", enterListItem<batteryTypeItems, storeBatteryType>},
                    {"Channel Announcement", enterCheck<Checks::kChannelAnnouncement>},
                    {"Voice Announcement", enterCheck<Checks::kVoiceAnnouncement>},
                    {"Quick key Ovrride", enterCheck<Checks::kQuickKeyOverride>},
                    {"Low Battery Alert Tone", enterCheck<Checks::kLowBatteryAlertTone>},
                    {"Disabled All Tones", enterCheck<Checks::kDisabledAllTones>},
                    {"Talk Permit Tone", enterListItem<talkPermitToneItems, storeTalkPermitTone>},
                    {"Mic Sensitivity Level", enterListItem<micSensitivityItems, storeMicSensitivity>},
                    {kStandbyCurrentLabel.en, enterCheck<Checks::kStandbyCurrentOff>}},
                   nullptr, nullptr, nullptr, nullptr, nullptr, textOf<kGeneralSettings>});
  rules.push_back({titleOf<kAnalogSettings>, 0, nullptr, nullptr, openGeneral,
                   {{"Analog Battery Saver", enterListItem<analogSaverItems, storeAnalogSaver>},
                    {"Analog TOT (sec)", enterNumeric<NF::AnalogTot>, ValueForm::NumberOrNoLimit},
                    {"Time Out Warning Timer (sec)", enterNumeric<NF::AnalogTotWarning>, ValueForm::Number},
                    {"User Defined TPL 1 (Hz)", enterTpl<0>, ValueForm::Number},
                    {"User Defined TPL 2 (Hz)", enterTpl<1>, ValueForm::Number},
                    {"User Defined TPL 3 (Hz)", enterTpl<2>, ValueForm::Number}},
                   nullptr, nullptr, nullptr, nullptr, nullptr, textOf<kAnalogSettings>});
  rules.push_back({titleOf<kDigitalSettings>, 0, nullptr, nullptr, openGeneral,
                   {{"Radio ID", enterRadioId, ValueForm::Number},
                    {"Individual Calls", enterCheck<Checks::kIndividualCalls>},
                    {"Radio Enable/Disable Decode", enterCheck<Checks::kRadioEnableDisableDecode>},
                    {"Radio Check Decode", enterCheck<Checks::kRadioCheckDecode>},
                    {"Remote Monitor Decode", enterCheck<Checks::kRemoteMonitorDecode>},
                    {"Digital Battery Saver", enterListItem<digitalSaverItems, storeDigitalSaver>},
                    {"Voice Call TOT (sec)", enterNumeric<NF::VoiceCallTot>, ValueForm::NumberOrNoLimit},
                    {"Voice Call Time Out Timer (sec)", enterNumeric<NF::VoiceCallTotWarning>, ValueForm::Number},
                    {"Data TOT (sec)", enterNumeric<NF::DataTot>, ValueForm::NumberOrNoLimit},
                    {"Data Time Out Timer (sec)", enterNumeric<NF::DataTotWarning>, ValueForm::Number},
                    {"Channel Free Indication Tone", enterCheck<Checks::kChannelFreeIndicationTone>},
                    {"Call Alert Tone Duration (sec)", enterNumeric<NF::CallAlertDuration>, ValueForm::NumberOrNoLimit},
                    {"Group Call Hang Time (msec)", enterNumeric<NF::GroupCallHangTime>, ValueForm::Number},
                    {"Individaul Call Hang Time (msec)", enterNumeric<NF::IndividualCallHangTime>, ValueForm::Number},
                    {"Analog Hang Time (msec)", enterNumeric<NF::AnalogHangTime>, ValueForm::Number},
                    {"Extended Preamble Duration (msec)", enterNumeric<NF::PreambleDuration>, ValueForm::Number},
                    {"Noise Suppressor", enterCheck<Checks::kNoiseSuppressor>},
                    {"RX Equalizer", enterListItem<rxEqualizerItems, storeRxEqualizer>}},
                   nullptr, nullptr, nullptr, nullptr, nullptr, textOf<kDigitalSettings>});
  rules.push_back({titleOf<kButtons>, 0, nullptr, nullptr, openButtons,
                   {{"Side Button 1 / Short Press", enterButton<0, Press::Short>},
                    {"Side Button 1 / Long Press", enterButton<0, Press::Long>},
                    {"Side Button 2 / Short Press", enterButton<1, Press::Short>},
                    {"Side Button 2 / Long Press", enterButton<1, Press::Long>}},
                   nullptr, nullptr, nullptr, nullptr, nullptr, textOf<kButtons>});
  rules.push_back({oneTouchSectionTitle, static_cast<int>(kOneTouchCount), always, nullptr, openButtons,
                   {{"Call", enterOneTouchCall}, {"Call Type", enterOneTouchType}, {"Text Message", enterOneTouchMessage, ValueForm::Verbatim}},
                   nullptr, nullptr, nullptr, nullptr, nullptr, oneTouchText});
  rules.push_back({titleOf<kTextMessages>, 0, nullptr, nullptr, openMessages, {}, nullptr, enterTextMessage,
                   arrangeMessages, nullptr, nullptr, textOf<kTextMessages>});
}
