/*
 * Plays a radio for tests. Receive collects host bytes into request frames and checks each frame's
 * checksum and end byte; handleRequest then answers each valid request from a private copy of a
 * codeplug image, building its reply frames through finishFrame. Per-command request and reply
 * counters select the faults set in the options: ignored, lost or refused requests, a wrong block,
 * short replies, bad checksums, split replies, noise and a stray byte. Replies are returned as
 * ReplyPiece entries, each paired with a delay, for the caller to deliver. Block writes change the
 * memory copy, and stuck bytes are reapplied after every change.
 */
#include "SimulatedRadio.h"

#include <algorithm>

#include "FrameReceiver.h"
#include "MemoryMap.h"
#include "Requests.h"

namespace {
constexpr std::uint8_t kStatusDisabled = 0x10;
constexpr std::uint8_t kStrayByte = 0xA5;   // no frame starts with it

// A request is 02, direction, command, parameters, checksum, 03. A block read is therefore 3 + 4 +
// 2 = 9 bytes, and every other command is 5 bytes, like "02 71 92 03 03".
std::size_t parameterCount(std::uint8_t command) {
  switch (command) {
    case kCmdReadBlock: return 4;                  // address, length
    case kCmdWriteBlock: return 4 + kBlockSize;    // address, length, data
    default: return 0;
  }
}

// The checksum is the low byte of the sum of every byte after STX: 0x71 + 0x92 is 0x103, giving
// 0x03, as in the status request.
std::vector<std::uint8_t> finishFrame(std::vector<std::uint8_t> frame) {
  unsigned sum = 0;
  for (std::size_t i = 1; i < frame.size(); ++i) sum += frame[i];
  frame.push_back(static_cast<std::uint8_t>(sum));
  frame.push_back(kEtx);
  return frame;
}
}  // namespace

// Packs the low seven decimal digits of the id into BCD, two digits per byte, with the eighth
// digit always 0. For example, 1234567 gives 12 34 56 70, and any higher digits are dropped.
std::array<std::uint8_t, 4> radioIdBytes(std::uint32_t id) {
  std::array<std::uint8_t, 4> bytes{};
  std::uint8_t digits[8] = {};
  for (int i = 6; i >= 0; --i) {
    digits[i] = static_cast<std::uint8_t>(id % 10);
    id /= 10;
  }
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(digits[2 * i] << 4 | digits[2 * i + 1]);
  return bytes;
}

std::vector<std::uint8_t> ackFrame() { return finishFrame({kStx, kDirRadioToHost, kReplyAckType}); }
std::vector<std::uint8_t> nakFrame() { return finishFrame({kStx, kDirRadioToHost, kReplyNakType}); }

// Layout: type, then the length as two big-endian bytes, then the data.
std::vector<std::uint8_t> dataReplyFrame(std::uint8_t type, const std::uint8_t* data, std::size_t length) {
  std::vector<std::uint8_t> frame{kStx, kDirRadioToHost, type, static_cast<std::uint8_t>(length >> 8),
                                  static_cast<std::uint8_t>(length)};
  frame.insert(frame.end(), data, data + length);
  return finishFrame(std::move(frame));
}

// The address comes before the length, both big-endian, so the data starts at index 7;
// withOneDataByte relies on that position.
std::vector<std::uint8_t> memoryBlockFrame(std::uint16_t address, const std::uint8_t* data, std::size_t length) {
  std::vector<std::uint8_t> frame{kStx,
                                  kDirRadioToHost,
                                  kReplyBlockType,
                                  static_cast<std::uint8_t>(address >> 8),
                                  static_cast<std::uint8_t>(address),
                                  static_cast<std::uint8_t>(length >> 8),
                                  static_cast<std::uint8_t>(length)};
  frame.insert(frame.end(), data, data + length);
  return finishFrame(std::move(frame));
}

namespace {
// The same reply declaring only its first data byte (checksum made anew).
std::vector<std::uint8_t> withOneDataByte(std::vector<std::uint8_t> frame) {
  const std::uint8_t type = frame[2];
  if (type == kReplyBlockType)
    return memoryBlockFrame(static_cast<std::uint16_t>(frame[3] << 8 | frame[4]), frame.data() + 7, 1);
  if (isDataReplyType(type)) return dataReplyFrame(type, frame.data() + 5, 1);
  // ACK and NAK frames carry no data and are returned unchanged.
  return frame;
}
}  // namespace

SimulatedRadio::SimulatedRadio(const ImageBytes& memory, SimulatedRadioOptions options)
    : memory_(memory), options_(std::move(options)) {
  // The options overwrite these fields in the memory copy, so the replies and any read blocks both
  // show the overridden values.
  if (options_.modelNumber) setText(kModelNumber, kModelNumberSize, *options_.modelNumber);
  if (options_.serialNumber) setText(kSerialNumber, kSerialNumberSize, *options_.serialNumber);
  if (options_.radioId) {
    const auto bytes = radioIdBytes(*options_.radioId);
    std::copy(bytes.begin(), bytes.end(), memory_.begin() + kRadioId);
  }
  // Stuck bytes are applied last so they override whatever the options just wrote.
  applyStuck();
}

void SimulatedRadio::applyStuck() {
  // A stuck offset that lies beyond the image is ignored.
  for (const auto& [offset, value] : options_.stuck)
    if (offset < memory_.size()) memory_[offset] = value;
}

// A text field keeps the padding its memory used (0x00 or 0xFF), so a radio
// made from a codeplug file pads its texts the way that codeplug does.
void SimulatedRadio::setText(std::size_t offset, std::size_t size, const std::string& text) {
  // The padding follows the field's last byte: 0xFF keeps 0xFF, and any other value pads with
  // 0x00. A text as long as the field or longer fills it with no padding left.
  const std::uint8_t last = memory_[offset + size - 1];
  const std::uint8_t pad = last == 0xFF ? 0xFF : 0x00;
  std::fill_n(memory_.begin() + offset, size, pad);
  std::copy_n(text.begin(), std::min(text.size(), size), memory_.begin() + offset);
}

int SimulatedRadio::requestsSeen(std::uint8_t command) const {
  // This uses find rather than operator[], so asking about an unseen command returns 0 without
  // adding it to the map.
  const auto it = requestCount_.find(command);
  return it == requestCount_.end() ? 0 : it->second;
}

std::vector<ReplyPiece> SimulatedRadio::Receive(const std::uint8_t* bytes, std::size_t count) {
  std::vector<ReplyPiece> out;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t byte = bytes[i];
    // Bytes that arrive before an STX are dropped.
    if (request_.empty()) {
      if (byte == kStx) request_.push_back(byte);
      continue;
    }
    // The second byte must be the host-to-radio direction. If it is not, parsing restarts, and
    // that byte opens a new frame when it is itself an STX.
    if (request_.size() == 1 && byte != kDirHostToRadio) {
      request_.clear();
      if (byte == kStx) request_.push_back(byte);
      continue;
    }
    request_.push_back(byte);
    // The command byte is needed before the frame length is known.
    if (request_.size() < 3) continue;
    const std::uint8_t command = request_[2];
    const std::size_t total = 3 + parameterCount(command) + 2;
    if (request_.size() < total) continue;

    unsigned sum = 0;
    // The sum runs over the bytes from the direction byte through the last parameter.
    for (std::size_t k = 1; k + 2 < total; ++k) sum += request_[k];
    const bool valid = request_[total - 2] == static_cast<std::uint8_t>(sum) && request_[total - 1] == kEtx;
    // The parameters are copied out before request_ is cleared for the next frame.
    std::vector<std::uint8_t> params(request_.begin() + 3, request_.begin() + 3 + parameterCount(command));
    request_.clear();
    // Once silent_ is set, frames are still parsed but nothing is answered, not even a NAK for a
    // bad frame.
    if (silent_) continue;
    // A bad frame is answered at once and never reaches handleRequest, so the request fault
    // counters count only valid frames.
    if (!valid) {
      out.push_back({0, nakFrame()});
      continue;
    }
    handleRequest(command, params, out);
  }
  return out;
}

void SimulatedRadio::handleRequest(std::uint8_t command, const std::vector<std::uint8_t>& params,
                                   std::vector<ReplyPiece>& out) {
  // The count comes first, so ignored and lost requests use up their numbers too. For example,
  // with ignoreFirst 1, loseFrom 3, loseCount 2 and no NAK fault matching, request 1 is ignored,
  // request 2 is answered, requests 3 and 4 are lost, and request 5 is answered.
  const int seen = ++requestCount_[command];
  // A command without an entry gets a default-constructed CommandFaults, and .at is only called
  // when the entry exists.
  const CommandFaults faults = options_.faults.count(command) ? options_.faults.at(command) : CommandFaults{};
  if (seen <= faults.ignoreFirst) return;
  if (seen >= faults.loseFrom && seen < faults.loseFrom + faults.loseCount) return;
  if (seen <= faults.nakFirst || faults.nakRequests.count(seen)) {
    send(command, nakFrame(), out);
    return;
  }
  int block = -1;
  std::vector<std::uint8_t> frame = answer(command, params, block);
  // End returns an empty frame, so it gets no reply at all.
  if (frame.empty()) return;
  // The reply carries the block after the one asked for, wrapping to address 0 past the end of the
  // image through the modulo.
  if (command == kCmdReadBlock && seen <= faults.wrongBlockFirst && block >= 0) {
    const std::size_t next = (static_cast<std::size_t>(block) + 1) * kBlockSize % kImageSize;
    frame = memoryBlockFrame(static_cast<std::uint16_t>(next), memory_.data() + next, kBlockSize);
  }
  // This runs after the wrong-block swap, so a reply can be both wrong and short.
  if (seen <= faults.shortFirst) frame = withOneDataByte(std::move(frame));
  // block is also set for accepted writes, so the stray byte can come ahead of a write's ACK as
  // well.
  const bool stray = block >= 0 && options_.strayByteAt.count(static_cast<std::size_t>(block) * kBlockSize);
  send(command, std::move(frame), out, stray);
  // Silence starts only after this block's reply has been queued, so that reply still goes out.
  if (block >= 0 && block == options_.silentAfterBlock) silent_ = true;
}

std::vector<std::uint8_t> SimulatedRadio::answer(std::uint8_t command, const std::vector<std::uint8_t>& params,
                                                 int& block) {
  // block stays -1 except for a read or write that passes its checks.
  switch (command) {
    case kCmdStatus: {
      const std::uint8_t status = options_.disabled ? kStatusDisabled : 0;
      // Each data reply's type is the request's command byte plus one.
      return dataReplyFrame(kCmdStatus + 1, &status, 1);
    }
    case kCmdInformation: {
      std::array<std::uint8_t, kFirmwareVersionSize> firmware{};
      if (options_.firmware)
        firmware = *options_.firmware;
      else
        std::copy_n(memory_.begin() + kFirmwareVersion, kFirmwareVersionSize, firmware.begin());
      return dataReplyFrame(kCmdInformation + 1, firmware.data(), firmware.size());
    }
    case kCmdEnterReadMode:
      readMode_ = true;
      return ackFrame();
    case kCmdLeaveReadMode:
      readMode_ = false;
      return ackFrame();
    case kCmdReadBlock: {
      const std::size_t address = params[0] << 8 | params[1];
      const std::size_t length = params[2] << 8 | params[3];
      // Only a read of exactly one whole block that lies inside the image is served; anything else
      // gets a NAK.
      if (length != kBlockSize || address + length > kImageSize) return nakFrame();
      block = static_cast<int>(address / kBlockSize);
      return memoryBlockFrame(static_cast<std::uint16_t>(address), memory_.data() + address, length);
    }
    case kCmdBattery:
      return dataReplyFrame(kCmdBattery + 1, &options_.battery, 1);
    case kCmdModelNumber:
      return dataReplyFrame(kCmdModelNumber + 1, memory_.data() + kModelNumber, kModelNumberSize);
    case kCmdSerialNumber:
      return dataReplyFrame(kCmdSerialNumber + 1, memory_.data() + kSerialNumber, kSerialNumberSize);
    case kCmdCloneRead:
      return dataReplyFrame(kCmdCloneRead + 1, memory_.data() + kRadioId, kRadioIdSize);
    case kCmdEnterProgramMode:
      programMode_ = true;
      return ackFrame();
    case kCmdLeaveProgramMode:
      programMode_ = false;
      return ackFrame();
    case kCmdWriteBlock: {
      const std::size_t address = params[0] << 8 | params[1];
      const std::size_t length = params[2] << 8 | params[3];
      // A write outside program mode is refused with a NAK, just like a bad length or address.
      if (!programMode_ || length != kBlockSize || address + length > kImageSize) return nakFrame();
      std::copy_n(params.begin() + 4, kBlockSize, memory_.begin() + address);
      // Stuck bytes are reapplied, so a write can never change them.
      applyStuck();
      block = static_cast<int>(address / kBlockSize);
      return ackFrame();
    }
    case kCmdEnd:
      // End clears both modes and returns an empty frame, so handleRequest sends nothing.
      readMode_ = false;
      programMode_ = false;
      return {};
    default:
      return nakFrame();
  }
}

void SimulatedRadio::send(std::uint8_t command, std::vector<std::uint8_t> frame, std::vector<ReplyPiece>& out,
                          bool strayByteFirst) {
  // Replies are counted apart from requests. NAK replies from faults count here, while ignored and
  // lost requests do not, so badChecksumFirst and splitFirst count replies actually sent.
  const int replies = ++replyCount_[command];
  const CommandFaults faults = options_.faults.count(command) ? options_.faults.at(command) : CommandFaults{};
  // This flips bits of the checksum byte, the second to last; XOR with 0x5A always changes its
  // value.
  if (replies <= faults.badChecksumFirst) frame[frame.size() - 2] ^= 0x5A;

  std::vector<std::uint8_t> noise;
  for (int i = 0; i < options_.noiseBytes; ++i) {
    // A linear congruential step. The seed carries over from one reply to the next, so a run
    // repeats exactly with the same options.
    noiseSeed_ = noiseSeed_ * 1103515245u + 12345u;
    noise.push_back(static_cast<std::uint8_t>(noiseSeed_ >> 16));
  }
  // The noise goes in front of the frame, so a split reply cuts through the noise and the frame
  // together.
  frame.insert(frame.begin(), noise.begin(), noise.end());

  // The stray byte is its own piece with delay 0, ahead of the reply.
  if (strayByteFirst) out.push_back({0, {kStrayByte}});
  // The first half comes after replyDelayMs and the rest after splitPauseMs; an 11-byte frame, for
  // example, splits into 5 and 6 bytes.
  if (replies <= faults.splitFirst && frame.size() > 1) {
    const std::size_t half = frame.size() / 2;
    out.push_back({options_.replyDelayMs, std::vector<std::uint8_t>(frame.begin(), frame.begin() + half)});
    out.push_back({options_.splitPauseMs, std::vector<std::uint8_t>(frame.begin() + half, frame.end())});
    return;
  }
  out.push_back({options_.replyDelayMs, std::move(frame)});
}
