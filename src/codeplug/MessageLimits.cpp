#include "MessageLimits.h"

#include <cstdio>

#include "BiText.h"
#include "Utf8.h"

namespace {
const BiText kMore{"and %1 more", "另有 %1 条"};
const char* const kEllipsis = "…";

}  // namespace

std::string moreMessagesLine(std::size_t more, int language) {
  std::string text = kMore.in(language);
  return text.replace(text.find("%1"), 2, std::to_string(more));
}

std::string cutEchoed(const std::string& text) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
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

void MessageList::push_back(std::string message) {
  if (m_listed.size() < kListedMessages) m_listed.push_back(std::move(message));
  else ++m_more;
}
