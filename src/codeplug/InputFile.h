// Reading a file the user named (a codeplug, a changes text, standard
// input), with the reason when it cannot be read.
#pragma once
#include <cstddef>
#include <limits>
#include <string>

#include "BiText.h"

// Why a read failed; none() when it did not.
struct InputProblem {
  int error = 0;              // the system's errno
  bool danglingLink = false;  // a symbolic link whose file does not exist

  bool none() const { return error == 0 && !danglingLink; }
  // The system's text ("No such file or directory", "Is a directory",
  // "Permission denied", "Bad file descriptor") or kLinkToMissingFile.
  std::string reason(int language = 0) const;
};

extern const BiText kLinkToMissingFile;   // "the link points to a missing file"

constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// Reads at most `limit` bytes of the file at `path` into `data`; `data` is
// left alone on failure. A directory is EISDIR.
InputProblem readInputFile(const std::string& path, std::string& data, std::size_t limit = kWholeFile);

// Reads an open descriptor (standard input) to its end into `data`; a
// closed descriptor is EBADF.
InputProblem readInputDescriptor(int fd, std::string& data);
