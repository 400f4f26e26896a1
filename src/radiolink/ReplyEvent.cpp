/*
 * Keeps the event's state in one flag under a mutex: Set raises it and wakes one waiter, while
 * TryWait and Wait read the flag and lower it.
 */
#include "ReplyEvent.h"

#include <chrono>

void ReplyEvent::Set() {
  {
    std::lock_guard lock(mutex_);
    signalled_ = true;
  }
  cv_.notify_one();
}

void ReplyEvent::Reset() {
  std::lock_guard lock(mutex_);
  signalled_ = false;
}

bool ReplyEvent::TryWait() {
  std::lock_guard lock(mutex_);
  bool was = signalled_;
  signalled_ = false;
  return was;
}

bool ReplyEvent::Wait(int ms) {
  std::unique_lock lock(mutex_);
  // The predicate also covers a Set that came before the wait began, and it ignores spurious
  // wake-ups.
  if (!cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return signalled_; })) return false;
  signalled_ = false;
  return true;
}
