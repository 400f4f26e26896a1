// Contacts / Call n: every call in use, in slot order, as the call page
// shows it (a reserved ID already repaired to 1).
#include "CallFields.h"
#include "CallId.h"
#include "CodeplugText.h"
#include "GeneralSettings.h"
#include "Records.h"

namespace {
const BiText kContacts{"Contacts", "通讯录"};
const BiText kCall{"Call ", "呼叫 "};
}  // namespace

std::string contactSectionTitle(int number, int language) {
  return std::string(kContacts.in(language)) + " / " + kCall.in(language) + std::to_string(number);
}

namespace {
// The call's section; `shown` is a working copy that takes the page's repair.
std::optional<TextSection> contactText(ImageBytes& shown, int index, int language) {
  if (!callInUse(shown, index)) return std::nullopt;
  repairReservedCallId(shown, index);
  return TextSection{contactSectionTitle(index + 1, language), fieldRows(callFields(), shown, index + 1, language)};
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
