// Adding and deleting records: limits, lowest free slot, defaults, repairs.
#include <gtest/gtest.h>

#include "ImageFixtures.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {
// Copies size bytes starting at offset.
std::vector<std::uint8_t> bytesAt(const ImageBytes& image, std::size_t offset, std::size_t size) {
  return {image.begin() + static_cast<long>(offset), image.begin() + static_cast<long>(offset + size)};
}

// Analog channels are written at the given 1-based numbers into a zeroed image with model byte
// 0xC0.
ImageBytes withChannels(std::initializer_list<int> numbers) {
  ImageBytes image{};
  image[kModelByte] = 0xC0;
  for (int n : numbers) writeNewChannel(image, n - 1, NewChannel::Analog);
  return image;
}
}  // namespace

// Call numbers use three digits, RX group lists and channels two, and scan lists one. Language 1
// uses other prefixes. Each label must parse back to its number.
TEST(Records, Labels) {
  struct Case {
    RecordTable table;
    int number, language;
    const char* label;
  } cases[] = {
      {RecordTable::Calls, 1, 0, "Call001"},       {RecordTable::Calls, 42, 0, "Call042"},
      {RecordTable::Calls, 128, 0, "Call128"},     {RecordTable::Calls, 7, 1, "呼叫007"},
      {RecordTable::RxGroupLists, 1, 0, "List01"}, {RecordTable::RxGroupLists, 16, 1, "列表16"},
      {RecordTable::Channels, 9, 0, "Channel09"},  {RecordTable::Channels, 10, 1, "信道10"},
      {RecordTable::ScanLists, 3, 0, "List3"},     {RecordTable::ScanLists, 1, 1, "列表1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recordLabel(c.table, c.number, c.language), c.label);
    EXPECT_EQ(recordNumberFromLabel(c.table, c.label), c.number) << c.label;
  }
  // A bare table name, a channel past the 16-slot table and another section's title all parse to
  // 0.
  EXPECT_EQ(recordNumberFromLabel(RecordTable::Channels, "Channels"), 0);
  EXPECT_EQ(recordNumberFromLabel(RecordTable::Channels, "Channel17"), 0);
  EXPECT_EQ(recordNumberFromLabel(RecordTable::Calls, "General Settings"), 0);
}

TEST(Records, InUseRules) {
  ImageBytes image{};
  const struct {
    std::uint8_t kind;
    bool inUse;
  } calls[] = {{0x01, true}, {0x03, true}, {0x05, true}, {0x07, true}, {0x09, true},
               {0x0D, false}, {0x00, false}, {0x21, true}, {0x11, false}};
  // Kinds 0x01, 0x03, 0x05, 0x07, 0x09 and 0x21 count as in use. Kinds 0x0D, 0x00 and 0x11 do not.
  for (const auto& c : calls) {
    image[callOffset(0)] = c.kind;
    EXPECT_EQ(callInUse(image, 0), c.inUse) << int(c.kind);
  }
  const struct {
    std::uint8_t kind;
    bool inUse;
  } channels[] = {{1, true}, {7, true}, {0x0F, true}, {0x09, true}, {3, false}, {0, false}, {5, false}};
  for (const auto& c : channels) {
    image[channelOffset(0) + kChKind] = c.kind;
    EXPECT_EQ(channelInUse(image, 0), c.inUse) << int(c.kind);
  }
}

// On an empty image, the first RX group list and scan list are offered in the tree but are not
// counted in the image. Channels get no forced first record.
TEST(Records, ForcedFirstListsCountInTheTreeOnly) {
  ImageBytes image{};
  for (RecordTable table : {RecordTable::RxGroupLists, RecordTable::ScanLists}) {
    TableState state = buildTableState(image, table);
    EXPECT_EQ(state.count, 1);
    EXPECT_TRUE(state.present[0]);
    EXPECT_EQ(countInUse(image, table), 0);
  }
  EXPECT_EQ(buildTableState(image, RecordTable::Channels).count, 0);
}

TEST(Records, AddLimitsAndMessages) {
  struct Case {
    RecordTable table;
    const char* message;
  } cases[] = {
      {RecordTable::Calls, "Unable to add. Maximum of 128 is allowed. "},
      {RecordTable::RxGroupLists, "Unable to add. Maximum of 16 is allowed. "},
      {RecordTable::Channels, "Unable to add. Maximum of 16 is allowed. "},
      {RecordTable::ScanLists, "Unable to add. Maximum of 3 is allowed. "},
  };
  for (const Case& c : cases) {
    ImageBytes image{};
    image[kModelByte] = 0x40;
    TableState state = buildTableState(image, c.table);
    // Each table is filled from its current tree count up to capacity. The list tables start at 1
    // because of the forced first list.
    const int room = tableCapacity(c.table) - state.count;
    for (int i = 0; i < room; ++i) {
      RecordOpResult r = c.table == RecordTable::Calls      ? addCall(image, state, NewCall::Group)
                         : c.table == RecordTable::Channels ? addChannel(image, state, NewChannel::Analog)
                                                            : addList(state);
      ASSERT_TRUE(r.ok());
    }
    const ImageBytes full = image;
    RecordOpResult r = c.table == RecordTable::Calls      ? addCall(image, state, NewCall::Individual)
                       : c.table == RecordTable::Channels ? addChannel(image, state, NewChannel::Digital)
                                                          : addList(state);
    // One more add must be refused with the table's message, leave every byte alone and keep the
    // count at capacity.
    ASSERT_FALSE(r.ok());
    EXPECT_STREQ(r.refusal->en, c.message);
    EXPECT_EQ(image, full);
    EXPECT_EQ(state.count, tableCapacity(c.table));
  }
  EXPECT_STREQ(RecordMessages::kMax128.zh, "无法添加. 至多允许128个. ");
}

TEST(Records, AllCallIsUnique) {
  ImageBytes image{};
  TableState state = buildTableState(image, RecordTable::Calls);
  RecordOpResult first = addCall(image, state, NewCall::All);
  ASSERT_TRUE(first.ok());
  // The first All Call gets kind 0x09 and ID bytes AA AA AA A0, and it sets the image-wide flag.
  EXPECT_EQ(image[kAllCallFlag], 1);
  EXPECT_EQ(bytesAt(image, callOffset(0), 6), (std::vector<std::uint8_t>{0x09, 0, 0xAA, 0xAA, 0xAA, 0xA0}));
  RecordOpResult second = addCall(image, state, NewCall::All);
  ASSERT_FALSE(second.ok());
  EXPECT_STREQ(second.refusal->en, "Unable to add. Maximum of 1 All Call is allowed. ");
  // A second call is added so that deleting the All Call does not hit the refusal for the last
  // record.
  addCall(image, state, NewCall::Group);
  ASSERT_TRUE(deleteRecord(image, state, first.index).ok());
  // Deleting the All Call clears the flag, and a new All Call can be added.
  EXPECT_EQ(image[kAllCallFlag], 0);
  EXPECT_TRUE(addCall(image, state, NewCall::All).ok());
}

TEST(Records, DefaultsOfNewRecords) {
  ImageBytes image{};
  image.fill(0xEE);   // bytes the defaults do not name keep their values
  image[kModelByte] = 0x40;
  writeNewCall(image, 0, NewCall::Group);
  writeNewCall(image, 1, NewCall::Individual);
  // A group call gets kind 0x01 and an individual call 0x05. Byte 1 keeps its value, and the ID
  // bytes become 0, 0, 0, 0x10.
  EXPECT_EQ(bytesAt(image, callOffset(0), 6), (std::vector<std::uint8_t>{0x01, 0xEE, 0, 0, 0, 0x10}));
  EXPECT_EQ(bytesAt(image, callOffset(1), 6), (std::vector<std::uint8_t>{0x05, 0xEE, 0, 0, 0, 0x10}));

  struct Case {
    std::uint8_t modelByte;
    NewChannel kind;
    std::vector<std::uint8_t> head;   // bytes 0..8
    std::uint8_t analogOptions;
  } cases[] = {
      {0x40, NewChannel::Analog, {0x2E, 0x01, 0x50, 0x84, 0x62, 0x50, 0x84, 0x62, 0x00}, 0x04},
      {0x40, NewChannel::Digital, {0x2E, 0x07, 0x50, 0x84, 0x62, 0x50, 0x84, 0x62, 0x00}, 0xEE},
      {0x00, NewChannel::Analog, {0x2E, 0x01, 0xC0, 0x01, 0x04, 0xF8, 0x01, 0x34, 0x0F}, 0x04},
      {0x80, NewChannel::Digital, {0x2E, 0x07, 0xC0, 0x01, 0x04, 0xF8, 0x01, 0x34, 0x0F}, 0xEE},
  };
  for (const Case& c : cases) {
    const std::size_t rec = channelOffset(4);
    // The 48 bytes of record 5 are refilled each round, so no case sees another case's values.
    std::fill(image.begin() + static_cast<long>(rec), image.begin() + static_cast<long>(rec + 48), 0xEE);
    image[kModelByte] = c.modelByte;
    writeNewChannel(image, 4, c.kind);
    EXPECT_EQ(bytesAt(image, rec, 9), c.head);
    EXPECT_EQ(image[rec + 0x13], 0x06);
    EXPECT_EQ(image[rec + 0x26], 0x40);
    EXPECT_EQ(image[rec + 0x27], 0x40);
    // Byte 0x12 is set to 0x04 only for analog channels; digital channels keep the filled 0xEE.
    // Byte 9 is never written.
    EXPECT_EQ(image[rec + 0x12], c.analogOptions);
    EXPECT_EQ(image[rec + 0x09], 0xEE);
  }
}

TEST(Records, LowestFreeSlotIsReused) {
  ImageBytes image = withChannels({1, 2, 3});
  TableState state = buildTableState(image, RecordTable::Channels);
  ASSERT_TRUE(deleteRecord(image, state, 1).ok());
  EXPECT_FALSE(channelInUse(image, 1));
  // A delete frees the channel yet leaves byte 0, so the in-use test must not rely on it.
  EXPECT_EQ(image[channelOffset(1)], 0x2E) << "byte 0 of a freed channel stays";
  RecordOpResult added = addChannel(image, state, NewChannel::Digital);
  // The next add takes index 1, the lowest free slot, and not the one after channel 3.
  EXPECT_EQ(added.index, 1);
  EXPECT_EQ(channelKindOf(image, 1), 7u);
}

TEST(Records, DeleteRefusesTheLastRecord) {
  struct Case {
    RecordTable table;
    const char* message;
  } cases[] = {
      {RecordTable::Channels, "Unable to delete. Minimum of 1 channel is required. "},
      {RecordTable::Calls, "Unable to delete. Minimum of 1 Call is required. "},
      {RecordTable::RxGroupLists, "Unable to delete. Minimum of 1 List is required. "},
      {RecordTable::ScanLists, "Unable to delete. Minimum of 1 List is required. "},
  };
  // Each table is left with exactly one record: channel 1, call 1, or the forced first list. The
  // delete must be refused with no byte or count changed.
  for (const Case& c : cases) {
    ImageBytes image = withChannels({1});
    writeNewCall(image, 0, NewCall::Group);
    const ImageBytes before = image;
    TableState state = buildTableState(image, c.table);
    ASSERT_EQ(state.count, 1);
    RecordOpResult r = deleteRecord(image, state, 0);
    ASSERT_FALSE(r.ok());
    EXPECT_STREQ(r.refusal->en, c.message);
    EXPECT_EQ(image, before);
    EXPECT_EQ(state.count, 1);
  }
}

TEST(Records, ChannelDeleteRepairsScanLists) {
  ImageBytes image = withChannels({1, 5, 6});
  std::uint8_t* list2 = &image[scanListOffset(1)];
  // Scan list layout: byte 0 is the priority channel, byte 1 the member count, and bytes 2 and 3
  // the member bitmap. 0x30 is channels 5 and 6.
  list2[0] = 5;            // priority channel 5
  list2[1] = 2;            // members 5 and 6
  list2[2] = 0x30;
  std::uint8_t* list3 = &image[scanListOffset(2)];
  list3[0] = 6;
  list3[1] = 1;
  list3[2] = 0x20;         // channel 6 only
  TableState state = buildTableState(image, RecordTable::Channels);
  ASSERT_TRUE(deleteRecord(image, state, 4).ok());
  // Deleting channel 5 clears the priority in list 2, drops the count to 1 and leaves bit 0x20 for
  // channel 6. List 3 does not name channel 5 and stays.
  EXPECT_EQ(bytesAt(image, scanListOffset(1), 4), (std::vector<std::uint8_t>{0, 1, 0x20, 0}));
  EXPECT_EQ(bytesAt(image, scanListOffset(2), 4), (std::vector<std::uint8_t>{6, 1, 0x20, 0}));
  // Bytes 1 to 47 of the freed channel are zeroed; byte 0 is kept.
  EXPECT_TRUE(std::all_of(image.begin() + static_cast<long>(channelOffset(4) + 1),
                          image.begin() + static_cast<long>(channelOffset(5)), [](std::uint8_t b) { return b == 0; }));
  // Channel 9 lives in the second bitmap byte.
  image = withChannels({1, 9});
  image[scanListOffset(0) + 1] = 1;
  // Bit 0 of byte 3 is channel 9. Deleting it empties the list to a count of 0.
  image[scanListOffset(0) + 3] = 0x01;
  state = buildTableState(image, RecordTable::Channels);
  deleteRecord(image, state, 8);
  EXPECT_EQ(bytesAt(image, scanListOffset(0), 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(Records, GroupCallDeleteRepacksRxGroupLists) {
  ImageBytes image = withChannels({1});
  for (int i = 0; i < 9; ++i) writeNewCall(image, i, NewCall::Group);
  putBytes(image, rxGroupListOffset(2), {3, 4, 7, 9});        // list 3: members 4, 7, 9
  putBytes(image, rxGroupListOffset(5), {2, 7, 1});           // list 6: members 7, 1
  image[channelOffset(0) + kChContact] = 7;
  TableState state = buildTableState(image, RecordTable::Calls);
  ASSERT_TRUE(deleteRecord(image, state, 6).ok());
  // Call 7 is removed from each list, the remaining members are packed forward with a zero tail
  // and the count drops. The channel contact naming 7 becomes 0.
  EXPECT_EQ(bytesAt(image, rxGroupListOffset(2), 5), (std::vector<std::uint8_t>{2, 4, 9, 0, 0}));
  EXPECT_EQ(bytesAt(image, rxGroupListOffset(5), 4), (std::vector<std::uint8_t>{1, 1, 0, 0}));
  EXPECT_EQ(image[channelOffset(0) + kChContact], 0);
  EXPECT_EQ(bytesAt(image, callOffset(6), 6), std::vector<std::uint8_t>(6, 0));
}

TEST(Records, IndividualCallDeleteTouchesOnlyItsRecordAndContacts) {
  ImageBytes image = makeSampleV6k();
  image[channelOffset(7) + kChContact] = 3;   // a free slot's contact byte too
  const ImageBytes before = image;
  TableState state = buildTableState(image, RecordTable::Calls);
  ASSERT_TRUE(deleteRecord(image, state, 2).ok());   // Call003, individual
  for (std::size_t i = 0; i < image.size(); ++i) {
    const bool callRecord = i >= callOffset(2) && i < callOffset(3);
    // 16 channel records of 48 bytes each. Only the contact byte of each is checked.
    const bool contact = i >= kChannelTable && i < kChannelTable + 16 * 48 && (i - kChannelTable) % 48 == kChContact;
    // Only the call's own record and the contact bytes equal to 3 may change, in used and free
    // channel slots alike.
    if (callRecord) EXPECT_EQ(image[i], 0) << i;
    else if (contact && before[i] == 3) EXPECT_EQ(image[i], 0) << i;
    else EXPECT_EQ(image[i], before[i]) << "offset " << i;
  }
}

TEST(Records, ListDeletesClearChannelReferences) {
  ImageBytes image = withChannels({1, 2, 3});
  putBytes(image, rxGroupListOffset(1), {1, 1});
  putBytes(image, rxGroupListOffset(3), {1, 2});
  image[channelOffset(0) + kChRxGroupList] = 2;
  image[channelOffset(1) + kChRxGroupList] = 4;
  TableState groups = buildTableState(image, RecordTable::RxGroupLists);
  ASSERT_TRUE(deleteRecord(image, groups, 1).ok());
  // Only references to the deleted list are cleared; list 4 stays. The list's 16-byte record is
  // zeroed.
  EXPECT_EQ(image[channelOffset(0) + kChRxGroupList], 0);
  EXPECT_EQ(image[channelOffset(1) + kChRxGroupList], 4);
  EXPECT_EQ(bytesAt(image, rxGroupListOffset(1), 16), std::vector<std::uint8_t>(16, 0));

  putBytes(image, scanListOffset(0), {0, 1, 1, 0});
  putBytes(image, scanListOffset(1), {0, 1, 2, 0});
  image[channelOffset(0) + kChScan] = 0x2E;   // list 2, auto scan, talkaround, bit 5
  image[channelOffset(1) + kChScan] = 0x05;   // list 1, auto scan
  TableState scans = buildTableState(image, RecordTable::ScanLists);
  ASSERT_TRUE(deleteRecord(image, scans, 1).ok());
  // 0x2E becomes 0x28: the list bits and the Auto Scan bit are cleared, while talkaround and bit 5
  // stay. Channel 2 names list 1 and keeps 0x05.
  EXPECT_EQ(image[channelOffset(0) + kChScan], 0x28);
  EXPECT_EQ(image[channelOffset(1) + kChScan], 0x05);
}
