// The messages about a text read back (apply, import) stay readable
// whatever the text holds: the first kListedMessages are kept and the rest
// only counted ("and 5 more"), and a cell or value a message echoes is cut
// to its first kEchoedCharacters characters, "…" standing for the rest.
#pragma once
#include <cstddef>
#include <map>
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

// Where a message stands in its file: line, then column (0 for a message
// about the whole line, or the file).
struct MessageOrder {
  int line = 0;
  int column = 0;
  bool operator<(const MessageOrder& other) const {
    return line != other.line ? line < other.line : column < other.column;
  }
};

// Messages in the order of the places they name, whatever order they come
// in (a cell's reading and its entry are checked apart): the first
// kListedMessages kept, the rest counted.
class MessageList {
 public:
  void push_back(MessageOrder order, std::string message);
  bool empty() const { return m_listed.empty(); }
  std::vector<std::string> listed() const;
  std::size_t more() const { return m_more; }

 private:
  std::multimap<MessageOrder, std::string> m_listed;
  std::size_t m_more = 0;
};
