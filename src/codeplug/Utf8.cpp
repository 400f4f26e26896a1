/*
 * Checks UTF-8 one sequence at a time. utf8SequenceLength checks a single sequence, and
 * firstNonUtf8Byte steps through the text with it until a sequence fails. notUtf8Refusal then
 * reports the offset and value of that byte in both languages.
 */
#include "Utf8.h"

#include <cstdio>

std::size_t utf8SequenceLength(const std::string& text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  std::size_t length = 0;
  // The narrowed second-byte ranges reject overlong forms (E0, F0), surrogates (ED) and code
  // points above U+10FFFF (F4). Lead bytes C0, C1 and F5 and above fall through to return 0.
  unsigned low = 0x80, high = 0xBF;   // the allowed range of the second byte
  if (lead < 0x80) length = 1;
  else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, low = 0xA0;
  else if (lead == 0xED) length = 3, high = 0x9F;
  else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, low = 0x90;
  else if (lead == 0xF4) length = 4, high = 0x8F;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else return 0;
  // A sequence cut off by the end of the text counts as malformed.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned next = byte(at + k);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

std::optional<std::size_t> firstNonUtf8Byte(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8SequenceLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::nullopt;
}

std::optional<BiString> notUtf8Refusal(const std::string& text) {
  const auto bad = firstNonUtf8Byte(text);
  if (!bad) return std::nullopt;
  char hex[8];
  // "0x" plus two hex digits and the terminator take 5 bytes, which fits the 8-byte buffer.
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[*bad]));
  const std::string offset = std::to_string(*bad);
  return BiString{"not UTF-8: the byte at offset " + offset + " (" + hex + ") is no UTF-8; save the file as UTF-8",
                  "不是 UTF-8：偏移 " + offset + " 处的字节 (" + hex + ") 不是 UTF-8；请把文件存为 UTF-8"};
}
