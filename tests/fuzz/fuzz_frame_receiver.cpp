// The reply parser fed the bytes of a line, one receive notification after
// another as the port's watcher delivers them: each notification starts a
// fresh frame (Reset) and feeds its bytes one at a time. The first byte of
// each piece gives the piece's length.
//
// What it accepts is a whole frame: an acknowledge, a negative one, or data
// whose copy fits the reply buffer, published at its ETX.
#include "FrameReceiver.h"
#include "FuzzSupport.h"
#include "SimulatedRadio.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReplyChannel channel;
  FrameReceiver receiver(channel);
  std::size_t at = 0;
  while (at < size) {
    const std::size_t declared = data[at++];
    const std::size_t length = std::min(declared, size - at);
    receiver.Reset();
    for (std::size_t i = 0; i < length; ++i) {
      receiver.Feed(data[at + i]);
      fuzzCheck(receiver.state() >= 0 && receiver.state() <= 9, "the receiver left its states");
      ReplyFrame frame;
      if (!channel.Take(frame)) continue;
      fuzzCheck(frame.type == kReplyAckType || frame.type == kReplyNakType || frame.type == kReplyBlockType ||
                    isDataReplyType(frame.type),
                "a frame of an unknown type");
      fuzzCheck(frame.length <= kReplyBufferSize - 4, "a frame longer than the reply buffer");
      // An accepted frame ends with ETX.
      fuzzCheck(data[at + i] == kEtx, "a frame accepted before its ETX");
      fuzzCheck(!channel.Take(frame), "two frames accepted at one byte");
    }
    at += length;
  }
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  const ImageBytes& memory = fuzzSamples().front();
  const std::uint8_t information[5] = {'V', '1', '.', '0', '0'};
  std::vector<std::vector<std::uint8_t>> frames = {ackFrame(), nakFrame(), dataReplyFrame(0x71, information, 5),
                                                   memoryBlockFrame(0x0100, memory.data() + 0x100, 32)};
  std::vector<std::string> seeds;
  std::string all;
  for (const auto& frame : frames) {
    std::string piece(1, char(frame.size()));
    piece.append(frame.begin(), frame.end());
    seeds.push_back(piece);
    all += piece;
  }
  seeds.push_back(all);
  return seeds;
}
