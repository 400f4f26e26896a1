/*
 * Reads an input file or descriptor into a string with POSIX calls, refusing anything over the
 * input size limit. readPath opens the path and sorts out dangling links, directories and
 * oversized regular files before handing the descriptor to readUpTo, which reads in chunks. Each
 * outcome is an InputProblem, whose reason renders it in either language. The caller's string is
 * replaced only when reading succeeds.
 */
#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

const BiText kLinkToMissingFile{"the link points to a missing file", "链接指向的文件不存在"};
const BiText kInputTooLarge{"it is larger than 32 MiB, the limit of any input", "它大于 32 MiB，即任何输入的上限"};
static_assert(kInputSizeLimit == std::size_t{32} << 20, "kInputTooLarge names the limit");

namespace {
constexpr std::size_t kChunk = 64 * 1024;

InputProblem tooLarge() {
  InputProblem problem;
  problem.tooLarge = true;
  return problem;
}

// Reads up to `count` bytes; with `refuseMore`, one byte more tells an
// input larger than `count`, which is refused.
InputProblem readUpTo(int fd, std::string& data, std::size_t count, bool refuseMore) {
  // Asks for one byte past the limit; getting it proves the input is too large without reading all
  // of it.
  const std::size_t limit = refuseMore ? count + 1 : count;
  std::string read;
  while (read.size() < limit) {
    const std::size_t want = std::min(kChunk, limit - read.size());
    const std::size_t at = read.size();
    read.resize(at + want);
    const ssize_t n = ::read(fd, read.data() + at, want);
    // A read interrupted by a signal is retried after dropping the unused space.
    if (n < 0 && errno == EINTR) {
      read.resize(at);
      continue;
    }
    // On error the partial bytes are discarded and `data` keeps its old contents.
    if (n < 0) return {errno, false, false};
    read.resize(at + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  if (refuseMore && read.size() > count) return tooLarge();
  data = std::move(read);
  return {};
}

// Opens the file and reads it as readUpTo does; a regular file's size
// refuses it before any byte is read.
InputProblem readPath(const std::string& path, std::string& data, std::size_t count, bool refuseMore) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    // A missing target behind an existing symbolic link gets its own message instead of "no such
    // file".
    if (error == ENOENT && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return {0, true, false};
    return {error, false, false};
  }
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  InputProblem problem;
  // Directories are refused up front with EISDIR. The size check applies only to regular files,
  // since pipes and devices report no useful size and fall through to the counted read.
  if (known && S_ISDIR(st.st_mode)) problem = {EISDIR, false, false};
  else if (known && refuseMore && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > count) problem = tooLarge();
  else problem = readUpTo(fd, data, count, refuseMore);
  ::close(fd);
  return problem;
}
}  // namespace

std::string InputProblem::reason(int language) const {
  // A dangling link is reported first, then the size limit; otherwise the message is the system
  // text for the saved errno.
  if (danglingLink) return kLinkToMissingFile.in(language);
  if (tooLarge) return kInputTooLarge.in(language);
  return std::strerror(error);
}

InputProblem readInputFile(const std::string& path, std::string& data) {
  return readPath(path, data, kInputSizeLimit, true);
}

InputProblem readInputStart(const std::string& path, std::string& data, std::size_t count) {
  // Reads at most `count` leading bytes and never refuses a longer file.
  return readPath(path, data, count, false);
}

// The descriptor is read as given and is not closed here.
InputProblem readInputDescriptor(int fd, std::string& data) { return readUpTo(fd, data, kInputSizeLimit, true); }
