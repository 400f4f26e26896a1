// The messages about a text read back (apply, import) stay readable
// whatever the text holds: the first kListedMessages are kept and the rest
// only counted ("and 5 more"), and a cell or value a message echoes is cut
// to its first kEchoedCharacters characters, "…" standing for the rest.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kListedMessages = 100;
constexpr std::size_t kEchoedCharacters = 60;

// The line after the listed messages: "and 5 more" / "另有 5 条".
std::string moreMessagesLine(std::size_t more, int language);

// `text` cut after kEchoedCharacters characters, "…" added, with every byte
// that is no part of a UTF-8 character written as "\xNN"; a shorter
// well-formed text as it is.
std::string cutEchoed(const std::string& text);

// Messages in the order they come: the first kListedMessages kept, the
// rest counted.
class MessageList {
 public:
  void push_back(std::string message);
  bool empty() const { return m_listed.empty(); }
  const std::vector<std::string>& listed() const { return m_listed; }
  std::size_t more() const { return m_more; }

 private:
  std::vector<std::string> m_listed;
  std::size_t m_more = 0;
};
