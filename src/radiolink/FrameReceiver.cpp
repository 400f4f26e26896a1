#include "FrameReceiver.h"

#include <algorithm>

namespace {
// Largest declared length whose whole frame still fits the frame buffer:
// memory block 02 80 03 aH aL lH lL data cs 03, data reply 02 80 t lH lL data cs 03.
constexpr std::size_t kMaxBlockLength = kFrameBufferSize - 9;   // 41
constexpr std::size_t kMaxDataLength = kFrameBufferSize - 7;    // 43
}  // namespace

bool isDataReplyType(std::uint8_t type) {
  switch (type) {
    case 0x71: case 0x75: case 0x77: case 0x79: case 0x7B:
    case 0x7D: case 0x93: case 0x97: case 0xA3:
      return true;
    default:
      return false;
  }
}

void FrameReceiver::Reset() {
  state_ = 0;
  length_ = 0;
  declaredLength_ = 0;
  dataCount_ = 0;
}

// A dropped frame is forgotten. The byte that ended it is looked at once more
// as a possible start of the next frame (only that byte, so nothing is ever
// examined twice over).
void FrameReceiver::drop(std::uint8_t byte) {
  Reset();
  if (byte == kStx) {
    store(byte);
    state_ = 1;
  }
}

void ReplyChannel::Publish(const ReplyFrame& frame) {
  std::lock_guard lock(mutex_);
  if (count_ == frames_.size()) {
    first_ = (first_ + 1) % frames_.size();
    --count_;
  }
  frames_[(first_ + count_) % frames_.size()] = frame;
  ++count_;
}

bool ReplyChannel::Take(ReplyFrame& frame) {
  std::lock_guard lock(mutex_);
  if (count_ == 0) return false;
  frame = frames_[first_];
  first_ = (first_ + 1) % frames_.size();
  --count_;
  return true;
}

void ReplyChannel::Clear() {
  std::lock_guard lock(mutex_);
  first_ = 0;
  count_ = 0;
}

void FrameReceiver::accept() {
  ReplyFrame frame;
  frame.type = frame_[2];
  if (frame.type != kReplyAckType && frame.type != kReplyNakType) {
    // Memory block or data reply: L + 4 bytes from after the type byte.
    frame.length = declaredLength_;
    const std::size_t count = std::min(declaredLength_ + 4, length_ - 3);
    std::copy_n(frame_.begin() + 3, count, frame.bytes.begin());
  }
  channel_.Publish(frame);
}

void FrameReceiver::Feed(std::uint8_t byte) {
  switch (state_) {
    case 0:
      if (byte == kStx) {
        Reset();
        store(byte);
        state_ = 1;
      }
      return;
    case 1:
      if (byte != kDirRadioToHost) return drop(byte);
      store(byte);
      state_ = 2;
      return;
    case 2:
      if (byte == kReplyBlockType) {
        store(byte);
        state_ = 3;
      } else if (byte == kReplyAckType || byte == kReplyNakType) {
        store(byte);
        declaredLength_ = 0;
        dataCount_ = 0;
        state_ = 8;
      } else if (isDataReplyType(byte)) {
        store(byte);
        state_ = 5;
      } else {
        drop(byte);
      }
      return;
    case 3:
      store(byte);
      state_ = 4;
      return;
    case 4:
      store(byte);
      state_ = 5;
      return;
    case 5:
      store(byte);
      state_ = 6;
      return;
    case 6: {
      declaredLength_ = frame_[length_ - 1] * 256u + byte;
      const std::size_t limit = frame_[2] == kReplyBlockType ? kMaxBlockLength : kMaxDataLength;
      // A length of 0 would never end the data, and one beyond the limit
      // would overrun the frame buffer: such frames are dropped.
      if (declaredLength_ == 0 || declaredLength_ > limit) return drop(byte);
      store(byte);
      dataCount_ = 0;
      state_ = 7;
      return;
    }
    case 7:
      store(byte);
      if (++dataCount_ == declaredLength_) {
        dataCount_ = 0;
        state_ = 8;
      }
      return;
    case 8: {
      unsigned sum = 0;
      for (std::size_t i = 1; i < length_; ++i) sum += frame_[i];
      if ((sum & 0xFF) != byte) return drop(byte);
      store(byte);
      state_ = 9;
      return;
    }
    case 9:
      if (byte != kEtx) return drop(byte);
      store(byte);
      accept();
      Reset();
      return;
    default:
      Reset();
      return;
  }
}
