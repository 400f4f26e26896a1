/*
 * Reads and writes the codeplug file, a fixed text header followed by the raw image. Reading goes
 * from readCodeplugFile (a bounded read) to parseCodeplugFile (size and header checks, then the
 * copy), and an Open adds the channel-frequency check on a staged image through checkForOpen.
 * Writing builds the bytes in serializeCodeplug, whose header follows the model byte, and hands
 * them to writeFileSafely.
 */
#include "CodeplugFile.h"

#include <cstring>

#include "FrequencyEncoding.h"

// The known headers, compared byte for byte over kFileHeaderSize; serializeCodeplug writes only
// the first and the third.
const char* const kFileHeaderV1 = " 2015 Digital Vorne-K CP File 0x1FFF VER:01.00  ";
const char* const kFileHeaderV2 = " 2015 Digital Vorne-K CP File 0x1FFF VER:02.00  ";
const char* const kFileHeaderV3 = " 2015 Digital Vorne-K CP File 0x1FFF VER:03.00  ";

namespace {
bool isKnownHeader(const std::uint8_t* header) {
  // All 48 bytes must match one known text, trailing spaces included; any other header is
  // BadFormat.
  for (const char* text : {kFileHeaderV1, kFileHeaderV2, kFileHeaderV3})
    if (std::memcmp(header, text, kFileHeaderSize) == 0) return true;
  return false;
}
}  // namespace

FileStatus parseCodeplugFile(const std::vector<std::uint8_t>& data, ImageBytes& out) {
  // With kFileSize 8240: 8239 bytes give CannotOpen, 8241 give BadFormat, and only exactly 8240
  // are parsed.
  if (data.size() < kFileSize) return FileStatus::CannotOpen;
  // Anything after the first record means this is not a codeplug file.
  if (data.size() > kFileSize) return FileStatus::BadFormat;
  if (!isKnownHeader(data.data())) return FileStatus::BadFormat;
  // The only write to out, after every check; the bytes after the header fill it exactly because
  // data.size() equals kFileSize.
  std::copy(data.begin() + kFileHeaderSize, data.end(), out.begin());
  return FileStatus::Ok;
}

FileStatus readCodeplugFile(const std::string& path, ImageBytes& out, InputProblem* problem) {
  // Read at most one byte beyond a record: enough to tell "too long" apart.
  std::string data;
  // Reading kFileSize + 1 bytes bounds the read for any file size while still leaving
  // parseCodeplugFile one extra byte to report BadFormat.
  const InputProblem read = readInputStart(path, data, kFileSize + 1);
  if (problem) *problem = read;
  // Every read problem is CannotOpen; problem was already filled, so the caller can tell why.
  if (!read.none()) return FileStatus::CannotOpen;
  return parseCodeplugFile(std::vector<std::uint8_t>(data.begin(), data.end()), out);
}

namespace {
// The checks an Open adds to a file that reads as a codeplug: a failure is BadFormat.
FileStatus checkForOpen(FileStatus status, const ImageBytes& staged, ImageBytes& out) {
  // staged is a separate image, so a file that parses but fails the frequency check never reaches
  // out.
  if (status != FileStatus::Ok) return status;
  if (!ValidateChannelFrequencies(staged)) return FileStatus::BadFormat;
  out = staged;
  return FileStatus::Ok;
}
}  // namespace

FileStatus parseCodeplugFileChecked(const std::vector<std::uint8_t>& data, ImageBytes& out) {
  ImageBytes staged{};
  return checkForOpen(parseCodeplugFile(data, staged), staged, out);
}

FileStatus readCodeplugFileChecked(const std::string& path, ImageBytes& out, InputProblem* problem) {
  ImageBytes staged{};
  return checkForOpen(readCodeplugFile(path, staged, problem), staged, out);
}

std::string readCodeplugFileHeader(const std::string& path) {
  std::string header;
  // Empty on a read problem or a file shorter than the header; the header is not compared with the
  // known texts here.
  if (!readInputStart(path, header, kFileHeaderSize).none() || header.size() != kFileHeaderSize) return {};
  return header;
}

std::vector<std::uint8_t> serializeCodeplug(const ImageBytes& image) {
  // The model byte alone picks the header: zero gives the first one, any other value the third.
  const char* header = image[kModelByte] != 0 ? kFileHeaderV3 : kFileHeaderV1;
  std::vector<std::uint8_t> data(kFileSize);
  std::memcpy(data.data(), header, kFileHeaderSize);
  std::memcpy(data.data() + kFileHeaderSize, image.data(), kImageSize);
  return data;
}

WriteResult writeCodeplugFile(const std::string& path, const ImageBytes& image,
                              const std::vector<std::string>& inputs) {
  const std::vector<std::uint8_t> data = serializeCodeplug(image);
  // The image goes out exactly as given, with no checksum update.
  return writeFileSafely(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), inputs);
}

bool hasDpgExtension(const std::string& path) {
  const std::string name = fileNameOf(path);
  const auto dot = name.rfind('.');
  // The compare is case-sensitive and looks at the file name only, so "a.DPG" is false and a dot
  // in a directory name does not count.
  return dot != std::string::npos && name.compare(dot, std::string::npos, ".dpg") == 0;
}

std::string fileNameOf(const std::string& path) {
  // Only '/' separates: a path ending in '/' gives an empty name, and a path with no '/' is its
  // own name.
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
