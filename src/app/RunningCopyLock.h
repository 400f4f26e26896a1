// The running-copy test: every running copy holds a shared lock on the lock
// file for its whole life. A new copy that can take the lock exclusively is
// the first one running; it keeps the exclusive lock while it empties the
// snapshot folder and then shares it like every other copy.
#pragma once
#include <string>

class RunningCopyLock {
 public:
  RunningCopyLock() = default;
  RunningCopyLock(const RunningCopyLock&) = delete;
  RunningCopyLock& operator=(const RunningCopyLock&) = delete;
  ~RunningCopyLock();

  // Opens (creating it 0600) and locks `path`. Returns true when this is the
  // first running copy. A lock file that cannot be opened counts as "not the
  // first copy", so nothing is deleted on a doubt.
  bool acquire(const std::string& path);
  // After the first copy's clean-up: exclusive -> shared.
  void share();
  bool held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

// The lock file beside the snapshot folder.
std::string runningCopyLockPath();
