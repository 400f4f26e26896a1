/*
 * Reorders the records of one table in the image (calls, RX group lists, channels or scan lists)
 * and keeps references to them in step. A SlotOrder holds, for each old slot, the slot its record
 * moves to: dragOrder, stepOrder and the two sorted orders build one, renumberRecords moves the
 * record bytes and renames references through renamed, and renumberTableState moves a TableState's
 * present flags the same way. An order that is not a permutation of the table's slots, or is the
 * identity, changes nothing. A reference holds slot + 1, with 0 for none.
 */
#include "RecordMoves.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

#include "CallId.h"
#include "ChannelRecord.h"
#include "ReferenceMap.h"

namespace {
// The number a reference holds after the order: 1..size renamed, 0 ("none")
// and values past the table kept.
int renamed(const SlotOrder& order, int number) {
  // With order [2, 0, 1], reference 1 (slot 0) becomes 3 and reference 3 becomes 2, while 0 and a
  // value of 4 stay as they are.
  if (number < 1 || number > static_cast<int>(order.size())) return number;
  return order[static_cast<std::size_t>(number - 1)] + 1;
}

// Copies the whole table before writing, so that each record is read before any record lands on
// its slot; the copy reads the table as one block of size-byte records starting at slot 0, and the
// record of old slot s goes to slot order[s].
void moveRecordBytes(ImageBytes& image, RecordTable table, const SlotOrder& order) {
  const std::size_t size = recordSize(table);
  const std::size_t first = recordOffset(table, 0);
  const std::vector<std::uint8_t> before(image.begin() + static_cast<long>(first),
                                         image.begin() + static_cast<long>(first + size * order.size()));
  for (std::size_t old = 0; old < order.size(); ++old)
    std::memcpy(&image[recordOffset(table, order[old])], &before[old * size], size);
}

// The records in use keep the slots in use, taken in the order of their keys
// (stable: ties keep slot order).
template <class KeyOf>
SlotOrder sortedInUseOrder(const ImageBytes& image, RecordTable table, KeyOf keyOf) {
  // Free slots keep their place and the slots in use are handed out again among themselves. For
  // example, if slots 0, 2 and 5 are in use and their keys sort them as 5, 0, 2, then order[5] =
  // 0, order[0] = 2 and order[2] = 5.
  std::vector<int> used;
  for (int slot = 0; slot < tableCapacity(table); ++slot)
    if (recordInUse(image, table, slot)) used.push_back(slot);
  using Key = decltype(keyOf(0));
  std::vector<std::pair<Key, int>> keyed;
  keyed.reserve(used.size());
  for (const int slot : used) keyed.emplace_back(keyOf(slot), slot);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  SlotOrder order = identityOrder(table);
  for (std::size_t j = 0; j < keyed.size(); ++j) order[static_cast<std::size_t>(keyed[j].second)] = used[j];
  return order;
}

// The order that puts the old slots listed in `arranged` (every slot once) at
// positions 0, 1, 2 ...
SlotOrder orderOfArrangement(const std::vector<int>& arranged) {
  // Here arranged[position] is an old slot and the result maps each old slot to its position:
  // arranged [2, 0, 1] gives order [1, 2, 0].
  SlotOrder order(arranged.size());
  for (std::size_t position = 0; position < arranged.size(); ++position)
    order[static_cast<std::size_t>(arranged[position])] = static_cast<int>(position);
  return order;
}

// The selection as one flag per slot, or none when a slot is outside the
// table.
std::optional<std::vector<bool>> selectionOf(RecordTable table, const std::vector<int>& slots) {
  // A slot given twice sets one flag, so the flags can count fewer than the slots given; dragOrder
  // checks for that.
  std::vector<bool> selected(static_cast<std::size_t>(tableCapacity(table)), false);
  for (const int slot : slots) {
    if (slot < 0 || slot >= tableCapacity(table)) return std::nullopt;
    selected[static_cast<std::size_t>(slot)] = true;
  }
  return selected;
}
}  // namespace

// An empty order counts as the identity.
bool isIdentityOrder(const SlotOrder& order) {
  for (std::size_t slot = 0; slot < order.size(); ++slot)
    if (order[slot] != static_cast<int>(slot)) return false;
  return true;
}

// True only for a permutation of 0 .. capacity - 1: the right length, each slot in range and none
// repeated.
bool isSlotOrderOf(RecordTable table, const SlotOrder& order) {
  if (order.size() != static_cast<std::size_t>(tableCapacity(table))) return false;
  std::vector<bool> seen(order.size(), false);
  for (const int slot : order) {
    if (slot < 0 || slot >= tableCapacity(table) || seen[static_cast<std::size_t>(slot)]) return false;
    seen[static_cast<std::size_t>(slot)] = true;
  }
  return true;
}

SlotOrder identityOrder(RecordTable table) {
  SlotOrder order(static_cast<std::size_t>(tableCapacity(table)));
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// Read as an arrangement, order[old] = new gives result[new] = old, which is the inverse.
SlotOrder inverseOrder(const SlotOrder& order) { return orderOfArrangement(order); }

// A slot outside the order is returned unchanged.
int slotAfterOrder(const SlotOrder& order, int old) {
  return old >= 0 && static_cast<std::size_t>(old) < order.size() ? order[static_cast<std::size_t>(old)] : old;
}

// Slots are 0-based; a table not listed gives offset 0.
std::size_t recordOffset(RecordTable table, int index) {
  const auto i = static_cast<std::size_t>(index);
  switch (table) {
    case RecordTable::Calls: return callOffset(i);
    case RecordTable::RxGroupLists: return rxGroupListOffset(i);
    case RecordTable::Channels: return channelOffset(i);
    case RecordTable::ScanLists: return scanListOffset(i);
  }
  return 0;
}

std::size_t recordSize(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return kCallSize;
    case RecordTable::RxGroupLists: return kRxGroupListSize;
    case RecordTable::Channels: return kChannelSize;
    case RecordTable::ScanLists: return kScanListSize;
  }
  return 0;
}

void renumberRecords(ImageBytes& image, RecordTable table, const SlotOrder& order) {
  // A bad or identity order leaves both the bytes and the references untouched.
  if (!isSlotOrderOf(table, order) || isIdentityOrder(order)) return;
  moveRecordBytes(image, table, order);
  // Reference numbers are renamed only after the bytes have moved, using the same order.
  renameReferencesTo(image, referredTable(table), [&order](int number) { return renamed(order, number); });
}

void renumberTableState(TableState& state, const SlotOrder& order) {
  // A state for another table, or one of another size, is left unchanged; otherwise each flag
  // moves from old to new as present[order[old]] = present[old].
  if (!isSlotOrderOf(state.table, order) || state.present.size() != order.size()) return;
  std::vector<bool> present(order.size(), false);
  for (std::size_t old = 0; old < order.size(); ++old)
    present[static_cast<std::size_t>(order[old])] = state.present[old];
  state.present = std::move(present);
}

// Takes the selected slots out as one block and puts it back before the to-th unselected slot.
// With capacity 6, slots {1, 3} and to 2: rest is [0, 2, 4, 5], block is [1, 3] and arranged is
// [0, 2, 1, 3, 4, 5]. Repeated or out-of-range slots give the identity.
SlotOrder dragOrder(RecordTable table, const std::vector<int>& slots, int to) {
  const auto selected = selectionOf(table, slots);
  if (!selected || std::count(selected->begin(), selected->end(), true) != static_cast<long>(slots.size()))
    return identityOrder(table);
  std::vector<int> block, rest;
  for (int slot = 0; slot < tableCapacity(table); ++slot) ((*selected)[static_cast<std::size_t>(slot)] ? block : rest).push_back(slot);
  // A target past the end appends the block after the last unselected slot.
  const int at = std::clamp(to, 0, static_cast<int>(rest.size()));
  std::vector<int> arranged(rest.begin(), rest.begin() + at);
  arranged.insert(arranged.end(), block.begin(), block.end());
  arranged.insert(arranged.end(), rest.begin() + at, rest.end());
  return orderOfArrangement(arranged);
}

SlotOrder stepOrder(RecordTable table, const std::vector<int>& slots, int step) {
  auto selected = selectionOf(table, slots);
  if (!selected || (step != -1 && step != 1)) return identityOrder(table);
  // The moves are made on the arrangement and turned into an order only at the end.
  std::vector<int> arranged = identityOrder(table);   // the old slot now at each position
  std::vector<bool>& marked = *selected;               // follows its slot as it moves
  const int last = tableCapacity(table) - 1;
  // Up walks from the top, down from the bottom, so a block moves as a whole
  // and a block against the edge never finds an unselected neighbour.
  for (int i = 0; i < last; ++i) {
    // With step -1, capacity 4 and slots {0, 1, 3} selected, only slot 3 has an unselected
    // neighbour above it, so the result is arranged [0, 1, 3, 2], and the block at the top stays
    // put.
    const auto pos = static_cast<std::size_t>(step < 0 ? i + 1 : last - 1 - i);
    const auto neighbour = static_cast<std::size_t>(static_cast<int>(pos) + step);
    if (!marked[pos] || marked[neighbour]) continue;
    std::swap(arranged[pos], arranged[neighbour]);
    marked[pos] = false;
    marked[neighbour] = true;
  }
  return orderOfArrangement(arranged);
}

// Used channels are sorted by Rx frequency, and channels without one come after all the others
// because false sorts before true.
SlotOrder channelsByRxFrequencyOrder(const ImageBytes& image) {
  const Model model = modelOf(image);
  return sortedInUseOrder(image, RecordTable::Channels, [&](int slot) {
    const auto rx = channelFrequency(&image[channelOffset(static_cast<std::size_t>(slot))], Direction::Rx, model);
    return std::make_pair(!rx.has_value(), rx.value_or(0));
  });
}

// All Calls come after the other calls; the rest are sorted by their shown call ID nibbles, and
// ties keep slot order.
SlotOrder callsByCallIdOrder(const ImageBytes& image) {
  return sortedInUseOrder(image, RecordTable::Calls, [&](int slot) {
    return std::make_pair(callKindOf(image, slot) == kCallKindAll, shownCallIdNibbles(image, slot));
  });
}
