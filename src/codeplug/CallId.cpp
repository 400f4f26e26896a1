/*
 * Reads and writes the call ID stored as packed nibbles in a call record of the image, and holds
 * the entry-box rules that decide what may be typed. Reading goes through callIdText, which walks
 * the seven nibbles, skips leading zeros and maps 0xA to "*". Writing goes through
 * storeCallIdText, which right-aligns the characters into a nibble array that storeNibbles packs
 * two per byte. The record's type, taken from its kind byte, takes precedence: an All Call always
 * reads as seven wildcards. callIdKeyRule and isValidCallIdText work on strings alone, and every
 * image function takes a 0-based record index.
 */
#include "CallId.h"

#include <algorithm>

#include "BiText.h"
#include "NumericRange.h"

namespace {
constexpr char kWildcard = '*';
// The nibble that stands for a typed "*", both when stored and when read back.
constexpr unsigned kWildcardNibble = 0xA;
constexpr char kBackspace = '\b';
constexpr char kDelete = 0x7F;

// Address of the first byte of call record `index`; offsets such as kCallKind and kCallId are
// added to it.
const std::uint8_t* callAt(const ImageBytes& image, int index) {
  return &image[callOffset(static_cast<std::size_t>(index))];
}
std::uint8_t* callAt(ImageBytes& image, int index) { return &image[callOffset(static_cast<std::size_t>(index))]; }

// Even positions are the high nibble of their byte. For the bytes 00 00 01 20, positions 0..6 give
// 0,0,0,0,0,1,2.
unsigned nibbleAt(const std::uint8_t* id, int position) {
  const std::uint8_t byte = id[position / 2];
  return position % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Writes seven nibbles (most significant first) and the closing 0 nibble.
void storeNibbles(std::uint8_t* id, const unsigned (&nibbles)[kCallIdDigits]) {
  // Each byte takes the nibbles at 2b and 2b+1. The last byte's low nibble would be an eighth
  // digit, so it is written as the closing 0.
  for (std::size_t b = 0; b < kCallIdSize; ++b) {
    const unsigned high = nibbles[2 * b];
    const unsigned low = 2 * b + 1 < kCallIdDigits ? nibbles[2 * b + 1] : 0;
    id[b] = static_cast<std::uint8_t>((high << 4) | low);
  }
}

// True only when the first "*" stands at position 0, 1 or 2; a text with no wildcard gives false.
bool hasWildcardInFirstThree(const std::string& text) {
  const auto found = text.find(kWildcard);
  return found != std::string::npos && found < static_cast<std::size_t>(kCallIdFirstWildcard);
}
}  // namespace

CallRecordType callRecordTypeOf(const ImageBytes& image, int index) {
  // Kind bits 2-4 shifted down: 1 is Individual, 2 is All, and 0 or any other code reads as Group.
  switch ((callAt(image, index)[kCallKind] & kCallTypeMask) >> 2) {
    case 1: return CallRecordType::Individual;
    case 2: return CallRecordType::All;
    default: return CallRecordType::Group;
  }
}

const char* callRecordTypeName(CallRecordType type, int language) {
  // Indexed by the enum's value, so this array's order must match CallRecordType.
  static const BiText names[] = {{"Group Call", "组呼"}, {"Individual Call", "单呼"}, {"All Call", "全呼"}};
  return names[static_cast<int>(type)].in(language);
}

std::string callName(int number, int language) {
  static const BiText kNone{"None", "无"}, kCall{"Call", "呼叫"};
  return number == 0 ? kNone.in(language) : kCall.in(language) + std::to_string(number);
}

std::string callIdText(const ImageBytes& image, int index) {
  // The All Call's text does not depend on its stored ID bytes.
  if (callRecordTypeOf(image, index) == CallRecordType::All) return std::string(kCallIdDigits, kWildcard);
  const std::uint8_t* id = callAt(image, index) + kCallId;
  std::string text;
  for (int position = 0; position < kCallIdDigits; ++position) {
    const unsigned nibble = nibbleAt(id, position);
    // Leading zero nibbles are skipped, but zeros after the first non-zero one are kept
    // (0,0,0,0,1,0,5 gives "105"). An all-zero ID gives an empty text.
    if (nibble == 0 && text.empty()) continue;
    text += nibble == kWildcardNibble ? std::string(1, kWildcard) : std::to_string(nibble);
  }
  return text;
}

std::array<unsigned, kCallIdDigits> shownCallIdNibbles(const ImageBytes& image, int index) {
  std::array<unsigned, kCallIdDigits> nibbles{};
  // A reserved ID sorts as ID 1, the value repairReservedCallId would store: 0,0,0,0,0,0,1.
  if (isReservedCallId(callIdText(image, index))) {
    nibbles.back() = 1;
    return nibbles;
  }
  for (int position = 0; position < kCallIdDigits; ++position)
    nibbles[static_cast<std::size_t>(position)] = nibbleAt(callAt(image, index) + kCallId, position);
  return nibbles;
}

bool isReservedCallId(const std::string& text) {
  return text.size() == 7 && text[0] >= '1' && text[0] <= '9' && text.compare(1, 6, "000000") == 0;
}

bool repairReservedCallId(ImageBytes& image, int index) {
  // The All Call is never repaired, because its text is the wildcard run and not its bytes.
  if (callRecordTypeOf(image, index) == CallRecordType::All || !isReservedCallId(callIdText(image, index))) return false;
  storeCallIdNumber(image, index, 1);
  return true;
}

bool storeCallIdText(ImageBytes& image, int index, const std::string& text) {
  // Nothing is written on refusal: the checks come before any byte changes.
  if (text.empty() || text.size() > static_cast<std::size_t>(kCallIdDigits) || leadingNumber(text) == 0) return false;
  unsigned nibbles[kCallIdDigits] = {};
  // Right alignment: "12" has offset 5, so nibbles 5 and 6 get 1 and 2 and the rest stay 0.
  const std::size_t offset = kCallIdDigits - text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Characters other than digits and "*" are stored as 0.
    nibbles[offset + i] = c == kWildcard ? kWildcardNibble : (c >= '0' && c <= '9' ? unsigned(c - '0') : 0u);
  }
  storeNibbles(callAt(image, index) + kCallId, nibbles);
  return true;
}

std::string committedCallIdText(const std::string& text) {
  // A text that does not start with "0" is shown as typed, wildcards included.
  if (text.empty() || text[0] != '0') return text;
  return std::to_string(leadingNumber(text));
}

void storeCallIdNumber(ImageBytes& image, int index, int number) {
  // Out-of-range numbers are clamped first, so 0 stores as 1 and anything above 9999999 as
  // 9999999.
  storeCallIdText(image, index, std::to_string(std::clamp(number, 1, kCallIdMax)));
}

int stepCallId(long long number, bool up) {
  const long long n = std::clamp<long long>(number, 0, kCallIdMax);
  if (up) {
    if (n >= kCallIdMax) return 1;
    // From 999999 up gives 1000001, skipping the reserved 1000000; from 9999999 it wraps to 1, and
    // from 0 it goes to 1.
    return static_cast<int>(n % 1'000'000 == 999'999 ? n + 2 : n + 1);
  }
  if (n <= 1) return kCallIdMax;
  // 1000001 down gives 999999, skipping 1000000. The n > 1000000 test keeps 1 out of this case,
  // and 1 or 0 down wraps to 9999999.
  return static_cast<int>(n > 1'000'000 && n % 1'000'000 == 1 ? n - 2 : n - 1);
}

CallIdKey callIdKeyRule(const std::string& text, int selStart, int selEnd, char key, bool individual) {
  const int length = static_cast<int>(text.size());
  // The selection is clamped into the text and selEnd is kept at or after selStart, so the substr
  // calls below stay in range.
  selStart = std::clamp(selStart, 0, length);
  selEnd = std::clamp(selEnd, selStart, length);
  const bool selection = selEnd > selStart;
  std::string result;
  if (key == kWildcard) {
    // A "*" is refused for an Individual Call, or when it would land before position 3: in "12"
    // with the caret at 2 it is ignored.
    if (individual || selStart < kCallIdFirstWildcard) return CallIdKey::Ignore;
    // The character after the selection must be "*" or the end, so the wildcards stay one trailing
    // run. In "1234" with the caret at 3, a "*" is refused.
    if (selEnd < length && text[static_cast<std::size_t>(selEnd)] != kWildcard) return CallIdKey::Ignore;
    return CallIdKey::Accept;
  }
  if (key >= '0' && key <= '9') {
    // No digit may follow a "*", for the same reason.
    if (selStart > 0 && text[static_cast<std::size_t>(selStart - 1)] == kWildcard) return CallIdKey::Ignore;
    result = text.substr(0, static_cast<std::size_t>(selStart)) + key + text.substr(static_cast<std::size_t>(selEnd));
  } else if (key == kBackspace || key == kDelete) {
    int from = selStart, to = selEnd;
    if (!selection) {
      // Without a selection, Backspace removes the character before the caret and Delete the one
      // after; at the text's edge nothing is removed.
      if (key == kBackspace) from = std::max(0, selStart - 1);
      else to = std::min(length, selEnd + 1);
    }
    result = text.substr(0, static_cast<std::size_t>(from)) + text.substr(static_cast<std::size_t>(to));
  } else {
    return CallIdKey::Ignore;
  }
  // The edit is checked on the resulting text. "123*" with Backspace at caret 3 becomes "12*",
  // which gives Warn.
  return hasWildcardInFirstThree(result) ? CallIdKey::Warn : CallIdKey::Accept;
}

bool isValidCallIdText(const std::string& text, bool individual) {
  if (text.empty() || text.size() > static_cast<std::size_t>(kCallIdDigits)) return false;
  // All digits passes, even "0"; a text that reads as 0 is refused later by storeCallIdText.
  const std::size_t digits = text.find_first_not_of("0123456789");
  if (digits == std::string::npos) return true;
  if (individual || digits < static_cast<std::size_t>(kCallIdFirstWildcard)) return false;
  // After at least three digits, only "*" may follow: "1234**" passes, while "12*" and "123*4"
  // fail.
  return text.find_first_not_of(kWildcard, digits) == std::string::npos;
}
