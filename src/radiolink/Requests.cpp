/*
 * Builds request frames as hexadecimal text and sends them. Block requests get their address and
 * checksum composed here, hexToBytes turns any request text into bytes, and SendRequest writes
 * those bytes in pieces of kRequestPieceSize.
 */
#include "Requests.h"

#include <algorithm>
#include <cstdio>

#include "MemoryMap.h"

namespace {
// A character that is not a hexadecimal digit counts as 0 instead of failing the conversion.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

std::string hex2(unsigned value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
  return text;
}

std::string hex4(unsigned value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
  return text;
}
}  // namespace

std::vector<std::uint8_t> hexToBytes(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c != ' ') digits.push_back(c);
  std::vector<std::uint8_t> bytes;
  // An odd digit left at the end is dropped, so "02 7" gives the single byte 0x02.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1])));
  return bytes;
}

std::string readBlockRequest(unsigned block) {
  const unsigned address = block * kBlockSize;
  // The checksum is the low byte of the sum of every byte after 02. Here 0x71 + 0x02 + 0x00 + 0x20
  // is 0x93, plus both address bytes, so address 0x0140 gives 0xD4; hex2 keeps only the low byte.
  const unsigned checksum = 0x93 + (address >> 8) + (address & 0xFF);
  // The pieces are joined without spaces between them, which is harmless because hexToBytes drops
  // spaces anyway.
  return "02 71 02" + hex4(address) + "00 20" + hex2(checksum) + "03";
}

std::string writeBlockRequest(unsigned block, const std::uint8_t* data32) {
  const unsigned address = block * kBlockSize;
  // 0x92 is 0x71 + 0x01 + 0x20; each data byte is then added to it in the loop.
  unsigned checksum = 0x92 + (address >> 8) + (address & 0xFF);
  std::string text = "02 71 01" + hex4(address) + "00 20";
  for (std::size_t i = 0; i < kBlockSize; ++i) {
    text += hex2(data32[i]);
    checksum += data32[i];
  }
  return text + hex2(checksum) + "03";
}

void SendRequest(RadioPort& port, std::string_view text) {
  const std::vector<std::uint8_t> bytes = hexToBytes(text);
  // A 13-byte request, for example, goes out as one write of 8 bytes followed by one of 5.
  for (std::size_t at = 0; at < bytes.size(); at += kRequestPieceSize) {
    const std::size_t piece = std::min(kRequestPieceSize, bytes.size() - at);
    port.Write(bytes.data() + at, piece);
  }
}
