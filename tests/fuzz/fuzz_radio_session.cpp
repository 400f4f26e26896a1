// The read, write and clone sessions (with and without verify), the identity
// queries, and a fleet's clone (identity, then a clone that gives the radio
// a planned Radio ID) against a simulated radio on the virtual clock the
// protocol tests use, with the radio's replies changed by the input: each
// request's reply is passed on, replaced by bytes of the input, has one
// byte changed, is lost, comes after a stray byte, comes twice, is swapped
// for the reply to the request before, or declares fewer data bytes; and it
// arrives late by a multiple of 40 ms, within the host's wait. Once the
// input is used up the radio answers as it should, so a session gets as far
// as the input lets it.
//
// Whatever comes back, a session ends with the port closed, and a clone
// leaves the image's own Radio ID in the image. Unless the input made up a
// whole frame of its own (which no protocol can tell from the radio's):
// a read that succeeds equals the radio's memory, a write that succeeds
// leaves the radio holding what was sent, a verify that passes means the
// radio holds it, and the identity is the radio's.
#include <algorithm>

#include "DeviceInfo.h"
#include "FuzzSupport.h"
#include "GeneralSettings.h"
#include "MemoryMap.h"
#include "RadioSession.h"
#include "VerifyWrite.h"
#include "VirtualRadio.h"

namespace {
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t next() { return empty() ? 0 : data_[at_++]; }
 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// True when the pieces hold a frame the receiver accepts (of `type` only,
// when given).
bool holdsAFrame(const std::vector<ReplyPiece>& pieces, int type = -1) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  for (const ReplyPiece& piece : pieces)
    for (std::uint8_t b : piece.bytes) receiver.Feed(b);
  for (ReplyFrame frame; channel.Take(frame);)
    if (type < 0 || frame.type == type) return true;
  return false;
}

// The one reply frame of `pieces` declaring fewer data bytes (checksum made
// anew); pieces that are not one whole block or data reply stay as they are.
void shorten(std::vector<ReplyPiece>& pieces, std::uint8_t keep) {
  if (pieces.size() != 1) return;
  std::vector<std::uint8_t>& frame = pieces[0].bytes;
  if (frame.size() < 8 || frame[0] != kStx) return;
  if (frame[2] == kReplyBlockType) {
    const std::size_t length = std::min<std::size_t>(keep % kBlockSize + 1, frame.size() - 9);
    frame = memoryBlockFrame(static_cast<std::uint16_t>(frame[3] << 8 | frame[4]), frame.data() + 7, length);
  } else if (isDataReplyType(frame[2]) && frame[4] > 1) {
    frame = dataReplyFrame(frame[2], frame.data() + 5, keep % frame[4]);
  }
}

// The host side of the line: requests go to the simulated radio, its
// replies come back changed as the input says.
class FuzzedPort final : public RadioPort {
 public:
  FuzzedPort(VirtualClock& clock, ReplyChannel& channel, SimulatedRadio& radio, InputReader& input)
      : clock_(clock), radio_(radio), input_(input), replies_(clock, channel) {}

  std::size_t Write(const std::uint8_t* bytes, std::size_t count) override {
    if (!replies_.open) return 0;
    std::vector<ReplyPiece> pieces = radio_.Receive(bytes, count);
    if (pieces.empty()) return count;   // the rest of the request is still to come
    const std::vector<ReplyPiece> asSent = pieces;
    const std::uint8_t control = input_.next();
    const std::int64_t late = (control >> 3) * 40;
    switch (control & 7) {
      case 1: {   // the reply replaced by bytes of the input
        ReplyPiece piece;
        for (int n = input_.next() % 64; n > 0 && !input_.empty(); --n) piece.bytes.push_back(input_.next());
        pieces = {piece};
        forged = forged || holdsAFrame(pieces);
        break;
      }
      case 2: {   // one byte of the reply changed
        const std::size_t position = input_.next();
        const std::uint8_t change = input_.next();
        for (ReplyPiece& piece : pieces) {
          if (position < piece.bytes.size()) {
            piece.bytes[position] ^= change;
            break;
          }
        }
        break;
      }
      case 3: pieces.clear(); break;   // lost
      case 4:                          // a stray byte at once, the reply later
        replies_.deliver({{0, {input_.next()}}}, clock_.now + 1);
        break;
      // The reply twice, the second later still; and the reply to the
      // request before. A radio acknowledges a request once, so an
      // acknowledge the radio did not send for this request is made up.
      case 5:
        forged = forged || holdsAFrame(pieces, kReplyAckType);
        replies_.deliver(pieces, clock_.now + 1 + late + input_.next() * 4);
        break;
      case 6:
        forged = forged || (holdsAFrame(previous_, kReplyAckType) && !holdsAFrame(asSent, kReplyAckType));
        pieces = previous_;
        break;
      case 7: shorten(pieces, input_.next()); break;
      default: break;
    }
    previous_ = asSent;
    replies_.deliver(std::move(pieces), clock_.now + 1 + late);
    return count;
  }
  void Close() override { replies_.open = false; }
  bool Reopen() override { return replies_.open = true; }
  bool IsOpen() const override { return replies_.open; }

  bool forged = false;   // the input made up a frame the receiver accepts

 private:
  VirtualClock& clock_;
  SimulatedRadio& radio_;
  InputReader& input_;
  ReplyDelivery replies_;
  std::vector<ReplyPiece> previous_;
};

bool sameRange(const ImageBytes& a, const ImageBytes& b, std::size_t from, std::size_t end) {
  return std::equal(a.begin() + from, a.begin() + end, b.begin() + from);
}

enum Kind { kRead, kWrite, kClone, kIdentity, kFleetClone, kKinds };

constexpr std::uint32_t kRadioOwnId = 7654321;
const char* const kPlannedId = "601";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  const std::uint8_t setup = input.next();
  const Kind kind = static_cast<Kind>(setup % kKinds);
  const bool verify = (setup & 8) != 0;
  const ImageBytes& sample = fuzzSamples()[(setup >> 4) & 1];
  const bool clone = kind == kClone || kind == kFleetClone;
  SimulatedRadioOptions options;
  if (clone || kind == kIdentity) options.serialNumber = "SN99999999";   // a clone goes to another radio
  options.radioId = kRadioOwnId;
  VirtualClock clock;
  ReplyChannel channel;
  SimulatedRadio radio(sample, options);
  FuzzedPort port(clock, channel, radio, input);
  RadioSession session(port, clock, channel);
  ImageBytes image = sample;
  VerifyOutcome outcome;
  TransferResult result = nullptr;

  if (kind == kIdentity || kind == kFleetClone) {
    RadioIdentity identity;
    result = session.ConnectChecks(kTransferRead, image);
    if (!result) result = session.IdentitySequence(identity);
    if (!result && !port.forged) {
      const ImageBytes& memory = radio.memory();
      fuzzCheck(identity.model == modelNumberText(memory) && identity.serial == serialNumberText(memory) &&
                    identity.radioId == radioIdText(memory),
                "the identity is not the radio's: " + identity.model + " " + identity.serial + " " + identity.radioId);
    }
    if (!result && kind == kFleetClone) {
      ImageBytes planned{};
      commitRadioId(planned, kPlannedId);
      RadioIdBytes id{};
      std::copy_n(planned.begin() + kRadioId, kRadioIdSize, id.begin());
      session.setCloneRadioId(id);
      port.Reopen();
    }
  }
  const int transfer = kind == kRead ? kTransferRead : kind == kWrite ? kTransferWrite : kTransferClone;
  if (!result && kind != kIdentity) {
    result = session.ConnectChecks(transfer, image);
    if (!result) result = session.RunTransfer(transfer, image, verify ? &outcome : nullptr);
  }

  fuzzCheck(!port.IsOpen(), result ? "a failed session left the port open: " + std::string(result->en)
                                   : std::string("a finished session left the port open"));
  if (clone)
    fuzzCheck(std::equal(image.begin() + kRadioId, image.begin() + kRadioId + 4, sample.begin() + kRadioId),
              "a clone changed the image's own Radio ID");
  if (result || port.forged || kind == kIdentity) return 0;

  const ImageBytes& memory = radio.memory();
  if (kind == kRead) {
    fuzzCheck(sameRange(image, memory, kReadFirstBlock * kBlockSize, (kReadLastLowBlock + 1) * kBlockSize) &&
                  sameRange(image, memory, kReadFirstHighBlock * kBlockSize, kImageSize),
              "a read that succeeded differs from the radio: " + firstDifference(memory, image));
    return 0;
  }
  const ImageBytes& sent = session.sentImage();
  fuzzCheck(sameRange(memory, sent, kWriteFirstBlock * kBlockSize, (kWriteLastBlock + 1) * kBlockSize),
            "a write that succeeded left the radio holding other bytes: " + firstDifference(sent, memory));
  if (kind == kFleetClone) fuzzCheck(radioIdText(memory) == kPlannedId, "the fleet's clone did not give the planned ID");
  if (kind == kClone)
    fuzzCheck(radioIdText(memory) == std::to_string(kRadioOwnId), "a clone did not keep the radio's own ID");
  if (verify) fuzzCheck(outcome.status != VerifyStatus::Mismatch, "a verify found a difference the radio does not hold");
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  // Each kind with and without verify, every reply as the radio sends it;
  // then a read with a lost, a changed, a replaced, a doubled and a stale
  // reply early on, and a read and a write 40 ms late with a stray byte.
  std::vector<std::string> seeds;
  for (char setup : {0, 1, 2, 3, 4, 8, 9, 10, 12, 16, 17, 18}) seeds.push_back(std::string(1, setup));
  seeds.push_back(std::string("\x00\x00\x03\x00", 4));
  seeds.push_back(std::string("\x00\x00\x02\x05\x01", 5));
  seeds.push_back(std::string("\x00\x01\x03\x02\x80\x06", 6));
  seeds.push_back(std::string("\x00\x00\x00\x00\x0D\x10", 6));
  seeds.push_back(std::string("\x00\x00\x00\x00\x06\x00\x07\x03", 8));
  seeds.push_back(std::string("\x00\x00\x00\x00\x0C\x55\x00\x0C\x55\x00\x00\x00\x0C\x55", 14));
  seeds.push_back(std::string("\x01\x00\x00\x00\x00\x00\x00\x0C\x55\x00\x0C\x55\x00\x0C\x55", 15));
  return seeds;
}
