#include "DeviceInfo.h"

namespace {
// One character per byte; bytes 0x80..0xFF are taken as Latin-1.
void appendChar(std::string& out, std::uint8_t byte) {
  if (byte < 0x80) {
    out.push_back(static_cast<char>(byte));
  } else {
    out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
    out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
  }
}

// The characters of a field, ending before the first 0xFF or zero byte.
std::string fieldText(const ImageBytes& image, std::size_t offset, std::size_t size) {
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = image[offset + i];
    if (byte == 0xFF || byte == 0) break;
    appendChar(out, byte);
  }
  return out;
}

// Characters of [offset, offset+count); a zero byte ends the visible text.
// Returns false when a zero byte was met.
bool appendChars(std::string& out, const ImageBytes& image, std::size_t offset, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (image[offset + i] == 0) return false;
    appendChar(out, image[offset + i]);
  }
  return true;
}

// "abc.de" from five bytes, ending at the first zero byte.
std::string dottedVersion(const ImageBytes& image, std::size_t offset) {
  std::string out;
  if (appendChars(out, image, offset, 3)) {
    out.push_back('.');
    appendChars(out, image, offset + 3, 2);
  }
  return out;
}

std::string sctVersion(const ImageBytes& image, std::size_t offset) {
  if (image[offset] == 0 || image[offset] == 0xFF) return {};
  std::string out = "V";
  if (appendChars(out, image, offset, 1)) {
    out.push_back('.');
    if (appendChars(out, image, offset + 1, 2)) {
      out.push_back('.');
      appendChars(out, image, offset + 3, 2);
    }
  }
  return out;
}
}  // namespace

std::string modelNumberText(const ImageBytes& image) { return fieldText(image, kModelNumber, kModelNumberSize); }
std::string ovrelNumberText(const ImageBytes& image) { return fieldText(image, kOvrelNumber, kOvrelNumberSize); }
std::string serialNumberText(const ImageBytes& image) { return fieldText(image, kSerialNumber, kSerialNumberSize); }

std::string firmwareVersionText(const ImageBytes& image) {
  return image[kFirmwareVersion] == 0 ? std::string() : dottedVersion(image, kFirmwareVersion);
}

std::string codeplugVersionText(const ImageBytes& image) { return dottedVersion(image, kCodeplugVersion); }

std::string frequencyRangeText(const ImageBytes& image) {
  return isBand470(image) ? "403MHz ~ 470MHz" : "403MHz ~ 425MHz";
}

// Long fixed to the 425 MHz edge in the report; a radio of the 470 MHz band
// is shown with its own edge.
std::string reportFrequencyRangeText(const ImageBytes& image) {
  return isBand470(image) ? "403.000000 ~ 470.000000" : "403.000000 ~ 425.000000";
}

std::string lastProgrammedText(const ImageBytes& image) {
  const std::uint8_t* s = &image[kLastProgrammed];
  bool allZero = true;
  for (std::size_t i = 0; i < kLastProgrammedSize; ++i) allZero = allZero && s[i] == 0;
  if (allZero) return {};
  return std::to_string(s[0] + 2000) + "/" + std::to_string(s[1]) + "/" + std::to_string(s[2]) + "  " +
         std::to_string(s[3]) + ":" + std::to_string(s[4]);
}

std::string sct3258SwVersionText(const ImageBytes& image) { return sctVersion(image, kSct3258SwVersion); }
std::string sct3258HwVersionText(const ImageBytes& image) { return sctVersion(image, kSct3258HwVersion); }

void applyInfoBandWord(ImageBytes& image) { writeWord(image, kInfoBandWord, isBand470(image) ? 0x00CE : 0x009E); }
