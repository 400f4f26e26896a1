// Notes when the processor under this thread stood still. The host of a
// virtual machine can stop a virtual processor (when the host's own
// processors are busy, say) without the machine's account of time the
// host took (steal) showing it; the thread's clock and even its processor
// time go on, so the stop looks like slow code. A timer here interrupts
// this thread every millisecond: a tick that comes over 1 ms late although
// the thread was never switched out meanwhile means its processor ran
// nothing at all for that long, neither this thread nor the timer
// interrupt. Ticks during which the thread waited or was preempted are not
// counted: that time is the machine's own scheduling, not a stop.
//
// One thread per process (the one that calls start()); the tick costs a
// few microseconds.
#pragma once

#include <cstdint>
#include <vector>

namespace ProcessorStalls {
struct Stall {
  std::int64_t from, to;  // CLOCK_MONOTONIC, nanoseconds
};

std::int64_t now();  // CLOCK_MONOTONIC, nanoseconds
// Starts ticking on the calling thread; false if no timer could be set up.
bool start();
// Stops ticking; what follows reads the stalls seen until then.
void stop();
const std::vector<Stall>& stalls();  // in time order; after stop()
// The stalls within [from, to), cut to it; after stop().
std::vector<Stall> within(std::int64_t from, std::int64_t to);
std::int64_t totalOf(const std::vector<Stall>& stalls);
}  // namespace ProcessorStalls
