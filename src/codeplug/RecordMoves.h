// Records that move to other slots. On the radio a channel's slot is its
// knob position, so users reorder records: a drag, Move Up / Move Down, or a
// sort. A move is a renumbering of one table's slots; the records go to their
// new slots whole and every reference to them in the image is renamed, so
// each record keeps its settings, members and users.
#pragma once
#include <cstddef>
#include <vector>

#include "Records.h"

// A renumbering of a table's slots: newSlot[old] is the 0-based slot that the
// record (or free slot) in slot `old` goes to; a permutation of
// 0..tableCapacity(table)-1.
using SlotOrder = std::vector<int>;

// Whether the order changes nothing.
bool isIdentityOrder(const SlotOrder& order);
// Whether `order` is a renumbering of `table`: as many entries as the table
// has slots, each slot once.
bool isSlotOrderOf(RecordTable table, const SlotOrder& order);
SlotOrder identityOrder(RecordTable table);
// The order that puts every record back.
SlotOrder inverseOrder(const SlotOrder& order);
// Where slot `old` is after the order, for callers that follow a selection
// (a slot outside the order stays where it is).
int slotAfterOrder(const SlotOrder& order, int old);

// Where a table's records lie in the image.
std::size_t recordOffset(RecordTable table, int index);
std::size_t recordSize(RecordTable table);

// Moves every record of `table` into its new slot and renames every
// reference to it (ReferenceMap.h: the scan lists' members and priority
// channels, the channels' scan list, RX group list and contact, the RX group
// lists' member slots with the reserved byte the list page also reads as a
// member, the one-touch entries' calls; a list's members stay in their
// order, the Auto Scan bit stays with the scan list number).
// Whole record bytes move (hidden bytes and a channel's own checksum byte
// included); nothing else in the image changes. The references are renamed
// in free slots too: a tree's Add keeps a slot's old bytes, so they become
// the new record's references again. A reference of 0 ("none") or past the
// table stays. The checksums are left to the save path, which recomputes
// them. An order that is not a renumbering of the table changes nothing.
void renumberRecords(ImageBytes& image, RecordTable table, const SlotOrder& order);

// The tree's present flags follow their records (the count stays).
void renumberTableState(TableState& state, const SlotOrder& order);

// As a drag: the records at `slots` (0-based, any order, distinct) are taken
// out and put, in slot order, so that the first of them lands on `to`; the
// records between shift by one. `to` is clamped so the block fits. Slots
// outside the table or given twice give the identity.
SlotOrder dragOrder(RecordTable table, const std::vector<int>& slots, int to);
// Move Up (step -1) / Move Down (step +1) of the selected slots, as list
// boxes do: each selected slot swaps with its unselected neighbour; a block
// at the table's edge stays. Any other step, or slots outside the table, give
// the identity.
SlotOrder stepOrder(RecordTable table, const std::vector<int>& slots, int step);

// Sort orders. The records fill the slots that were in use, in sorted order
// (free slots stay free, so a knob position left empty stays empty); the sort
// is stable (ties keep slot order).
// Channels by receive frequency, lowest first; a channel whose receive
// frequency is not set (shown empty) goes after the others.
SlotOrder channelsByRxFrequencyOrder(const ImageBytes& image);
// Calls by call ID as the call page shows it (a reserved ID such as 5000000
// as 1), in numeric order, a wildcard "*" after the digit 9 (so 123**** comes
// after 1239999, ahead of 1240000). The All Call ("*******") goes last.
SlotOrder callsByCallIdOrder(const ImageBytes& image);
