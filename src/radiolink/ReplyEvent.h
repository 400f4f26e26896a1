// An auto-reset event: one Set releases one wait; a Set that comes while
// nobody waits stays pending for the next wait.
#pragma once
#include <condition_variable>
#include <mutex>

class ReplyEvent {
 public:
  void Set();
  void Reset();
  // Consumes a pending signal without waiting.
  bool TryWait();
  // Waits at most `ms` milliseconds; true when signalled (the signal is consumed).
  bool Wait(int ms);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool signalled_ = false;
};
