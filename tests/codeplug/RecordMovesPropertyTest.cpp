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
#include "RandomImages.h"
#include "RecordMoves.h"
#include "SampleCodeplugs.h"

namespace {

// ---- The text of `show` renamed by an order, written here from the texts
// as `show` prints them.

struct Renaming {
  RecordTable table;
  const SlotOrder& order;
  // Maps a 1-based record number through the 0-based order as order[number-1]+1. With order
  // {2,0,1,...}, number 1 becomes 3. Numbers outside 1..size are returned unchanged, such as 0 for
  // none or 200 past the table, matching the bytes a renumber leaves alone.
  int renamed(int number) const {
    return number >= 1 && number <= static_cast<int>(order.size()) ? order[static_cast<std::size_t>(number - 1)] + 1 : number;
  }
};

// compare() with a count past the end of a shorter text just compares unequal, so a title shorter
// than the prefix counts as not matching instead of throwing.
bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// "Channels / Channel 3" with prefix "Channels / Channel " -> the renamed title.
std::string renamedName(const Renaming& r, const std::string& text, const std::string& prefix) {
  // Texts without the prefix, such as another table's titles, pass through unchanged.
  if (!startsWith(text, prefix)) return text;
  const std::string digits = text.substr(prefix.size());
  // Only an all-digit tail is a record number. With prefix "Call", the value "Call1" renames 1,
  // while an empty tail or one with other characters stays as printed.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return text;
  return prefix + std::to_string(r.renamed(std::stoi(digits)));
}

// "CH1 CH3(P)" or "Call 1, Call 7": each member renamed, in ascending order.
std::string renamedMembers(const Renaming& r, const std::string& value, const std::string& prefix,
                           const std::string& separator) {
  // Each item is prefix, digits and an optional suffix. "CH3(P)" with prefix "CH" gives number 3
  // and suffix "(P)", so a priority mark stays on its channel.
  std::vector<std::pair<int, std::string>> members;   // number, suffix
  for (const std::string& item : splitMembers(value, separator)) {
    // When no non-digit follows, end is npos. substr then takes the rest of the item, and the
    // suffix is empty.
    const std::size_t end = item.find_first_not_of("0123456789", prefix.size());
    members.emplace_back(r.renamed(std::stoi(item.substr(prefix.size(), end - prefix.size()))),
                         end == std::string::npos ? "" : item.substr(end));
  }
  // `show` prints members in ascending order, so renamed members are sorted again before being
  // joined.
  std::sort(members.begin(), members.end());
  std::string out;
  for (const auto& [number, suffix] : members) out += (out.empty() ? "" : separator) + prefix + std::to_string(number) + suffix;
  return out;
}

std::string renamedValue(const Renaming& r, const std::string& title, const std::string& label, const std::string& value) {
  // Only the rows that name a record of the moved table are rewritten. Channels are named by scan
  // list members. Calls are named by channel contacts, one-touch calls and RX group list members.
  // Each list table is named by one channel row.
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

// The moved table's own section titles are renamed too, so each record's rows are expected under
// its new number.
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

// Rows are grouped by section title. The std::map keys the sections by title, so the comparison
// does not depend on the order in which `show` prints sections.
ShownText shownText(const ImageBytes& image) {
  ShownText text;
  for (const TextSection& s : codeplugText(image, 0))
    for (const TextRow& row : s.rows) text[s.title].emplace_back(row.label, row.value);
  return text;
}

// renamedValue gets the original title, which is fine because the prefixes it tests are the same
// before and after renaming. The order is a permutation, so no two renamed titles collide.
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
  // first is the table's offset, size is the bytes per record, and count is the record slots.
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
  // Marks every byte that a renumber of this table may rewrite. For channels, these are scan list
  // bytes 0, 2 and 3: the priority channel and the member bitmap. Byte 1, the member count, is not
  // marked.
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
      // Every RX group list byte after byte 0 is marked for calls, because the reserved byte is
      // read as a member too. Only byte 0 of each one-touch entry is marked.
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
  // Up to four tries pick slots, and duplicates are dropped. The first try is always kept, so
  // slots[0] exists for the trace text.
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
      // The target ranges from -2 to capacity+1, so drags past either end of the table are drawn
      // as well.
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
      // Only channels and calls have a sort. The other tables fall back to dragging the last slot
      // onto the first.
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
  // The fixed seed makes every failing draw reproducible. SCOPED_TRACE names the model, image
  // number, table and move.
  Random r{std::mt19937(20261213)};
  constexpr int kImagesPerModel = 300;
  constexpr RecordTable kTables[] = {RecordTable::Calls, RecordTable::RxGroupLists, RecordTable::Channels,
                                     RecordTable::ScanLists};
  int moved = 0;
  for (Model model : {Model::V6k, Model::V6M}) {
    for (int n = 0; n < kImagesPerModel; ++n) {
      const ImageBytes before = randomImage(r, model);
      // The generated image must be valid before the move, so the validity check after the move
      // tests the move alone.
      ASSERT_TRUE(ValidateChannelFrequencies(before));
      const RecordTable table = kTables[r.below(4)];
      std::string what;
      const SlotOrder order = randomOrder(r, before, table, what);
      SCOPED_TRACE(std::string(modelName(model)) + " image " + std::to_string(n) + ", " + tableName(table) + ": " + what);
      ASSERT_TRUE(isSlotOrderOf(table, order));
      // Identity orders, such as a drag onto the same slot or a blocked step, are counted out for
      // the final check.
      moved += isIdentityOrder(order) ? 0 : 1;

      ImageBytes after = before;
      renumberRecords(after, table, order);
      EXPECT_EQ(shownText(after), renamedText(shownText(before), Renaming{table, order}));

      const Area area = tableArea(table);
      const std::vector<bool> reference = referenceBytes(table);
      // order[old] is the record's new 0-based slot. The whole record, checksum and reserved bytes
      // included, must appear there unchanged.
      for (std::size_t old = 0; old < area.count; ++old) {
        const std::size_t to = area.first + area.size * static_cast<std::size_t>(order[old]);
        ASSERT_TRUE(std::equal(&before[area.first + area.size * old], &before[area.first + area.size * (old + 1)], &after[to]))
            << "record " << old << " moved to " << order[old];
      }
      // Every byte outside the moved table and the reference bytes must keep its value.
      for (std::size_t i = 0; i < kImageSize; ++i) {
        const bool inTable = i >= area.first && i < area.first + area.size * area.count;
        if (inTable || reference[i]) continue;
        ASSERT_EQ(int(after[i]), int(before[i])) << "offset 0x" << std::hex << i;
      }
      for (RecordTable t : kTables) EXPECT_EQ(countInUse(after, t), countInUse(before, t));
      EXPECT_TRUE(ValidateChannelFrequencies(after));

      // Applying the inverse order must restore every byte, including the references rewritten in
      // the first pass.
      renumberRecords(after, table, inverseOrder(order));
      ASSERT_EQ(after, before);
    }
  }
  // More than 300 of the 600 draws must have moved at least one record.
  EXPECT_GT(moved, kImagesPerModel);   // most draws move something
}
