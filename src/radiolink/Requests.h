// Request frames (host to radio): 02 71 command [parameters] checksum 03.
// Fixed requests are kept as hexadecimal text, as the radio documentation
// lists them; block requests are composed from the address and data.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RadioPort.h"

namespace Requests {
constexpr const char* kStatus = "02 71 92 03 03";
constexpr const char* kInformation = "02 71 70 E1 03";
constexpr const char* kEnterReadMode = "02 71 22 93 03";
constexpr const char* kLeaveReadMode = "02 71 23 94 03";
constexpr const char* kBattery = "02 71 7C ED 03";
constexpr const char* kModelNumber = "02 71 74 E5 03";
constexpr const char* kSerialNumber = "02 71 76 E7 03";
constexpr const char* kCloneRead = "02 71 96 07 03";
constexpr const char* kEnterProgramMode = "02 71 20 91 03";
constexpr const char* kLeaveProgramMode = "02 71 21 92 03";
constexpr const char* kEnd = "02 71 72 E3 03";
}  // namespace Requests

// Command bytes.
constexpr std::uint8_t kCmdWriteBlock = 0x01;
constexpr std::uint8_t kCmdReadBlock = 0x02;
constexpr std::uint8_t kCmdEnterProgramMode = 0x20;
constexpr std::uint8_t kCmdLeaveProgramMode = 0x21;
constexpr std::uint8_t kCmdEnterReadMode = 0x22;
constexpr std::uint8_t kCmdLeaveReadMode = 0x23;
constexpr std::uint8_t kCmdInformation = 0x70;
constexpr std::uint8_t kCmdEnd = 0x72;
constexpr std::uint8_t kCmdModelNumber = 0x74;
constexpr std::uint8_t kCmdSerialNumber = 0x76;
constexpr std::uint8_t kCmdBattery = 0x7C;
constexpr std::uint8_t kCmdStatus = 0x92;
constexpr std::uint8_t kCmdCloneRead = 0x96;

constexpr std::size_t kRequestPieceSize = 8;

// Spaces removed, each following pair of hexadecimal digits one byte; any
// other character counts as the digit 0.
std::vector<std::uint8_t> hexToBytes(std::string_view text);

std::string readBlockRequest(unsigned block);
std::string writeBlockRequest(unsigned block, const std::uint8_t* data32);

// Writes the request in pieces of 8 bytes, each a separate write.
void SendRequest(RadioPort& port, std::string_view text);
