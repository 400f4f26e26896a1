#include "RunningCopyLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Snapshot.h"

RunningCopyLock::~RunningCopyLock() {
  if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
}

bool RunningCopyLock::acquire(const std::string& path) {
  const std::string base = snapshotBaseFolder();
  if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) return false;
  m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (m_fd < 0) return false;
  if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return true;
  // Another copy runs: share the lock so that, as long as any copy runs, a
  // newcomer never counts as the first one.
  while (::flock(m_fd, LOCK_SH) != 0 && errno == EINTR) {
  }
  return false;
}

void RunningCopyLock::share() {
  if (m_fd >= 0) ::flock(m_fd, LOCK_SH);
}

std::string runningCopyLockPath() { return snapshotBaseFolder() + "keltra-cps.lock"; }
