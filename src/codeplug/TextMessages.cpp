/*
 * Reads and edits the preset text messages in the image. The count byte is capped at
 * kMaxTextMessages, and each fixed-size slot is decoded from or encoded into the stored character
 * set. Deleting a message moves the later slots up and renumbers the references to them, using
 * 1-based message numbers. messagesLeftOut compares a given list against the slots to find which
 * messages to delete. textMessageRefusal explains the cases in which storeTextMessage returns
 * false.
 */
#include "TextMessages.h"

#include <algorithm>
#include <cstring>

#include "CodeplugText.h"
#include "ReferenceMap.h"
#include "StoredText.h"

namespace TextMessageTexts {
const BiText kAddLimit{"Unable to add. Maximum of 10 is allowed.  ", "无法添加。至多允许10个。  "};
const BiText kHeader{"Message", "消息"};
}  // namespace TextMessageTexts

namespace {
// The index must lie in 0 to kMaxTextMessages - 1, because the offset is used without a check.
std::uint8_t* slot(ImageBytes& image, int index) { return &image[textMessageOffset(static_cast<std::size_t>(index))]; }
}  // namespace

void openTextMessages(ImageBytes& image) {
  writeWord(image, kSettings2BlockLength, static_cast<std::uint16_t>(kSettings2BlockLengthValue));
}

int textMessageCount(const ImageBytes& image) { return std::min<int>(image[kTextMessageCount], kMaxTextMessages); }

std::string textMessage(const ImageBytes& image, int index) {
  return decodeStoredText(&image[textMessageOffset(static_cast<std::size_t>(index))], kTextMessageSize);
}

bool addTextMessage(ImageBytes& image) {
  const int count = textMessageCount(image);
  if (count >= kMaxTextMessages) return false;
  // Only the count changes. The slot's current bytes become the new message, and deleteTextMessage
  // zeroes every slot it vacates.
  image[kTextMessageCount] = static_cast<std::uint8_t>(count + 1);
  return true;
}

void deleteTextMessage(ImageBytes& image, int index) {
  const int count = textMessageCount(image);
  if (count == 0 || index < 0 || index >= count) return;
  // For example, with 4 messages, deleting index 1 copies slot 2 to 1 and slot 3 to 2, zeroes slot
  // 3 and sets the count to 3.
  for (int k = index; k + 1 < count; ++k) std::memcpy(slot(image, k), slot(image, k + 1), kTextMessageSize);
  std::memset(slot(image, count - 1), 0, kTextMessageSize);
  image[kTextMessageCount] = static_cast<std::uint8_t>(count - 1);
  // Messages are named by position: the references to the later ones
  // follow them up.
  const int deleted = index + 1;
  clearReferencesTo(image, ReferredTable::TextMessages, deleted);
  renameReferencesTo(image, ReferredTable::TextMessages, [deleted](int number) { return number > deleted ? number - 1 : number; });
}

std::vector<int> messagesLeftOut(const ImageBytes& image, const std::vector<std::string>& texts) {
  const int count = textMessageCount(image);
  // A list at least as long as the slots can describe no deletion.
  if (texts.size() >= static_cast<std::size_t>(count)) return {};
  std::vector<int> left;
  std::size_t next = 0;   // the first given text not yet met
  for (int k = 0; k < count; ++k) {
    // The given texts are matched in order against the slots, and the slots that do not match are
    // collected. Inserting at the front puts the indexes in descending order. Example: slots A, B,
    // C, D and texts A, C give [3, 1], and deleting 3 first leaves index 1 in place.
    if (next < texts.size() && textMessage(image, k) == texts[next]) ++next;
    else left.insert(left.begin(), k);
  }
  // If any given text was not matched in order, the list is not the codeplug's list with some
  // messages left out.
  return next == texts.size() ? left : std::vector<int>{};
}

std::optional<BiString> textMessageRefusal(const std::string& utf8) {
  if (const auto character = unstorableChar(utf8)) {
    const std::string shown = "\"" + escapeTextValue(*character) + "\"";
    return BiString{shown + " is a character the radio cannot store", "电台无法保存字符 " + shown};
  }
  // No unstorable character is left at this point. Each character takes at most two stored bytes
  // and at least one UTF-8 byte, so this limit is never reached and the result is present.
  const std::size_t size = encodeStoredText(utf8, utf8.size() * 2)->size();
  if (size <= kTextMessageSize) return std::nullopt;
  const std::string limit = std::to_string(kTextMessageSize), has = std::to_string(size);
  return BiString{"a message holds at most " + limit + " characters (a Chinese character takes two); this one has " + has,
                  "一条短信最多 " + limit + " 个字符 (一个汉字占两个)；这条有 " + has + " 个"};
}

bool storeTextMessage(ImageBytes& image, int index, const std::string& utf8) {
  const auto bytes = encodeStoredText(utf8, kTextMessageSize);
  if (!bytes) return false;
  std::uint8_t* s = slot(image, index);
  // The whole slot is zeroed first, so a shorter text leaves no tail of the old one; decoding
  // stops at the first zero.
  std::memset(s, 0, kTextMessageSize);
  std::memcpy(s, bytes->data(), bytes->size());
  return true;
}
