// Time as the protocol sees it: pauses and bounded waits for ReplyEvent.
// Production uses the steady clock; tests use a virtual clock.
#pragma once
#include <cstdint>

#include "ReplyEvent.h"

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Pause(int ms) = 0;
  // True when the event was signalled within `ms` milliseconds.
  virtual bool WaitFor(ReplyEvent& event, int ms) = 0;
  // Milliseconds from a fixed start, for deadlines.
  virtual std::int64_t NowMs() = 0;
};

class SteadyClock final : public Clock {
 public:
  void Pause(int ms) override;
  bool WaitFor(ReplyEvent& event, int ms) override;
  std::int64_t NowMs() override;
};
