// The document's record operations: each one that changes the codeplug is
// one undo step that puts back every byte and the listed records; a refused
// one returns its reason and changes nothing; the modified flag follows the
// saved state, not the history.
#include <gtest/gtest.h>

#include <functional>

#include "CodeplugDocument.h"
#include "MemoryMap.h"
#include "SampleCodeplugs.h"

namespace {

const char* const kRx = "RX / Frequency (MHz)";

// The V6k sample: channels 1, 2, 5 analog and 3, 4, 6 digital; calls 1 to
// 7.
ImageBytes sample() { return makeSampleV6k(); }

// The sample with channel 1 received on 404.5 MHz.
ImageBytes sampleWithChannel1At4045() {
  ImageBytes image = sample();
  EXPECT_TRUE(applyCodeplugPatch(image, "[Channels / Channel 1]\nRX / Frequency (MHz) = 404.500000\n").ok());
  return image;
}

std::vector<int> listed(const CodeplugDocument& doc, RecordTable table) {
  return doc.layout().order[static_cast<std::size_t>(table)];
}

struct Operation {
  const char* name;
  std::function<bool(CodeplugDocument&)> run;   // true when the operation reports success
};

const Operation kOperations[] = {
    {"add a call", [](CodeplugDocument& d) { return d.addCall(NewCall::Individual).ok(); }},
    {"add a channel", [](CodeplugDocument& d) { return d.addChannel(NewChannel::Digital).ok(); }},
    {"add a scan list", [](CodeplugDocument& d) { return d.addList(RecordTable::ScanLists).ok(); }},
    {"delete a channel", [](CodeplugDocument& d) { return d.deleteRecord(RecordTable::Channels, 2).ok(); }},
    {"delete picked calls", [](CodeplugDocument& d) { return d.deleteRecords(RecordTable::Calls, {0, 3}).ok(); }},
    {"move a channel",
     [](CodeplugDocument& d) { return d.moveRecords(RecordTable::Channels, dragOrder(RecordTable::Channels, {0}, 9)); }},
    {"sort channels by frequency",
     [](CodeplugDocument& d) {
       d.applyPatch("[Channels / Channel 1]\nRX / Frequency (MHz) = 469.000000\n");
       return d.sortRecordsByValue(RecordTable::Channels);
     }},
    {"enter a cell",
     [](CodeplugDocument& d) {
       return d.enterCells(RecordTable::Channels, {{0, overviewColumnOf(RecordTable::Channels, kRx), "404.5"}}, 0).ok();
     }},
    {"apply a changes text",
     [](CodeplugDocument& d) {
       return d.applyPatch("[Channels / Channel 2]\nRX / Frequency (MHz) = 410.000000\n").ok();
     }},
    {"import a CSV file",
     [](CodeplugDocument& d) {
       return d.importCsv(exportCsv(sampleWithChannel1At4045(), CsvLayout::Channels).text).ok();
     }},
};

}  // namespace

TEST(CodeplugDocument, EachOperationIsOneUndoStepThatPutsEverythingBack) {
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.name);
    CodeplugDocument doc(sample());
    const ImageBytes imageBefore = doc.image();
    const RecordListing layoutBefore = doc.layout();
    // The sort case enters a frequency first: that is a step of its own.
    const bool sortCase = std::string(op.name).rfind("sort", 0) == 0;
    ASSERT_TRUE(op.run(doc));
    // An added list holds no member yet: only the layout shows it.
    const bool imageChanged = doc.image() != imageBefore;
    ASSERT_TRUE(imageChanged || !(doc.layout() == layoutBefore));
    EXPECT_EQ(doc.isModified(), imageChanged);
    const ImageBytes imageAfter = doc.image();
    const RecordListing layoutAfter = doc.layout();

    NodePlace place;
    doc.undo(place);
    if (sortCase) doc.undo(place);
    EXPECT_EQ(doc.image(), imageBefore);
    EXPECT_TRUE(doc.layout() == layoutBefore);
    EXPECT_FALSE(doc.canUndo());
    EXPECT_FALSE(doc.isModified());

    doc.redo(place);
    if (sortCase) doc.redo(place);
    EXPECT_EQ(doc.image(), imageAfter);
    EXPECT_TRUE(doc.layout() == layoutAfter);
    EXPECT_FALSE(doc.canRedo());
  }
}

TEST(CodeplugDocument, RefusedOperationsReturnTheirReasonAndChangeNothing) {
  CodeplugDocument doc(sample());
  const ImageBytes before = doc.image();
  const RecordListing layoutBefore = doc.layout();

  // The last channel cannot go: delete the others first, then refuse.
  ImageBytes oneChannel = sample();
  for (int slot : {1, 2, 3, 4, 5}) freeChannel(oneChannel, slot);
  CodeplugDocument single(oneChannel);
  const RecordOpResult lastChannel = single.deleteRecord(RecordTable::Channels, 0);
  ASSERT_FALSE(lastChannel.ok());
  EXPECT_STREQ(lastChannel.refusal->en, "Unable to delete. Minimum of 1 channel is required. ");
  EXPECT_EQ(single.image(), oneChannel);
  EXPECT_FALSE(single.canUndo());

  const RecordOpResult everyChannel = doc.deleteRecords(RecordTable::Channels, {0, 1, 2, 3, 4, 5});
  ASSERT_FALSE(everyChannel.ok());
  EXPECT_STREQ(everyChannel.refusal->en, "Unable to delete. Minimum of 1 channel is required. ");

  const OverviewEntry cell =
      doc.enterCells(RecordTable::Channels, {{1, overviewColumnOf(RecordTable::Channels, kRx), "404,5"}}, 0);
  ASSERT_EQ(cell.refusals.size(), 1u);
  EXPECT_EQ(cell.refusals[0].line,
            "Channel02: RX / Frequency (MHz) = 404,5: use a point as the decimal mark: 404.5");

  // The first row is entered, the second refused: nothing of either stays.
  const PatchResult patch = doc.applyPatch(
      "[Channels / Channel 1]\nRX / Frequency (MHz) = 404.500000\nTX / Frequency (MHz) = 480\n");
  ASSERT_EQ(patch.errors.size(), 1u);
  EXPECT_EQ(patch.errors[0], "line 3: TX / Frequency (MHz) = 480: Please enter a number between 403 and 470  ");

  const CsvImportResult csv = doc.importCsv("not,a,codeplug\n1,2,3\n");
  EXPECT_FALSE(csv.ok());

  EXPECT_FALSE(doc.moveRecords(RecordTable::Channels, identityOrder(RecordTable::Channels)));
  EXPECT_FALSE(doc.moveRecords(RecordTable::Channels, {0, 1, 2}));

  EXPECT_EQ(doc.image(), before);
  EXPECT_TRUE(doc.layout() == layoutBefore);
  EXPECT_FALSE(doc.canUndo());
  EXPECT_FALSE(doc.isModified());
}

TEST(CodeplugDocument, AddsAreListedLastAndDeletesAndMovesFollowTheSlots) {
  CodeplugDocument doc(sample());
  ASSERT_EQ(listed(doc, RecordTable::Channels), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  ASSERT_EQ(doc.deleteRecord(RecordTable::Channels, 1).index, 1);
  EXPECT_EQ(listed(doc, RecordTable::Channels), (std::vector<int>{1, 3, 4, 5, 6}));
  // The lowest free slot is taken, and its node goes last.
  EXPECT_EQ(doc.addChannel(NewChannel::Analog).index, 1);
  EXPECT_EQ(listed(doc, RecordTable::Channels), (std::vector<int>{1, 3, 4, 5, 6, 2}));
  // Listing in number order changes no byte and is a step of its own.
  const ImageBytes image = doc.image();
  EXPECT_TRUE(doc.sortListed(RecordTable::Channels));
  EXPECT_EQ(listed(doc, RecordTable::Channels), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(doc.image(), image);
  NodePlace place;
  doc.undo(place);
  EXPECT_EQ(listed(doc, RecordTable::Channels), (std::vector<int>{1, 3, 4, 5, 6, 2}));

  // Channel 1 dragged to slot 10: channels 2 to 6 move up one slot, and
  // the slots in use are listed in slot order.
  const std::size_t size = recordSize(RecordTable::Channels);
  const auto record = [&](const ImageBytes& in, int slot) {
    const auto at = in.begin() + static_cast<long>(recordOffset(RecordTable::Channels, slot));
    return std::vector<std::uint8_t>(at, at + static_cast<long>(size));
  };
  const ImageBytes beforeMove = doc.image();
  ASSERT_TRUE(doc.moveRecords(RecordTable::Channels, dragOrder(RecordTable::Channels, {0}, 9)));
  EXPECT_EQ(listed(doc, RecordTable::Channels), (std::vector<int>{1, 2, 3, 4, 5, 10}));
  EXPECT_EQ(record(doc.image(), 9), record(beforeMove, 0));
  EXPECT_EQ(record(doc.image(), 0), record(beforeMove, 1));
}

TEST(CodeplugDocument, AListWithoutMembersIsListedUntilTheLayoutIsReadFromTheImage) {
  CodeplugDocument doc(sample());
  const RecordOpResult added = doc.addList(RecordTable::RxGroupLists);
  ASSERT_TRUE(added.ok());
  EXPECT_TRUE(doc.tableState(RecordTable::RxGroupLists).present[static_cast<std::size_t>(added.index)]);
  EXPECT_FALSE(rxGroupListPresent(doc.image(), added.index));
  // The image did not change, yet the add is a step: undo takes the list away.
  EXPECT_TRUE(doc.canUndo());
  EXPECT_FALSE(doc.isModified());
  doc.relayoutFromImage();
  EXPECT_FALSE(doc.tableState(RecordTable::RxGroupLists).present[static_cast<std::size_t>(added.index)]);
}

TEST(CodeplugDocument, ModifiedMeansOtherContentThanTheSavedStateChecksumsAside) {
  CodeplugDocument doc(sample());
  ImageBytes onlySums = doc.image();
  onlySums[kChecksumA] ^= 0xFF;
  EXPECT_FALSE(doc.differsFromSaved(onlySums));

  ASSERT_TRUE(doc.applyPatch("[Channels / Channel 2]\nRX / Frequency (MHz) = 410.000000\n").ok());
  EXPECT_TRUE(doc.isModified());
  doc.markSaved();
  EXPECT_FALSE(doc.isModified());
  // Undo after a save goes back to content the file no longer holds.
  NodePlace place;
  doc.undo(place);
  EXPECT_TRUE(doc.isModified());
  doc.redo(place);
  EXPECT_FALSE(doc.isModified());

  // An edit made in place is a step once committed; one that changed
  // nothing is none.
  doc.image()[channelOffset(0) + kChRxFrequency] ^= 0x01;
  EXPECT_TRUE(doc.commitEdit({3, 1}));
  EXPECT_FALSE(doc.commitEdit({3, 1}));
  doc.undo(place);
  EXPECT_EQ(place.kind, 3);
  EXPECT_EQ(place.record, 1);
  EXPECT_FALSE(doc.isModified());
}

TEST(CodeplugDocument, LoadStartsOverAndTakeInChangeAddsNoStep) {
  CodeplugDocument doc(sample());
  ASSERT_TRUE(doc.addCall(NewCall::Group).ok());
  doc.load(makeSampleV6M());
  EXPECT_FALSE(doc.canUndo());
  EXPECT_FALSE(doc.isModified());
  EXPECT_EQ(modelOf(doc.image()), Model::V6M);

  ASSERT_TRUE(doc.addCall(NewCall::Group).ok());
  const ImageBytes added = doc.image();
  doc.image()[kChecksumA] ^= 0xFF;   // as a write's stamp would
  doc.takeInChange();
  NodePlace place;
  doc.undo(place);
  EXPECT_FALSE(doc.canUndo());
  doc.redo(place);
  EXPECT_NE(doc.image(), added);   // the stamp stayed with the state it joined
}
