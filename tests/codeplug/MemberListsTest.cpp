// RX group list and scan list members on the image: slots, the normalising
// pass, bitmaps, counts, the priority channel and unlinking an emptied list.
#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "MemberLists.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {
// Channels refer to this list by its 1-based number kList + 1; 0 in a channel's byte means no
// list.
constexpr int kList = 3;   // list 4

ImageBytes withGroupCalls(std::initializer_list<int> calls) {
  ImageBytes image = makeBaseImage(Model::V6k, true);
  // Call numbers are 1-based; callOffset takes the 0-based index, so call 3 sets the kind byte of
  // record 2.
  for (int call : calls) image[callOffset(static_cast<std::size_t>(call - 1)) + kCallKind] = kCallKindGroup;
  return image;
}

std::vector<std::uint8_t> groupRecord(const ImageBytes& image) {
  const auto at = image.begin() + static_cast<long>(rxGroupListOffset(kList));
  return {at, at + 5};   // count and the first four slots
}
}  // namespace

TEST(RxGroupLists, AddRemoveAndTheNormalisingPass) {
  ImageBytes image = withGroupCalls({3, 5, 7, 9, 12});
  putBytes(image, rxGroupListOffset(kList), {2, 9, 5});
  // Removing 9 from members 9 and 5 moves 5 into the first slot and zeroes the freed one; false
  // means the list still has members.
  EXPECT_TRUE(removeRxGroupMember(image, kList, 9) == false);
  EXPECT_EQ(groupRecord(image), (std::vector<std::uint8_t>{1, 5, 0, 0, 0}));

  putBytes(image, rxGroupListOffset(kList), {2, 7, 3});
  // nullptr means the call was added; adding 12 to members 7 and 3 leaves the bytes 7, 12, 3 with
  // count 3.
  EXPECT_EQ(addRxGroupMember(image, kList, 12), nullptr);
  EXPECT_EQ(groupRecord(image), (std::vector<std::uint8_t>{3, 7, 12, 3, 0}));
  // The split reports members in ascending order and offers as available only group calls not yet
  // members, here 5 and 9.
  const MemberSplit split = rxGroupListSplit(image, kList);
  EXPECT_EQ(split.members, (std::vector<int>{3, 7, 12}));
  EXPECT_EQ(split.available, (std::vector<int>{5, 9}));
}

TEST(RxGroupLists, OnlyExistingGroupCallsAndTheReservedByte) {
  ImageBytes image = withGroupCalls({1, 2});
  image[callOffset(2) + kCallKind] = kCallKindIndividual;   // call 3
  image[callOffset(3) + kCallKind] = kCallKindAll;          // call 4
  // With only the reserved byte set, to 2, call 2 is reported a member, and calls 3 and 4, not
  // group calls, are left out.
  image[rxGroupListOffset(kList) + kRxGroupListReserved] = 2;
  const MemberSplit split = rxGroupListSplit(image, kList);
  EXPECT_EQ(split.members, (std::vector<int>{2}));
  EXPECT_EQ(split.available, (std::vector<int>{1}));
}

TEST(RxGroupLists, TheLastCallOfTheTableAndNoneBeyond) {
  ImageBytes image = withGroupCalls({1, 127, 128});
  // The record names 128, the last call of the table, and 129, past it; only 128 survives as a
  // member.
  putBytes(image, rxGroupListOffset(kList), {2, 128, 129});
  EXPECT_TRUE(isEligibleGroupCall(image, 128));
  EXPECT_FALSE(isEligibleGroupCall(image, 129));
  const MemberSplit split = rxGroupListSplit(image, kList);
  EXPECT_EQ(split.members, (std::vector<int>{128}));
  EXPECT_EQ(split.available, (std::vector<int>{1, 127}));
}

TEST(RxGroupLists, FourteenMembersAtMostAndEmptiedListsAreUnlinked) {
  ImageBytes image = withGroupCalls({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  // Call 15 is a group call too, so the refusal below comes from the 14-member cap, not from
  // eligibility.
  for (int call = 1; call <= 14; ++call) ASSERT_EQ(addRxGroupMember(image, kList, call), nullptr) << call;
  const ImageBytes full = image;
  EXPECT_EQ(addRxGroupMember(image, kList, 15), &kRxGroupListFull);
  EXPECT_EQ(image, full);
  EXPECT_STREQ(kRxGroupListFull.en, "Unable to add. Maximum of 14 is allowed.");

  image[channelOffset(0) + kChRxGroupList] = kList + 1;
  image[channelOffset(1) + kChRxGroupList] = kList + 2;
  // Each removal before the last returns false and leaves channel links alone.
  for (int call = 1; call < 14; ++call) EXPECT_FALSE(removeRxGroupMember(image, kList, call));
  EXPECT_EQ(image[channelOffset(0) + kChRxGroupList], kList + 1);
  EXPECT_TRUE(removeRxGroupMember(image, kList, 14));
  EXPECT_EQ(image[rxGroupListOffset(kList) + kRxGroupListMemberCount], 0);
  // Emptying the list clears only the channel linked to it; channel 2 names the next list and
  // keeps it.
  EXPECT_EQ(image[channelOffset(0) + kChRxGroupList], 0);
  EXPECT_EQ(image[channelOffset(1) + kChRxGroupList], kList + 2);
}

TEST(ScanLists, MembersBitmapsPriorityAndUnlinking) {
  ImageBytes image = makeSampleV6k();
  const int list = 2;
  const std::size_t record = scanListOffset(list);
  putBytes(image, record, {0, 0, 0, 0});
  addScanMember(image, list, 9);
  // Channel n sets bit (n - 1) mod 8 of bitmap byte (n - 1) / 8: channel 9 is bit 0 of the second
  // byte, channel 8 bit 7 of the first.
  EXPECT_EQ(image[record + kScanListMemberCount], 1);
  EXPECT_EQ(image[record + kScanListBitmap + 1], 0x01);
  addScanMember(image, list, 8);
  EXPECT_EQ(image[record + kScanListBitmap], 0x80);
  EXPECT_EQ(image[record + kScanListMemberCount], 2);

  image[record + kScanListPriority] = 8;
  image[channelOffset(0) + kChScan] = 0x07;   // list 3 with Auto Scan
  image[channelOffset(1) + kChScan] = 0x06;   // list 2 with Auto Scan
  // The priority byte holds a channel number; removing that channel resets it to 0.
  EXPECT_FALSE(removeScanMember(image, list, 8));
  EXPECT_EQ(image[record + kScanListPriority], 0);
  EXPECT_EQ(image[record + kScanListBitmap], 0x00);
  EXPECT_TRUE(removeScanMember(image, list, 9));
  // Emptying list 3 zeroes the whole scan byte of its channels, Auto Scan flag included, and
  // leaves the list 2 channel as it was.
  EXPECT_EQ(image[channelOffset(0) + kChScan], 0x00);
  EXPECT_EQ(image[channelOffset(1) + kChScan], 0x06);

  // Set/Clear Priority: mark, move, clear.
  EXPECT_EQ(nextScanPriority(0, 3, false), 3);
  // A different channel moves the mark, and choosing the marked channel again clears it to 0.
  EXPECT_EQ(nextScanPriority(3, 5, true), 5);
  EXPECT_EQ(nextScanPriority(5, 5, true), 0);
}

TEST(ScanLists, TheOfferedChannelsStayInTheTable) {
  ImageBytes image = makeSampleV6k();
  for (int byte : {0, 3, 16, 17, 255}) {
    image[kScanMaxChannel] = static_cast<std::uint8_t>(byte);
    const int limit = scanChannelLimit(image);
    // The byte caps the offered channels at 16, the size of the table, however large the byte is.
    EXPECT_EQ(limit, std::min(byte, 16));
    const MemberSplit split = scanListSplit(image, 0);
    for (const auto* box : {&split.members, &split.available})
      for (int channel : *box) EXPECT_LE(channel, limit);
  }
}

// The page offers channels 1 .. the byte at 0x102 (never past 16), the last
// one included; the report and `show` list every member the list holds.
TEST(ScanLists, TheLastOfferedChannelAndMembersPastIt) {
  ImageBytes image = makeBaseImage(Model::V6k, true);
  for (int index = 1; index < 16; ++index) writeNewChannel(image, index, NewChannel::Analog);
  const struct {
    int byte;
    int lastOffered;   // 0: none
  } cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 10}, {15, 15}, {16, 16}, {17, 16}, {255, 16}};
  for (const auto& c : cases) {
    image[kScanMaxChannel] = static_cast<std::uint8_t>(c.byte);
    std::vector<int> offered;
    for (int channel = 1; channel <= c.lastOffered; ++channel) offered.push_back(channel);
    EXPECT_EQ(scanListSplit(image, 0).available, offered) << c.byte;
  }

  putBytes(image, scanListOffset(0), {11, 3, 0x00, 0x86});   // channels 10, 11, 16; priority 11
  const struct {
    int byte;
    std::vector<int> members;   // in the page's Members box
  } lists[] = {{9, {}}, {10, {10}}, {11, {10, 11}}, {15, {10, 11}}, {16, {10, 11, 16}}, {200, {10, 11, 16}}};
  // Bitmap byte 0x86 sets bits 1, 2 and 7 of the second byte, channels 10, 11 and 16; the Members
  // box drops those past the byte, while scanListMembers returns them all.
  for (const auto& c : lists) {
    image[kScanMaxChannel] = static_cast<std::uint8_t>(c.byte);
    EXPECT_EQ(scanListSplit(image, 0).members, c.members) << c.byte;
    EXPECT_EQ(scanListMembers(image, 0), (std::vector<int>{10, 11, 16})) << c.byte;
  }
}
