/*
 * Keeps the button and one-touch rules over the raw image bytes. Each side button has two bytes at
 * kSideButtons, short press then long press, holding a function code 0..28 that indexes
 * kFunctionNames. The list a press offers is computed from the other press's byte, and choosing
 * some short presses also rewrites the long press. Each one-touch entry of kOneTouchSize bytes at
 * kOneTouchTable holds a call-number byte and a type byte, whose low nibble is the call type and
 * whose high nibble is the message index. The choose functions write these bytes directly; when a
 * group call is chosen, a Call Alert type is cleared, as repairOneTouchEntries does for a whole
 * image.
 */
#include "ButtonSettings.h"

#include <algorithm>

#include "Records.h"
#include "ReferenceMap.h"
#include "StoredText.h"
#include "TextMessages.h"

namespace ButtonTexts {
const BiText kSideButton1{"Side Button 1", "侧边按钮1"};
const BiText kSideButton2{"Side Button 2", "侧边按钮2"};
const BiText kShortPress{"Short Press", "短按"};
const BiText kLongPress{"Long Press", "长按"};
const BiText kOneTouchAccess{"One Touch Access", "单键接入"};
const BiText kCall{"Call", "呼叫"};
const BiText kCallType{"Call Type", "呼叫类型"};
const BiText kTextMessage{"Text Message", "短信"};
}  // namespace ButtonTexts

namespace {

// clang-format off
const BiText kFunctionNames[kButtonFunctionLast + 1] = {
    {"All Alert Tone On/Off", "所有提示音开/关"},
    {"Battery Indicator", "电池指示器"},
    {"Battery Saver Mode", "省电模式"},
    {"Button Lock", "按键锁"},
    {"Channel announcement", "信道提示"},
    {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
    {"Hi/Low Power", "高/低功率"},
    {"Monitor", "监听"},
    {"Nuisance Channel Delete", "无用信道删除"},
    {"One Touch Access 1", "单键接入 1"},
    {"One Touch Access 2", "单键接入 2"},
    {"One Touch Access 3", "单键接入 3"},
    {"One Touch Access 4", "单键接入 4"},
    {"One Touch Access 5", "单键接入 5"},
    {"One Touch Access 6", "单键接入 6"},
    {"PL/DPL Enable/Disable", "私线/数字私线启用/禁用"},
    {"Repeater/Talkaround", "中继/脱网"},
    {"Reverse Burst", "反向突发"},
    {"Roger Beep", "接收提示音"},
    {"Scan", "扫描"},
    {"Sticky Monitor", "持续监听"},
    {"Squelch Level", "静噪等级"},
    {"Unassigned", "未设定"},
    {"Voice announcement", "语音提示"},
    {"Volume Set", "音量设置"},
    {"Dynamic Mode Switching", "动态模式切换"},
    {"Channel Type", "信道类型"},
};
// clang-format on

const BiText kCallTypes[kCallTypeCount] = {{"Voice Call", "语音呼叫"}, {"Call Alert", "呼叫提示"}, {"Text Message", "短信"}};
// Shown both for an entry with call 0 and for the message cell when no message applies.
const BiText kNoCall{"None", "无"};
// Returned for stored types 3..15, so such a type shows as an empty cell.
const BiText kEmpty{"", ""};

using OneTouchBits::kMessageShift;
using OneTouchBits::kTypeMask;

// Codes 5..7 are in range but have null names, so they count as unnamed, like anything outside
// 0..28.
bool named(int code) { return code >= 0 && code <= kButtonFunctionLast && kFunctionNames[code].en != nullptr; }

// typeByte and callByte return references into the image, so the choose functions edit the entry
// in place.
std::uint8_t& typeByte(ImageBytes& image, int entry) { return image[oneTouchOffset(entry) + kOneTouchType]; }
std::uint8_t& callByte(ImageBytes& image, int entry) { return image[oneTouchOffset(entry) + kOneTouchCall]; }

}  // namespace

const BiText* buttonFunctionName(int code) { return named(code) ? &kFunctionNames[code] : nullptr; }

std::vector<int> shortPressCodes(int longPress) {
  using namespace ButtonCode;
  std::vector<int> codes;
  for (int code = 0; code <= kButtonFunctionLast; ++code) {
    // Of the 26 named codes, 23 remain after dropping Button Lock, Nuisance Channel Delete and
    // Sticky Monitor, which are offered only as long presses.
    if (!named(code) || code == kButtonLock || code == kNuisanceDelete || code == kStickyMonitor) continue;
    // Battery Indicator, Monitor and Volume Set as a short press rewrite the long press in
    // chooseShortPress, which would replace a Nuisance Channel Delete long press. With that long
    // press they are left out, giving 20 codes.
    if (longPress == kNuisanceDelete && (code == kBatteryIndicator || code == kMonitor || code == kVolumeSet)) continue;
    codes.push_back(code);
  }
  return codes;
}

std::vector<int> longPressCodes(int shortPress) {
  using namespace ButtonCode;
  // These early returns follow what chooseShortPress forces: Monitor allows Sticky Monitor or
  // Unassigned; Battery Indicator and Volume Set allow only Unassigned.
  if (shortPress == kMonitor) return {kStickyMonitor, kUnassigned};
  if (shortPress == kBatteryIndicator || shortPress == kVolumeSet) return {kUnassigned};
  std::vector<int> codes;
  for (int code = 0; code <= kButtonFunctionLast; ++code)
    if (named(code)) codes.push_back(code);
  return codes;
}

std::vector<int> sortedByName(std::vector<int> codes, int language) {
  // The sort is stable, so codes with equal sort keys keep their code order. Each code passed in
  // is expected to have a name, as every code in the offered lists does.
  std::stable_sort(codes.begin(), codes.end(), [language](int a, int b) {
    return storedSortKey(kFunctionNames[a].in(language)) < storedSortKey(kFunctionNames[b].in(language));
  });
  return codes;
}

std::size_t buttonOffset(int button, Press press) {
  // Two bytes per button, short press first: button 1, long press is kSideButtons + 2 + 1.
  return kSideButtons + 2 * static_cast<std::size_t>(button) + (press == Press::Long ? 1 : 0);
}

int buttonCodeAt(const ImageBytes& image, int button, Press press) { return image[buttonOffset(button, press)]; }

int shownButtonCode(const ImageBytes& image, int button, Press press) {
  const int code = buttonCodeAt(image, button, press);
  // A stored code above 28 shows as Unassigned without the byte being changed.
  if (code > kButtonFunctionLast) return ButtonCode::kUnassigned;
  const std::vector<int> offered = press == Press::Short ? shortPressCodes(buttonCodeAt(image, button, Press::Long))
                                                         : longPressCodes(buttonCodeAt(image, button, Press::Short));
  // A code the list does not offer gives -1. This covers the unnamed 5..7 and combinations such as
  // a Button Lock long press under a Monitor short press.
  return std::find(offered.begin(), offered.end(), code) != offered.end() ? code : -1;
}

std::string buttonText(const ImageBytes& image, int button, Press press, int language) {
  const int code = shownButtonCode(image, button, press);
  // -1 shows as an empty cell; any other code from shownButtonCode has a name.
  return code < 0 ? std::string() : kFunctionNames[code].in(language);
}

void chooseShortPress(ImageBytes& image, int button, int code) {
  using namespace ButtonCode;
  // The code is stored as given, without checking it against the offered list; enterButton checks
  // that first. The forced long press is written after it.
  image[buttonOffset(button, Press::Short)] = static_cast<std::uint8_t>(code);
  if (code == kMonitor) image[buttonOffset(button, Press::Long)] = kStickyMonitor;
  if (code == kBatteryIndicator || code == kVolumeSet) image[buttonOffset(button, Press::Long)] = kUnassigned;
}

void chooseLongPress(ImageBytes& image, int button, int code) {
  // Stored as given; no rule ties the short press to a long press.
  image[buttonOffset(button, Press::Long)] = static_cast<std::uint8_t>(code);
}

// ---- One-touch access ----

const BiText& callTypeName(int type) { return type >= 0 && type < kCallTypeCount ? kCallTypes[type] : kEmpty; }
const BiText& noCallText() { return kNoCall; }

// Entry 2 starts at kOneTouchTable + 2 * kOneTouchSize.
std::size_t oneTouchOffset(int entry) { return kOneTouchTable + kOneTouchSize * static_cast<std::size_t>(entry); }

OneTouchEntry oneTouchEntry(const ImageBytes& image, int entry) {
  const std::uint8_t type = image[oneTouchOffset(entry) + kOneTouchType];
  // A type byte of 0x32 reads as type 2 (Text Message) and message 3.
  return {image[oneTouchOffset(entry) + kOneTouchCall], static_cast<int>(type & kTypeMask),
          static_cast<int>(type >> kMessageShift)};
}

bool callSelectable(const ImageBytes& image, int number) {
  // Calls are numbered from 1 here, while callKindOf takes the 0-based index.
  if (number < 1 || number > static_cast<int>(kCallCount)) return false;
  const unsigned kind = callKindOf(image, number - 1);
  return kind == kCallKindGroup || kind == kCallKindIndividual;
}

std::vector<int> selectableCalls(const ImageBytes& image) {
  std::vector<int> calls;
  for (int n = 1; n <= static_cast<int>(kCallCount); ++n)
    if (callSelectable(image, n)) calls.push_back(n);
  return calls;
}

bool isIndividualCall(const ImageBytes& image, int number) {
  return number >= 1 && number <= static_cast<int>(kCallCount) && callKindOf(image, number - 1) == kCallKindIndividual;
}

// The call reference is repaired before the Call Alert check reads the call, and the message
// reference after the type is settled. Clearing the type nibble leaves Voice and keeps the message
// bits.
void repairOneTouchEntries(ImageBytes& image) {
  for (int e = 0; e < static_cast<int>(kOneTouchCount); ++e) {
    std::uint8_t* entry = &image[oneTouchOffset(e)];
    repairReference(image, ReferenceId::OneTouchCall, entry);
    const int call = entry[kOneTouchCall];
    std::uint8_t& type = entry[kOneTouchType];
    // The list offers a call alert for an individual call only.
    if (call != 0 && (type & kTypeMask) == static_cast<unsigned>(CallType::CallAlert) && !isIndividualCall(image, call))
      type = static_cast<std::uint8_t>(type & ~kTypeMask);
    repairReference(image, ReferenceId::OneTouchMessage, entry);
  }
}

// The type cell applies whenever a call is chosen, whatever the type.
bool oneTouchTypeApplies(const ImageBytes& image, int entry) { return oneTouchEntry(image, entry).call != 0; }

bool oneTouchMessageApplies(const ImageBytes& image, int entry) {
  const OneTouchEntry e = oneTouchEntry(image, entry);
  return e.call != 0 && e.type == static_cast<int>(CallType::TextMessage) && textMessageCount(image) > 0;
}

std::string oneTouchCallText(const ImageBytes& image, int entry, int language) {
  const int call = oneTouchEntry(image, entry).call;
  return call == 0 ? kNoCall.in(language) : callName(call, language);
}

std::string oneTouchTypeText(const ImageBytes& image, int entry, int language) {
  return callTypeName(oneTouchEntry(image, entry).type).in(language);
}

std::string oneTouchMessageText(const ImageBytes& image, int entry, int language) {
  const OneTouchEntry e = oneTouchEntry(image, entry);
  // "None" also when the stored index is not below the count: message 3 with two messages shows
  // None.
  if (!oneTouchMessageApplies(image, entry) || e.message >= textMessageCount(image)) return kNoCall.in(language);
  return textMessage(image, e.message);
}

std::vector<int> offeredCallTypes(const ImageBytes& image, int entry) {
  const OneTouchEntry e = oneTouchEntry(image, entry);
  // An entry without a call offers no type; Voice is offered for every call.
  if (e.call == 0) return {};
  std::vector<int> types{static_cast<int>(CallType::Voice)};
  if (isIndividualCall(image, e.call)) types.push_back(static_cast<int>(CallType::CallAlert));
  // A group call in a codeplug with messages gives {0, 2}; an individual call gives {0, 1, 2}.
  if (textMessageCount(image) > 0) types.push_back(static_cast<int>(CallType::TextMessage));
  return types;
}

void chooseOneTouchCall(ImageBytes& image, int entry, int call) {
  callByte(image, entry) = static_cast<std::uint8_t>(call);
  std::uint8_t& type = typeByte(image, entry);
  // Only a group call clears Call Alert, back to Voice, keeping the message nibble; call 0 or an
  // individual call leaves the type as it is.
  if ((type & kTypeMask) == static_cast<unsigned>(CallType::CallAlert) && call != 0 &&
      callKindOf(image, call - 1) == kCallKindGroup)
    type = static_cast<std::uint8_t>(type & ~kTypeMask);
}

void chooseOneTouchType(ImageBytes& image, int entry, int type) {
  std::uint8_t& byte = typeByte(image, entry);
  if (type == static_cast<int>(CallType::TextMessage)) {
    // Text Message replaces the whole byte and so resets the message to index 0: 0x31 becomes
    // 0x02. Other types keep the message nibble.
    byte = static_cast<std::uint8_t>(type);
  } else {
    byte = static_cast<std::uint8_t>((byte & ~kTypeMask) | static_cast<unsigned>(type));
  }
}

void chooseOneTouchMessage(ImageBytes& image, int entry, int message) {
  std::uint8_t& byte = typeByte(image, entry);
  // The type nibble is kept and the message is shifted into the high nibble: type 2 with message 5
  // gives 0x52.
  byte = static_cast<std::uint8_t>((byte & kTypeMask) | static_cast<unsigned>(message) << kMessageShift);
}
