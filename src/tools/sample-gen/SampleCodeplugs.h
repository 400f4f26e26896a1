// Demo codeplugs built from code: the two samples shipped in samples/ and a
// small base image for tests.
#pragma once
#include <string>
#include "CodeplugImage.h"

// Keltra V6k, 403-470 MHz, serial "7K00012345".
ImageBytes makeSampleV6k();
// Keltra V6M, 403-425 MHz, serial "7M00054321".
ImageBytes makeSampleV6M();

// Every table full, with the longest texts: 128 calls (7-digit individual
// IDs, group calls 101-128), 16 RX group lists of 14 members, 16 mixed
// digital channels, 3 scan lists of all 16 channels, 10 text messages of
// 128 bytes (wide Latin letters and Chinese). The report's worst case.
ImageBytes makeLargestCodeplug();

// Identity fields and a single analog channel at 403.525 MHz; nothing else.
ImageBytes makeBaseImage(Model model, bool band470);

// Sets a text field of `size` bytes: the characters, then `pad` bytes.
void setTextField(ImageBytes& image, std::size_t offset, std::size_t size, const std::string& text,
                  std::uint8_t pad = 0xFF);

// Stores a frequency (whole Hz) into a channel record in the image's
// encoding; returns false when the model's encoding cannot hold it.
bool setChannelFrequency(ImageBytes& image, int channelIndex, std::int64_t hz, bool rx);

// Sets a call record's ID from up to seven decimal digits ("*" for 0xA).
void setCallId(ImageBytes& image, int callIndex, const std::string& digits);

extern const char* const kSampleV6kFile;   // "keltra-v6k-demo.dpg"
extern const char* const kSampleV6MFile;   // "keltra-v6m-demo.dpg"
extern const char* const kLargestFile;     // "keltra-largest.dpg" (not shipped)
