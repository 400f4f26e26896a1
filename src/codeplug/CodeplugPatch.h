// The codeplug as text read back as a patch: the lines `keltra-cli show`
// prints, entered into an image row by row through the rules the editor
// pages use.
//
// - A row whose value reads as the image already shows it changes nothing.
// - The other rows are entered in their order. A row that cannot be entered
//   yet because it names something a later row makes (a channel a scan list
//   lists before the channel section creates it) is tried again after the
//   others, until the image no longer changes.
// - A section of a free record slot creates the record first, as the tree's
//   Add does.
// - Rows no page edits (Model Number …) are left alone with a warning when
//   their value differs.
// - Blank lines and lines starting with "#" are skipped; lines end with
//   "\n", "\r\n" or "\r", a UTF-8 byte order mark is passed over; values
//   are unescaped ("\\", "\n", "\xNN").
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CodeplugImage.h"
#include "Records.h"

// What a message is about: its reason alone and, for the records given to
// applyPatchRecords, the record and cell it names.
struct PatchNote {
  std::string reason;
  int record = -1;   // the record's position among the records given; -1 for a text
  int cell = -1;     // the cell's position in that record; -1: the whole record
};

struct PatchResult {
  // "line 12: Analog TOT (sec) = 605: the reason". Any error means the image
  // must not be used. A text's patch keeps the first kListedMessages
  // (MessageLimits.h) and counts the others in moreErrors; records given
  // keep every one.
  std::vector<std::string> errors;
  std::size_t moreErrors = 0;
  // "line 3: Model Number = X: ...": rows left as they are.
  std::vector<std::string> warnings;
  // What the patch did beyond its rows: "[Contacts / Call 3]: deleted: ...",
  // the records a transfer deletes, then each reference it removed or
  // altered, each list it emptied and each field a record made anew took by
  // default (ReferenceChanges.h): "[Rx Group Lists / List 3]: Members =
  // Call 7: removed".
  std::vector<std::string> changes;
  // One note for each error and each warning, in their order.
  std::vector<PatchNote> errorNotes, warningNotes;
  bool ok() const { return errors.empty(); }
};

struct PatchOptions {
  // The patch is the whole text of another codeplug, to be put onto this
  // codeplug's radio: records the patch lacks are freed (references to
  // them cleared), a record the patch gives another kind is made anew, and
  // the radio's identity (device information, Radio ID) stays.
  bool replace = false;
  // A Radio ID to enter in place of any Radio ID row of the patch.
  std::optional<std::string> radioId;
  // The patch holds whole records of this one table (a CSV file of
  // channels or of calls): `replace` frees only this table's records, and
  // a record the patch gives another kind is made anew also without it.
  std::optional<RecordTable> table;
  // The language of the messages and the places they name (0 English,
  // 1 Simplified Chinese).
  int language = 0;
};

// Enters the patch into `image`. On errors the image holds a partly entered
// state and must be thrown away. After the last pass every row must read
// back as given (a number in its field's format: "404.5" as "404.500000");
// rows that are repeated must agree.
PatchResult applyCodeplugPatch(ImageBytes& image, const std::string& text, const PatchOptions& options = {});

// A record given by another reader than the text of `show` (a row of a CSV
// file): its section's title as `show` prints it ("Channels / Channel 3")
// and its rows, each with the place it was read from, which the messages
// name in place of "line N" ("line 4, column 9", in the patch's language).
struct PatchCell {
  std::string place;
  std::string label;   // the row's label as `show` prints it, either language
  std::string value;   // as read, no escapes
};
struct PatchRecord {
  std::string place;   // named by a message about the whole record
  std::string title;
  std::vector<PatchCell> cells;
};

// Enters the records as applyCodeplugPatch enters the sections of a text,
// with the same rules and messages.
PatchResult applyPatchRecords(ImageBytes& image, const std::vector<PatchRecord>& records, const PatchOptions& options = {});

// A value as one line read back: "\\" "\n" "\xNN"; false on a malformed
// escape.
bool unescapeTextValue(const std::string& text, std::string& out);
