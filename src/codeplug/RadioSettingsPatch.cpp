// Entering the radio-wide sections: device information (not editable),
// general, analog and digital settings, buttons, one-touch access and the
// text messages, each value through the rule of its page.
#include <algorithm>
#include <optional>

#include "ButtonFields.h"
#include "CodeplugText.h"
#include "EntryReasons.h"
#include "GeneralSettings.h"
#include "PatchRules.h"
#include "RadioSettingsFields.h"
#include "TextMessages.h"

namespace {


void openGeneral(ImageBytes& image, int) { openGeneralSettings(image); }

void openButtons(ImageBytes& image, int) { repairOneTouchEntries(image); }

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
  rules.push_back({titleOf<kButtons>, 0, nullptr, nullptr, openButtons, declaredRows(sideButtonFields()), nullptr,
                   nullptr, nullptr, nullptr, nullptr, textOf<kButtons>});
  rules.push_back({oneTouchSectionTitle, static_cast<int>(kOneTouchCount), always, nullptr, openButtons,
                   declaredRows(oneTouchFields()), nullptr, nullptr, nullptr, nullptr, nullptr, oneTouchText});
  rules.push_back({titleOf<kTextMessages>, 0, nullptr, nullptr, openMessages, {}, nullptr, enterTextMessage,
                   arrangeMessages, nullptr, nullptr, textOf<kTextMessages>});
}
