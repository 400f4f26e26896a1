/*
 * Reads the stored password and compares a typed one with it, turning typed UTF-8 into one byte a
 * character to match the stored Latin-1 bytes.
 */
#include "Password.h"

#include <optional>

#include "Utf8.h"

namespace {
constexpr unsigned kLatin1Last = 0xFF;

// The typed UTF-8 text one byte a character, or nothing when a character
// has no byte of its own.
std::optional<std::string> latin1Of(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = utf8SequenceLength(utf8, i);
    unsigned code = static_cast<unsigned char>(utf8[i]);
    // Two-byte sequences join five lead bits and six continuation bits: C3 A9 gives 0xE9.
    if (length == 2) code = (code & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
    else if (length > 2) return std::nullopt;   // U+0800 and beyond
    if (code > kLatin1Last) return std::nullopt;
    bytes.push_back(static_cast<char>(code));
    i += length;
  }
  return bytes;
}
}  // namespace

std::string storedPassword(const ImageBytes& image) {
  std::string text;
  // Stops at the first zero byte or after kPasswordSize bytes.
  for (std::size_t i = 0; i < kPasswordSize && image[kPassword + i] != 0; ++i)
    text.push_back(static_cast<char>(image[kPassword + i]));
  return text;
}

bool hasPassword(const ImageBytes& image) { return image[kPassword] != 0; }

bool passwordMatches(const ImageBytes& image, const std::string& typed) {
  // Text that is not valid UTF-8 is compared byte for byte.
  if (firstNonUtf8Byte(typed)) return typed == storedPassword(image);
  const std::optional<std::string> bytes = latin1Of(typed);
  return bytes && *bytes == storedPassword(image);
}
