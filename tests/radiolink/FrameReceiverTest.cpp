/*
 * Tests the receiver that turns a serial byte stream into reply frames: each byte goes through
 * `Feed`, and only a frame that is complete and valid is pushed into the `ReplyChannel`, which
 * `published` then drains. The table cases check which byte streams give exactly one frame, its
 * type, the leading bytes of its buffer, and the parser state left behind. The other tests cover a
 * `Reset` that drops a half frame, several frames in a row, a channel that fills up, and a long
 * run of random noise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FrameReceiver.h"
#include "SimulatedRadio.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// `endState` is the `receiver.state()` expected once every byte has been fed. Only the half-frame
// case sets it to something other than 0.
struct ReceiverCase {
  const char* name;
  Bytes bytes;
  std::uint8_t type;     // type of the one frame published; 0 for none
  Bytes buffer;          // expected start of the frame's bytes
  int endState = 0;
};

// The frames the channel holds, oldest first; the channel is empty afterwards.
std::vector<ReplyFrame> published(ReplyChannel& channel) {
  // `Take` hands out frames until the channel is empty, so a second call returns nothing unless
  // more bytes were fed in between.
  std::vector<ReplyFrame> frames;
  ReplyFrame frame;
  while (channel.Take(frame)) frames.push_back(frame);
  return frames;
}

// Test names in listings: the case name, not the bytes of the case.
void PrintTo(const ReceiverCase& c, std::ostream* os) { *os << c.name; }

// Joins byte runs in the order given, so a case can put noise or other frames ahead of a real
// reply.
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
  // Address 0x0140 with 32 data bytes. The expected buffer below therefore starts with the address
  // 01 40, then the length 00 20, then the data.
  const Bytes memoryBlock = memoryBlockFrame(0x0140, block, 32);
  Bytes blockBuffer{0x01, 0x40, 0x00, 0x20};
  blockBuffer.insert(blockBuffer.end(), block, block + 32);

  // Flips the low bit of the checksum, which is the byte just before ETX.
  Bytes badChecksum = kInfoReply;
  badChecksum[badChecksum.size() - 2] ^= 1;
  Bytes noEtx = kInfoReply;
  // The ETX byte is swapped for 0x04, so the frame never closes properly.
  noEtx.back() = 0x04;
  // L = 42 for a data reply: one byte more than the 50-byte frame holds.
  Bytes oversized{0x02, 0x80, 0x71, 0x00, 43 + 1};
  oversized.resize(oversized.size() + 60, 0x11);
  // Memory blocks hold two fewer data bytes than data replies: 41 of them fit (see the last
  // cases), so a declared length of 42 is one too many.
  Bytes oversizedBlock{0x02, 0x80, 0x03, 0x00, 0x00, 0x00, 42};
  oversizedBlock.resize(oversizedBlock.size() + 60, 0x22);
  const std::uint8_t max43[43] = {};
  const std::uint8_t max41[41] = {};

  // Each checksum is the low byte of the sum of the bytes after STX. For example, ack gives 0x80 +
  // 0x06 = 0x86, and the length-0 reply gives 0x80 + 0x93 = 0x113, so 0x13. The length-0 and
  // unknown-type frames therefore carry correct checksums and are dropped for their content alone.
  return {
      {"ack", {0x02, 0x80, 0x06, 0x86, 0x03}, 0x06, {}},
      {"nak", {0x02, 0x80, 0x15, 0x95, 0x03}, 0x15, {}},
      {"data reply", kInfoReply, 0x71, {0x00, 0x05, 1, 2, 3, 4, 5}},
      {"memory block", memoryBlock, 0x03, blockBuffer},
      {"wrong checksum", badChecksum, 0x00, {}},
      {"no etx", noEtx, 0x00, {}},
      {"not from the radio", {0x02, 0x71, 0x06, 0x77, 0x03}, 0x00, {}},
      {"unknown type", {0x02, 0x80, 0x42, 0xC2, 0x03}, 0x00, {}},
      {"noise before", concat({{0xFF, 0x00, 0x80, 0x03, 0x55}, kInfoReply}), 0x71, {0x00, 0x05, 1, 2}},
      {"stx inside noise restarts", concat({{0x02, 0x02, 0x71, 0x02}, {0x02, 0x80, 0x06, 0x86, 0x03}}), 0x06, {}},
      {"dropped frame then a good one", concat({{0x02, 0x55}, kInfoReply}), 0x71, {0x00, 0x05, 1}},
      {"length 0 data reply dropped", {0x02, 0x80, 0x93, 0x00, 0x00, 0x13, 0x03}, 0x00, {}},
      {"length 0 memory block dropped", {0x02, 0x80, 0x03, 0x01, 0x00, 0x00, 0x00, 0x84, 0x03}, 0x00, {}},
      {"oversized data reply dropped", oversized, 0x00, {}},
      {"oversized memory block dropped", oversizedBlock, 0x00, {}},
      {"largest data reply fits", dataReplyFrame(0x93, max43, 43), 0x93, {0x00, 43}},
      {"largest memory block fits", memoryBlockFrame(0, max41, 41), 0x03, {0x00, 0x00, 0x00, 41}},
      {"half a frame", {0x02, 0x80, 0x71, 0x00, 0x05, 1, 2}, 0x00, {}, 7},
  };
}

class FrameReceiverTable : public ::testing::TestWithParam<ReceiverCase> {};

// Each byte is fed singly, as it would come off the line. Only as many leading buffer bytes as the
// case lists are compared.
TEST_P(FrameReceiverTable, PublishesOnlyWholeValidFrames) {
  const ReceiverCase& c = GetParam();
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  for (std::uint8_t b : c.bytes) receiver.Feed(b);
  const std::vector<ReplyFrame> frames = published(channel);
  EXPECT_EQ(receiver.state(), c.endState);
  if (c.type == 0) {
    EXPECT_TRUE(frames.empty());
    return;
  }
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].type, c.type);
  for (std::size_t i = 0; i < c.buffer.size(); ++i) EXPECT_EQ(frames[0].bytes[i], c.buffer[i]) << "offset " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameReceiverTable, ::testing::ValuesIn(receiverCases()),
                         [](const auto& info) {
                           // Parameterised test names may hold only letters, digits and
                           // underscores, so "no etx" becomes "no_etx".
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST(FrameReceiver, ResetBetweenNotificationsLosesASplitFrame) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  // kInfoReply is 12 bytes, so each half is 6. The second half starts with the data byte 0x02, but
  // the byte after it is 0x03, not 0x80, so that start is dropped as well and the parser ends up
  // waiting again.
  const std::size_t half = kInfoReply.size() / 2;
  receiver.Reset();
  for (std::size_t i = 0; i < half; ++i) receiver.Feed(kInfoReply[i]);
  receiver.Reset();   // the next notification starts a fresh frame
  for (std::size_t i = half; i < kInfoReply.size(); ++i) receiver.Feed(kInfoReply[i]);
  EXPECT_TRUE(published(channel).empty());
  EXPECT_EQ(receiver.state(), 0);
}

TEST(FrameReceiver, FramesBackToBackAreEachKeptInOrder) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  // An ack, a data reply and a nak are fed with no gap between them. Each must come out
  // separately, in feed order, and the reply keeps its declared length of 5.
  for (std::uint8_t b : concat({ackFrame(), kInfoReply, nakFrame()})) receiver.Feed(b);
  const std::vector<ReplyFrame> frames = published(channel);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].type, 0x06);
  EXPECT_EQ(frames[1].type, 0x71);
  EXPECT_EQ(frames[1].length, 5u);
  EXPECT_EQ(frames[2].type, 0x15);
}

TEST(FrameReceiver, AChannelThatIsNotEmptiedKeepsTheNewestFrames) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  // Frame n carries the single data byte n. Once the channel holds kReplyQueueSize frames, older
  // ones give way, so frames 1 to 3 are lost and the oldest one kept carries 4.
  for (std::uint8_t n = 1; n <= kReplyQueueSize + 3; ++n)
    for (std::uint8_t b : dataReplyFrame(0x93, &n, 1)) receiver.Feed(b);
  const std::vector<ReplyFrame> frames = published(channel);
  ASSERT_EQ(frames.size(), kReplyQueueSize);
  EXPECT_EQ(frames.front().bytes[kReplyDataOffset], 4);
  EXPECT_EQ(frames.back().bytes[kReplyDataOffset], kReplyQueueSize + 3);
}

// AddressSanitizer reports any overrun; after the noise, the line quiet for
// a frame's length brings the parser back to waiting, and the next reply
// is taken whole.
TEST(FrameReceiver, EndlessNoiseNeverWritesOutsideTheBuffersAndTheNextReplyParses) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  std::uint32_t seed = 1;
  for (int i = 0; i < 200000; ++i) {
    // A linear congruential generator with a fixed seed, so every run feeds the same bytes.
    seed = seed * 1664525u + 1013904223u;
    // Bias towards frame starts so that long frames are attempted often.
    std::uint8_t b = static_cast<std::uint8_t>(seed >> 24);
    // Each of these rules takes about one byte in eight, using the low three bits. The value 0
    // forces STX and 1 forces the radio's 0x80.
    if ((seed & 0x7) == 0) b = 0x02;
    if ((seed & 0x7) == 1) b = 0x80;
    receiver.Feed(b);
  }
  published(channel);   // frames the noise formed by chance
  for (std::size_t i = 0; i < kFrameBufferSize; ++i) receiver.Feed(0x00);
  EXPECT_EQ(receiver.state(), 0);
  for (std::uint8_t b : kInfoReply) receiver.Feed(b);
  const std::vector<ReplyFrame> frames = published(channel);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].type, 0x71);
  EXPECT_EQ(frames[0].length, 5u);
  // The payload starts at kReplyDataOffset in the frame's bytes.
  EXPECT_TRUE(std::equal(kFive, kFive + 5, frames[0].bytes.begin() + kReplyDataOffset));
}
}  // namespace
