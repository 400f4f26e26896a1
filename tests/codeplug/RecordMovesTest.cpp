// Records moved to other slots, by hand-made images with the bytes written
// out: the records go whole, the references to them follow, nothing else
// changes; the drag, step and sort orders.
#include <gtest/gtest.h>

#include <cstring>

#include "ImageFixtures.h"
#include "RecordMoves.h"
#include "SampleCodeplugs.h"

namespace {
// A byte no renumber rewrites, so its value shows which record occupies a slot.
constexpr std::size_t kHidden = 0x0C;   // a reserved byte of a channel record

// Copies record `from` of `source` to slot `to` of `image` (0-based slots).
void putRecord(ImageBytes& image, const ImageBytes& source, std::size_t offsetFrom, std::size_t offsetTo,
               std::size_t size) {
  // Tests copy from the unchanged image into the expected one. A cycle of moves therefore never
  // reads bytes that were already overwritten.
  std::memcpy(&image[offsetTo], &source[offsetFrom], size);
}

// Channels 1..count, each with its number in a hidden byte and a checksum
// byte of its own, so a moved record shows where it came from.
ImageBytes withChannels(int count) {
  ImageBytes image = makeBaseImage(Model::V6k, true);
  for (int n = 1; n <= count; ++n) {
    // Odd channels are analog and even ones digital, so channel 2 is digital and can carry a
    // contact.
    writeNewChannel(image, n - 1, n % 2 ? NewChannel::Analog : NewChannel::Digital);
    // Channel n carries 0x10+n and checksum 0xC0+n. Channel 3, for example, is identified by 0x13
    // and 0xC3 wherever it lands.
    image[channelOffset(static_cast<std::size_t>(n - 1)) + kHidden] = static_cast<std::uint8_t>(0x10 + n);
    image[channelOffset(static_cast<std::size_t>(n - 1)) + kChChecksum] = static_cast<std::uint8_t>(0xC0 + n);
  }
  return image;
}

// Compares byte by byte so each differing offset is reported in hex.
void expectSameBytes(const ImageBytes& image, const ImageBytes& expected) {
  for (std::size_t i = 0; i < kImageSize; ++i)
    EXPECT_EQ(int(image[i]), int(expected[i])) << "offset 0x" << std::hex << i;
}

// Starts from the identity order of the table's capacity and overrides the listed slots. Callers
// must list every changed slot for the result to remain a permutation.
SlotOrder withMoves(RecordTable table, std::initializer_list<std::pair<int, int>> moves) {
  SlotOrder order(static_cast<std::size_t>(tableCapacity(table)));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (const auto& [from, to] : moves) order[static_cast<std::size_t>(from)] = to;
  return order;
}
}  // namespace

TEST(RecordMoves, AChannelThatIsAScanListsPriorityAndMemberMovesWithIt) {
  ImageBytes image = withChannels(10);
  // Scan list 2: priority channel 3, members 1, 3, 5 and 10.
  putBytes(image, scanListOffset(1), {3, 4, 0x15, 0x02});
  // Byte 6 is not a reference byte, so it must survive the move.
  image[scanListOffset(1) + 6] = 0x99;   // reserved
  // Scan list 1: channel 4 alone.
  putBytes(image, scanListOffset(0), {0, 1, 0x08, 0x00});
  const ImageBytes before = image;

  // Channel 3 dragged onto 5: channels 4 and 5 become 3 and 4.
  const SlotOrder order = dragOrder(RecordTable::Channels, {2}, 4);
  // Dragging slot 2 onto 4 shifts slots 3 and 4 up by one.
  EXPECT_EQ(order, withMoves(RecordTable::Channels, {{2, 4}, {3, 2}, {4, 3}}));
  EXPECT_EQ(slotAfterOrder(order, 2), 4);
  renumberRecords(image, RecordTable::Channels, order);

  ImageBytes expected = before;
  putRecord(expected, before, channelOffset(2), channelOffset(4), kChannelSize);
  putRecord(expected, before, channelOffset(3), channelOffset(2), kChannelSize);
  putRecord(expected, before, channelOffset(4), channelOffset(3), kChannelSize);
  // Priority channel 3 becomes 5. The members 1, 3, 5 and 10 become 1, 5, 4 and 10, so bitmap 0x15
  // becomes 0x19. The count of 4 is unchanged.
  putBytes(expected, scanListOffset(1), {5, 4, 0x19, 0x02});   // priority 5; members 1, 4, 5, 10
  // Channel 4 becomes 3: bit 3 (0x08) moves to bit 2 (0x04).
  putBytes(expected, scanListOffset(0), {0, 1, 0x04, 0x00});   // channel 3
  expectSameBytes(image, expected);
  // Channel 3's hidden byte and checksum travel whole to slot 4.
  EXPECT_EQ(image[channelOffset(4) + kHidden], 0x13);
  EXPECT_EQ(image[channelOffset(4) + kChChecksum], 0xC3);
  EXPECT_EQ(shownRow(image, "Scan Lists / List 2", "Members"), "CH1 CH4 CH5(P) CH10");
  EXPECT_EQ(shownRow(image, "Scan Lists / List 1", "Members"), "CH3");
}

TEST(RecordMoves, AGroupCallMovesWithItsListSlotsChannelsAndOneTouchEntries) {
  ImageBytes image = withChannels(2);
  for (int call : {1, 3, 4, 6}) writeNewCall(image, call - 1, NewCall::Group);
  writeNewCall(image, 1, NewCall::Individual);                 // call 2
  // Byte 0 is the member count, followed by packed call numbers.
  putBytes(image, rxGroupListOffset(0), {3, 1, 3, 4});          // list 1: calls 1, 3, 4
  putBytes(image, rxGroupListOffset(1), {2, 6, 3});             // list 2: calls 6, 3
  // The reserved byte is renamed like a member: 1 becomes 2.
  image[rxGroupListOffset(1) + kRxGroupListReserved] = 1;       // read as a member too
  image[channelOffset(1) + kChContact] = 3;                     // channel 2 (digital) calls 3
  image[channelOffset(0) + kChContact] = 200;                   // past the table: stays
  image[channelOffset(2) + kChContact] = 3;                     // a free slot's leftover, which an Add keeps
  // Each entry is three bytes with the call number first. Entry 1 names call 3 and entry 2 names
  // call 2.
  putBytes(image, kOneTouchTable, {3, 0x21, 0x5E, 2, 0x01, 0x00});   // entries 1 and 2
  const ImageBytes before = image;

  // Call 3 dragged onto 1: calls 1 and 2 become 2 and 3.
  const SlotOrder order = dragOrder(RecordTable::Calls, {2}, 0);
  EXPECT_EQ(order, withMoves(RecordTable::Calls, {{2, 0}, {0, 1}, {1, 2}}));
  renumberRecords(image, RecordTable::Calls, order);

  ImageBytes expected = before;
  putRecord(expected, before, callOffset(2), callOffset(0), kCallSize);
  putRecord(expected, before, callOffset(0), callOffset(1), kCallSize);
  putRecord(expected, before, callOffset(1), callOffset(2), kCallSize);
  // Members are renamed in place and not resorted. The bytes read 2, 1, 4 even though `show`
  // prints them in ascending order.
  putBytes(expected, rxGroupListOffset(0), {3, 2, 1, 4});   // in their order, still packed
  putBytes(expected, rxGroupListOffset(1), {2, 6, 1});
  expected[rxGroupListOffset(1) + kRxGroupListReserved] = 2;
  expected[channelOffset(1) + kChContact] = 1;
  expected[channelOffset(2) + kChContact] = 1;
  // Call 3 becomes 1 and call 2 becomes 3. The other entry bytes stay.
  putBytes(expected, kOneTouchTable, {1, 0x21, 0x5E, 3, 0x01, 0x00});
  expectSameBytes(image, expected);
  EXPECT_EQ(shownRow(image, "Rx Group Lists / List 1", "Members"), "Call 1, Call 2, Call 4");
  EXPECT_EQ(shownRow(image, "Rx Group Lists / List 2", "Members"), "Call 1, Call 2, Call 6");
  EXPECT_EQ(shownRow(image, "Channels / Channel 2", "TX / Contact Name"), "Call1");
  EXPECT_EQ(shownRow(image, "One Touch Access / 1", "Call"), "Call1");
  // The call types confirm the moves: group call 3 now sits in slot 1, and individual call 2 sits
  // in slot 3.
  EXPECT_EQ(shownRow(image, "Contacts / Call 1", "Call Type"), "Group Call");
  EXPECT_EQ(shownRow(image, "Contacts / Call 3", "Call Type"), "Individual Call");
}

TEST(RecordMoves, AListMovesWithTheChannelsThatUseIt) {
  ImageBytes image = withChannels(4);
  // Three scan lists, each with one member: channel 1.
  for (int list = 0; list < 3; ++list) putBytes(image, scanListOffset(static_cast<std::size_t>(list)), {0, 1, 0x01});
  image[scanListOffset(1) + 8] = 0x42;   // reserved, goes with its list
  // Scan settings byte: list, Auto Scan, Allow Talkaround, RX Only.
  image[channelOffset(0) + kChScan] = 0x0E;   // list 2, Auto Scan, Allow Talkaround
  image[channelOffset(1) + kChScan] = 0x17;   // list 3, Auto Scan, RX Only
  image[channelOffset(2) + kChScan] = 0x04;   // no list, a stray Auto Scan bit
  image[channelOffset(3) + kChScan] = 0x09;   // list 1, Allow Talkaround
  // Calls 2, 3, 4 and 10 are made group calls. RX group lists 1, 2, 3 and 9 each hold one member,
  // call 2.
  for (int list : {1, 2, 3, 9}) writeNewCall(image, list, NewCall::Group);
  for (int list : {0, 1, 2, 8}) putBytes(image, rxGroupListOffset(static_cast<std::size_t>(list)), {1, 2});
  image[channelOffset(0) + kChRxGroupList] = 2;
  image[channelOffset(1) + kChRxGroupList] = 9;
  image[channelOffset(3) + kChRxGroupList] = 17;   // past the table: stays
  const ImageBytes before = image;

  // Scan list 2 onto 3, and RX group list 9 onto 1.
  renumberRecords(image, RecordTable::ScanLists, dragOrder(RecordTable::ScanLists, {1}, 2));
  const SlotOrder groups = dragOrder(RecordTable::RxGroupLists, {8}, 0);
  EXPECT_EQ(groups, withMoves(RecordTable::RxGroupLists,
                              {{8, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}}));
  renumberRecords(image, RecordTable::RxGroupLists, groups);

  ImageBytes expected = before;
  putRecord(expected, before, scanListOffset(1), scanListOffset(2), kScanListSize);
  putRecord(expected, before, scanListOffset(2), scanListOffset(1), kScanListSize);
  for (int list = 0; list < 8; ++list)
    putRecord(expected, before, rxGroupListOffset(static_cast<std::size_t>(list)),
              rxGroupListOffset(static_cast<std::size_t>(list + 1)), kRxGroupListSize);
  putRecord(expected, before, rxGroupListOffset(8), rxGroupListOffset(0), kRxGroupListSize);
  // Only the list bits change: 0x0E (list 2) becomes 0x0F (list 3), and 0x17 (list 3) becomes 0x16
  // (list 2). The byte with no list and the one naming list 1 stay.
  expected[channelOffset(0) + kChScan] = 0x0F;
  expected[channelOffset(1) + kChScan] = 0x16;
  // List 2 becomes 3 and list 9 becomes 1. The 17 past the table is left as it was.
  expected[channelOffset(0) + kChRxGroupList] = 3;
  expected[channelOffset(1) + kChRxGroupList] = 1;
  expectSameBytes(image, expected);
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "Scan List"), "List3");
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "Auto Scan"), "Enabled");
  EXPECT_EQ(shownRow(image, "Channels / Channel 2", "RX / Group List"), "List1");
}

TEST(RecordMoves, AnOrderThatIsNoRenumberingChangesNothingAndTheInverseGivesTheBytesBack) {
  ImageBytes image = makeSampleV6k();
  const ImageBytes before = image;
  // Slots 0 and 1 both map to 1. Of the other two invalid orders, one has the wrong length and one
  // targets slot 16 of a 16-slot table.
  SlotOrder repeated = withMoves(RecordTable::Channels, {{0, 1}});   // slot 1 twice
  const SlotOrder invalid[] = {repeated, SlotOrder{1, 0}, withMoves(RecordTable::Channels, {{3, 16}})};
  for (const SlotOrder& order : invalid) {
    EXPECT_FALSE(isSlotOrderOf(RecordTable::Channels, order));
    // An invalid order leaves the image untouched.
    renumberRecords(image, RecordTable::Channels, order);
    EXPECT_EQ(image, before);
  }
  // A drag of three scattered calls changes bytes, and its inverse must restore them exactly.
  const SlotOrder order = dragOrder(RecordTable::Calls, {0, 4, 6}, 9);
  renumberRecords(image, RecordTable::Calls, order);
  EXPECT_NE(image, before);
  renumberRecords(image, RecordTable::Calls, inverseOrder(order));
  EXPECT_EQ(image, before);
}

// As the cases show, dragged slots land in ascending order from the target, clamped so the block
// fits the table. The other slots fill the rest in their old order. Case {7, 1, 3} onto 0 places
// 1, 3 and 7 at slots 0 to 2 and shifts 0, 2, 4, 5 and 6 to slots 3 to 7. Case {0, 1} onto 15 ends
// at 14 and 15.
TEST(RecordMoves, DragOrders) {
  const struct {
    RecordTable table;
    std::vector<int> slots;
    int to;
    std::vector<std::pair<int, int>> moves;   // old slot, new slot; the others stay
  } cases[] = {
      {RecordTable::Channels, {2}, 5, {{2, 5}, {3, 2}, {4, 3}, {5, 4}}},              // down
      {RecordTable::Channels, {5}, 2, {{5, 2}, {2, 3}, {3, 4}, {4, 5}}},              // up
      {RecordTable::Channels, {7, 1, 3}, 0, {{1, 0}, {3, 1}, {7, 2}, {0, 3}, {2, 4}, {4, 5}, {5, 6}, {6, 7}}},
      {RecordTable::Channels, {0, 1}, 15, {{0, 14}, {1, 15}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5},
                                           {8, 6}, {9, 7}, {10, 8}, {11, 9}, {12, 10}, {13, 11}, {14, 12}, {15, 13}}},
      {RecordTable::Channels, {15}, -3, {{15, 0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7},
                                         {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}}},
      {RecordTable::ScanLists, {0}, 2, {{0, 2}, {1, 0}, {2, 1}}},
      {RecordTable::Calls, {127}, 126, {{127, 126}, {126, 127}}},
      {RecordTable::Calls, {4}, 4, {}},
      {RecordTable::Calls, {}, 4, {}},
      {RecordTable::Channels, {3, 3}, 0, {}},   // a slot twice
      {RecordTable::Channels, {16}, 0, {}},     // past the table
  };
  // An empty selection, a duplicate slot, a slot past the table or a drag onto itself must give
  // the identity order.
  for (const auto& c : cases) {
    SlotOrder expected = withMoves(c.table, {});
    for (const auto& [from, to] : c.moves) expected[static_cast<std::size_t>(from)] = to;
    EXPECT_EQ(dragOrder(c.table, c.slots, c.to), expected) << c.slots.size() << " slots to " << c.to;
  }
  EXPECT_TRUE(isIdentityOrder(dragOrder(RecordTable::Calls, {4}, 4)));
  EXPECT_FALSE(isIdentityOrder(dragOrder(RecordTable::Calls, {4}, 5)));
}

// Each run of adjacent selected slots moves by one and swaps with its neighbour. A run already at
// the edge stays put. In {0, 2} with step -1, slot 0 stays and slot 2 swaps with 1. {8, 6} with +1
// steps each slot separately.
TEST(RecordMoves, StepOrdersMoveBlocksAndLeaveABlockAtTheEdge) {
  const struct {
    RecordTable table;
    std::vector<int> slots;
    int step;
    std::vector<std::pair<int, int>> moves;
  } cases[] = {
      {RecordTable::ScanLists, {0}, -1, {}},
      {RecordTable::ScanLists, {0, 1}, -1, {}},
      {RecordTable::ScanLists, {0, 2}, -1, {{2, 1}, {1, 2}}},
      {RecordTable::ScanLists, {2}, +1, {}},
      {RecordTable::ScanLists, {1, 2}, +1, {}},
      {RecordTable::ScanLists, {0}, +1, {{0, 1}, {1, 0}}},
      {RecordTable::Channels, {3, 4}, -1, {{3, 2}, {4, 3}, {2, 4}}},
      {RecordTable::Channels, {3, 4}, +1, {{3, 4}, {4, 5}, {5, 3}}},
      {RecordTable::Channels, {0, 1, 5}, -1, {{5, 4}, {4, 5}}},
      {RecordTable::Channels, {14, 15, 9}, +1, {{9, 10}, {10, 9}}},
      {RecordTable::Channels, {8, 6}, +1, {{6, 7}, {7, 6}, {8, 9}, {9, 8}}},
      {RecordTable::Calls, {127}, +1, {}},
      {RecordTable::Calls, {127}, -1, {{127, 126}, {126, 127}}},
      {RecordTable::Channels, {3}, 2, {}},    // not a step
      {RecordTable::Channels, {16}, -1, {}},  // past the table
  };
  for (const auto& c : cases) {
    SlotOrder expected = withMoves(c.table, {});
    for (const auto& [from, to] : c.moves) expected[static_cast<std::size_t>(from)] = to;
    EXPECT_EQ(stepOrder(c.table, c.slots, c.step), expected) << c.slots.size() << " slots, step " << c.step;
  }
}

TEST(RecordMoves, ChannelsSortByReceiveFrequencyIntoTheSlotsInUse) {
  ImageBytes image = makeBaseImage(Model::V6M, false);
  // Clearing the kind byte frees slot 0, so the sort must leave a free slot where it is.
  image[channelOffset(0) + kChKind] = 0;   // the base image's channel 1: free here
  const struct {
    int slot;
    std::int64_t rxHz;   // 0: not set
  } channels[] = {{1, 424000000}, {2, 410000000}, {4, 420000000}, {6, 405000000}, {9, 0}, {11, 410000000}, {15, 403000000}};
  for (const auto& c : channels) {
    writeNewChannel(image, c.slot, NewChannel::Digital);
    // With rxHz 0, the frequency bytes are zeroed so the channel has no receive frequency.
    if (c.rxHz != 0) ASSERT_TRUE(setChannelFrequency(image, c.slot, c.rxHz, true));
    else putBytes(image, channelOffset(static_cast<std::size_t>(c.slot)) + kChRxFrequency, {0, 0, 0});
  }
  // In use: 1, 2, 4, 6, 9, 11, 15; by frequency 15, 6, 2, 11 (a tie: slot
  // order), 4, 1, and 9 without a frequency last.
  const SlotOrder order = channelsByRxFrequencyOrder(image);
  // The sorted records fill the in-use slots 1, 2, 4, 6, 9, 11 and 15 in ascending order. 15 goes
  // to 1, 6 to 2, 2 to 4, 11 to 6, 4 to 9, 1 to 11 and 9 to 15.
  EXPECT_EQ(order, withMoves(RecordTable::Channels, {{15, 1}, {6, 2}, {2, 4}, {11, 6}, {4, 9}, {1, 11}, {9, 15}}));
  renumberRecords(image, RecordTable::Channels, order);
  // Slot 1, shown as Channel 2, now holds the 403 MHz record. Slot 15 holds the record without a
  // frequency.
  EXPECT_EQ(shownRow(image, "Channels / Channel 2", "RX / Frequency (MHz)"), "403.000000");
  EXPECT_EQ(shownRow(image, "Channels / Channel 16", "RX / Frequency (MHz)"), "");
  EXPECT_FALSE(channelInUse(image, 0));
  EXPECT_FALSE(channelInUse(image, 3));
}

TEST(RecordMoves, CallsSortByCallIdWithTheAllCallLast) {
  ImageBytes image = makeBaseImage(Model::V6k, true);
  const struct {
    int slot;
    NewCall kind;
    std::vector<std::uint8_t> id;   // bytes 2-5
  } calls[] = {
      {0, NewCall::Group, {0x00, 0x00, 0x30, 0x00}},        // 300
      {2, NewCall::All, {0xAA, 0xAA, 0xAA, 0xA0}},          // *******
      {3, NewCall::Individual, {0x00, 0x00, 0x01, 0x20}},   // 12
      {4, NewCall::Group, {0x12, 0x3A, 0xAA, 0xA0}},        // 123****
      {5, NewCall::Individual, {0x12, 0x39, 0x99, 0x90}},   // 1239999
      {6, NewCall::Group, {0x50, 0x00, 0x00, 0x00}},        // 5000000, shown as 1
      {7, NewCall::Individual, {0x00, 0x00, 0x30, 0x00}},   // 300 again
      {8, NewCall::Group, {0x12, 0x40, 0x00, 0x00}},        // 1240000
      {127, NewCall::Group, {0x00, 0x00, 0x00, 0x20}},      // 2
  };
  for (const auto& c : calls) {
    writeNewCall(image, c.slot, c.kind);
    // Bytes 2 to 5 of each record are overwritten with the ID from the case.
    for (std::size_t i = 0; i < c.id.size(); ++i) image[callOffset(static_cast<std::size_t>(c.slot)) + kCallId + i] = c.id[i];
  }
  // In use: 0, 2, 3, 4, 5, 6, 7, 8, 127; slot 1 and 9..126 free.
  EXPECT_EQ(callsByCallIdOrder(image),
            withMoves(RecordTable::Calls, {{6, 0}, {127, 2}, {3, 3}, {0, 4}, {7, 5}, {5, 6}, {4, 7}, {8, 8}, {2, 127}}));
}

TEST(RecordMoves, TheTreesPresentFlagsFollowTheirRecords) {
  ImageBytes image{};
  // Even on an all-zero image, the tree offers scan list 1.
  TableState state = buildTableState(image, RecordTable::ScanLists);   // List1 offered
  ASSERT_EQ(state.present, (std::vector<bool>{true, false, false}));
  // The present flag follows the record from slot 0 to slot 2, and the count does not change.
  renumberTableState(state, dragOrder(RecordTable::ScanLists, {0}, 2));
  EXPECT_EQ(state.present, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(state.count, 1);
  // A two-slot order does not fit the three-slot table, so the state is left as it was.
  renumberTableState(state, SlotOrder{0, 1});   // not an order of the table
  EXPECT_EQ(state.present, (std::vector<bool>{false, false, true}));
}
