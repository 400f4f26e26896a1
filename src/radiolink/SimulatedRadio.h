// A stand-in for the radio, used by keltra-radio-sim and by the unit tests'
// scripted port: it parses request frames from the host, answers them from
// its own 8192-byte memory, applies what is written, and can misbehave on
// purpose (fault options) so the retry and time-out rules can be exercised.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CodeplugImage.h"

// Misbehaviour for one command byte.
struct CommandFaults {
  int ignoreFirst = 0;        // the first N requests get no reply at all
  int nakFirst = 0;           // the first N requests get a negative acknowledge
  int badChecksumFirst = 0;   // the first N replies carry a wrong checksum
  int splitFirst = 0;         // the first N replies are sent in two parts
  int shortFirst = 0;         // the first N data replies or blocks declare 1 data byte
  int wrongBlockFirst = 0;    // the first N block reads are answered with the next block
  int loseFrom = 0;           // requests loseFrom .. loseFrom + loseCount - 1 (counted
  int loseCount = 0;          // from 1) get no reply at all
  std::set<int> nakRequests{};  // these requests (counted from 1) get a negative acknowledge
};

struct SimulatedRadioOptions {
  std::optional<std::string> modelNumber;     // text stored at 0x11A (16 bytes, zero padded)
  std::optional<std::string> serialNumber;    // text stored at 0x110 (10 bytes)
  std::optional<std::uint32_t> radioId;       // 1..9999999, stored as BCD at 0x280
  std::optional<std::array<std::uint8_t, 5>> firmware;   // information reply; default: memory 0x140
  std::uint8_t battery = 0;                   // battery reply byte (1 = low)
  bool disabled = false;                      // status bit 0x10
  std::map<std::uint8_t, CommandFaults> faults;
  int splitPauseMs = 20;                      // pause between the two parts of a split reply
  int noiseBytes = 0;                         // noise sent before every reply
  int replyDelayMs = 0;                       // every reply comes this late
  std::set<std::size_t> strayByteAt;          // a stray byte on the line at once after a read or write of these addresses
  int silentAfterBlock = -1;                  // no replies at all after this block was read or written
  std::map<std::size_t, std::uint8_t> stuck;  // memory offsets that keep this value whatever is written
};

// One write to the line, sent after a pause.
struct ReplyPiece {
  int delayMs = 0;
  std::vector<std::uint8_t> bytes;
};

// The 4 radio ID bytes: seven BCD digits, most significant first, the last
// low nibble 0.
std::array<std::uint8_t, 4> radioIdBytes(std::uint32_t id);

// Reply frames as the radio sends them.
std::vector<std::uint8_t> ackFrame();
std::vector<std::uint8_t> nakFrame();
std::vector<std::uint8_t> dataReplyFrame(std::uint8_t type, const std::uint8_t* data, std::size_t length);
std::vector<std::uint8_t> memoryBlockFrame(std::uint16_t address, const std::uint8_t* data, std::size_t length);

class SimulatedRadio {
 public:
  SimulatedRadio(const ImageBytes& memory, SimulatedRadioOptions options);

  // Feeds bytes received from the host; returns what to send back, in order.
  std::vector<ReplyPiece> Receive(const std::uint8_t* bytes, std::size_t count);

  const ImageBytes& memory() const { return memory_; }
  int requestsSeen(std::uint8_t command) const;
  bool programMode() const { return programMode_; }

 private:
  void setText(std::size_t offset, std::size_t size, const std::string& text);
  void applyStuck();
  void handleRequest(std::uint8_t command, const std::vector<std::uint8_t>& params, std::vector<ReplyPiece>& out);
  std::vector<std::uint8_t> answer(std::uint8_t command, const std::vector<std::uint8_t>& params, int& block);
  void send(std::uint8_t command, std::vector<std::uint8_t> frame, std::vector<ReplyPiece>& out,
            bool strayByteFirst = false);

  ImageBytes memory_;
  SimulatedRadioOptions options_;
  std::map<std::uint8_t, int> requestCount_;
  std::map<std::uint8_t, int> replyCount_;
  bool readMode_ = false;
  bool programMode_ = false;
  bool silent_ = false;
  std::uint32_t noiseSeed_ = 0x5A17u;
  // Request being received: 02 71 command params checksum 03.
  std::vector<std::uint8_t> request_;
};
