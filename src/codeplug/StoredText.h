// The program's 8-bit character set for texts stored in the image (the text
// messages): code page 936, where ASCII takes one byte and a Chinese
// character two. Conversions are to and from UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The bytes of one character (given as UTF-8), or nothing when the
// character set has no code for it (or it is a control character).
std::optional<std::string> encodeStoredChar(const std::string& utf8Char);

// A UTF-8 text as stored bytes: nothing when any character cannot be stored
// or the result would exceed `limit` bytes.
std::optional<std::string> encodeStoredText(const std::string& utf8, std::size_t limit);

// The first character (UTF-8) of a text that the character set has no code
// for, or nothing when every character has one.
std::optional<std::string> unstorableChar(const std::string& utf8);

// The text of stored bytes, ending at the first zero byte or after `size`
// bytes. A byte that forms no character of the set (a broken pair, a lone
// lead byte at the end) is shown as U+F700 + byte, a private-use character
// that encodeStoredChar turns back into the same byte, so editing a damaged
// text keeps its other bytes exactly.
std::string decodeStoredText(const std::uint8_t* bytes, std::size_t size);

// A sort key: the text's bytes in the character set (which orders the common
// Chinese characters by their reading), the UTF-8 bytes where it has none.
std::string storedSortKey(const std::string& utf8);
