// Frequency entry and storage in both forms, with the whole grid swept.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ChannelRecord.h"
#include "FrequencyEncoding.h"

namespace {
using Bytes = std::vector<int>;
// The three stored bytes as ints, comparable with a Bytes literal.
Bytes bytesOf(const EncodedFrequency& e) { return {e.bytes[0], e.bytes[1], e.bytes[2]}; }

std::string mhzText(std::int64_t hz) {
  char text[32];
  // Whole Hz to MHz with six decimals: 403525000 gives "403.525000".
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(hz / 1000000),
                static_cast<long long>(hz % 1000000));
  return text;
}

// "403.525000" and its shortest form "403.525".
std::vector<std::string> textsOf(std::int64_t hz) {
  // Both the padded and the shortest text of each frequency are fed in. For example, "403.000000"
  // is trimmed to "403." and then to "403".
  std::string full = mhzText(hz);
  std::string shortest = full;
  while (shortest.back() == '0') shortest.pop_back();
  if (shortest.back() == '.') shortest.pop_back();
  return {full, shortest};
}
}  // namespace

TEST(FrequencyEncoding, EntriesOfBothForms) {
  struct Case {
    const char* text;
    Model model;
    Direction dir;
    int upper;
    FrequencyEntryStatus status;
    Bytes bytes;
    unsigned stepCode;
  } cases[] = {
      {"403.525", Model::V6k, Direction::Rx, 425, FrequencyEntryStatus::Stored, {0x50, 0x84, 0x62}, 0},
      {"403.525", Model::V6k, Direction::Tx, 425, FrequencyEntryStatus::Stored, {0x50, 0x84, 0x62}, 0},
      {"403.525", Model::V6M, Direction::Rx, 425, FrequencyEntryStatus::Stored, {0xC0, 0x01, 0x04}, 3},
      {"403.525", Model::V6M, Direction::Tx, 425, FrequencyEntryStatus::Stored, {0xF8, 0x01, 0x34}, 3},
      {"403.005", Model::V6M, Direction::Tx, 425, FrequencyEntryStatus::Stored, {0x75, 0x02, 0x59}, 2},
      {"403.005", Model::V6M, Direction::Rx, 425, FrequencyEntryStatus::Stored, {0x2F, 0x02, 0x1D}, 2},
      {"403.001", Model::V6M, Direction::Tx, 425, FrequencyEntryStatus::OffGrid, {0, 0, 0}, 0},
      {"403.001", Model::V6M, Direction::Rx, 425, FrequencyEntryStatus::OffGrid, {0, 0, 0}, 0},
      // Unit-count form truncates: 403.00001 MHz is 6448000.16 units.
      {"403.00001", Model::V6k, Direction::Tx, 425, FrequencyEntryStatus::Stored, {0x80, 0x63, 0x62}, 0},
      // Band edges, both inclusive, for both models.
      {"403", Model::V6k, Direction::Rx, 425, FrequencyEntryStatus::Stored, {0x80, 0x63, 0x62}, 0},
      {"425", Model::V6k, Direction::Tx, 425, FrequencyEntryStatus::Stored, {0x80, 0xC2, 0x67}, 0},
      {"425.00625", Model::V6k, Direction::Tx, 425, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {"402.999999", Model::V6k, Direction::Rx, 470, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {"470", Model::V6k, Direction::Rx, 470, FrequencyEntryStatus::Stored, {0x00, 0xBF, 0x72}, 0},
      {"470.000001", Model::V6k, Direction::Rx, 470, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {"403", Model::V6M, Direction::Tx, 425, FrequencyEntryStatus::Stored, {0xF7, 0x01, 0x60}, 3},
      {"425", Model::V6M, Direction::Rx, 425, FrequencyEntryStatus::Stored, {0xDA, 0x01, 0x70}, 3},
      {"425.00625", Model::V6M, Direction::Tx, 425, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {"470", Model::V6M, Direction::Tx, 470, FrequencyEntryStatus::Stored, {0x4B, 0x02, 0x40}, 3},
      {"470.000001", Model::V6M, Direction::Tx, 470, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      // Texts the box cannot hold, and text that is not a number.
      {"425.0000000001", Model::V6k, Direction::Tx, 425, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {"99999999999", Model::V6k, Direction::Tx, 470, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {"-403.525", Model::V6k, Direction::Tx, 470, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {".", Model::V6M, Direction::Tx, 470, FrequencyEntryStatus::OutOfRange, {0, 0, 0}, 0},
      {"", Model::V6M, Direction::Tx, 470, FrequencyEntryStatus::Empty, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    // The fourth argument is the upper band edge in MHz. The lower edge is 403 here, and both
    // edges are accepted.
    const FrequencyEntry entry = encodeFrequency(c.text, c.dir, c.model, c.upper);
    const std::string what = std::string(c.text) + (c.model == Model::V6k ? " V6k" : " V6M") +
                             (c.dir == Direction::Rx ? " RX" : " TX");
    EXPECT_EQ(entry.status, c.status) << what;
    // Refused and empty entries carry no bytes worth checking.
    if (c.status != FrequencyEntryStatus::Stored) continue;
    EXPECT_EQ(bytesOf(entry.encoded), c.bytes) << what;
    EXPECT_EQ(entry.encoded.stepCode, c.stepCode) << what;
  }
}

TEST(FrequencyEncoding, RangeMessageInBothLanguages) {
  // The second argument picks English (0) or Chinese (1). The trailing spaces are part of the
  // message.
  EXPECT_EQ(frequencyRangeMessage(425, 0), "Please enter a number between 403 and 425  ");
  EXPECT_EQ(frequencyRangeMessage(470, 1), "请在403和470之间输入一个数字, 频率错误. ");
}

TEST(FrequencyEncoding, DecodesAndFormats) {
  const std::uint8_t unitCount[3] = {0x50, 0x84, 0x62};
  // Decoded values are in thousandths of a Hz: 403.525 MHz comes back as 403525000000.
  EXPECT_EQ(*decodeFrequency(unitCount, 0, Direction::Rx, Model::V6k), 403525000000);
  const std::uint8_t rx[3] = {0xC0, 0x01, 0x04};
  const std::uint8_t tx[3] = {0xF8, 0x01, 0x34};
  EXPECT_EQ(*decodeFrequency(rx, 3, Direction::Rx, Model::V6M), 403525000000);
  EXPECT_EQ(*decodeFrequency(tx, 3, Direction::Tx, Model::V6M), 403525000000);
  // Step codes 0 and 1 are read: N = 1, F = 0 is 128 steps.
  const std::uint8_t one[3] = {0x01, 0x00, 0x00};
  // With N = 1 and F = 0 there are 128 steps. Step code 0 gives 128 * 2500 Hz = 320000 Hz. Step
  // code 1 on RX gives 128 * 3125 Hz = 400000 Hz plus 45.1 MHz, which is 45.5 MHz.
  EXPECT_EQ(*decodeFrequency(one, 0, Direction::Tx, Model::V6M), 320000000);
  EXPECT_EQ(*decodeFrequency(one, 1, Direction::Rx, Model::V6M), 45500000000);
  const std::uint8_t unset[3] = {0x00, 0x00, 0x05};
  // N of zero decodes to no value, even with F set.
  EXPECT_FALSE(decodeFrequency(unset, 3, Direction::Tx, Model::V6M).has_value());

  EXPECT_EQ(formatFrequency(403525000000), "403.525000");
  EXPECT_EQ(formatFrequency(45500000000), "45.500000");
  // An odd unit count is a half Hz: shown upwards, so typing it back stores the same count.
  const std::uint8_t odd[3] = {0x81, 0x63, 0x62};   // 6448001 units
  EXPECT_EQ(formatFrequency(*decodeFrequency(odd, 0, Direction::Tx, Model::V6k)), "403.000063");
  EXPECT_EQ(bytesOf(encodeFrequency("403.000063", Direction::Tx, Model::V6k, 470).encoded), (Bytes{0x81, 0x63, 0x62}));
}

// Every text that names a multiple of the grid between 403 MHz and the upper
// edge is stored as exactly that multiple.
TEST(FrequencyEncoding, GridSweepStoresExactMultiples) {
  // Unit-count form: six decimals name every second 62.5 Hz unit.
  for (std::int64_t count = 6448000; count <= 7520000; count += 2) {
    // Even counts keep the Hz whole: count / 2 * 125 is count * 62.5. The loop runs from 6448000
    // (403 MHz) to 7520000 (470 MHz).
    const std::int64_t hz = count / 2 * 125;
    for (const std::string& text : textsOf(hz)) {
      for (Direction dir : {Direction::Rx, Direction::Tx}) {
        const FrequencyEntry entry = encodeFrequency(text, dir, Model::V6k, 470);
        ASSERT_EQ(entry.status, FrequencyEntryStatus::Stored) << text;
        // The three bytes are read back as one little-endian 24-bit count.
        const std::int64_t stored = entry.encoded.bytes[0] | entry.encoded.bytes[1] << 8 | entry.encoded.bytes[2] << 16;
        ASSERT_EQ(stored, count) << text;
        ASSERT_EQ(entry.encoded.stepCode, 0u) << text;
      }
    }
  }
  // Divider form: every multiple of 1250 Hz; those of 6250 Hz take step
  // code 3, the other multiples of 5000 Hz step code 2, the rest are refused.
  for (std::int64_t hz = 403000000; hz <= 470000000; hz += 1250) {
    // The loop runs in 1250 Hz steps from 403 to 470 MHz. A multiple of both 6250 and 5000, such
    // as 403025000, takes step code 3.
    for (const std::string& text : textsOf(hz)) {
      for (Direction dir : {Direction::Rx, Direction::Tx}) {
        const FrequencyEntry entry = encodeFrequency(text, dir, Model::V6M, 470);
        // RX stores the frequency less 45.1 MHz, so the identity is checked against that lowered
        // value.
        const std::int64_t l = hz - (dir == Direction::Rx ? 45100000 : 0);
        if (hz % 6250 != 0 && hz % 5000 != 0) {
          ASSERT_EQ(entry.status, FrequencyEntryStatus::OffGrid) << text;
          continue;
        }
        ASSERT_EQ(entry.status, FrequencyEntryStatus::Stored) << text;
        const std::int64_t step = hz % 6250 == 0 ? 6250 : 5000;
        ASSERT_EQ(entry.encoded.stepCode, step == 6250 ? 3u : 2u) << text;
        const std::int64_t n = entry.encoded.bytes[0] | entry.encoded.bytes[1] << 8;
        ASSERT_LT(entry.encoded.bytes[2], 128) << text;
        ASSERT_EQ((n * 128 + entry.encoded.bytes[2]) * step, l) << text;
      }
    }
  }
}

TEST(FrequencyEncoding, CopyRxToTx) {
  struct Case {
    Model model;
    Bytes rx;
    unsigned rxStep;
    Bytes tx;
    unsigned txStep;
  } cases[] = {
      {Model::V6k, {0x81, 0x63, 0x62}, 0, {0x81, 0x63, 0x62}, 0},
      {Model::V6M, {0xC0, 0x01, 0x04}, 3, {0xF8, 0x01, 0x34}, 3},   // 403.525
      {Model::V6M, {0x2F, 0x02, 0x1D}, 2, {0x75, 0x02, 0x59}, 2},   // 403.005
      // RX step code 0 at 403.5275 MHz: rounded down to the 5 kHz grid, 403.525.
      {Model::V6M, {0x60, 0x04, 0x0B}, 0, {0x76, 0x02, 0x41}, 2},
  };
  for (const Case& c : cases) {
    std::uint8_t record[kChannelSize] = {};
    for (int i = 0; i < 3; ++i) record[kChRxFrequency + i] = static_cast<std::uint8_t>(c.rx[i]);
    record[kChStepCodes] = static_cast<std::uint8_t>(0xC0 | c.rxStep);
    // Unit-count bytes are copied unchanged. Divider-form RX is decoded and re-encoded for TX. In
    // the last case, step code 0 (2500 Hz) gives (1120 * 128 + 11) * 2500 + 45100000 = 403527500
    // Hz. That is stored as 403525000 on the 5 kHz grid, 630 * 128 + 65, with code 2, although it
    // is also a multiple of 6250.
    ASSERT_TRUE(copyRxFrequencyToTx(record, c.model));
    EXPECT_EQ((Bytes{record[kChTxFrequency], record[kChTxFrequency + 1], record[kChTxFrequency + 2]}), c.tx);
    EXPECT_EQ(stepCodeOf(record[kChStepCodes], Direction::Tx), c.txStep);
    // Unit-count form zeroes the whole step byte; divider form keeps the other bits.
    EXPECT_EQ(record[kChStepCodes] & 0xF3, c.model == Model::V6k ? 0 : 0xC0 | c.rxStep);
  }
}
