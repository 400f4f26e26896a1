/*
 * Holds one declared table of the references records make to one another, built once and shared by
 * every function here. Each operation on a reference is carried out by its field's storage kind: a
 * number in masked bits, a member bitmap with a count and a priority mark, or a packed byte list
 * with a count. The finders (everyReference, referencesTo) walk every holder of every field.
 * Clearing, renaming and giving back act on the places they find, and the page repairs and `show`
 * lookups read the same entries, so each field's offsets, masks and labels are stated once.
 */
#include "ReferenceMap.h"

#include <algorithm>
#include <optional>

#include "BitField.h"
#include "ButtonSettings.h"
#include "ChannelRecord.h"
#include "CodeplugText.h"
#include "MemberLists.h"
#include "RecordMoves.h"
#include "ReferenceChanges.h"
#include "TextMessages.h"

namespace {

// ---- What the fields can name ----

bool channelNamed(const ImageBytes& image, int number) {
  // Channel numbers are 1-based here but 0-based for channelInUse; a free channel slot cannot be
  // named.
  return number >= 1 && number <= static_cast<int>(kChannelCount) && channelInUse(image, number - 1);
}
bool messageNamed(const ImageBytes& image, int number) { return number >= 1 && number <= textMessageCount(image); }

bool sendsMessage(const std::uint8_t* entry) {
  // Only the bits under kTypeMask decide the type; the message bits that share the byte are
  // ignored.
  return (entry[kOneTouchType] & OneTouchBits::kTypeMask) == static_cast<unsigned>(CallType::TextMessage);
}

// A one-touch entry's message past the last: the first message while the
// entry calls someone, no message (the type byte 0) when none exist.
bool repairOneTouchMessage(const ImageBytes& image, std::uint8_t* entry) {
  // With no messages left, the whole type byte goes to 0. While messages exist, an entry with a
  // call keeps only its type bits, so the stored message becomes 0, which numberBase 1 reads as
  // the first message. An entry whose call byte is 0 is left as it is while messages exist.
  // Returns whether the byte changed, as repairReference expects.
  std::uint8_t& type = entry[kOneTouchType];
  const std::uint8_t was = type;
  if (textMessageCount(image) == 0) type = 0;
  else if (entry[kOneTouchCall] != 0) type = static_cast<std::uint8_t>(type & OneTouchBits::kTypeMask);
  return type != was;
}

// In the order `show` prints them within a record.
std::vector<ReferenceField> declaredReferences() {
  std::vector<ReferenceField> map;
  // One entry is reused: each `f = {...}` below builds a fresh value, so optional members set for
  // one field fall back to their defaults for the next.
  ReferenceField f{};

  f = {ReferenceId::ChannelScanList, Holder::Channels, ReferredTable::ScanLists, Storage::Number, kChScan};
  f.mask = ChannelBits::kScanListMask;
  // Clearing a channel's scan list also clears Auto Scan, which scans that list.
  f.clears[0] = {kChScan, ChannelBits::kScanListAndAutoScan};
  f.names = scanListOffered;
  f.rows[0] = "Scan List";
  f.rows[1] = "Auto Scan";   // scans the channel's scan list
  map.push_back(f);

  f = {ReferenceId::ChannelRxGroupList, Holder::Channels, ReferredTable::RxGroupLists, Storage::Number, kChRxGroupList};
  f.clears[0] = {kChRxGroupList, 0xFF};
  f.names = rxGroupListOffered;
  f.rows[0] = "RX / Group List";
  map.push_back(f);

  f = {ReferenceId::ChannelContact, Holder::Channels, ReferredTable::Calls, Storage::Number, kChContact};
  f.clears[0] = {kChContact, 0xFF};
  f.names = contactOffered;
  f.rows[0] = "TX / Contact Name";
  map.push_back(f);

  f = {ReferenceId::RxGroupListMembers, Holder::RxGroupLists, ReferredTable::Calls, Storage::PackedList,
       kRxGroupListMembers};
  f.countOffset = kRxGroupListMemberCount;
  f.slots = kRxGroupListMaxMembers;
  // A deleted call leaves a list only when it is a call the list could hold; other numbers stay.
  f.onDelete = OnDelete::ClearIfNamed;
  f.names = isEligibleGroupCall;
  f.rows[0] = "Members";
  f.separator = kRxGroupMemberSeparator;
  map.push_back(f);

  f = {ReferenceId::ScanListMembers, Holder::ScanLists, ReferredTable::Channels, Storage::MemberBits, kScanListBitmap};
  f.countOffset = kScanListMemberCount;
  f.markOffset = kScanListPriority;
  f.slots = kChannelCount;
  f.names = channelNamed;
  f.rows[0] = "Members";
  f.separator = kScanMemberSeparator;
  map.push_back(f);

  f = {ReferenceId::OneTouchCall, Holder::OneTouchEntries, ReferredTable::Calls, Storage::Number, kOneTouchCall};
  f.clears[0] = {kOneTouchCall, 0xFF};
  // A deleted call stays in the entry; the buttons page deals with it when it opens, through
  // repairReference.
  f.onDelete = OnDelete::Leave;
  f.names = callSelectable;
  f.rows[0] = "Call";
  f.rows[1] = "Call Type";
  map.push_back(f);

  // A deleted message leaves its entries calling no one (None).
  f = {ReferenceId::OneTouchMessage, Holder::OneTouchEntries, ReferredTable::TextMessages, Storage::Number,
       kOneTouchType};
  f.mask = OneTouchBits::kMessageMask;
  // A stored 0 is message 1, so the bits alone never say "none"; `applies` decides whether there
  // is a reference at all.
  f.numberBase = 1;
  // Clearing empties the call byte and the whole type byte, leaving the entry with no call and no
  // message.
  f.clears[0] = {kOneTouchCall, 0xFF};
  f.clears[1] = {kOneTouchType, 0xFF};
  f.applies = sendsMessage;
  f.names = messageNamed;
  f.repair = repairOneTouchMessage;
  f.rows[0] = "Text Message";
  f.rows[1] = "Call Type";
  // Lets the naming of changes tell a message's changed text apart from a changed reference.
  f.targetSection = RadioSectionTitles::kTextMessages.en;
  map.push_back(f);
  return map;
}

void writeNumber(const ReferenceField& field, std::uint8_t* holder, int number) {
  std::uint8_t& byte = holder[field.offset];
  // The number is lowered by numberBase and shifted up to the mask's lowest bit; bits outside the
  // mask keep their value. With numberBase 0 and mask 0xFF, number 0 writes 0, which reads back as
  // none.
  const unsigned stored = static_cast<unsigned>(number - field.numberBase) << lowestBit(field.mask);
  byte = static_cast<std::uint8_t>((byte & ~field.mask) | (stored & field.mask));
}

bool clearNumber(const ReferenceField& field, std::uint8_t* holder) {
  bool changed = false;
  // Each ClearedBits entry with a nonzero mask is applied. `changed` is tested before the write,
  // so it reports whether any byte really moved.
  for (const ClearedBits& bits : field.clears) {
    if (bits.mask == 0) continue;
    const auto cleared = static_cast<std::uint8_t>(holder[bits.offset] & ~bits.mask);
    changed = changed || cleared != holder[bits.offset];
    holder[bits.offset] = cleared;
  }
  return changed;
}

// Member bits: where the bit of member `number` stands in the holder.
std::size_t memberByte(const ReferenceField& field, int number) {
  // Members are 1-based: member 1 is bit 0x01 of the first byte, member 8 is bit 0x80 of it, and
  // member 9 is bit 0x01 of the next.
  return field.offset + static_cast<std::size_t>(number - 1) / 8;
}
std::uint8_t memberBit(int number) { return static_cast<std::uint8_t>(1u << ((number - 1) % 8)); }
bool hasMemberBit(const ReferenceField& field, const std::uint8_t* holder, int number) {
  return (holder[memberByte(field, number)] & memberBit(number)) != 0;
}

// The bytes of a packed list read as members: the slots and the byte after them.
std::size_t readSlots(const ReferenceField& field) { return field.slots + 1; }

bool holds(const ReferenceField& field, const std::uint8_t* holder, int number) {
  // A holder whose bytes are no reference (a one-touch entry that sends no message) holds nothing.
  if (field.applies && !field.applies(holder)) return false;
  switch (field.storage) {
    case Storage::Number: return storedReference(field, holder) == number;
    // The bound is checked first, so a number past the bitmap is never looked up.
    case Storage::MemberBits: return number <= static_cast<int>(field.slots) && hasMemberBit(field, holder, number);
    case Storage::PackedList: {
      const std::uint8_t* slots = holder + field.offset;
      // Only the `slots` bytes are searched here, not the extra byte that readSlots adds.
      return std::find(slots, slots + field.slots, number) != slots + field.slots;
    }
  }
  return false;
}

void clearAt(const ReferenceField& field, std::uint8_t* holder, int number) {
  switch (field.storage) {
    case Storage::Number: clearNumber(field, holder); return;
    case Storage::MemberBits:
      // The priority mark goes first if it is this channel, then the bit; the count drops by one
      // but never below 0.
      if (holder[field.markOffset] == number) holder[field.markOffset] = 0;
      holder[memberByte(field, number)] &= static_cast<std::uint8_t>(~memberBit(number));
      if (holder[field.countOffset] > 0) --holder[field.countOffset];
      return;
    case Storage::PackedList: {
      // Every slot naming the record goes; the rest stay packed from the first.
      std::uint8_t* slots = holder + field.offset;
      std::uint8_t* end = slots + field.slots;
      // std::remove keeps the remaining members in order. Example: slots 3,5,3,7 with number 3
      // become 5,7 followed by zeros, and the count drops by 2.
      std::uint8_t* kept = std::remove(slots, end, static_cast<std::uint8_t>(number));
      const auto removed = static_cast<int>(end - kept);
      std::fill(kept, end, 0);
      holder[field.countOffset] = static_cast<std::uint8_t>(std::max(0, holder[field.countOffset] - removed));
      return;
    }
  }
}

void renameAt(const ReferenceField& field, std::uint8_t* holder, const std::function<int(int)>& renamed) {
  switch (field.storage) {
    case Storage::Number:
      if (const int number = storedReference(field, holder)) writeNumber(field, holder, renamed(number));
      return;
    case Storage::MemberBits: {
      // The new bitmap is built separately and then copied over, so a member moved onto a number
      // the loop has not reached yet is not read and moved a second time.
      std::vector<std::uint8_t> bits((field.slots + 7) / 8, 0);
      for (int member = 1; member <= static_cast<int>(field.slots); ++member) {
        if (!hasMemberBit(field, holder, member)) continue;
        const int moved = renamed(member);
        bits[memberByte(field, moved) - field.offset] |= memberBit(moved);
      }
      std::copy(bits.begin(), bits.end(), holder + field.offset);
      // The priority mark follows its channel to the new number.
      if (holder[field.markOffset] != 0) holder[field.markOffset] = static_cast<std::uint8_t>(renamed(holder[field.markOffset]));
      return;
    }
    case Storage::PackedList:
      // Zero bytes are empty and stay so; the byte after the slots is renamed as well.
      for (std::size_t s = 0; s < readSlots(field); ++s) {
        std::uint8_t& slot = holder[field.offset + s];
        if (slot != 0) slot = static_cast<std::uint8_t>(renamed(slot));
      }
      return;
  }
}

// The record table a holder's records belong to; none for the one-touch
// entries, a fixed row of six.
std::optional<RecordTable> holderTable(Holder holder) {
  switch (holder) {
    case Holder::Channels: return RecordTable::Channels;
    case Holder::RxGroupLists: return RecordTable::RxGroupLists;
    case Holder::ScanLists: return RecordTable::ScanLists;
    case Holder::OneTouchEntries: return std::nullopt;
  }
  return std::nullopt;
}

bool holderInUse(const ImageBytes& image, Holder holder, int index) {
  const auto table = holderTable(holder);
  // One-touch entries have no table and count as always in use.
  return !table || recordInUse(image, *table, index);
}

void giveBackAt(ImageBytes& image, const ImageBytes& before, const ReferencePlace& place) {
  const ReferenceField& field = *place.field;
  std::uint8_t* holder = &image[holderOffset(field.holder, place.holder)];
  switch (field.storage) {
    case Storage::Number:
      // Only a reference that is now none is given back, so one set after the record was freed is
      // kept.
      if (storedReference(field, holder) == 0) writeNumber(field, holder, place.number);
      return;
    case Storage::MemberBits:
      if (!hasMemberBit(field, holder, place.number)) {
        holder[memberByte(field, place.number)] |= memberBit(place.number);
        ++holder[field.countOffset];
      }
      // The priority mark returns only when `before` marked this same channel.
      if (before[holderOffset(field.holder, place.holder) + field.markOffset] == place.number)
        holder[field.markOffset] = static_cast<std::uint8_t>(place.number);
      return;
    case Storage::PackedList:
      // A packed list gets the call back through addRxGroupMember, and only when the field can
      // name it in the new image.
      if (field.names(image, place.number)) addRxGroupMember(image, place.holder, place.number);
      return;
  }
}

// A list that is not there holds nothing to give back; a channel's bytes
// are kept in a free slot for the tree's Add.
bool listAbsent(const ImageBytes& image, Holder holder, int index) {
  // Only list holders can be absent; channels and one-touch entries always get their references
  // back.
  return (holder == Holder::RxGroupLists || holder == Holder::ScanLists) && !holderInUse(image, holder, index);
}

}  // namespace

ReferredTable referredTable(RecordTable table) {
  switch (table) {
    case RecordTable::Calls: return ReferredTable::Calls;
    case RecordTable::RxGroupLists: return ReferredTable::RxGroupLists;
    case RecordTable::Channels: return ReferredTable::Channels;
    case RecordTable::ScanLists: return ReferredTable::ScanLists;
  }
  return ReferredTable::Calls;
}

const std::vector<ReferenceField>& referenceMap() {
  // Built on first use and shared after that; a function-local static is initialized only once,
  // even across threads.
  static const std::vector<ReferenceField> map = declaredReferences();
  return map;
}

const ReferenceField& referenceField(ReferenceId id) {
  const auto& map = referenceMap();
  // Every ReferenceId has an entry in declaredReferences, so the search always finds one.
  return *std::find_if(map.begin(), map.end(), [id](const ReferenceField& field) { return field.id == id; });
}

std::string holderTitle(Holder holder, int number) {
  const auto table = holderTable(holder);
  return table ? recordSectionTitle(*table, number) : oneTouchSectionTitle(number, 0);
}

int holderCount(Holder holder) {
  const auto table = holderTable(holder);
  return table ? tableCapacity(*table) : static_cast<int>(kOneTouchCount);
}

std::size_t holderOffset(Holder holder, int index) {
  const auto table = holderTable(holder);
  return table ? recordOffset(*table, index) : oneTouchOffset(index);
}

int storedReference(const ReferenceField& field, const std::uint8_t* holder) {
  if (field.applies && !field.applies(holder)) return 0;
  // Example: for the one-touch message (numberBase 1), a stored 0 reads as 1; for a numberBase 0
  // field, a stored 0 is none.
  const int stored = static_cast<int>((holder[field.offset] & field.mask) >> lowestBit(field.mask));
  return stored == 0 && field.numberBase == 0 ? 0 : stored + field.numberBase;
}

std::vector<ImageReference> everyReference(const ImageBytes& image) {
  std::vector<ImageReference> found;
  for (const ReferenceField& field : referenceMap()) {
    // Holders not in use are walked too; their state is reported in holderInUse rather than
    // skipped.
    for (int h = 0; h < holderCount(field.holder); ++h) {
      const std::uint8_t* holder = &image[holderOffset(field.holder, h)];
      const bool inUse = holderInUse(image, field.holder, h);
      const auto add = [&](int number, bool mark) {
        found.push_back({{&field, h, number, mark}, inUse, field.names(image, number)});
      };
      switch (field.storage) {
        case Storage::Number:
          if (const int number = storedReference(field, holder)) add(number, false);
          break;
        case Storage::MemberBits:
          for (int member = 1; member <= static_cast<int>(field.slots); ++member)
            if (hasMemberBit(field, holder, member)) add(member, false);
          // The priority mark is added as a second entry with `mark` set, beside the member entry
          // for the same channel.
          if (holder[field.markOffset] != 0) add(holder[field.markOffset], true);
          break;
        case Storage::PackedList:
          // Packed lists are read over slots plus one byte, and each nonzero byte counts as a
          // member.
          for (std::size_t s = 0; s < readSlots(field); ++s)
            if (holder[field.offset + s] != 0) add(holder[field.offset + s], false);
          break;
      }
    }
  }
  return found;
}

std::vector<ReferencePlace> referencesTo(const ImageBytes& image, ReferredTable table, int number) {
  std::vector<ReferencePlace> places;
  for (const ReferenceField& field : referenceMap()) {
    if (field.target != table) continue;
    for (int h = 0; h < holderCount(field.holder); ++h)
      if (holds(field, &image[holderOffset(field.holder, h)], number)) places.push_back({&field, h, number});
  }
  return places;
}

void clearReferencesTo(ImageBytes& image, ReferredTable table, int number) {
  // All places are found before any is cleared, so clearing one cannot hide another from the walk.
  for (const ReferencePlace& place : referencesTo(image, table, number)) {
    const ReferenceField& field = *place.field;
    // Leave keeps the reference; ClearIfNamed keeps any number the field cannot name.
    if (field.onDelete == OnDelete::Leave) continue;
    if (field.onDelete == OnDelete::ClearIfNamed && !field.names(image, number)) continue;
    clearAt(field, &image[holderOffset(field.holder, place.holder)], number);
  }
}

void renameReferencesTo(ImageBytes& image, ReferredTable table, const std::function<int(int)>& renamed) {
  for (const ReferenceField& field : referenceMap()) {
    if (field.target != table) continue;
    for (int h = 0; h < holderCount(field.holder); ++h) {
      std::uint8_t* holder = &image[holderOffset(field.holder, h)];
      // Holders where the field does not apply are skipped, so a one-touch entry that calls
      // someone keeps its type byte.
      if (!field.applies || field.applies(holder)) renameAt(field, holder, renamed);
    }
  }
}

void giveBackReferences(ImageBytes& image, const ImageBytes& before, ReferredTable table, int number) {
  // Places are found in `before`, where the record still existed; lists absent in `before` are
  // skipped.
  for (const ReferencePlace& place : referencesTo(before, table, number))
    if (!listAbsent(before, place.field->holder, place.holder)) giveBackAt(image, before, place);
}

int shownReference(const ImageBytes& image, ReferenceId id, const std::uint8_t* holder) {
  const ReferenceField& field = referenceField(id);
  const int number = storedReference(field, holder);
  // A number the field cannot name shows as 0, None.
  return number != 0 && field.names(image, number) ? number : 0;
}

void setReference(ReferenceId id, std::uint8_t* holder, int number) { writeNumber(referenceField(id), holder, number); }

bool repairReference(const ImageBytes& image, ReferenceId id, std::uint8_t* holder) {
  const ReferenceField& field = referenceField(id);
  if (field.applies && !field.applies(holder)) return false;
  // A reference the page can show needs no repair. One that is none or cannot be named is cleared
  // or handed to the field's own repair, so the bits cleared with it, such as Auto Scan, go to 0
  // even when no scan list was set.
  if (shownReference(image, id, holder) != 0) return false;
  return field.repair ? field.repair(image, holder) : clearNumber(field, holder);
}

const ReferenceField* referenceShownIn(const std::string& section, const std::string& label) {
  // The holders' sections, by field: worked out once (a change names its
  // rows through here, one call a changed row).
  static const std::vector<std::string> sections = [] {
    std::vector<std::string> titles;
    // Each field's holder section comes from holder 1's title, cut before " / "; this list's
    // indexes match referenceMap's.
    for (const ReferenceField& field : referenceMap()) titles.push_back(splitTextPath(holderTitle(field.holder, 1)).first);
    return titles;
  }();
  for (std::size_t f = 0; f < referenceMap().size(); ++f) {
    const ReferenceField& field = referenceMap()[f];
    if (section != sections[f]) continue;
    // The first matching field wins: "Call Type" is a row of both one-touch fields and resolves to
    // OneTouchCall, which is declared before OneTouchMessage.
    for (const char* row : field.rows)
      if (row != nullptr && label == row) return &field;
  }
  return nullptr;
}
