// The diff of two codeplugs: one change on each page shows as its rows,
// records on one side only as added or removed, and a byte no row shows as
// the summary line.
#include "CodeplugDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "ChannelRecord.h"
#include "FrequencyEncoding.h"
#include "Checksums.h"
#include "CodeplugFile.h"
#include "MemoryMap.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
}  // namespace

TEST(CodeplugDiff, OneChangeOnEachPage) {
  struct Case {
    const char* name;
    std::function<void(ImageBytes&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"device information", [](ImageBytes& b) { b[kSerialNumber + 9] = '6'; },
       "[Device Information]\nSerial Number: 7K00012345 -> 7K00012346\n"},
      {"general settings", [](ImageBytes& b) { b[kAnalogTot] = 9; },
       "[Analog Settings]\nAnalog TOT (sec): 60 -> 90\n"},
      {"buttons", [](ImageBytes& b) { b[kSideButtons + 3] = b[kSideButtons + 1]; },
       "[Buttons]\nSide Button 2 / Long Press: Unassigned -> Sticky Monitor\n"},
      {"one touch", [](ImageBytes& b) { b[kOneTouchTable + kOneTouchCall] = 2; },
       "[One Touch Access / 1]\nCall: Call1 -> Call2\n"},
      {"text message", [](ImageBytes& b) { b[kTextMessageTable] = 'N'; },
       "[Text Messages]\n1: Meet at the north gate -> Neet at the north gate\n"},
      {"call ID", [](ImageBytes& b) { b[callOffset(1) + kCallId + 3] = 0x10; },
       "[Contacts / Call 2]\nCall ID: 200 -> 201\n"},
      {"RX group list member", [](ImageBytes& b) { b[kRxGroupListTable + kRxGroupListMembers + 1] = 7; },
       "[Rx Group Lists / List 1]\nMembers: Call 1, Call 2 -> Call 2, Call 7\n"},
      {"scan list priority", [](ImageBytes& b) { b[kScanListTable + kScanListPriority] = 3; },
       "[Scan Lists / List 1]\nMembers: CH1 CH2(P) CH3 CH5 -> CH1 CH2 CH3(P) CH5\n"},
      {"channel frequency",
       [](ImageBytes& b) {
         const auto encoded = encodeFrequencyHz(404'000'000, Direction::Rx, Model::V6k);
         ASSERT_TRUE(encoded);
         storeChannelFrequency(&b[channelOffset(0)], Direction::Rx, Model::V6k, *encoded);
       },
       "[Channels / Channel 1]\nRX / Frequency (MHz): 403.525000 -> 404.000000\n"},
      {"a call added and a channel freed",
       [](ImageBytes& b) {
         writeNewCall(b, 5, NewCall::Group);
         freeChannel(b, 5);
       },
       // Freeing takes the channel out of its scan list; the list's member
       // count is a byte no row shows.
       "[Contacts / Call 6] added\n[Scan Lists / List 2]\nMembers: CH4 CH6 -> CH4\n[Channels / Channel 6] removed\n"
       "Bytes that no row shows differ at: 0x0231\n"},
      {"bytes no row shows", [](ImageBytes& b) { b[0x0020] = 0x5A, b[0x1E05] ^= 1, b[0x1E06] ^= 1; },
       "Bytes that no row shows differ at: 0x0020, 0x1E05-0x1E06\n"},
  };
  const ImageBytes a = makeSampleV6k();
  for (const Case& c : cases) {
    ImageBytes b = a;
    c.change(b);
    UpdateChecksums(b);   // as a saved file carries them
    EXPECT_EQ(joined(codeplugDiff(a, b, 0)), c.expected) << c.name;
  }
  EXPECT_TRUE(codeplugDiff(a, a, 0).empty());
}

TEST(CodeplugDiff, BytesThatShowTheSameValueAreNamedWithTheirRow) {
  struct Case {
    const char* name;
    ImageBytes (*make)();
    std::function<void(ImageBytes&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"two members swapped in their slots", makeSampleV6k,
       [](ImageBytes& b) { std::swap(b[0x2C1], b[0x2C2]); },
       "[Rx Group Lists / List 1]\nMembers: same value, other encoding at 0x02C1-0x02C2\n"},
      // 403.525 MHz less 45.1 MHz is on the 6250 Hz grid (K 57348: C0 01 04,
      // step code 3) and on the 5000 Hz grid (K 71685: 30 02 05, step code 2).
      {"a frequency held with the other step code", makeSampleV6M,
       [](ImageBytes& b) {
         b[0x1002] = 0x30, b[0x1003] = 0x02, b[0x1004] = 0x05;
         b[0x1008] = static_cast<std::uint8_t>((b[0x1008] & ~0x03) | 0x02);
       },
       "[Channels / Channel 1]\nRX / Frequency (MHz): same value, other encoding at 0x1002-0x1004, 0x1008\n"},
      {"a same-value row beside a changed row and an unshown byte", makeSampleV6k,
       [](ImageBytes& b) { std::swap(b[0x2C1], b[0x2C2]), b[kAnalogTot] = 9, b[0x0020] = 0x5A; },
       "[Analog Settings]\nAnalog TOT (sec): 60 -> 90\n[Rx Group Lists / List 1]\n"
       "Members: same value, other encoding at 0x02C1-0x02C2\nBytes that no row shows differ at: 0x0020\n"},
  };
  for (const Case& c : cases) {
    const ImageBytes a = c.make();
    ImageBytes b = a;
    c.change(b);
    UpdateChecksums(b);
    EXPECT_EQ(joined(codeplugDiff(a, b, 0)), c.expected) << c.name;
  }
}

TEST(CodeplugDiff, FileHeadersAreComparedToo) {
  EXPECT_TRUE(fileHeaderDiff(kFileHeaderV3, kFileHeaderV3, 0).empty());
  EXPECT_EQ(joined(fileHeaderDiff(kFileHeaderV2, kFileHeaderV3, 0)),
            "File header differs at: 0x002A (\" 2015 Digital Vorne-K CP File 0x1FFF VER:02.00  \" -> "
            "\" 2015 Digital Vorne-K CP File 0x1FFF VER:03.00  \")\n");
}

TEST(CodeplugDiff, ChineseTitlesAndTheStaleChecksumsAlone) {
  const ImageBytes a = makeSampleV6k();
  ImageBytes b = a;
  writeNewCall(b, 5, NewCall::Group);
  b[0x0020] = 1;
  EXPECT_EQ(joined(codeplugDiff(a, b, 1)),
            "[通讯录 / 呼叫 6] 新增\n无对应显示行的字节不同，偏移：0x0020\n");
  // Checksums are recomputed by every save and write: a stale one alone is no difference.
  ImageBytes stale = a;
  stale[kChecksumA] ^= 0xFF;
  stale[channelOffset(2) + kChChecksum] ^= 0xFF;
  EXPECT_TRUE(codeplugDiff(a, stale, 0).empty());
}

TEST(CodeplugDiff, EqualExactlyWhenTheImagesAreEqualOutsideTheChecksums) {
  // Pairs of valid images of one model: B is A with a few bytes changed,
  // two bytes swapped, or only checksums touched. The diff is empty
  // exactly when no byte but a checksum differs.
  std::vector<std::size_t> checksums = {kChecksumA, kChecksumB};
  for (std::size_t k = 0; k < kChannelCount; ++k) checksums.push_back(channelOffset(k) + kChChecksum);
  const auto isChecksum = [&](std::size_t at) { return std::find(checksums.begin(), checksums.end(), at) != checksums.end(); };
  std::mt19937 random(20261212);
  std::uniform_int_distribution<std::size_t> offset(0, kImageSize - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  const auto mutate = [&](ImageBytes& image, int changes) {
    for (int c = 0; c < changes; ++c) {
      const std::size_t at = offset(random);
      if (at == kModelByte) continue;   // one model
      switch (byte(random) % 3) {
        case 0: image[at] = static_cast<std::uint8_t>(byte(random)); break;
        case 1: std::swap(image[at], image[std::min(at + 1 + byte(random) % 4, kImageSize - 1)]); break;
        default: image[checksums[static_cast<std::size_t>(byte(random)) % checksums.size()]] ^= 0x5A; break;
      }
    }
  };
  const ImageBytes samples[] = {makeSampleV6k(), makeSampleV6M(), makeLargestCodeplug()};
  int pairs = 0, equal = 0;
  while (pairs < 500) {
    ImageBytes a = samples[pairs % 3];
    mutate(a, byte(random) % 40);
    ImageBytes b = a;
    mutate(b, 1 + byte(random) % 3);
    if (!ValidateChannelFrequencies(a) || !ValidateChannelFrequencies(b)) continue;   // no file would open
    ++pairs;
    bool same = true;
    for (std::size_t at = 0; at < kImageSize; ++at) same = same && (a[at] == b[at] || isChecksum(at));
    equal += same;
    EXPECT_EQ(codeplugDiff(a, b, pairs % 2).empty(), same) << "pair " << pairs;
  }
  EXPECT_GT(equal, 20);   // both outcomes are exercised
  EXPECT_LT(equal, 480);
}
