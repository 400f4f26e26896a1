#include "InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

const BiText kLinkToMissingFile{"the link points to a missing file", "链接指向的文件不存在"};

namespace {
constexpr std::size_t kChunk = 64 * 1024;

InputProblem readUpTo(int fd, std::string& data, std::size_t limit) {
  std::string read;
  while (read.size() < limit) {
    const std::size_t want = std::min(kChunk, limit - read.size());
    const std::size_t at = read.size();
    read.resize(at + want);
    const ssize_t n = ::read(fd, read.data() + at, want);
    if (n < 0 && errno == EINTR) {
      read.resize(at);
      continue;
    }
    if (n < 0) return {errno, false};
    read.resize(at + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  data = std::move(read);
  return {};
}
}  // namespace

std::string InputProblem::reason(int language) const {
  return danglingLink ? kLinkToMissingFile.in(language) : std::strerror(error);
}

InputProblem readInputFile(const std::string& path, std::string& data, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat st {};
    if (error == ENOENT && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return {0, true};
    return {error, false};
  }
  struct stat st {};
  const InputProblem problem = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? InputProblem{EISDIR, false}
                                                                           : readUpTo(fd, data, limit);
  ::close(fd);
  return problem;
}

InputProblem readInputDescriptor(int fd, std::string& data) { return readUpTo(fd, data, kWholeFile); }
