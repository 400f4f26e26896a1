#include "SafeOutput.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>

const BiText kOutputIsInput{"it is the input file %s", "它就是输入文件 %s"};
const BiText kOutputNotRegular{"not a regular file", "不是普通文件"};

namespace {
const BiText kCannotWrite{"cannot write %s: %s", "无法写入 %s：%s"};

// The number of links followed before giving up as the system does (ELOOP).
constexpr int kMaxLinkHops = 40;
// mkostemp's pattern, after the target's name; the mark tells our temporary
// files from the user's.
const std::string kTemporaryMark = ".keltra-";
const std::string kTemporarySuffix = kTemporaryMark + "XXXXXX";

// `pattern` with each "%s" replaced by the next of `values`.
std::string fillIn(const char* pattern, std::initializer_list<std::string> values) {
  std::string out = pattern;
  std::size_t at = 0;
  for (const std::string& value : values) {
    at = out.find("%s", at);
    if (at == std::string::npos) break;
    out.replace(at, 2, value);
    at += value.size();
  }
  return out;
}

WriteResult failure(const std::string& path, int error) { return {path, error ? error : EIO, nullptr, {}}; }

// The folder part of a path with its trailing '/', or "" for a bare name.
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The node a write lands on: `path` with the symbolic links of its last part
// followed (a link's relative target is taken from the link's folder).
bool followLinks(const std::string& path, std::string& resolved, int& error) {
  resolved = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(resolved.c_str(), target.data(), target.size());
    if (n < 0) {
      error = errno;
      return false;
    }
    target.resize(static_cast<std::size_t>(n));
    resolved = target.front() == '/' ? target : folderOf(resolved) + target;
  }
  error = ELOOP;
  return false;
}

// The folder a node is made in: it must be a folder that lets the program
// make and rename files in it.
WriteResult checkFolder(const std::string& shown, const std::string& node) {
  const std::string folder = folderOf(node);
  const char* name = folder.empty() ? "." : folder.c_str();
  struct stat st {};
  if (::stat(name, &st) != 0) return failure(shown, errno);
  if (!S_ISDIR(st.st_mode)) return failure(shown, ENOTDIR);
  if (::faccessat(AT_FDCWD, name, W_OK | X_OK, AT_EACCESS) != 0) return failure(shown, errno);
  return {};
}

// The checks on the node a write lands on; `shown` names it in the result.
// An existing file the user may not write is refused as cp refuses it,
// though the folder would let it be replaced.
WriteResult checkNode(const std::string& shown, const std::string& node, const std::vector<std::string>& inputs) {
  struct stat target {};
  if (::lstat(node.c_str(), &target) != 0) return errno == ENOENT ? checkFolder(shown, node) : failure(shown, errno);
  if (S_ISDIR(target.st_mode)) return failure(shown, EISDIR);
  if (!S_ISREG(target.st_mode)) return {shown, 0, &kOutputNotRegular, {}};
  for (const std::string& input : inputs) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == target.st_dev && in.st_ino == target.st_ino)
      return {shown, 0, &kOutputIsInput, input};
  }
  if (::faccessat(AT_FDCWD, node.c_str(), W_OK, AT_EACCESS) != 0) return failure(shown, errno);
  return checkFolder(shown, node);
}

// The temporary file beside `node`: its name with ".XXXXXX" added, the name
// cut first (at a character's start) so that the whole fits the longest
// name a folder holds.
std::string temporaryName(const std::string& node) {
  const std::string folder = folderOf(node);
  std::string name = node.substr(folder.size());
  const std::size_t room = NAME_MAX - kTemporarySuffix.size();
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return folder + name + kTemporarySuffix;
}

// A signal that would end the process (Ctrl+C, a kill, a closed terminal)
// while a file is written removes the temporary file first, then ends the
// process as it would have. A signal the process ignores or handles itself
// is left to it. One write at a time is covered; a write on another thread
// meanwhile is not.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kEndingSignalCount = std::size(kEndingSignals);
char g_temporary[PATH_MAX + 1];
volatile std::sig_atomic_t g_holdingTemporary = 0;
struct sigaction g_previous[kEndingSignalCount];
bool g_caught[kEndingSignalCount];
std::atomic<bool> g_guardInUse{false};

void removeTemporaryAndEnd(int signal) {
  if (g_holdingTemporary) ::unlink(g_temporary);
  for (std::size_t i = 0; i < kEndingSignalCount; ++i)
    if (kEndingSignals[i] == signal) ::sigaction(signal, &g_previous[i], nullptr);
  ::raise(signal);   // delivered, with the action before, once this handler returns
}

// Attempts at a temporary file before giving up: each fails only when a
// sweep took the new file in the instant before its lock.
constexpr int kMakeAttempts = 100;

// A descriptor of the file at `path` holding its lock, once the lock is
// held and the file still has that name; -1 (ENOENT) when a sweep removed
// it first. A folder whose file system has no locks is written unlocked,
// as no sweep can remove anything there.
int lockedWhileNamed(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX) != 0) return fd;
  struct stat locked {}, named {};
  if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
      locked.st_ino == named.st_ino)
    return fd;
  ::close(fd);
  errno = ENOENT;
  return -1;
}

class TemporaryFileGuard {
 public:
  TemporaryFileGuard() : m_active(!g_guardInUse.exchange(true)) {
    if (!m_active) return;
    struct sigaction action {};
    action.sa_handler = removeTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kEndingSignalCount; ++i) {
      g_caught[i] = ::sigaction(kEndingSignals[i], nullptr, &g_previous[i]) == 0 && g_previous[i].sa_handler == SIG_DFL &&
                    !(g_previous[i].sa_flags & SA_SIGINFO) && ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
  }
  ~TemporaryFileGuard() {
    if (!m_active) return;
    g_holdingTemporary = 0;
    for (std::size_t i = 0; i < kEndingSignalCount; ++i)
      if (g_caught[i]) ::sigaction(kEndingSignals[i], &g_previous[i], nullptr);
    g_guardInUse = false;
  }
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

  // A new temporary file from the pattern `temp`, made with the signals
  // held back, so that none comes between the file's making and its naming
  // here. The file is locked while it is written (through `lockFd`), which
  // tells it from one a killed run left; a sweep of another run may come
  // between the making and the lock and take it for such a one, so a file
  // that is no longer there once locked is made anew.
  int make(std::string& temp, int& lockFd) {
    sigset_t ending, before;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    ::pthread_sigmask(SIG_BLOCK, &ending, &before);
    const std::string pattern = temp;
    int fd = -1;
    int error = 0;
    for (int attempt = 0; attempt < kMakeAttempts && fd < 0; ++attempt) {
      temp = pattern;
      fd = ::mkostemp(temp.data(), O_CLOEXEC);
      error = errno;
      if (fd < 0) break;
      lockFd = lockedWhileNamed(temp);
      if (lockFd >= 0) break;
      error = errno;
      ::close(fd);
      fd = -1;
    }
    if (fd >= 0 && m_active && temp.size() < sizeof g_temporary) {
      std::memcpy(g_temporary, temp.c_str(), temp.size() + 1);
      g_holdingTemporary = 1;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return fd;
  }

 private:
  bool m_active;
};

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Removes the temporary files of ours that a run killed outright (SIGKILL, a
// power cut) left in the folder: named "*.keltra-XXXXXX", regular, the
// user's, and locked by no writer.
void removeStaleTemporaries(const std::string& node) {
  const std::string folder = folderOf(node);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= kTemporarySuffix.size() ||
        name.compare(name.size() - kTemporarySuffix.size(), kTemporaryMark.size(), kTemporaryMark) != 0)
      continue;
    const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    struct stat named {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(::dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == st.st_dev &&
        named.st_ino == st.st_ino)
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// Gives the temporary file the mode (and, where allowed, the owner) of the
// file it replaces, or the mode a new file gets.
void takeOverMode(int fd, const std::string& node) {
  struct stat existing {};
  if (::stat(node.c_str(), &existing) == 0) {
    const bool otherOwner = existing.st_uid != ::geteuid() || existing.st_gid != ::getegid();
    // Only root may give a file away; for anyone else the new file stays theirs.
    if (otherOwner && ::fchown(fd, existing.st_uid, existing.st_gid) != 0) errno = 0;
    ::fchmod(fd, existing.st_mode & 07777);
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

// The rename reaches the disk too: the folder is flushed (best effort).
void syncFolder(const std::string& node) {
  const std::string folder = folderOf(node);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::string WriteResult::message(int language) const {
  const std::string why = reason ? fillIn(reason->in(language), {input}) : std::string(std::strerror(error));
  return fillIn(kCannotWrite.in(language), {path, why});
}

WriteResult checkOutputTarget(const std::string& target, const std::vector<std::string>& inputs) {
  std::string node;
  int error = 0;
  if (!followLinks(target, node, error)) return failure(target, error);
  return checkNode(target, node, inputs);
}

WriteResult writeFileSafely(const std::string& target, std::string_view data, const std::vector<std::string>& inputs) {
  std::string node;
  int error = 0;
  if (!followLinks(target, node, error)) return failure(target, error);
  if (WriteResult refused = checkNode(target, node, inputs); !refused.ok()) return refused;

  removeStaleTemporaries(node);
  std::string temp = temporaryName(node);
  TemporaryFileGuard guard;
  int lockFd = -1;
  const int fd = guard.make(temp, lockFd);
  if (fd < 0) return failure(target, errno);
  struct LockHeld {
    int fd;
    ~LockHeld() {
      if (fd >= 0) ::close(fd);
    }
  } lock{lockFd};
  takeOverMode(fd, node);
  bool written = writeAll(fd, data) && ::fsync(fd) == 0;
  error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  // The target is looked at again: it may have changed while the data was
  // written, and a rename would replace whatever is there now.
  WriteResult result = written ? checkNode(target, node, inputs) : failure(target, error);
  if (result.ok() && ::rename(temp.c_str(), node.c_str()) != 0) result = failure(target, errno);
  if (!result.ok()) {
    ::unlink(temp.c_str());
    return result;
  }
  syncFolder(node);
  return {};
}
