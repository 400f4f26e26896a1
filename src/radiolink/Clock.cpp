/*
 * Production clock: pauses sleep the calling thread, waits use the event's own timed wait, and
 * NowMs counts steady-clock milliseconds.
 */
#include "Clock.h"

#include <chrono>
#include <thread>

void SteadyClock::Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool SteadyClock::WaitFor(ReplyEvent& event, int ms) { return event.Wait(ms); }

std::int64_t SteadyClock::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
