#include "CodeplugFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "FrequencyEncoding.h"

const char* const kFileHeaderV1 = " 2015 Digital Vorne-K CP File 0x1FFF VER:01.00  ";
const char* const kFileHeaderV2 = " 2015 Digital Vorne-K CP File 0x1FFF VER:02.00  ";
const char* const kFileHeaderV3 = " 2015 Digital Vorne-K CP File 0x1FFF VER:03.00  ";

namespace {
bool isKnownHeader(const std::uint8_t* header) {
  for (const char* text : {kFileHeaderV1, kFileHeaderV2, kFileHeaderV3})
    if (std::memcmp(header, text, kFileHeaderSize) == 0) return true;
  return false;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

FileStatus parseCodeplugFile(const std::vector<std::uint8_t>& data, ImageBytes& out) {
  if (data.size() < kFileSize) return FileStatus::CannotOpen;
  // Anything after the first record means this is not a codeplug file.
  if (data.size() > kFileSize) return FileStatus::BadFormat;
  if (!isKnownHeader(data.data())) return FileStatus::BadFormat;
  std::copy(data.begin() + kFileHeaderSize, data.end(), out.begin());
  return FileStatus::Ok;
}

FileStatus readCodeplugFile(const std::string& path, ImageBytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileStatus::CannotOpen;
  // Read at most one byte beyond a record: enough to tell "too long" apart.
  std::vector<std::uint8_t> data(kFileSize + 1);
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (in.bad()) return FileStatus::CannotOpen;
  data.resize(static_cast<std::size_t>(in.gcount()));
  return parseCodeplugFile(data, out);
}

FileStatus readCodeplugFileChecked(const std::string& path, ImageBytes& out) {
  ImageBytes staged{};
  const FileStatus status = readCodeplugFile(path, staged);
  if (status != FileStatus::Ok) return status;
  if (!ValidateChannelFrequencies(staged)) return FileStatus::BadFormat;
  out = staged;
  return FileStatus::Ok;
}

std::string readCodeplugFileHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string header(kFileHeaderSize, '\0');
  if (!in.read(header.data(), static_cast<std::streamsize>(header.size()))) return {};
  return header;
}

std::vector<std::uint8_t> serializeCodeplug(const ImageBytes& image) {
  const char* header = image[kModelByte] != 0 ? kFileHeaderV3 : kFileHeaderV1;
  std::vector<std::uint8_t> data(kFileSize);
  std::memcpy(data.data(), header, kFileHeaderSize);
  std::memcpy(data.data() + kFileHeaderSize, image.data(), kImageSize);
  return data;
}

bool writeCodeplugFile(const std::string& path, const ImageBytes& image) {
  const std::vector<std::uint8_t> data = serializeCodeplug(image);
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // Keep the permissions an existing file had; a new file gets the usual 0666 & ~umask.
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    ::fchmod(fd, existing.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  const bool written = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool hasDpgExtension(const std::string& path) {
  const std::string name = fileNameOf(path);
  const auto dot = name.rfind('.');
  return dot != std::string::npos && name.compare(dot, std::string::npos, ".dpg") == 0;
}

std::string fileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
