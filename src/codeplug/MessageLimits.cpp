/*
 * Keeps message output bounded. MessageList holds messages sorted by place in a multimap, keeps
 * the kListedMessages earliest and counts the rest. cutEchoed shortens an echoed value by
 * characters rather than bytes, and moreMessagesLine writes the count line.
 */
#include "MessageLimits.h"

#include <cstdio>
#include <iterator>

#include "BiText.h"
#include "Utf8.h"

namespace {
const BiText kMore{"and %1 more", "另有 %1 条"};
const char* const kEllipsis = "…";

}  // namespace

std::string moreMessagesLine(std::size_t more, int language) {
  std::string text = kMore.in(language);
  // Only the first "%1" in the chosen language's text is replaced by the count.
  return text.replace(text.find("%1"), 2, std::to_string(more));
}

std::string cutEchoed(const std::string& text) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    // The check runs before each character, so a text of exactly 60 characters comes back whole
    // without "…". Each byte written as \xNN counts as one character.
    if (characters++ == kEchoedCharacters) return out + kEllipsis;
    const std::size_t length = utf8SequenceLength(text, i);
    if (length > 0) {
      out.append(text, i, length);
      i += length;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i++]));
      out += hex;
    }
  }
  return out;
}

void MessageList::push_back(MessageOrder order, std::string message) {
  // When the list is full, a place equal to or later than the last kept one is only counted, so
  // among equal places the earlier arrivals stay listed.
  if (m_listed.size() == kListedMessages && !(order < std::prev(m_listed.end())->first)) {
    ++m_more;
    return;
  }
  m_listed.emplace(order, std::move(message));
  // Otherwise the message is inserted and, if that overfills the list, the latest place is dropped
  // and counted instead.
  if (m_listed.size() > kListedMessages) {
    m_listed.erase(std::prev(m_listed.end()));
    ++m_more;
  }
}

std::vector<std::string> MessageList::listed() const {
  std::vector<std::string> messages;
  for (const auto& [order, message] : m_listed) messages.push_back(message);
  return messages;
}
