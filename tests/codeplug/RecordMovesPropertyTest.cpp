// Records moved on random valid images of both models: after a random drag,
// step or sort, the text of `show` is the text before with the moved table's
// records and the references to them renamed; every byte outside the moved
// records and those references is unchanged; the inverse order gives the
// original bytes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "ButtonSettings.h"
#include "CallId.h"
#include "ChannelRecord.h"
#include "Checksums.h"
#include "CodeplugText.h"
#include "FrequencyEncoding.h"
#include "MemberLists.h"
#include "RecordMoves.h"
#include "SampleCodeplugs.h"

namespace {
struct Random {
  std::mt19937 engine;
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }
  bool chance(int percent) { return below(100) < percent; }
  std::uint8_t byte() { return static_cast<std::uint8_t>(below(256)); }
  template <class T>
  T pick(const std::vector<T>& from) { return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]; }
};

std::vector<int> numbersInUse(const ImageBytes& image, RecordTable table) {
  std::vector<int> numbers;
  for (int i = 0; i < tableCapacity(table); ++i)
    if (recordInUse(image, table, i)) numbers.push_back(i + 1);
  return numbers;
}

// A call ID as typed: 1 to 7 digits, a group call's ending sometimes in a run
// of wildcards after its first three digits; few distinct values, so that
// ties occur.
std::string randomCallId(Random& r, bool individual) {
  if (r.chance(30)) return std::to_string(1 + r.below(5));
  std::string text = std::to_string(1 + r.below(9));
  const int length = 1 + r.below(7);
  while (static_cast<int>(text.size()) < length) text += static_cast<char>('0' + r.below(10));
  if (!individual && length > kCallIdFirstWildcard && r.chance(40))
    std::fill(text.begin() + kCallIdFirstWildcard + r.below(length - kCallIdFirstWildcard), text.end(), '*');
  return text;
}

void addRandomCalls(Random& r, ImageBytes& image) {
  TableState calls = buildTableState(image, RecordTable::Calls);
  const int adds = r.below(140);
  for (int k = 0; k < adds; ++k) {
    const NewCall kind = r.chance(5) ? NewCall::All : r.chance(50) ? NewCall::Group : NewCall::Individual;
    const RecordOpResult added = addCall(image, calls, kind, r.chance(50) ? r.below(128) : -1);
    if (!added.ok() || added.index < 0) continue;
    if (kind != NewCall::All) storeCallIdText(image, added.index, randomCallId(r, kind == NewCall::Individual));
    storeCallReceiveTone(image, added.index, r.chance(50));
    image[callOffset(static_cast<std::size_t>(added.index)) + 1] = r.byte();   // a byte no page uses
  }
}

void addRandomChannels(Random& r, ImageBytes& image) {
  TableState channels = buildTableState(image, RecordTable::Channels);
  const int adds = r.below(20);
  // Frequencies 2.5 MHz apart, on every grid of both models, so that they tie.
  constexpr std::int64_t kStepHz = 2500000;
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
    for (std::size_t hidden : {0x0CU, 0x0DU, 0x16U, 0x1FU, 0x23U, 0x28U, 0x2EU}) ch[hidden] = r.byte();
    ch[kChRxChannelCode] = static_cast<std::uint8_t>(r.below(65));
    ch[kChTxChannelCode] = static_cast<std::uint8_t>(r.below(65));
  }
}

void addRandomLists(Random& r, ImageBytes& image) {
  std::vector<int> groupCalls;
  for (int call = 1; call <= static_cast<int>(kCallCount); ++call)
    if (isEligibleGroupCall(image, call)) groupCalls.push_back(call);
  for (int list = 0; list < static_cast<int>(kRxGroupListCount) && !groupCalls.empty(); ++list) {
    if (!r.chance(60)) continue;
    const int members = 1 + r.below(16);
    for (int m = 0; m < members; ++m) {
      const std::vector<int> available = rxGroupListSplit(image, list).available;
      if (!available.empty()) addRxGroupMember(image, list, r.pick(available));
    }
    if (r.chance(10)) image[rxGroupListOffset(static_cast<std::size_t>(list)) + kRxGroupListReserved] = static_cast<std::uint8_t>(r.pick(groupCalls));
  }
  const std::vector<int> channels = numbersInUse(image, RecordTable::Channels);
  for (int list = 0; list < static_cast<int>(kScanListCount); ++list) {
    if (!r.chance(70)) continue;
    const int members = 1 + r.below(16);
    for (int m = 0; m < members; ++m) addScanMember(image, list, r.pick(channels));
    const std::vector<int> held = scanListMembers(image, list);
    setScanPriorityChannel(image, list, r.chance(60) ? r.pick(held) : 0);
    image[scanListOffset(static_cast<std::size_t>(list)) + 4 + static_cast<std::size_t>(r.below(12))] = r.byte();
  }
}

// The channels' references as the editor pages leave them: a list or call
// that exists, or none.
void linkRandomChannels(Random& r, ImageBytes& image) {
  std::vector<int> scanLists = numbersInUse(image, RecordTable::ScanLists);
  std::vector<int> groupLists = numbersInUse(image, RecordTable::RxGroupLists);
  std::vector<int> calls = numbersInUse(image, RecordTable::Calls);
  for (std::vector<int>* refs : {&scanLists, &groupLists, &calls}) refs->push_back(0);
  for (const int channel : numbersInUse(image, RecordTable::Channels)) {
    std::uint8_t* ch = channelRecordAt(image, channel);
    const int scanList = r.pick(scanLists);
    const unsigned options = static_cast<unsigned>(r.below(8)) << 2;   // Auto Scan, Allow Talkaround, RX Only
    ch[kChScan] = static_cast<std::uint8_t>(scanList | (scanList != 0 ? options : options & ~ChannelBits::kAutoScan));
    ch[kChRxGroupList] = static_cast<std::uint8_t>(r.pick(groupLists));
    ch[kChContact] = static_cast<std::uint8_t>(r.pick(calls));
  }
}

void setRandomOneTouch(Random& r, ImageBytes& image) {
  const int messages = r.below(4);
  for (int m = 0; m < messages; ++m) setTextField(image, textMessageOffset(static_cast<std::size_t>(m)), kTextMessageSize, "Message " + std::to_string(m), 0);
  image[kTextMessageCount] = static_cast<std::uint8_t>(messages);
  std::vector<int> calls = selectableCalls(image);
  calls.push_back(0);
  for (int e = 0; e < static_cast<int>(kOneTouchCount); ++e) {
    chooseOneTouchCall(image, e, r.pick(calls));
    const std::vector<int> types = offeredCallTypes(image, e);
    if (!types.empty()) chooseOneTouchType(image, e, r.pick(types));
    if (messages > 0 && oneTouchMessageApplies(image, e)) chooseOneTouchMessage(image, e, r.below(messages));
  }
}

// Deletes as the tree does (the references repaired), leaving free slots
// between records.
void deleteRandomRecords(Random& r, ImageBytes& image) {
  for (RecordTable table : {RecordTable::Calls, RecordTable::Channels, RecordTable::RxGroupLists, RecordTable::ScanLists}) {
    TableState state = buildTableState(image, table);
    const int deletes = r.below(3);
    for (int k = 0; k < deletes; ++k) {
      const std::vector<int> used = numbersInUse(image, table);
      if (!used.empty()) deleteRecord(image, state, r.pick(used) - 1);
    }
  }
}

ImageBytes randomImage(Random& r, Model model) {
  ImageBytes image = makeBaseImage(model, model == Model::V6k || r.chance(50));
  for (std::size_t i = 0x1300; i < kImageSize; ++i) image[i] = r.byte();   // bytes no page reads
  addRandomCalls(r, image);
  addRandomChannels(r, image);
  addRandomLists(r, image);
  linkRandomChannels(r, image);
  setRandomOneTouch(r, image);
  deleteRandomRecords(r, image);
  UpdateChecksums(image);
  return image;
}

// ---- The text of `show` renamed by an order, written here from the texts
// as `show` prints them.

struct Renaming {
  RecordTable table;
  const SlotOrder& order;
  int renamed(int number) const {
    return number >= 1 && number <= static_cast<int>(order.size()) ? order[static_cast<std::size_t>(number - 1)] + 1 : number;
  }
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// "Channels / Channel 3" with prefix "Channels / Channel " -> the renamed title.
std::string renamedName(const Renaming& r, const std::string& text, const std::string& prefix) {
  if (!startsWith(text, prefix)) return text;
  const std::string digits = text.substr(prefix.size());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return text;
  return prefix + std::to_string(r.renamed(std::stoi(digits)));
}

// "CH1 CH3(P)" or "Call 1, Call 7": each member renamed, in ascending order.
std::string renamedMembers(const Renaming& r, const std::string& value, const std::string& prefix,
                           const std::string& separator) {
  std::vector<std::pair<int, std::string>> members;   // number, suffix
  for (const std::string& item : splitMembers(value, separator)) {
    const std::size_t end = item.find_first_not_of("0123456789", prefix.size());
    members.emplace_back(r.renamed(std::stoi(item.substr(prefix.size(), end - prefix.size()))),
                         end == std::string::npos ? "" : item.substr(end));
  }
  std::sort(members.begin(), members.end());
  std::string out;
  for (const auto& [number, suffix] : members) out += (out.empty() ? "" : separator) + prefix + std::to_string(number) + suffix;
  return out;
}

std::string renamedValue(const Renaming& r, const std::string& title, const std::string& label, const std::string& value) {
  switch (r.table) {
    case RecordTable::Channels:
      if (startsWith(title, "Scan Lists / List ") && label == "Members") return renamedMembers(r, value, "CH", " ");
      return value;
    case RecordTable::Calls:
      if (startsWith(title, "Channels / ") && label == "TX / Contact Name") return renamedName(r, value, "Call");
      if (startsWith(title, "One Touch Access / ") && label == "Call") return renamedName(r, value, "Call");
      if (startsWith(title, "Rx Group Lists / List ") && label == "Members") return renamedMembers(r, value, "Call ", ", ");
      return value;
    case RecordTable::RxGroupLists:
      if (startsWith(title, "Channels / ") && label == "RX / Group List") return renamedName(r, value, "List");
      return value;
    case RecordTable::ScanLists:
      if (startsWith(title, "Channels / ") && label == "Scan List") return renamedName(r, value, "List");
      return value;
  }
  return value;
}

const char* recordTitlePrefix(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return "Contacts / Call ";
    case RecordTable::RxGroupLists: return "Rx Group Lists / List ";
    case RecordTable::Channels: return "Channels / Channel ";
    case RecordTable::ScanLists: return "Scan Lists / List ";
  }
  return "";
}

using ShownText = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

ShownText shownText(const ImageBytes& image) {
  ShownText text;
  for (const TextSection& s : codeplugText(image, 0))
    for (const TextRow& row : s.rows) text[s.title].emplace_back(row.label, row.value);
  return text;
}

ShownText renamedText(const ShownText& text, const Renaming& r) {
  ShownText out;
  for (const auto& [title, rows] : text) {
    auto& renamedRows = out[renamedName(r, title, recordTitlePrefix(r.table))];
    for (const auto& [label, value] : rows) renamedRows.emplace_back(label, renamedValue(r, title, label, value));
  }
  return out;
}

// ---- Where the moved table and the references to it lie in the image.

struct Area {
  std::size_t first, size, count;
};

Area tableArea(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return {kCallTable, kCallSize, kCallCount};
    case RecordTable::RxGroupLists: return {kRxGroupListTable, kRxGroupListSize, kRxGroupListCount};
    case RecordTable::Channels: return {kChannelTable, kChannelSize, kChannelCount};
    case RecordTable::ScanLists: return {kScanListTable, kScanListSize, kScanListCount};
  }
  return {0, 0, 0};
}

// The bytes that name a record of `table`.
std::vector<bool> referenceBytes(RecordTable table) {
  std::vector<bool> at(kImageSize, false);
  auto inEveryChannel = [&at](std::size_t field) {
    for (std::size_t k = 0; k < kChannelCount; ++k) at[kChannelTable + kChannelSize * k + field] = true;
  };
  switch (table) {
    case RecordTable::Channels:
      for (std::size_t s = 0; s < kScanListCount; ++s)
        for (std::size_t field : {0U, 2U, 3U}) at[kScanListTable + kScanListSize * s + field] = true;
      break;
    case RecordTable::Calls:
      inEveryChannel(kChContact);
      for (std::size_t g = 0; g < kRxGroupListCount; ++g)
        for (std::size_t field = 1; field < kRxGroupListSize; ++field) at[kRxGroupListTable + kRxGroupListSize * g + field] = true;
      for (std::size_t e = 0; e < kOneTouchCount; ++e) at[kOneTouchTable + kOneTouchSize * e] = true;
      break;
    case RecordTable::RxGroupLists: inEveryChannel(kChRxGroupList); break;
    case RecordTable::ScanLists: inEveryChannel(kChScan); break;
  }
  return at;
}

// A random move of a random table: a drag, a step or (channels, calls) a sort.
SlotOrder randomOrder(Random& r, const ImageBytes& image, RecordTable table, std::string& what) {
  const int capacity = tableCapacity(table);
  std::vector<int> slots;
  const int picked = 1 + r.below(std::min(capacity, 4));
  for (int k = 0; k < picked; ++k) {
    const int slot = r.below(capacity);
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
  }
  std::ostringstream s;
  switch (r.below(3)) {
    case 0: {
      const int to = r.below(capacity + 4) - 2;
      s << "drag of " << slots.size() << " slots from " << slots[0] << " to " << to;
      what = s.str();
      return dragOrder(table, slots, to);
    }
    case 1: {
      const int step = r.chance(50) ? -1 : 1;
      s << "step " << step << " of " << slots.size() << " slots from " << slots[0];
      what = s.str();
      return stepOrder(table, slots, step);
    }
    default:
      if (table == RecordTable::Channels) {
        what = "channel sort";
        return channelsByRxFrequencyOrder(image);
      }
      if (table == RecordTable::Calls) {
        what = "call sort";
        return callsByCallIdOrder(image);
      }
      what = "last slot to the first";
      return dragOrder(table, {capacity - 1}, 0);
  }
}

const char* tableName(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return "calls";
    case RecordTable::RxGroupLists: return "RX group lists";
    case RecordTable::Channels: return "channels";
    case RecordTable::ScanLists: return "scan lists";
  }
  return "";
}
}  // namespace

TEST(RecordMovesProperty, RandomMovesOnRandomImagesRenameTheTextAndKeepEveryOtherByte) {
  Random r{std::mt19937(20261213)};
  constexpr int kImagesPerModel = 300;
  constexpr RecordTable kTables[] = {RecordTable::Calls, RecordTable::RxGroupLists, RecordTable::Channels,
                                     RecordTable::ScanLists};
  int moved = 0;
  for (Model model : {Model::V6k, Model::V6M}) {
    for (int n = 0; n < kImagesPerModel; ++n) {
      const ImageBytes before = randomImage(r, model);
      ASSERT_TRUE(ValidateChannelFrequencies(before));
      const RecordTable table = kTables[r.below(4)];
      std::string what;
      const SlotOrder order = randomOrder(r, before, table, what);
      SCOPED_TRACE(std::string(modelName(model)) + " image " + std::to_string(n) + ", " + tableName(table) + ": " + what);
      ASSERT_TRUE(isSlotOrderOf(table, order));
      moved += isIdentityOrder(order) ? 0 : 1;

      ImageBytes after = before;
      renumberRecords(after, table, order);
      EXPECT_EQ(shownText(after), renamedText(shownText(before), Renaming{table, order}));

      const Area area = tableArea(table);
      const std::vector<bool> reference = referenceBytes(table);
      for (std::size_t old = 0; old < area.count; ++old) {
        const std::size_t to = area.first + area.size * static_cast<std::size_t>(order[old]);
        ASSERT_TRUE(std::equal(&before[area.first + area.size * old], &before[area.first + area.size * (old + 1)], &after[to]))
            << "record " << old << " moved to " << order[old];
      }
      for (std::size_t i = 0; i < kImageSize; ++i) {
        const bool inTable = i >= area.first && i < area.first + area.size * area.count;
        if (inTable || reference[i]) continue;
        ASSERT_EQ(int(after[i]), int(before[i])) << "offset 0x" << std::hex << i;
      }
      for (RecordTable t : kTables) EXPECT_EQ(countInUse(after, t), countInUse(before, t));
      EXPECT_TRUE(ValidateChannelFrequencies(after));

      renumberRecords(after, table, inverseOrder(order));
      ASSERT_EQ(after, before);
    }
  }
  EXPECT_GT(moved, kImagesPerModel);   // most draws move something
}
