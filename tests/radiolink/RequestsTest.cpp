/*
 * Checks how requests to the radio are built and sent. A request is hex text that hexToBytes turns
 * into bytes: STX 02, then 71, a command, any address, length and data, a checksum over the bytes
 * after STX, and ETX 03. SendRequest passes those bytes to a RadioPort in pieces of at most eight.
 * The simulated radio's acknowledge frames and its encoding of radio IDs are also checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Requests.h"
#include "SimulatedRadio.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

TEST(Requests, FixedRequestsCarryTheirChecksums) {
  // Each fixed request's checksum is the sum of 0x71 and its command.
  for (const char* text : {Requests::kStatus, Requests::kInformation, Requests::kEnterReadMode,
                           Requests::kLeaveReadMode, Requests::kBattery, Requests::kModelNumber,
                           Requests::kSerialNumber, Requests::kCloneRead, Requests::kEnterProgramMode,
                           Requests::kLeaveProgramMode, Requests::kEnd}) {
    const Bytes bytes = hexToBytes(text);
    ASSERT_EQ(bytes.size(), 5u) << text;
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x71);
    EXPECT_EQ(bytes[3], static_cast<std::uint8_t>(0x71 + bytes[2])) << text;
    EXPECT_EQ(bytes[4], 0x03);
  }
}

TEST(Requests, ReadBlockComposition) {
  // Block 8 is at address 8 × 32 = 0x0100, with length 0x20. The checksum is 0x71 + 0x02 + 0x01 +
  // 0x20 = 0x94. Block 255 is at 0x1FE0, and its sum 0x192 keeps only the low byte, 0x92.
  EXPECT_EQ(hexToBytes(readBlockRequest(8)), (Bytes{0x02, 0x71, 0x02, 0x01, 0x00, 0x00, 0x20, 0x94, 0x03}));
  EXPECT_EQ(hexToBytes(readBlockRequest(255)), (Bytes{0x02, 0x71, 0x02, 0x1F, 0xE0, 0x00, 0x20, 0x92, 0x03}));
}

TEST(Requests, WriteBlockComposition) {
  const std::uint8_t zeros[32] = {};
  // Block 16 is at 0x0200 with command 01, so the checksum is 0x71 + 0x01 + 0x02 + 0x20 = 0x94.
  Bytes expected{0x02, 0x71, 0x01, 0x02, 0x00, 0x00, 0x20};
  expected.resize(expected.size() + 32, 0x00);
  expected.push_back(0x94);
  expected.push_back(0x03);
  EXPECT_EQ(hexToBytes(writeBlockRequest(16, zeros)), expected);

  std::uint8_t data[32];
  for (int i = 0; i < 32; ++i) data[i] = static_cast<std::uint8_t>(0xF0 + i);
  const Bytes bytes = hexToBytes(writeBlockRequest(159, data));
  ASSERT_EQ(bytes.size(), 41u);
  unsigned sum = 0;
  // The 41 bytes are 9 bytes of framing and fields plus 32 data bytes. The checksum at index 39
  // covers indices 1 to 38, and block 159 is at address 0x13E0.
  for (std::size_t i = 1; i < 39; ++i) sum += bytes[i];
  EXPECT_EQ(bytes[39], static_cast<std::uint8_t>(sum));
  EXPECT_EQ(bytes[3], 0x13);
  EXPECT_EQ(bytes[4], 0xE0);
}

TEST(Requests, HexTextRules) {
  EXPECT_EQ(hexToBytes("02 71 7c ed 03"), (Bytes{0x02, 0x71, 0x7C, 0xED, 0x03}));
  // Characters are taken two at a time and spaces are skipped. In "0Z" the Z counts as 0, giving
  // 0x00, and "G1" gives 0x01.
  EXPECT_EQ(hexToBytes("0Z G1"), (Bytes{0x00, 0x01}));   // other characters count as 0
  EXPECT_EQ(hexToBytes("ABC"), (Bytes{0xAB}));            // a lone digit is ignored
}

// Records the size of each Write call and every byte written. It reports every write as complete
// and is always open.
class RecordingPort final : public RadioPort {
 public:
  std::size_t Write(const std::uint8_t* b, std::size_t n) override {
    sizes.push_back(n);
    bytes.insert(bytes.end(), b, b + n);
    return n;
  }
  void Close() override {}
  bool Reopen() override { return true; }
  bool IsOpen() const override { return true; }
  std::vector<std::size_t> sizes;
  Bytes bytes;
};

TEST(Requests, SendRequestWritesPiecesOfEight) {
  const std::uint8_t data[32] = {};
  RecordingPort port;
  SendRequest(port, writeBlockRequest(16, data));
  // The 41-byte write request goes out as five pieces of 8 and a last one of 1. A 5-byte request
  // fits in a single write.
  EXPECT_EQ(port.sizes, (std::vector<std::size_t>{8, 8, 8, 8, 8, 1}));
  EXPECT_EQ(port.bytes.size(), 41u);

  RecordingPort small;
  SendRequest(small, Requests::kStatus);
  EXPECT_EQ(small.sizes, (std::vector<std::size_t>{5}));
}

TEST(SimulatedRadioFrames, AcknowledgeBytes) {
  EXPECT_EQ(ackFrame(), (Bytes{0x02, 0x80, 0x06, 0x86, 0x03}));
  EXPECT_EQ(nakFrame(), (Bytes{0x02, 0x80, 0x15, 0x95, 0x03}));
}

TEST(SimulatedRadioFrames, RadioIdIsSevenBcdDigits) {
  // Seven decimal digits, packed two per byte and padded with a trailing 0 nibble. 12 becomes
  // 0000012 plus 0, giving 00 00 01 20.
  EXPECT_EQ(radioIdBytes(12), (std::array<std::uint8_t, 4>{0x00, 0x00, 0x01, 0x20}));
  EXPECT_EQ(radioIdBytes(9999999), (std::array<std::uint8_t, 4>{0x99, 0x99, 0x99, 0x90}));
}
}  // namespace
