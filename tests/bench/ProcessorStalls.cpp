/*
 * Records, on the single thread that calls start, each span in which a timer tick arrived over 1
 * ms late while the thread's context-switch count stayed unchanged. start pre-sizes a fixed
 * buffer, installs the SIGRTMIN handler and arms a 1 ms periodic timer aimed at the calling
 * thread. onTick writes stalls into that buffer without allocating. stop deletes the timer and
 * trims the buffer to the recorded count, after which stalls and within read it.
 */
#include "ProcessorStalls.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ProcessorStalls {
namespace {
constexpr std::int64_t kPeriod = 1'000'000;  // a tick every millisecond
constexpr std::int64_t kLate = 1'000'000;    // a tick later than this: a stall
constexpr std::size_t kRoom = 1 << 16;       // stalls kept; the handler cannot allocate

std::vector<Stall> recorded;
std::size_t count = 0;  // written by the handler only
timer_t timer;
bool ticking = false;
std::int64_t lastTick = 0;
long lastSwitches = 0;

long contextSwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

void onTick(int) {
  const int savedErrno = errno;
  const std::int64_t tick = now();
  const long switches = contextSwitches();
  const std::int64_t due = lastTick + kPeriod;
  // The first tick only sets the baseline; one 2.5 ms after the last is 1.5 ms past due, so with
  // no switch between them it records [due, tick], 1.5 ms long.
  if (lastTick != 0 && switches == lastSwitches && tick - due > kLate && count < kRoom)
    recorded[count++] = {due, tick};
  lastTick = tick;
  lastSwitches = switches;
  errno = savedErrno;
}
}  // namespace

std::int64_t now() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool start() {
  recorded.assign(kRoom, {});
  count = 0;
  lastTick = 0;
  struct sigaction action {};
  action.sa_handler = onTick;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGRTMIN, &action, nullptr) != 0) return false;
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = SIGRTMIN;
  // SIGEV_THREAD_ID sends the signal to this thread, whose switch count the handler reads.
  event._sigev_un._tid = pid_t(syscall(SYS_gettid));
  if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return false;
  const itimerspec every{{0, kPeriod}, {0, kPeriod}};
  if (timer_settime(timer, 0, &every, nullptr) != 0) {
    timer_delete(timer);
    return false;
  }
  ticking = true;
  return true;
}

void stop() {
  if (!ticking) return;
  timer_delete(timer);
  ticking = false;
  recorded.resize(count);
}

const std::vector<Stall>& stalls() { return recorded; }

std::vector<Stall> within(std::int64_t from, std::int64_t to) {
  // The first stall that ends after `from`; stalls do not overlap.
  auto stall = std::upper_bound(recorded.begin(), recorded.end(), from,
                                [](std::int64_t time, const Stall& s) { return time < s.to; });
  std::vector<Stall> cut;
  for (; stall != recorded.end() && stall->from < to; ++stall)
    cut.push_back({std::max(from, stall->from), std::min(to, stall->to)});
  return cut;
}

std::int64_t totalOf(const std::vector<Stall>& stalls) {
  std::int64_t total = 0;
  for (const Stall& stall : stalls) total += stall.to - stall.from;
  return total;
}
}  // namespace ProcessorStalls
