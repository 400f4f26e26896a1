#include "FrequencyEncoding.h"

unsigned stepCodeOf(std::uint8_t stepByte, Direction dir) {
  return dir == Direction::Rx ? (stepByte & 0x03) : ((stepByte >> 2) & 0x03);
}

std::optional<double> decodeFrequency(const std::uint8_t* bytes, unsigned stepCode, Direction dir, Model model) {
  if (model == Model::V6k) {
    const unsigned count = bytes[0] | (bytes[1] << 8) | (static_cast<unsigned>(bytes[2]) << 16);
    return count * kV6kUnitHz;
  }
  const unsigned divider = bytes[0] | (bytes[1] << 8);
  if (divider == 0) return std::nullopt;
  const unsigned fraction = bytes[2];
  const double hz = (static_cast<double>(divider) * 128 + fraction) * kStepCodeHz[stepCode & 3];
  return dir == Direction::Rx ? hz + kV6MRxOffsetHz : hz;
}

std::optional<EncodedFrequency> encodeFrequencyHz(std::int64_t hz, Direction dir, Model model) {
  EncodedFrequency out{};
  if (model == Model::V6k) {
    // 62.5 Hz units: count = Hz * 16 / 1000, truncated.
    const std::int64_t count = hz * 16 / 1000;
    out.bytes[0] = static_cast<std::uint8_t>(count);
    out.bytes[1] = static_cast<std::uint8_t>(count >> 8);
    out.bytes[2] = static_cast<std::uint8_t>(count >> 16);
    out.stepCode = 0;
    return out;
  }
  std::int64_t units = hz - (dir == Direction::Rx ? static_cast<std::int64_t>(kV6MRxOffsetHz) : 0);
  if (units <= 0) return std::nullopt;
  std::int64_t k;
  if (units % 6250 == 0) {
    out.stepCode = 3;
    k = units / 6250;
  } else if (units % 5000 == 0) {
    out.stepCode = 2;
    k = units / 5000;
  } else {
    return std::nullopt;
  }
  const std::int64_t divider = k / 128;
  if (divider > 0xFFFF) return std::nullopt;
  out.bytes[0] = static_cast<std::uint8_t>(divider);
  out.bytes[1] = static_cast<std::uint8_t>(divider >> 8);
  out.bytes[2] = static_cast<std::uint8_t>(k % 128);
  return out;
}

bool ValidateChannelFrequencies(const ImageBytes& image) {
  const Model model = modelOf(image);
  const double low = kLowerBandEdgeMHz * 1e6;
  const double high = upperBandEdgeMHz(image) * 1e6;
  for (std::size_t k = 0; k < kChannelCount; ++k) {
    const std::uint8_t* record = &image[channelOffset(k)];
    if ((record[kChKind] & 0x01) == 0) continue;
    for (Direction dir : {Direction::Rx, Direction::Tx}) {
      const std::uint8_t* bytes = record + (dir == Direction::Rx ? kChRxFrequency : kChTxFrequency);
      const auto hz = decodeFrequency(bytes, stepCodeOf(record[kChStepCodes], dir), dir, model);
      if (!hz || *hz < low || *hz > high) return false;
    }
  }
  return true;
}
