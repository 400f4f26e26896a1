// The ".dpg" codeplug file: a 48-byte text header and the 8192-byte image.
#pragma once
#include <string>
#include <vector>
#include "CodeplugImage.h"
#include "InputFile.h"
#include "SafeOutput.h"

constexpr std::size_t kFileHeaderSize = 48;
constexpr std::size_t kFileSize = kFileHeaderSize + kImageSize;   // 8240

extern const char* const kFileHeaderV1;   // written when the model byte is zero
extern const char* const kFileHeaderV2;   // accepted, never written
extern const char* const kFileHeaderV3;   // written when the model byte is non-zero

enum class FileStatus {
  Ok,
  CannotOpen,    // File Error #1: missing, unreadable, or shorter than one record
  BadFormat,     // File Error #2: unknown header, or more data than one record
};

// Reads and checks a codeplug file into `out`. `out` is written only when the
// result is Ok, so a failed read never touches an image in use. When the
// file cannot be read at all, `problem` (if given) says why.
FileStatus readCodeplugFile(const std::string& path, ImageBytes& out, InputProblem* problem = nullptr);

// The checks of an Open: readCodeplugFile, then the channel frequencies
// (a failure there is BadFormat too). `out` is written only when all pass.
FileStatus readCodeplugFileChecked(const std::string& path, ImageBytes& out, InputProblem* problem = nullptr);

// Checks file contents already in memory (the same rules as readCodeplugFile).
FileStatus parseCodeplugFile(const std::vector<std::uint8_t>& data, ImageBytes& out);
// The same with the channel frequencies checked too, as readCodeplugFileChecked.
FileStatus parseCodeplugFileChecked(const std::vector<std::uint8_t>& data, ImageBytes& out);

// The 48 header bytes of a file that readCodeplugFile accepted (any of the
// known headers); "" when it cannot be read.
std::string readCodeplugFileHeader(const std::string& path);

// Header chosen by the model byte, followed by the image.
std::vector<std::uint8_t> serializeCodeplug(const ImageBytes& image);

// Writes the file through writeFileSafely (refusing an output that is one of
// `inputs`, a directory or a node that is no regular file), so a failure
// never leaves a truncated codeplug behind and the old file stays intact.
// No checksum update happens here.
WriteResult writeCodeplugFile(const std::string& path, const ImageBytes& image,
                              const std::vector<std::string>& inputs = {});

// True when the path's extension (from the last '.') is exactly ".dpg".
bool hasDpgExtension(const std::string& path);

// The file name part of a path (after the last '/').
std::string fileNameOf(const std::string& path);
