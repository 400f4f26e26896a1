// Checksums, the programming stamp, frequency decoding and validation.
#include <gtest/gtest.h>

#include "Checksums.h"
#include "FrequencyEncoding.h"
#include "ImageFixtures.h"
#include "LastProgrammed.h"

namespace {
// Adds the bytes of [begin, end) and keeps only the low 8 bits, so carries out of the byte are
// lost, as in the sums the image holds.
std::uint8_t sum(const ImageBytes& image, std::size_t begin, std::size_t end) {
  unsigned s = 0;
  for (std::size_t i = begin; i < end; ++i) s += image[i];
  return static_cast<std::uint8_t>(s);
}

ImageBytes patterned() {
  ImageBytes image{};
  // i * 31 + 7 cut to a byte gives neighbouring bytes different values (7, 38, 69, ...), so a sum
  // over a wrong range or a stray write shows up.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 31 + 7);
  return image;
}
}  // namespace

TEST(Checksums, UpdateWritesAllSumsAndTouchesNothingElse) {
  ImageBytes image = patterned();
  const ImageBytes before = image;
  UpdateChecksums(image);
  EXPECT_EQ(image[0x6FF], sum(image, 0x200, 0x6FF));
  EXPECT_EQ(image[0xCFF], sum(image, 0x700, 0xCFF));
  // Sixteen channel records of 48 bytes start at 0x1000, ending before 0x1300; the last byte of
  // each is the sum of its first 47.
  for (std::size_t k = 0; k < 16; ++k) {
    const std::size_t rec = 0x1000 + 48 * k;   // every slot, free or not
    EXPECT_EQ(image[rec + 47], sum(image, rec, rec + 47)) << "channel " << k;
  }
  std::size_t changed = 0;
  for (std::size_t i = 0; i < image.size(); ++i) {
    const bool isSum = i == 0x6FF || i == 0xCFF || (i >= 0x1000 && i < 0x1300 && (i - 0x1000) % 48 == 47);
    if (!isSum) {
      EXPECT_EQ(image[i], before[i]) << "offset " << i;
    }
    changed += isSum ? 1 : 0;
  }
  // This counts sum positions, not bytes whose value moved: 2 block sums plus 16 channel sums make
  // 18.
  EXPECT_EQ(changed, 18u);
}

TEST(Checksums, CarryIsDropped) {
  ImageBytes image{};
  image[0x200] = 0xFF;
  image[0x201] = 0x02;
  // 0xFF + 0x02 = 0x101; only the low byte 0x01 is kept.
  EXPECT_EQ(ChecksumA(image), 0x01);
}

TEST(LastProgrammed, StampBytes) {
  struct Case {
    int year, month, day, hour, minute;
    std::uint8_t expected[5];
  } cases[] = {
      {2026, 3, 7, 14, 5, {26, 3, 7, 14, 5}},
      {2015, 3, 7, 14, 5, {0x0F, 0x03, 0x07, 0x0E, 0x05}},
      {2000, 1, 1, 0, 0, {0, 1, 1, 0, 0}},
      {2207, 12, 31, 23, 59, {207, 12, 31, 23, 59}},
      {1999, 12, 31, 23, 59, {0xFF, 12, 31, 23, 59}},   // low 8 bits of 1999 + 48
  };
  for (const Case& c : cases) {
    ImageBytes image{};
    std::tm t{};
    // std::tm counts years from 1900 and months from 0; the expected year byte is the year minus
    // 2000 kept in one byte, so 2026 gives 26 and 1999 wraps to 0xFF.
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    StampLastProgrammed(image, &t);
    // The stamp takes the five bytes 0x202 to 0x206: year, month, day, hour, minute.
    EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 0x202, image.begin() + 0x207),
              std::vector<std::uint8_t>(c.expected, c.expected + 5))
        << c.year;
  }
  ImageBytes image{};
  StampLastProgrammed(image, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 0x202, image.begin() + 0x207),
            (std::vector<std::uint8_t>{0x30, 0, 0, 0xFF, 0xFF}));
}

TEST(Validation, BandEdgesAndFreeSlots) {
  // Each refused value lies one grid step past a band edge: 62.5 Hz for the V6k (402999938,
  // 425000063, 470000063), 6.25 kHz for the V6M (425006250).
  struct Case {
    Model model;
    bool band470;
    std::int64_t hz;
    bool valid;
  } cases[] = {
      {Model::V6k, false, 403000000, true},  {Model::V6k, false, 402999938, false},
      {Model::V6k, false, 425000000, true},  {Model::V6k, false, 425000063, false},
      {Model::V6k, false, 430000000, false}, {Model::V6k, true, 430000000, true},
      {Model::V6k, true, 470000000, true},   {Model::V6k, true, 470000063, false},
      {Model::V6M, false, 403000000, true},  {Model::V6M, false, 425000000, true},
      {Model::V6M, false, 425006250, false}, {Model::V6M, true, 469993750, true},
  };
  for (const Case& c : cases) {
    for (bool rx : {true, false}) {
      ImageBytes image{};
      // Bit 0x40 marks a V6k and bit 0x80 raises the upper edge from 425 to 470 MHz, as the cases
      // show.
      image[kModelByte] = static_cast<std::uint8_t>((c.model == Model::V6k ? 0x40 : 0) | (c.band470 ? 0x80 : 0));
      // The channel under test is the fourth slot; kind 0x07 has bit 0 set, marking it in use.
      std::uint8_t* ch = &image[0x1000 + 48 * 3];
      ch[kChKind] = 0x07;
      for (Direction dir : {Direction::Rx, Direction::Tx}) {
        const bool tested = (dir == Direction::Rx) == rx;
        // Only the tested direction gets c.hz; the other gets 410 MHz, inside every band here, so
        // only the tested value can fail validation.
        const auto enc = encodeFrequencyHz(tested ? c.hz : 410000000, dir, c.model);
        ASSERT_TRUE(enc) << c.hz;
        std::copy(enc->bytes, enc->bytes + 3, ch + (dir == Direction::Rx ? kChRxFrequency : kChTxFrequency));
        // RX's step code goes in the low bits and TX's two bits higher.
        ch[kChStepCodes] |= static_cast<std::uint8_t>(enc->stepCode << (dir == Direction::Rx ? 0 : 2));
      }
      EXPECT_EQ(ValidateChannelFrequencies(image), c.valid) << c.hz << (rx ? " rx" : " tx");
      ch[kChKind] = 0x06;   // bit 0 clear: a free slot is never checked
      EXPECT_TRUE(ValidateChannelFrequencies(image));
    }
  }
}

TEST(Validation, UnsetDividerFailsOnlyTheDividerForm) {
  ImageBytes image{};
  image[0x1000 + kChKind] = 0x01;   // in use, all frequency bytes zero
  image[kModelByte] = 0x00;         // V6M: divider 0 means "not set"
  EXPECT_FALSE(ValidateChannelFrequencies(image));
  image[kModelByte] = 0x40;         // V6k: a count of 0 is 0 Hz, below the band
  EXPECT_FALSE(ValidateChannelFrequencies(image));
  image[0x1000 + kChKind] = 0x00;
  EXPECT_TRUE(ValidateChannelFrequencies(image));
}
