// Test doubles for the protocol: a virtual clock (pauses and waits cost no
// real time) and a port wired to a SimulatedRadio whose replies are
// delivered as receive notifications at virtual times.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Clock.h"
#include "FrameReceiver.h"
#include "RadioPort.h"
#include "SimulatedRadio.h"

class VirtualClock final : public Clock {
 public:
  void Pause(int ms) override {
    pauses.push_back(ms);
    runUntil(now + ms);
  }
  bool WaitFor(ReplyEvent& event, int ms) override {
    const std::int64_t deadline = now + ms;
    for (;;) {
      if (event.TryWait()) return true;
      if (scheduled_.empty() || scheduled_.begin()->first > deadline) {
        now = deadline;
        return false;
      }
      runNext();
    }
  }
  std::int64_t NowMs() override { return now; }
  void At(std::int64_t when, std::function<void()> action) { scheduled_.emplace(when, std::move(action)); }

  std::int64_t now = 0;
  std::vector<int> pauses;

 private:
  void runNext() {
    auto it = scheduled_.begin();
    now = std::max(now, it->first);
    auto action = std::move(it->second);
    scheduled_.erase(it);
    action();
  }
  void runUntil(std::int64_t when) {
    while (!scheduled_.empty() && scheduled_.begin()->first <= when) runNext();
    now = when;
  }
  std::multimap<std::int64_t, std::function<void()>> scheduled_;
};

// Delivers a radio's reply pieces to the host on the virtual clock: every
// piece becomes one receive notification, `delayMs` after the one before
// (the first after `when`): the receiver is reset, fed, and ReplyEvent set,
// unless the line was closed by then.
class ReplyDelivery {
 public:
  ReplyDelivery(VirtualClock& clock, ReplyChannel& channel) : clock_(clock), channel_(channel), receiver_(channel) {}
  void deliver(std::vector<ReplyPiece> pieces, std::int64_t when) {
    for (ReplyPiece& piece : pieces) {
      when += piece.delayMs;
      clock_.At(when, [this, bytes = std::move(piece.bytes)] {
        if (!open) return;
        receiver_.Reset();
        for (std::uint8_t b : bytes) receiver_.Feed(b);
        channel_.replyEvent.Set();
      });
    }
  }
  bool open = true;

 private:
  VirtualClock& clock_;
  ReplyChannel& channel_;
  FrameReceiver receiver_;
};

// The host side of a line to a SimulatedRadio; its replies come through a
// ReplyDelivery.
class VirtualRadioPort final : public RadioPort {
 public:
  VirtualRadioPort(VirtualClock& clock, ReplyChannel& channel, SimulatedRadio& radio, int latencyMs = 1)
      : clock_(clock), radio_(radio), replies_(clock, channel), latencyMs_(latencyMs) {}

  std::size_t Write(const std::uint8_t* bytes, std::size_t count) override {
    if (!replies_.open) return 0;
    writeSizes.push_back(count);
    sent.insert(sent.end(), bytes, bytes + count);
    replies_.deliver(radio_.Receive(bytes, count), clock_.now + latencyMs_);
    return count;
  }
  void Close() override {
    if (replies_.open) ++closeCount;
    replies_.open = false;
  }
  bool Reopen() override {
    ++reopenCount;
    replies_.open = !refuseReopen;
    return replies_.open;
  }
  bool IsOpen() const override { return replies_.open; }

  std::vector<std::size_t> writeSizes;
  std::vector<std::uint8_t> sent;
  int closeCount = 0;
  int reopenCount = 0;
  bool refuseReopen = false;   // the line cannot be opened again (cable pulled)

 private:
  VirtualClock& clock_;
  SimulatedRadio& radio_;
  ReplyDelivery replies_;
  int latencyMs_;
};

// A radio memory with recognisable contents: every byte differs from its
// neighbours, identity texts are set.
inline ImageBytes patternedMemory(std::uint8_t seed) {
  ImageBytes memory{};
  for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 7 + seed + (i >> 8));
  const char model[] = "V6k-UHF-470";
  const char serial[] = "SN00012345";
  std::fill_n(memory.begin() + kModelNumber, kModelNumberSize, 0);
  std::copy_n(model, sizeof model - 1, memory.begin() + kModelNumber);
  std::copy_n(serial, sizeof serial - 1, memory.begin() + kSerialNumber);
  return memory;
}
