#include <gtest/gtest.h>

#include <vector>

#include "FrameReceiver.h"
#include "SimulatedRadio.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

struct ReceiverCase {
  const char* name;
  Bytes bytes;
  std::uint8_t status;   // ReplyStatus afterwards (it starts at 0)
  Bytes buffer;          // expected start of ReplyBuffer when status is 0xFF
  int endState = 0;
};

// Test names in listings: the case name, not the bytes of the case.
void PrintTo(const ReceiverCase& c, std::ostream* os) { *os << c.name; }

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const std::uint8_t kFive[] = {1, 2, 3, 4, 5};
const Bytes kInfoReply = dataReplyFrame(0x71, kFive, 5);   // 02 80 71 00 05 01..05 cs 03

std::vector<ReceiverCase> receiverCases() {
  std::uint8_t block[32];
  for (int i = 0; i < 32; ++i) block[i] = static_cast<std::uint8_t>(0xA0 + i);
  const Bytes memoryBlock = memoryBlockFrame(0x0140, block, 32);
  Bytes blockBuffer{0x01, 0x40, 0x00, 0x20};
  blockBuffer.insert(blockBuffer.end(), block, block + 32);

  Bytes badChecksum = kInfoReply;
  badChecksum[badChecksum.size() - 2] ^= 1;
  Bytes noEtx = kInfoReply;
  noEtx.back() = 0x04;
  // L = 42 for a data reply: one byte more than the 50-byte frame holds.
  Bytes oversized{0x02, 0x80, 0x71, 0x00, 43 + 1};
  oversized.resize(oversized.size() + 60, 0x11);
  Bytes oversizedBlock{0x02, 0x80, 0x03, 0x00, 0x00, 0x00, 42};
  oversizedBlock.resize(oversizedBlock.size() + 60, 0x22);
  const std::uint8_t max43[43] = {};
  const std::uint8_t max41[41] = {};

  return {
      {"ack", {0x02, 0x80, 0x06, 0x86, 0x03}, 0xAC, {}},
      {"nak leaves status", {0x02, 0x80, 0x15, 0x95, 0x03}, 0x00, {}},
      {"data reply", kInfoReply, 0xFF, {0x00, 0x05, 1, 2, 3, 4, 5}},
      {"memory block", memoryBlock, 0xFF, blockBuffer},
      {"wrong checksum", badChecksum, 0x00, {}},
      {"no etx", noEtx, 0x00, {}},
      {"not from the radio", {0x02, 0x71, 0x06, 0x77, 0x03}, 0x00, {}},
      {"unknown type", {0x02, 0x80, 0x42, 0xC2, 0x03}, 0x00, {}},
      {"noise before", concat({{0xFF, 0x00, 0x80, 0x03, 0x55}, kInfoReply}), 0xFF, {0x00, 0x05, 1, 2}},
      {"stx inside noise restarts", concat({{0x02, 0x02, 0x71, 0x02}, {0x02, 0x80, 0x06, 0x86, 0x03}}), 0xAC, {}},
      {"dropped frame then a good one", concat({{0x02, 0x55}, kInfoReply}), 0xFF, {0x00, 0x05, 1}},
      {"length 0 data reply dropped", {0x02, 0x80, 0x93, 0x00, 0x00, 0x13, 0x03}, 0x00, {}},
      {"length 0 memory block dropped", {0x02, 0x80, 0x03, 0x01, 0x00, 0x00, 0x00, 0x84, 0x03}, 0x00, {}},
      {"oversized data reply dropped", oversized, 0x00, {}},
      {"oversized memory block dropped", oversizedBlock, 0x00, {}},
      {"largest data reply fits", dataReplyFrame(0x93, max43, 43), 0xFF, {0x00, 43}},
      {"largest memory block fits", memoryBlockFrame(0, max41, 41), 0xFF, {0x00, 0x00, 0x00, 41}},
      {"half a frame", {0x02, 0x80, 0x71, 0x00, 0x05, 1, 2}, 0x00, {}, 7},
  };
}

class FrameReceiverTable : public ::testing::TestWithParam<ReceiverCase> {};

TEST_P(FrameReceiverTable, PublishesOnlyWholeValidFrames) {
  const ReceiverCase& c = GetParam();
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  for (std::uint8_t b : c.bytes) receiver.Feed(b);
  EXPECT_EQ(channel.ReplyStatus.load(), c.status);
  EXPECT_EQ(receiver.state(), c.endState);
  for (std::size_t i = 0; i < c.buffer.size(); ++i) EXPECT_EQ(channel.ReplyBuffer[i], c.buffer[i]) << "offset " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameReceiverTable, ::testing::ValuesIn(receiverCases()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(FrameReceiver, ResetBetweenNotificationsLosesASplitFrame) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  const std::size_t half = kInfoReply.size() / 2;
  receiver.Reset();
  for (std::size_t i = 0; i < half; ++i) receiver.Feed(kInfoReply[i]);
  receiver.Reset();   // the next notification starts a fresh frame
  for (std::size_t i = half; i < kInfoReply.size(); ++i) receiver.Feed(kInfoReply[i]);
  EXPECT_EQ(channel.ReplyStatus.load(), 0);
  EXPECT_EQ(receiver.state(), 0);
}

TEST(FrameReceiver, FramesBackToBackAreEachAccepted) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  for (std::uint8_t b : ackFrame()) receiver.Feed(b);
  EXPECT_EQ(channel.ReplyStatus.load(), 0xAC);
  for (std::uint8_t b : kInfoReply) receiver.Feed(b);
  EXPECT_EQ(channel.ReplyStatus.load(), 0xFF);
}

TEST(FrameReceiver, EndlessNoiseNeverWritesOutsideTheBuffers) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  std::uint32_t seed = 1;
  for (int i = 0; i < 200000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Bias towards frame starts so that long frames are attempted often.
    std::uint8_t b = static_cast<std::uint8_t>(seed >> 24);
    if ((seed & 0x7) == 0) b = 0x02;
    if ((seed & 0x7) == 1) b = 0x80;
    receiver.Feed(b);
  }
  SUCCEED();   // AddressSanitizer reports any overrun
}
}  // namespace
