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
#include "RadioSettingsFields.h"
#include "TextMessages.h"

namespace {

const BiText kNotWithOtherPress{"the list does not offer it with the button's other press", "按键另一种按法已选的功能下，列表不提供它"};
const BiText kNoButtonFunction{"no such button function", "没有这个按键功能"};
const BiText kOneTouchCallOffers{"the list offers None and the group and individual calls in use", "列表提供 无 和已使用的组呼与单呼"};
const BiText kCallTypeNotOffered{"the call type list of this entry does not offer it", "此条目的呼叫类型列表不提供它"};
const BiText kNoSuchMessage{"no text message reads so", "没有这样的短信"};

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

// The section lists every message: those past its last row are deleted.
void dropMessagesAfter(ImageBytes& image, int highest) {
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
// A section of declared settings fields, opened as its page opens.
template <const BiText& Title>
PatchSectionRule settingsRule(const FieldTable& fields) {
  return {titleOf<Title>, 0, nullptr, nullptr, openGeneral, declaredRows(fields), nullptr, nullptr, nullptr, nullptr,
          nullptr, textOf<Title>};
}
std::optional<TextSection> oneTouchText(const ImageBytes& image, int entry, int language) {
  return radioSectionText(image, oneTouchSectionTitle(entry, language), language);
}

bool always(const ImageBytes&, int) { return true; }

}  // namespace

void appendRadioSettingsRules(std::vector<PatchSectionRule>& rules) {
  using namespace RadioSectionTitles;
  rules.push_back({titleOf<kDeviceInformation>, 0, nullptr, nullptr, nullptr,
                   {{"Model Number", nullptr},
                    {"Ovrel Number", nullptr},
                    {"Serial Number", nullptr},
                    {"Firmware Version", nullptr},
                    {"Codeplug Version", nullptr},
                    {"Frequency Range (MHz)", nullptr}},
                   nullptr, nullptr, nullptr, nullptr, nullptr, textOf<kDeviceInformation>});
  rules.push_back(settingsRule<kGeneralSettings>(generalSettingsFields()));
  rules.push_back(settingsRule<kAnalogSettings>(analogSettingsFields()));
  rules.push_back(settingsRule<kDigitalSettings>(digitalSettingsFields()));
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
                   dropMessagesAfter, nullptr, nullptr, textOf<kTextMessages>});
}
