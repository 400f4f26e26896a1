// The preset text messages: up to ten 128-byte slots at 0x710 and their
// count at 0x702. The count is never trusted beyond ten: a damaged count
// shows (and edits) ten messages and no code reads past the tenth slot.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"

constexpr int kMaxTextMessages = static_cast<int>(kTextMessageSlots);

// What opening the page writes: the block length word 0x05FE at 0x700.
void openTextMessages(ImageBytes& image);

// The count byte, at most 10.
int textMessageCount(const ImageBytes& image);
// Message `index` (0-based) as UTF-8, up to the first zero byte or 128 bytes.
std::string textMessage(const ImageBytes& image, int index);

// Appends an empty message: false (and nothing changed) when ten exist.
bool addTextMessage(ImageBytes& image);
// Removes message `index`: later messages move one slot up, the vacated
// slot is zeroed, the count drops by one; the references to the later
// messages follow them, those to the deleted one are cleared (a one-touch
// entry that sent it calls no one). Nothing happens without messages.
void deleteTextMessage(ImageBytes& image, int index);
// A list of messages given in full (`texts`, messages 1, 2 ... in order):
// when it is the codeplug's list with some messages left out, those
// (0-based, the last first), so that deleting them keeps every other
// message and what refers to it; otherwise none (the list's texts replace
// the messages by position).
std::vector<int> messagesLeftOut(const ImageBytes& image, const std::vector<std::string>& texts);
// Stores a message (UTF-8) into slot `index`, the rest of the slot zero.
// False, and the slot unchanged, when a character cannot be stored in the
// character set or the bytes do not fit the slot.
bool storeTextMessage(ImageBytes& image, int index, const std::string& utf8);
// Why a message cannot be stored, or nothing when it can: a character the
// set lacks, or more than the slot's 128 characters (a Chinese character
// takes two): "a message holds at most 128 characters (a Chinese character
// takes two); this one has 130".
std::optional<BiString> textMessageRefusal(const std::string& utf8);

// The height of every row of the messages' grid: one line of text.
constexpr int kTextMessageRowHeight = 22;

namespace TextMessageTexts {
extern const BiText kAddLimit;   // "Unable to add. Maximum of 10 is allowed.  "
extern const BiText kHeader;     // "Message"
}
