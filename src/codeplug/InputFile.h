// Reading a file the user named (a codeplug, a changes text, a CSV file,
// standard input), with the reason when it cannot be read. Every input has
// one size limit, far above any real file: a larger or endless input is
// refused without being read whole.
#pragma once
#include <cstddef>
#include <string>

#include "BiText.h"

// The most any input may hold: a full codeplug's `show` text or CSV file is
// well under a megabyte, a programming log of a hundred thousand radios
// about ten.
constexpr std::size_t kInputSizeLimit = std::size_t{32} * 1024 * 1024;

// Why a read failed; none() when it did not.
struct InputProblem {
  int error = 0;              // the system's errno
  bool danglingLink = false;  // a symbolic link whose file does not exist
  bool tooLarge = false;      // more than kInputSizeLimit bytes

  bool none() const { return error == 0 && !danglingLink && !tooLarge; }
  // The system's text ("No such file or directory", "Is a directory",
  // "Permission denied", "Bad file descriptor"), kLinkToMissingFile or
  // kInputTooLarge.
  std::string reason(int language = 0) const;
};

extern const BiText kLinkToMissingFile;   // "the link points to a missing file"
extern const BiText kInputTooLarge;       // "it is larger than 32 MiB, the limit of any input"

// Reads the whole file at `path` into `data`; `data` is left alone on
// failure. A directory is EISDIR; a file (or a device, a pipe) of more than
// kInputSizeLimit bytes is refused after at most that many are read.
InputProblem readInputFile(const std::string& path, std::string& data);

// Reads at most the first `count` bytes of the file (a codeplug file's
// header, or its fixed size and one byte more).
InputProblem readInputStart(const std::string& path, std::string& data, std::size_t count);

// Reads an open descriptor (standard input) to its end into `data`, with
// the limit of readInputFile; a closed descriptor is EBADF.
InputProblem readInputDescriptor(int fd, std::string& data);
