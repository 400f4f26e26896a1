// Every reference one record of the codeplug holds to another, declared once:
// which field of which record names which table, how the number is stored,
// what deleting the named record does to it and where `show` prints it.
// Deleting a record (references cleared), moving records (renamed), making a
// record anew with another kind (given back), the repairs a page makes when
// it opens a record, the naming of the references a change altered and the
// whole-codeplug check all walk this map.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CodeplugImage.h"
#include "Records.h"

// The tables a reference may name: the four record tables and the text
// messages (named by position; a deleted message closes the gap).
enum class ReferredTable { Calls, RxGroupLists, Channels, ScanLists, TextMessages };
ReferredTable referredTable(RecordTable table);

// The records that hold references.
enum class Holder { Channels, RxGroupLists, ScanLists, OneTouchEntries };

// The references, in the order `show` prints them within a record.
enum class ReferenceId {
  ChannelScanList,      // +0x09 bits 0-1; Auto Scan (bit 2) goes with it
  ChannelRxGroupList,   // +0x20
  ChannelContact,       // +0x21
  RxGroupListMembers,   // 14 packed call numbers
  ScanListMembers,      // one bit per channel, and the priority channel among them
  OneTouchCall,         // +0 of an entry
  OneTouchMessage,      // +1 bits 4-7, the 0-based message while the type is Text Message
};

enum class Storage {
  // The bits under `mask` of the byte at `offset` hold the stored value;
  // the number is the stored value plus `numberBase` (0: 0 is "none").
  Number,
  // One bit per channel from `offset` (scan list bitmap), the member count
  // at `countOffset` and the priority channel, a mark on one member, at
  // `markOffset`.
  MemberBits,
  // `slots` member bytes from `offset`, packed from the first, the member
  // count at `countOffset`; the byte after them is read (and renamed) as a
  // member too.
  PackedList,
};

// What deleting the named record does to the reference.
enum class OnDelete {
  Clear,          // cleared
  ClearIfNamed,   // cleared when the field can name the record (a list holds group calls only)
  Leave,          // kept: the page that shows it repairs it when it opens
};

struct ClearedBits {
  std::size_t offset = 0;
  unsigned mask = 0;
};

struct ReferenceField {
  ReferenceId id;
  Holder holder;
  ReferredTable target;
  Storage storage;
  std::size_t offset;
  unsigned mask = 0xFF;      // Number
  int numberBase = 0;        // Number
  std::size_t countOffset = 0;   // MemberBits, PackedList
  std::size_t markOffset = 0;    // MemberBits
  std::size_t slots = 0;         // PackedList
  // The bits a cleared Number reference sets to 0 (the number's own and
  // those that go with it).
  ClearedBits clears[2] = {};
  OnDelete onDelete = OnDelete::Clear;
  // Whether the holder's bytes are a reference at all (a one-touch message
  // only while the entry's type is Text Message); nullptr: always.
  bool (*applies)(const std::uint8_t* holder) = nullptr;
  // The records the field can name, as its page offers them.
  bool (*names)(const ImageBytes& image, int number) = nullptr;
  // The open-time repair of a reference the field cannot name; nullptr:
  // cleared. Returns whether a byte changed.
  bool (*repair)(const ImageBytes& image, std::uint8_t* holder) = nullptr;
  // Where `show` prints it: the English labels of the rows it decides in
  // the holder's section (its own row first), the members' separator of a
  // members row.
  const char* rows[2] = {nullptr, nullptr};
  const char* separator = nullptr;
  // For a row that shows the named record's own text (a one-touch entry's
  // message), the English title of the section that lists those records by
  // number; nullptr for the others.
  const char* targetSection = nullptr;
};

const std::vector<ReferenceField>& referenceMap();
const ReferenceField& referenceField(ReferenceId id);

// The English title of a holder's section as `show` prints it ("Channels /
// Channel 3", "One Touch Access / 2"; `number` 1-based), the holders' count
// and where holder `index` (0-based) lies in the image.
std::string holderTitle(Holder holder, int number);
int holderCount(Holder holder);
std::size_t holderOffset(Holder holder, int index);

// One reference in the image: `field` of holder `holder` (0-based) naming
// record `number` (1-based). `mark` is the priority mark of a member list.
struct ReferencePlace {
  const ReferenceField* field = nullptr;
  int holder = 0;
  int number = 0;
  bool mark = false;
};

// Every reference the image's records hold, with whether the holder is in
// use and whether the field can name its target: the whole-codeplug check.
struct ImageReference {
  ReferencePlace place;
  bool holderInUse = false;
  bool targetExists = false;
};
std::vector<ImageReference> everyReference(const ImageBytes& image);

// The holders whose field names record `number` of `table` (one place per
// holder and field).
std::vector<ReferencePlace> referencesTo(const ImageBytes& image, ReferredTable table, int number);

// Deleting record `number` of `table`: each reference to it is cleared as
// its field's OnDelete says; the record's own bytes are the caller's.
void clearReferencesTo(ImageBytes& image, ReferredTable table, int number);
// Every reference to a record of `table` takes the record's new number
// (`renamed` of the old one); "none" stays none.
void renameReferencesTo(ImageBytes& image, ReferredTable table, const std::function<int(int)>& renamed);
// A record made anew with another kind gets back the references `before`
// (the image before it was freed) held to it, where the field can take it:
// a list that was there, a contact left none.
void giveBackReferences(ImageBytes& image, const ImageBytes& before, ReferredTable table, int number);

// A Number reference as its page shows it: the record named when the field
// can name it, else 0 ("None").
int shownReference(const ImageBytes& image, ReferenceId id, const std::uint8_t* holder);
// The repair of opening the holder's page: a reference the field cannot
// name is cleared (or repaired as the field says). Returns whether a byte
// changed.
bool repairReference(const ImageBytes& image, ReferenceId id, std::uint8_t* holder);
// The Number reference's value in the holder's bytes: 0 for none.
int storedReference(const ReferenceField& field, const std::uint8_t* holder);
// A Number reference picked: `number` (0 for none) into its bits, the
// holder's other bits kept.
void setReference(ReferenceId id, std::uint8_t* holder, int number);

// The field `show` prints in row `label` (English) of the holders' section
// `section` (the title before " / ": "Channels"), or nullptr when the row
// shows no reference.
const ReferenceField* referenceShownIn(const std::string& section, const std::string& label);
