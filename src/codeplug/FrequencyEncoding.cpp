/*
 * Converts channel frequencies between three stored bytes and whole millihertz, in one of two
 * forms chosen by the model: a 24-bit count of 62.5 Hz units (V6k), or a 16-bit divider plus a
 * 7-bit fraction scaled by a 2-bit step code, with 45.1 MHz added on receive. Typed MHz text is
 * parsed into millihertz, checked against the band edges and then encoded. Formatting, the
 * nearest-value search and the image check all run on the same encode and decode pair. The image
 * check decodes every in-use channel and reports each frequency that is unset or outside the band.
 */
#include "FrequencyEncoding.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr std::int64_t kHzPerMHz = 1000000;
// The divider fills the first two bytes, so it can be at most one 16-bit word.
constexpr std::int64_t kMaxDivider = 0xFFFF;
// The third byte holds the remainder of the step count divided by this, so it ranges over 0..127.
constexpr unsigned kFractionCount = 128;
constexpr std::int64_t kLowerEdgeMilliHz = static_cast<std::int64_t>(kLowerBandEdgeMHz) * kMilliHzPerMHz;
// Integer parts beyond this are out of every band; capping keeps the sum in range.
constexpr std::int64_t kIntegerCapMHz = 100000;

// Reads bytes as a little-endian 24-bit value, low byte first.
std::uint32_t threeBytes(const std::uint8_t* b) {
  return b[0] | (static_cast<std::uint32_t>(b[1]) << 8) | (static_cast<std::uint32_t>(b[2]) << 16);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

const BiText kFrequencyRangeMessage{"Please enter a number between %d and %d  ",
                                    "请在%d和%d之间输入一个数字, 频率错误. "};

// Receive uses bits 0-1 and transmit uses bits 2-3; for 0x0D, RX gives 1 and TX gives 3.
unsigned stepCodeOf(std::uint8_t stepByte, Direction dir) {
  return dir == Direction::Rx ? (stepByte & 0x03u) : ((stepByte >> 2) & 0x03u);
}

// Only the chosen direction's pair of bits changes; for 0x0D with TX code 2, bits 2-3 are cleared
// to 0x01 and 0x08 is set, giving 0x09.
std::uint8_t withStepCode(std::uint8_t stepByte, Direction dir, unsigned stepCode) {
  const unsigned shift = dir == Direction::Rx ? 0 : 2;
  return static_cast<std::uint8_t>((stepByte & ~(0x03u << shift)) | ((stepCode & 0x03u) << shift));
}

std::optional<MilliHz> decodeFrequency(const std::uint8_t* bytes, unsigned stepCode, Direction dir, Model model) {
  if (model == Model::V6k) return static_cast<MilliHz>(threeBytes(bytes)) * kUnitCountMilliHz;
  const std::int64_t divider = bytes[0] | (bytes[1] << 8);
  if (divider == 0) return std::nullopt;
  // Example: bytes 2D 02 41 with code 3 on TX give (557*128+65)*6250 = 446,006,250 Hz.
  const std::int64_t hz = (divider * kFractionCount + bytes[2]) * kStepCodeHz[stepCode & 3];
  return (dir == Direction::Rx ? hz + kRxOffsetHz : hz) * kMilliHzPerHz;
}

std::string formatFrequency(MilliHz frequency) {
  if (frequency < 0) frequency = 0;
  // Adds half a hertz before truncating, so 446,000,062,500 mHz becomes 446,000,063 Hz and shows
  // as "446.000063".
  const std::int64_t hz = (frequency + kMilliHzPerHz / 2) / kMilliHzPerHz;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(hz / kHzPerMHz),
                static_cast<long long>(hz % kHzPerMHz));
  return text;
}

std::optional<EncodedFrequency> encodeFrequencyMilliHz(MilliHz frequency, Direction dir, Model model) {
  if (frequency < 0) return std::nullopt;
  EncodedFrequency out;
  if (model == Model::V6k) {
    const std::int64_t count = frequency / kUnitCountMilliHz;
    // The 24-bit count tops out at 0xFFFFFF units, which is about 1048.58 MHz.
    if (count > 0xFFFFFF) return std::nullopt;
    out.bytes[0] = static_cast<std::uint8_t>(count);
    out.bytes[1] = static_cast<std::uint8_t>(count >> 8);
    out.bytes[2] = static_cast<std::uint8_t>(count >> 16);
    return out;
  }
  // Any sub-hertz part is dropped here, so the grid tests below see whole hertz only.
  const std::int64_t hz = frequency / kMilliHzPerHz - (dir == Direction::Rx ? kRxOffsetHz : 0);
  if (hz <= 0) return std::nullopt;
  std::int64_t k;
  // The 6250 Hz grid is tried first, so a value on both grids (a multiple of 25 kHz) gets code 3.
  // Codes 0 and 1 are never produced here, though decoding accepts them.
  if (hz % kStepCodeHz[3] == 0) {
    out.stepCode = 3;
    k = hz / kStepCodeHz[3];
  } else if (hz % kStepCodeHz[2] == 0) {
    out.stepCode = 2;
    k = hz / kStepCodeHz[2];
  } else {
    return std::nullopt;
  }
  // For TX 446,006,250 Hz: k = 71361, the divider is 557 (bytes 2D 02) and the fraction byte is
  // 65.
  const std::int64_t divider = k / kFractionCount;
  if (divider > kMaxDivider) return std::nullopt;
  out.bytes[0] = static_cast<std::uint8_t>(divider);
  out.bytes[1] = static_cast<std::uint8_t>(divider >> 8);
  out.bytes[2] = static_cast<std::uint8_t>(k % kFractionCount);
  return out;
}

std::optional<EncodedFrequency> encodeFrequencyHz(std::int64_t hz, Direction dir, Model model) {
  return encodeFrequencyMilliHz(hz * kMilliHzPerHz, dir, model);
}

ParsedFrequency parseFrequencyText(const std::string& text) {
  ParsedFrequency out;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t mhz = 0;
  // Each digit is clamped to the cap as it is read, so a long run of digits cannot overflow the
  // product below.
  for (; i < text.size() && isDigit(text[i]); ++i) mhz = std::min(kIntegerCapMHz, mhz * 10 + (text[i] - '0'));
  std::int64_t fraction = 0;   // in units of 10^-9 MHz, which is 1 mHz
  if (i < text.size() && text[i] == '.') {
    std::int64_t scale = kMilliHzPerMHz / 10;
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      // The ninth decimal gets scale 1; after it, scale is 0, and digits only flag a non-zero
      // remainder. "446.0000625" yields a fraction of 62,500.
      if (scale > 0) fraction += (text[i] - '0') * scale;
      else if (text[i] != '0') out.beyondMilliHz = true;
      scale /= 10;
    }
  }
  out.milliHz = mhz * kMilliHzPerMHz + fraction;
  if (negative) {   // below every band edge whatever its digits
    out.milliHz = -out.milliHz;
    out.beyondMilliHz = false;
  }
  return out;
}

std::optional<MilliHz> exactFrequencyOfText(const std::string& text) {
  // Requires at least one digit and only digits, which refuses signs, blanks, "446." and ".5". A
  // second point lands in the part after the first point and fails there.
  const auto digits = [](const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; };
  const std::size_t point = text.find('.');
  if (!digits(text.substr(0, point)) || (point != std::string::npos && !digits(text.substr(point + 1)))) return std::nullopt;
  const ParsedFrequency parsed = parseFrequencyText(text);
  if (parsed.beyondMilliHz) return std::nullopt;
  return parsed.milliHz;
}

bool frequencyShowsAs(const std::string& given, const std::string& shown) {
  const auto value = exactFrequencyOfText(given);
  // Only points on the 62.5 Hz grid qualify; no two of them round to the same shown text.
  return value && *value % kUnitCountMilliHz == 0 && formatFrequency(*value) == shown;
}

FrequencyEntry encodeFrequency(const std::string& text, Direction dir, Model model, int upperEdgeMHz) {
  FrequencyEntry entry;
  if (text.empty()) return entry;
  const ParsedFrequency parsed = parseFrequencyText(text);
  const MilliHz upper = static_cast<MilliHz>(upperEdgeMHz) * kMilliHzPerMHz;
  // A value truncated to exactly the upper edge still counts as above it when digits were cut off,
  // so with an edge of 470, "470.0000000001" is out of range.
  const bool aboveUpper = parsed.milliHz > upper || (parsed.milliHz == upper && parsed.beyondMilliHz);
  // A negative entry is always below the lower edge.
  if (parsed.milliHz < kLowerEdgeMilliHz || aboveUpper) {
    entry.status = FrequencyEntryStatus::OutOfRange;
    return entry;
  }
  // The value is set before the grid check so that an OffGrid entry still carries what was typed.
  entry.value = parsed.milliHz;
  const auto encoded = encodeFrequencyMilliHz(parsed.milliHz, dir, model);
  if (!encoded) {
    entry.status = FrequencyEntryStatus::OffGrid;
    return entry;
  }
  entry.status = FrequencyEntryStatus::Stored;
  entry.encoded = *encoded;
  return entry;
}

NearestFrequencies nearestStoredFrequencies(MilliHz frequency, Direction dir, Model model) {
  // Every stored value lies on this grid: 62.5 Hz units, or the 1250 Hz
  // that both divider grids (5000 and 6250 Hz, 45.1 MHz apart for RX) share.
  const MilliHz unit = model == Model::V6k ? kUnitCountMilliHz : 1250 * kMilliHzPerHz;
  constexpr int kSearchSteps = 8;   // the widest gap between stored values is 5 kHz
  const auto stored = [&](MilliHz candidate) {
    const auto encoded = encodeFrequencyMilliHz(candidate, dir, model);
    // A candidate counts as stored only if it survives the round trip. This rules out values the
    // unit-count form would truncate.
    return encoded && decodeFrequency(encoded->bytes, encoded->stepCode, dir, model) == candidate;
  };
  NearestFrequencies nearest;
  // Starts both searches from grid points next to the input. When the input is itself on the grid,
  // both start there, so below and above can both equal it.
  const MilliHz floor = frequency / unit * unit;
  for (int k = 0; k < kSearchSteps && !nearest.below; ++k)
    if (stored(floor - k * unit)) nearest.below = floor - k * unit;
  const MilliHz ceiling = floor == frequency ? floor : floor + unit;
  for (int k = 0; k < kSearchSteps && !nearest.above; ++k)
    if (stored(ceiling + k * unit)) nearest.above = ceiling + k * unit;
  return nearest;
}

std::string frequencyRangeMessage(int upperEdgeMHz, int language) {
  char text[128];
  std::snprintf(text, sizeof text, kFrequencyRangeMessage.in(language), kLowerBandEdgeMHz, upperEdgeMHz);
  return text;
}

std::optional<EncodedFrequency> copiedTxFrequency(MilliHz rxFrequency, unsigned rxStepCode, Model model) {
  if (model == Model::V6k) return encodeFrequencyMilliHz(rxFrequency, Direction::Tx, model);
  const std::int64_t hz = rxFrequency / kMilliHzPerHz;
  EncodedFrequency out;
  // Any receive code other than 3 falls back to the 5000 Hz grid, and the step count is truncated
  // rather than checked for exactness.
  out.stepCode = rxStepCode == 3 ? 3 : 2;
  const std::int64_t k = hz / kStepCodeHz[out.stepCode];
  const std::int64_t divider = k / kFractionCount;
  // A zero divider is refused because decoding reads it as "not set".
  if (divider <= 0 || divider > kMaxDivider) return std::nullopt;
  out.bytes[0] = static_cast<std::uint8_t>(divider);
  out.bytes[1] = static_cast<std::uint8_t>(divider >> 8);
  out.bytes[2] = static_cast<std::uint8_t>(k % kFractionCount);
  return out;
}

bool ValidateChannelFrequencies(const ImageBytes& image) { return channelFrequencyFaults(image).empty(); }

std::vector<FrequencyFault> channelFrequencyFaults(const ImageBytes& image) {
  const Model model = modelOf(image);
  const MilliHz high = static_cast<MilliHz>(upperBandEdgeMHz(image)) * kMilliHzPerMHz;
  std::vector<FrequencyFault> faults;
  for (std::size_t k = 0; k < kChannelCount; ++k) {
    const std::uint8_t* record = &image[channelOffset(k)];
    // Channels with kind bit 0 clear are not in use and are skipped.
    if ((record[kChKind] & 0x01) == 0) continue;
    for (Direction dir : {Direction::Rx, Direction::Tx}) {
      const std::uint8_t* bytes = record + (dir == Direction::Rx ? kChRxFrequency : kChTxFrequency);
      const auto frequency = decodeFrequency(bytes, stepCodeOf(record[kChStepCodes], dir), dir, model);
      if (!frequency || *frequency < kLowerEdgeMilliHz || *frequency > high)
        faults.push_back({k + 1, dir, {bytes[0], bytes[1], bytes[2]}, frequency});
    }
  }
  return faults;
}

std::string frequencyFaultsText(const ImageBytes& image, int language) {
  const int high = upperBandEdgeMHz(image);
  const int low = static_cast<int>(kLowerBandEdgeMHz);
  std::string text;
  for (const FrequencyFault& fault : channelFrequencyFaults(image)) {
    char line[160];
    const bool rx = fault.direction == Direction::Rx;
    if (!fault.frequency)
      std::snprintf(line, sizeof line, language == 1 ? "信道 %zu：%s 字节 %02X %02X %02X 不是频率" : "Channel %zu: %s bytes %02X %02X %02X are no frequency",
                    fault.channel, language == 1 ? (rx ? "接收" : "发射") : (rx ? "RX" : "TX"), fault.bytes[0],
                    fault.bytes[1], fault.bytes[2]);
    else
      std::snprintf(line, sizeof line, language == 1 ? "信道 %zu：%s %s MHz 超出 %d-%d MHz" : "Channel %zu: %s %s MHz is outside %d-%d MHz",
                    fault.channel, language == 1 ? (rx ? "接收" : "发射") : (rx ? "RX" : "TX"),
                    formatFrequency(*fault.frequency).c_str(), low, high);
    // Lines are joined with CRLF and there is none after the last line; no faults give an empty
    // text.
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}
