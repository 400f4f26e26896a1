// The two ways a channel record stores its receive and transmit frequency.
#pragma once
#include <cstdint>
#include <optional>
#include "CodeplugImage.h"

enum class Direction { Rx, Tx };

constexpr double kV6kUnitHz = 62.5;
constexpr double kV6MRxOffsetHz = 45.1e6;
constexpr int kStepCodeHz[4] = {2500, 3125, 5000, 6250};

// Frequency in Hz of three stored bytes. stepCode is the 2-bit code for this
// direction (only the divider form uses it). For the divider form a divider
// word of 0 means "not set" and gives std::nullopt.
std::optional<double> decodeFrequency(const std::uint8_t* bytes, unsigned stepCode, Direction dir, Model model);

// Step code of a direction from a record's step-code byte.
unsigned stepCodeOf(std::uint8_t stepByte, Direction dir);

struct EncodedFrequency {
  std::uint8_t bytes[3];
  unsigned stepCode;   // divider form: 2 or 3; unit-count form: 0
};
// Encodes a frequency given in whole Hz; nullopt when the divider form cannot
// hold it (neither on the 6250 Hz nor on the 5000 Hz grid).
std::optional<EncodedFrequency> encodeFrequencyHz(std::int64_t hz, Direction dir, Model model);

// Fails when a channel in use (kind bit 0 set) has a receive or transmit
// frequency outside 403 MHz .. the upper band edge, or an unset divider.
bool ValidateChannelFrequencies(const ImageBytes& image);
