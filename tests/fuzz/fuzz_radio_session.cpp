// The read, write and clone sessions (with and without verify) against a
// simulated radio on the virtual clock the protocol tests use, with the
// radio's replies changed by the input: each request's reply is passed on,
// replaced by bytes of the input, has one byte changed, or is lost, and
// arrives late by a multiple of 20 ms. Once the input is used up the radio
// answers as it should, so a session gets as far as the input lets it.
//
// Whatever comes back, a session ends with the port closed, and a clone
// leaves the image's own Radio ID in the image.
#include <algorithm>

#include "FuzzSupport.h"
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

// The host side of the line: requests go to the simulated radio, its
// replies come back changed as the input says.
class FuzzedPort final : public RadioPort {
 public:
  FuzzedPort(VirtualClock& clock, ReplyChannel& channel, SimulatedRadio& radio, InputReader& input)
      : clock_(clock), radio_(radio), input_(input), replies_(clock, channel) {}

  std::size_t Write(const std::uint8_t* bytes, std::size_t count) override {
    if (!replies_.open) return 0;
    std::vector<ReplyPiece> pieces = radio_.Receive(bytes, count);
    const std::uint8_t control = input_.next();
    switch (control & 3) {
      case 1: {   // the reply replaced by bytes of the input
        ReplyPiece piece;
        for (int n = input_.next() % 64; n > 0 && !input_.empty(); --n) piece.bytes.push_back(input_.next());
        pieces = {piece};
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
      default: break;
    }
    replies_.deliver(std::move(pieces), clock_.now + 1 + (control >> 2) * 20);
    return count;
  }
  void Close() override { replies_.open = false; }
  bool Reopen() override { return replies_.open = true; }
  bool IsOpen() const override { return replies_.open; }

 private:
  VirtualClock& clock_;
  SimulatedRadio& radio_;
  InputReader& input_;
  ReplyDelivery replies_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  const std::uint8_t setup = input.next();
  const int kind = kTransferRead + setup % 3;
  const bool verify = (setup & 4) != 0;
  const ImageBytes& sample = fuzzSamples()[(setup >> 3) & 1];
  SimulatedRadioOptions options;
  if (kind == kTransferClone) options.serialNumber = "SN99999999";   // a clone goes to another radio
  options.radioId = 7654321;
  VirtualClock clock;
  ReplyChannel channel;
  SimulatedRadio radio(sample, options);
  FuzzedPort port(clock, channel, radio, input);
  RadioSession session(port, clock, channel);
  ImageBytes image = sample;
  VerifyOutcome outcome;
  TransferResult result = session.ConnectChecks(kind, image);
  if (result == nullptr) result = session.RunTransfer(kind, image, verify ? &outcome : nullptr);
  fuzzCheck(!port.IsOpen(), result ? "a failed session left the port open: " + std::string(result->en)
                                   : std::string("a finished session left the port open"));
  if (kind == kTransferClone)
    fuzzCheck(std::equal(image.begin() + kRadioId, image.begin() + kRadioId + 4, sample.begin() + kRadioId),
              "a clone changed the image's own Radio ID");
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  // Each kind with and without verify, every reply as the radio sends it;
  // then a read with a lost, a changed and a replaced reply early on.
  std::vector<std::string> seeds;
  for (char setup : {0, 1, 2, 4, 5, 6, 8, 9, 10}) seeds.push_back(std::string(1, setup));
  seeds.push_back(std::string("\x00\x00\x03\x00", 4));
  seeds.push_back(std::string("\x00\x00\x02\x05\x01", 5));
  seeds.push_back(std::string("\x00\x01\x03\x02\x80\x06", 6));
  return seeds;
}
