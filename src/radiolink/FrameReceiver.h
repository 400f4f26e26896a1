// The reply parser. It runs on the watcher thread, one byte at a time, and
// publishes every accepted reply through ReplyBuffer and ReplyStatus; the
// watcher then signals ReplyEvent.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "ReplyEvent.h"

constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr std::uint8_t kDirHostToRadio = 0x71;
constexpr std::uint8_t kDirRadioToHost = 0x80;
constexpr std::uint8_t kReplyAckType = 0x06;
constexpr std::uint8_t kReplyNakType = 0x15;
constexpr std::uint8_t kReplyBlockType = 0x03;

constexpr std::uint8_t kReplyStatusData = 0xFF;   // data reply or memory block accepted
constexpr std::uint8_t kReplyStatusAck = 0xAC;    // acknowledge accepted

constexpr std::size_t kFrameBufferSize = 50;
constexpr std::size_t kReplyBufferSize = 52;
// Offsets of the data in ReplyBuffer.
constexpr std::size_t kReplyDataOffset = 2;       // data reply: after the length
constexpr std::size_t kReplyBlockDataOffset = 4;  // memory block: after address and length

// What the receiver hands to the waiting side. One per transfer.
struct ReplyChannel {
  std::atomic<std::uint8_t> ReplyStatus{0};
  std::array<std::uint8_t, kReplyBufferSize> ReplyBuffer{};
  ReplyEvent replyEvent;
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
