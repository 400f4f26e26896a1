#pragma once
#include <cstdint>
#include "CodeplugImage.h"

std::uint8_t ChecksumA(const ImageBytes& image);                 // sum of 0x200..0x6FE
std::uint8_t ChecksumB(const ImageBytes& image);                 // sum of 0x700..0xCFE
std::uint8_t ChannelChecksum(const ImageBytes& image, std::size_t index);  // bytes 0..46 of record
void UpdateChecksums(ImageBytes& image);
