#include "MessageLimits.h"

#include "BiText.h"

namespace {
const BiText kMore{"and %1 more", "另有 %1 条"};
const char* const kEllipsis = "…";

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }
}  // namespace

std::string moreMessagesLine(std::size_t more, int language) {
  std::string text = kMore.in(language);
  return text.replace(text.find("%1"), 2, std::to_string(more));
}

std::string cutEchoed(const std::string& text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (continuesCharacter(text[i])) continue;
    if (characters++ == kEchoedCharacters) return text.substr(0, i) + kEllipsis;
  }
  return text;
}

void MessageList::push_back(std::string message) {
  if (m_listed.size() < kListedMessages) m_listed.push_back(std::move(message));
  else ++m_more;
}
