// The diff of two codeplugs: one change on each page shows as its rows,
// records on one side only as added or removed, and a byte no row shows as
// the summary line.
#include "CodeplugDiff.h"

#include <gtest/gtest.h>

#include <functional>

#include "ChannelRecord.h"
#include "Checksums.h"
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
       "[Rx Group Lists / List 1]\nMembers: Call 1, Call 2 -> Call 1, Call 7\n"},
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
