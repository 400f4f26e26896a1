// The radio-wide sections of the codeplug as text: device information,
// general, analog and digital settings, buttons, one-touch access and the
// text messages, with the report's labels. Values are the texts the pages
// show, so they are taken from a copy of the image with the pages' opening
// repairs applied.
#include "ButtonFields.h"
#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "DeviceInfo.h"
#include "GeneralSettings.h"
#include "RadioSettingsFields.h"
#include "TextMessages.h"

namespace RadioSectionTitles {
// These titles name the text sections here and are also matched, through the patch rules, to find
// a section by its title in the chosen language.
const BiText kDeviceInformation{"Device Information", "设备信息"};
const BiText kGeneralSettings{"General Settings", "常规设置"};
const BiText kAnalogSettings{"Analog Settings", "模拟设置"};
const BiText kDigitalSettings{"Digital Settings", "数字设置"};
const BiText kButtons{"Buttons", "按钮"};
const BiText kTextMessages{"Text Messages", "短信"};
}  // namespace RadioSectionTitles

// One section for each one-touch entry, numbered from 1; entry 3 gets the one-touch access title
// followed by " / 3".
std::string oneTouchSectionTitle(int entry, int language) {
  return std::string(ButtonTexts::kOneTouchAccess.in(language)) + " / " + std::to_string(entry);
}


namespace {
using namespace RadioSectionTitles;

// The section starts with no rows.
TextSection section(const BiText& title, int language) { return {title.in(language), {}}; }

void add(TextSection& s, const BiText& label, int language, std::string value) {
  s.rows.push_back({label.in(language), std::move(value)});
}

// The labels and their order match the rows that the Device Information patch rule lists with no
// entry function.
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

// Each of the three tables is read as record 0, because the image itself is their one record.
void appendGeneralSettings(const ImageBytes& image, int language, TextSections& out) {
  for (const auto& [title, fields] : {std::pair{&kGeneralSettings, &generalSettingsFields()},
                                      std::pair{&kAnalogSettings, &analogSettingsFields()},
                                      std::pair{&kDigitalSettings, &digitalSettingsFields()}})
    out.push_back({title->in(language), fieldRows(*fields, image, 0, language)});
}

// The side buttons are record 0, and one-touch entries are records 1 through kOneTouchCount.
void appendButtons(const ImageBytes& image, int language, TextSections& out) {
  out.push_back({kButtons.in(language), fieldRows(sideButtonFields(), image, 0, language)});
  for (int e = 1; e <= static_cast<int>(kOneTouchCount); ++e)
    out.push_back({oneTouchSectionTitle(e, language), fieldRows(oneTouchFields(), image, e, language)});
}

// Message k is listed as row k + 1, so the rows match the 1-based numbers that text message entry
// expects.
void appendTextMessages(const ImageBytes& image, int language, TextSections& out) {
  TextSection s = section(kTextMessages, language);
  for (int k = 0; k < textMessageCount(image); ++k)
    s.rows.push_back({std::to_string(k + 1), textMessage(image, k)});
  out.push_back(std::move(s));
}

}  // namespace

// Works on a copy, so the caller's image stays unchanged while the pages' opening repairs make the
// values match what the pages show. The repairs must run before any section is read.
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
