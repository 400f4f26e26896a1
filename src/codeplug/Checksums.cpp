/*
 * Computes the image's 8-bit additive checksums: two over fixed byte ranges, and one for each
 * channel record over the bytes before its checksum byte. UpdateChecksums recomputes A and B and
 * then every channel checksum, and writes each one into the image.
 */
#include "Checksums.h"

namespace {
// Sums the bytes from begin up to but not including end, keeping only the low 8 bits; for example,
// bytes 0xFF and 0x02 give 0x01.
std::uint8_t sum8(const ImageBytes& image, std::size_t begin, std::size_t end) {
  unsigned sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += image[i];
  return static_cast<std::uint8_t>(sum);
}
}  // namespace

std::uint8_t ChecksumA(const ImageBytes& image) { return sum8(image, kChecksumABegin, kChecksumA); }

std::uint8_t ChecksumB(const ImageBytes& image) { return sum8(image, kChecksumBBegin, kChecksumB); }

std::uint8_t ChannelChecksum(const ImageBytes& image, std::size_t index) {
  const std::size_t record = channelOffset(index);
  // The record's own checksum byte lies at kChChecksum, just past the summed range, so the result
  // never depends on the old checksum.
  return sum8(image, record, record + kChChecksum);
}

void UpdateChecksums(ImageBytes& image) {
  image[kChecksumA] = ChecksumA(image);
  image[kChecksumB] = ChecksumB(image);
  for (std::size_t k = 0; k < kChannelCount; ++k) image[channelOffset(k) + kChChecksum] = ChannelChecksum(image, k);
}
