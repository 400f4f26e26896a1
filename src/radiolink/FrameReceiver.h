// The reply parser. It runs on the watcher thread, one byte at a time, and
// publishes every accepted frame (acknowledges and negative ones included)
// to its ReplyChannel; the watcher then signals ReplyEvent.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "ReplyEvent.h"

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kDirHostToRadio = 0x71;
constexpr std::uint8_t kDirRadioToHost = 0x80;
constexpr std::uint8_t kReplyAckType = 0x06;
constexpr std::uint8_t kReplyNakType = 0x15;
constexpr std::uint8_t kReplyBlockType = 0x03;

constexpr std::size_t kFrameBufferSize = 50;
constexpr std::size_t kReplyBufferSize = 52;
// Offsets of the data in a ReplyFrame's bytes.
constexpr std::size_t kReplyDataOffset = 2;       // data reply: after the length
constexpr std::size_t kReplyBlockDataOffset = 4;  // memory block: after address and length
constexpr std::size_t kReplyQueueSize = 8;

// One frame the receiver accepted, as it came: its type and, for a data
// reply or a memory block, the bytes after the type byte (L + 4 of them).
struct ReplyFrame {
  std::uint8_t type = 0;     // kReplyAckType, kReplyNakType, kReplyBlockType or a data reply type
  std::size_t length = 0;    // the declared data length L; 0 for an acknowledge
  std::array<std::uint8_t, kReplyBufferSize> bytes{};
};

// What the receiver hands to the waiting side, one per transfer: the frames
// accepted since the waiting side last looked, oldest first, so that a reply
// that came late or twice can be told from the one a request waits for. The
// watcher publishes, then signals replyEvent after its notification.
class ReplyChannel {
 public:
  // When the waiting side fell behind by a whole queue, the oldest goes.
  void Publish(const ReplyFrame& frame);
  bool Take(ReplyFrame& frame);
  void Clear();

  ReplyEvent replyEvent;

 private:
  std::mutex mutex_;
  std::array<ReplyFrame, kReplyQueueSize> frames_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

bool isDataReplyType(std::uint8_t type);

class FrameReceiver {
 public:
  explicit FrameReceiver(ReplyChannel& channel) : channel_(channel) {}

  void Reset();
  void Feed(std::uint8_t byte);
  int state() const { return state_; }

 private:
  void store(std::uint8_t byte) { frame_[length_++] = byte; }
  void drop(std::uint8_t byte);
  void accept();

  ReplyChannel& channel_;
  std::array<std::uint8_t, kFrameBufferSize> frame_{};
  int state_ = 0;
  std::size_t length_ = 0;        // bytes stored from the STX on
  std::size_t declaredLength_ = 0;
  std::size_t dataCount_ = 0;
};
