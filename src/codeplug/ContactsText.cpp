// Contacts / Call n: every call in use, in slot order, as the call page
// shows it (a reserved ID already repaired to 1).
#include "CallId.h"
#include "CodeplugText.h"
#include "GeneralSettings.h"
#include "Records.h"

namespace {
const BiText kContacts{"Contacts", "通讯录"};
const BiText kCall{"Call ", "呼叫 "};
const BiText kCallType{"Call Type", "呼叫类型"};
const BiText kCallIdLabel{"Call ID", "呼叫ID"};
const BiText kReceiveTone{"Call Receive Tone", "呼叫接收提示音"};
}  // namespace

std::string contactSectionTitle(int number, int language) {
  return std::string(kContacts.in(language)) + " / " + kCall.in(language) + std::to_string(number);
}

namespace {
// The call's section; `shown` is a working copy that takes the page's repair.
std::optional<TextSection> contactText(ImageBytes& shown, int index, int language) {
  if (!callInUse(shown, index)) return std::nullopt;
  repairReservedCallId(shown, index);
  TextSection s{contactSectionTitle(index + 1, language), {}};
  s.rows.push_back({kCallType.in(language), callRecordTypeName(callRecordTypeOf(shown, index), language)});
  s.rows.push_back({kCallIdLabel.in(language), callIdText(shown, index)});
  s.rows.push_back({kReceiveTone.in(language), checkText(callReceiveTone(shown, index), language)});
  return s;
}
}  // namespace

std::optional<TextSection> contactText(const ImageBytes& image, int index, int language) {
  ImageBytes shown = image;
  return contactText(shown, index, language);
}

void appendContactsText(const ImageBytes& image, int language, TextSections& out) {
  ImageBytes shown = image;
  for (int index = 0; index < static_cast<int>(kCallCount); ++index)
    if (auto s = contactText(shown, index, language)) out.push_back(std::move(*s));
}
