/*
 * Builds a random but page-consistent codeplug image for a model, for tests that need varied
 * inputs. It starts from a base image, fills the bytes from 0x1300 that no page reads with noise,
 * then adds calls, channels, receive group lists and scan lists. After that it links channels to
 * lists and calls, sets the one-touch entries and deletes a few records. The order matters: lists
 * draw on calls and channels already present, links and one-touch entries draw on records already
 * added, and deletion comes last so the tree's reference repair acts on a filled image. Checksums
 * are recomputed at the end over every change.
 */
#include "RandomImages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ButtonSettings.h"
#include "CallFields.h"
#include "CallId.h"
#include "ChannelRecord.h"
#include "Checksums.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "MemberLists.h"
#include "SampleCodeplugs.h"

namespace {

}  // namespace

// Returns one-based numbers of slots in use, ascending, or an empty vector for an empty table.
std::vector<int> numbersInUse(const ImageBytes& image, RecordTable table) {
  std::vector<int> numbers;
  for (int i = 0; i < tableCapacity(table); ++i)
    if (recordInUse(image, table, i)) numbers.push_back(i + 1);
  return numbers;
}

namespace {

// A call ID as typed: 1 to 7 digits, a group call's ending sometimes in a run
// of wildcards after its first three digits; few distinct values, so that
// ties occur.
std::string randomCallId(Random& r, bool individual) {
  // With r.chance(30) the ID is one of the few values 1 + r.below(5), so equal IDs are likely.
  if (r.chance(30)) return std::to_string(1 + r.below(5));
  // The leading digit is never '0', so no ID starts with a zero.
  std::string text = std::to_string(1 + r.below(9));
  const int length = 1 + r.below(7);
  while (static_cast<int>(text.size()) < length) text += static_cast<char>('0' + r.below(10));
  // Only group calls longer than kCallIdFirstWildcard get wildcards. The fill starts at or after
  // that index, so the leading kCallIdFirstWildcard characters stay digits.
  if (!individual && length > kCallIdFirstWildcard && r.chance(40))
    std::fill(text.begin() + kCallIdFirstWildcard + r.below(length - kCallIdFirstWildcard), text.end(), '*');
  return text;
}

void addRandomCalls(Random& r, ImageBytes& image) {
  TableState calls = buildTableState(image, RecordTable::Calls);
  const int adds = r.below(140);
  for (int k = 0; k < adds; ++k) {
    const NewCall kind = r.chance(5) ? NewCall::All : r.chance(50) ? NewCall::Group : NewCall::Individual;
    // The slot is either random below 128 or -1. An add that fails or yields no index is skipped.
    const RecordOpResult added = addCall(image, calls, kind, r.chance(50) ? r.below(128) : -1);
    if (!added.ok() || added.index < 0) continue;
    // The All Call gets no ID text; the other two kinds get an ID shaped for their kind.
    if (kind != NewCall::All) storeCallIdText(image, added.index, randomCallId(r, kind == NewCall::Individual));
    enterField(callField(CallField::ReceiveTone), image, added.index + 1, checkText(r.chance(50), 0));
    image[callOffset(static_cast<std::size_t>(added.index)) + 1] = r.byte();   // a byte no page uses
  }
}

void addRandomChannels(Random& r, ImageBytes& image) {
  TableState channels = buildTableState(image, RecordTable::Channels);
  const int adds = r.below(20);
  // Frequencies 2.5 MHz apart, on every grid of both models, so that they tie.
  constexpr std::int64_t kStepHz = 2500000;
  // For example, a 403 to 470 band gives 67 * 1000000 / 2500000 = 26 in integer division, so the
  // frequencies run from 403.0 to 468.0 MHz.
  const int steps = (upperBandEdgeMHz(image) - kLowerBandEdgeMHz) * 1000000 / kStepHz;
  for (int k = 0; k < adds; ++k) {
    const NewChannel kind = r.chance(50) ? NewChannel::Analog : NewChannel::Digital;
    const RecordOpResult added = addChannel(image, channels, kind, r.chance(50) ? r.below(16) : -1);
    if (!added.ok() || added.index < 0) continue;
    for (bool rx : {true, false})
      EXPECT_TRUE(setChannelFrequency(image, added.index, kLowerBandEdgeMHz * std::int64_t{1000000} + kStepHz * r.below(steps + 1), rx));
    std::uint8_t* ch = &image[channelOffset(static_cast<std::size_t>(added.index))];
    ch[kChPower] = writeTripleBit(ch[kChPower], 0, r.chance(50));
    ch[kChMixed] = writeTripleBit(ch[kChMixed], 0, r.chance(30));
    ch[kChRxSquelch] = static_cast<std::uint8_t>(r.below(131));
    ch[kChTxSquelch] = static_cast<std::uint8_t>(r.below(131));
    // The bytes at these record offsets get random values.
    for (std::size_t hidden : {0x0CU, 0x0DU, 0x16U, 0x1FU, 0x23U, 0x28U, 0x2EU}) ch[hidden] = r.byte();
    ch[kChRxChannelCode] = static_cast<std::uint8_t>(r.below(65));
    ch[kChTxChannelCode] = static_cast<std::uint8_t>(r.below(65));
  }
}

// Group lists draw only on eligible group calls. The loop stops at once if there are none.
void addRandomLists(Random& r, ImageBytes& image) {
  std::vector<int> groupCalls;
  for (int call = 1; call <= static_cast<int>(kCallCount); ++call)
    if (isEligibleGroupCall(image, call)) groupCalls.push_back(call);
  for (int list = 0; list < static_cast<int>(kRxGroupListCount) && !groupCalls.empty(); ++list) {
    if (!r.chance(60)) continue;
    const int members = 1 + r.below(16);
    for (int m = 0; m < members; ++m) {
      // Recomputed before each member, so a call already added is no longer available and no
      // member is added twice.
      const std::vector<int> available = rxGroupListSplit(image, list).available;
      if (!available.empty()) addRxGroupMember(image, list, r.pick(available));
    }
    // Sometimes stores a group call number in the reserved byte of the list record.
    if (r.chance(10)) image[rxGroupListOffset(static_cast<std::size_t>(list)) + kRxGroupListReserved] = static_cast<std::uint8_t>(r.pick(groupCalls));
  }
  const std::vector<int> channels = numbersInUse(image, RecordTable::Channels);
  for (int list = 0; list < static_cast<int>(kScanListCount); ++list) {
    if (!r.chance(70)) continue;
    const int members = 1 + r.below(16);
    for (int m = 0; m < members; ++m) addScanMember(image, list, r.pick(channels));
    const std::vector<int> held = scanListMembers(image, list);
    // The priority is either a member the list holds or 0, for none.
    setScanPriorityChannel(image, list, r.chance(60) ? r.pick(held) : 0);
    // Overwrites one byte among offsets 4 to 15 of the scan list record.
    image[scanListOffset(static_cast<std::size_t>(list)) + 4 + static_cast<std::size_t>(r.below(12))] = r.byte();
  }
}

// The channels' references as the editor pages leave them: a list or call
// that exists, or none.
void linkRandomChannels(Random& r, ImageBytes& image) {
  std::vector<int> scanLists = numbersInUse(image, RecordTable::ScanLists);
  std::vector<int> groupLists = numbersInUse(image, RecordTable::RxGroupLists);
  std::vector<int> calls = numbersInUse(image, RecordTable::Calls);
  // Appending 0 lets each reference also be none.
  for (std::vector<int>* refs : {&scanLists, &groupLists, &calls}) refs->push_back(0);
  for (const int channel : numbersInUse(image, RecordTable::Channels)) {
    std::uint8_t* ch = channelRecordAt(image, channel);
    const int scanList = r.pick(scanLists);
    const unsigned options = static_cast<unsigned>(r.below(8)) << 2;   // Auto Scan, Allow Talkaround, RX Only
    // With no scan list the Auto Scan bit is cleared, so a channel never has Auto Scan without a
    // list; the other two option bits are kept.
    ch[kChScan] = static_cast<std::uint8_t>(scanList | (scanList != 0 ? options : options & ~ChannelBits::kAutoScan));
    ch[kChRxGroupList] = static_cast<std::uint8_t>(r.pick(groupLists));
    ch[kChContact] = static_cast<std::uint8_t>(r.pick(calls));
  }
}

void setRandomOneTouch(Random& r, ImageBytes& image) {
  // Up to three messages named "Message 0", "Message 1", …, with the count byte set to match.
  const int messages = r.below(4);
  for (int m = 0; m < messages; ++m) setTextField(image, textMessageOffset(static_cast<std::size_t>(m)), kTextMessageSize, "Message " + std::to_string(m), 0);
  image[kTextMessageCount] = static_cast<std::uint8_t>(messages);
  std::vector<int> calls = selectableCalls(image);
  calls.push_back(0);
  for (int e = 0; e < static_cast<int>(kOneTouchCount); ++e) {
    // The type is chosen from what the call allows, and a message only where the entry takes one
    // and any message exists.
    chooseOneTouchCall(image, e, r.pick(calls));
    const std::vector<int> types = offeredCallTypes(image, e);
    if (!types.empty()) chooseOneTouchType(image, e, r.pick(types));
    if (messages > 0 && oneTouchMessageApplies(image, e)) chooseOneTouchMessage(image, e, r.below(messages));
  }
}

// Deletes as the tree does (the references repaired), leaving free slots
// between records.
void deleteRandomRecords(Random& r, ImageBytes& image) {
  // Each table loses up to two records, calls first. State is built once per table and passed to
  // every delete.
  for (RecordTable table : {RecordTable::Calls, RecordTable::Channels, RecordTable::RxGroupLists, RecordTable::ScanLists}) {
    TableState state = buildTableState(image, table);
    const int deletes = r.below(3);
    for (int k = 0; k < deletes; ++k) {
      // Recomputed after each delete, so a deleted slot is never picked again; subtracting 1 turns
      // the number back into an index.
      const std::vector<int> used = numbersInUse(image, table);
      if (!used.empty()) deleteRecord(image, state, r.pick(used) - 1);
    }
  }
}

}  // namespace

ImageBytes randomImage(Random& r, Model model) {
  // The second argument to makeBaseImage is always true for the V6k and random for the other
  // model.
  ImageBytes image = makeBaseImage(model, model == Model::V6k || r.chance(50));
  for (std::size_t i = 0x1300; i < kImageSize; ++i) image[i] = r.byte();   // bytes no page reads
  addRandomCalls(r, image);
  addRandomChannels(r, image);
  addRandomLists(r, image);
  linkRandomChannels(r, image);
  setRandomOneTouch(r, image);
  deleteRandomRecords(r, image);
  // Runs after every byte write, the noise included, so the checksums match the final image.
  UpdateChecksums(image);
  return image;
}
