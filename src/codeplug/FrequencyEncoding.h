// The two ways a channel record stores its receive and transmit frequency,
// and the entry of a frequency typed as MHz text. All arithmetic is on
// integers: a frequency is held as whole millihertz, in which every value
// either form can store (62.5 Hz units; 2500, 3125, 5000 and 6250 Hz steps
// plus 45.1 MHz) and every text of up to nine decimals is exact.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BiText.h"
#include "CodeplugImage.h"

enum class Direction { Rx, Tx };

using MilliHz = std::int64_t;
constexpr MilliHz kMilliHzPerHz = 1000;
constexpr MilliHz kMilliHzPerMHz = 1000000000;
constexpr MilliHz kUnitCountMilliHz = 62500;          // unit-count form: 62.5 Hz
constexpr std::int64_t kRxOffsetHz = 45100000;        // divider form, receive
constexpr std::int64_t kStepCodeHz[4] = {2500, 3125, 5000, 6250};

// Frequency of three stored bytes. stepCode is the 2-bit code of this
// direction (only the divider form uses it). In the divider form a divider
// word of 0 means "not set" and gives nullopt.
std::optional<MilliHz> decodeFrequency(const std::uint8_t* bytes, unsigned stepCode, Direction dir, Model model);

// MHz with six decimals ("403.525000"), as "%3.6f" shows it: rounded to the
// nearest whole Hz, a half Hz upwards, so that the text typed back stores
// the same unit count.
std::string formatFrequency(MilliHz frequency);

// Step code of a direction from a record's step-code byte, and the byte with
// a direction's pair of bits replaced.
unsigned stepCodeOf(std::uint8_t stepByte, Direction dir);
std::uint8_t withStepCode(std::uint8_t stepByte, Direction dir, unsigned stepCode);

struct EncodedFrequency {
  std::uint8_t bytes[3] = {0, 0, 0};
  unsigned stepCode = 0;   // divider form: 2 or 3; unit-count form: 0
};

// Encodes an exact frequency. Unit-count form: the count of 62.5 Hz units,
// truncated. Divider form: the frequency truncated to whole Hz (less 45.1 MHz
// for RX) must lie on the 6250 Hz grid (step code 3) or else the 5000 Hz grid
// (step code 2); nullopt when it is on neither or does not fit the bytes.
std::optional<EncodedFrequency> encodeFrequencyMilliHz(MilliHz frequency, Direction dir, Model model);
std::optional<EncodedFrequency> encodeFrequencyHz(std::int64_t hz, Direction dir, Model model);

// A decimal MHz text read the way the radio software reads it: optional
// leading blanks and sign, digits, an optional point and decimals; whatever
// follows is ignored, no digits at all read as 0. Decimals past the ninth
// only set `beyondMilliHz` (so 425.0000000001 is still above 425).
struct ParsedFrequency {
  MilliHz milliHz = 0;         // truncated toward zero
  bool beyondMilliHz = false;  // a non-zero digit was cut off
};
ParsedFrequency parseFrequencyText(const std::string& text);
// The exact value of a plain decimal MHz text ("0446.0000625"); none for any
// other text and for one with a non-zero digit past the ninth decimal.
std::optional<MilliHz> exactFrequencyOfText(const std::string& text);
// Whether a frequency given with more decimals than the radio's texts show
// ("446.0000625") is the one shown as `shown` ("446.000063"): every stored
// frequency lies on the 62.5 Hz grid, and no two of its points show alike.
bool frequencyShowsAs(const std::string& given, const std::string& shown);

enum class FrequencyEntryStatus {
  Stored,       // `encoded` and `value` hold the entry
  Empty,        // the text was empty: restore the previous text silently
  OutOfRange,   // below 403 MHz or above the upper edge: show the message
  OffGrid,      // divider form, on neither grid: restore silently
};
struct FrequencyEntry {
  FrequencyEntryStatus status = FrequencyEntryStatus::Empty;
  EncodedFrequency encoded;
  MilliHz value = 0;           // the entered frequency (the box shows it); set for OffGrid too
};
// The typed text of a frequency box for one direction; both band edges are
// inclusive.
FrequencyEntry encodeFrequency(const std::string& text, Direction dir, Model model, int upperEdgeMHz);

// The frequencies next to `frequency` that the model stores exactly: the
// highest at or below it and the lowest at or above it (nullopt where none
// lies near). Exact means the stored bytes decode to the frequency itself.
struct NearestFrequencies {
  std::optional<MilliHz> below, above;
};
NearestFrequencies nearestStoredFrequencies(MilliHz frequency, Direction dir, Model model);

// "Please enter a number between %d and %d  " with 403 and the upper edge.
std::string frequencyRangeMessage(int upperEdgeMHz, int language);
extern const BiText kFrequencyRangeMessage;

// The TX encoding that "Copy >>" stores for a receive frequency: the unit
// count unchanged; in divider form K = RX Hz / 6250 (step code 3) when the RX
// step code is 3, else RX Hz / 5000 truncated (step code 2).
std::optional<EncodedFrequency> copiedTxFrequency(MilliHz rxFrequency, unsigned rxStepCode, Model model);

// Fails when a channel in use (kind bit 0 set) has a receive or transmit
// frequency outside 403 MHz .. the upper band edge, or an unset divider.
bool ValidateChannelFrequencies(const ImageBytes& image);

// A channel frequency that the check above refuses: bytes that are no
// frequency, or one outside the band.
struct FrequencyFault {
  std::size_t channel;                 // from 1, as the tree names it
  Direction direction;
  std::array<std::uint8_t, 3> bytes;   // as the image holds them
  std::optional<MilliHz> frequency;    // none when the bytes are no frequency
};
std::vector<FrequencyFault> channelFrequencyFaults(const ImageBytes& image);
// One line for each fault, in `language`: "Channel 1: RX bytes FF FF FF are
// no frequency", "Channel 3: TX 480.000000 MHz is outside 403-470 MHz".
std::string frequencyFaultsText(const ImageBytes& image, int language);
