// The overview tables of the Channels and Contacts folders: one row per slot
// of the table (free slots empty), one column per row of `keltra-cli show`
// (those a user sets less often hidden at first), labelled and valued as `show` prints them ("N/A"
// where a field does not apply to the record).
//
// A cell is entered as the record's page takes a typed or picked value:
// through the rows of `apply` (CodeplugPatch.h), after the frequency, channel
// code and call ID boxes' own checks, which also give the page's messages.
// A batch of cells (a bulk edit, a paste) is entered all or nothing; a cell
// of a free slot makes the record of the kind its row gives, as `apply` does.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "CodeplugImage.h"
#include "FieldDeclaration.h"
#include "Records.h"

// How a cell is edited in place.
enum class OverviewEditor {
  None,     // never edited (a record's kind; only a free slot takes one)
  Kind,     // the record's kind: picked on a free slot, which makes the record
  Choice,   // a drop-down list of the page's items
  Text,     // a text box
};

struct OverviewColumn {
  const char* label;          // the row's English label in `show`
  OverviewEditor editor;
  // The characters and length the page's box takes (Text columns).
  const char* characters = nullptr;
  int maxLength = 0;
  // The value Delete puts in ("None" of a list), or nullptr where an empty
  // cell is no value.
  const BiText* cleared = nullptr;
  // The items of a Choice or Kind column in a language, as `show` writes
  // them (lists and calls as the page offers them).
  std::vector<std::string> (*choices)(const ImageBytes& image, int language) = nullptr;
  // Left out of the table until the user shows it (the header's menu).
  bool hiddenByDefault = false;
  // The declared field the column shows and enters; its items are the
  // column's choices.
  const FieldDeclaration* field = nullptr;
};

// The columns of the Channels (RecordTable::Channels) or Contacts
// (RecordTable::Calls) table; other tables have none.
const std::vector<OverviewColumn>& overviewColumns(RecordTable table);
// The column headings in a language: the rows' labels as `show` prints them.
const std::vector<std::string>& overviewHeadings(RecordTable table, int language);
// The column whose heading is `text` in either language, or -1.
int overviewColumnOf(RecordTable table, const std::string& text);

// The title of a record's section in `show` ("Channels / Channel 3").
std::string overviewSectionTitle(RecordTable table, int number, int language);
// Whether slot `index` (0-based) holds a record.
bool overviewSlotUsed(const ImageBytes& image, RecordTable table, int index);
// The cells of slot `index` (0-based) in a language: `show`'s values, or
// empty texts for a free slot.
std::vector<std::string> overviewRow(const ImageBytes& image, RecordTable table, int index, int language);
// The items a Choice or Kind cell offers, in a language, as `show` writes
// them: the page's items, lists and calls as the page offers them.
std::vector<std::string> overviewChoices(const ImageBytes& image, RecordTable table, int column, int language);
// Whether the cell can be edited: a Kind cell only on a free slot, any other
// cell only on a record where it does not read "N/A" (nor is the All Call's
// fixed ID).
bool overviewCellEditable(const ImageBytes& image, RecordTable table, int index, int column);
// The same from the record's use and the cell's shown value (any language).
bool overviewCellEditable(const OverviewColumn& column, bool used, const std::string& shown);

struct OverviewCell {
  int index;    // slot, 0-based
  int column;
  std::string value;
};

// A cell that was not entered: the message line ("Channel03: RX /
// Frequency (MHz) = 480: Please enter a number between 403 and 470") and
// how the page tells it when the cell was edited alone: in a message box,
// or as the status bar's reason (`reason` alone, the page's words). Both in
// the language of the entry.
struct OverviewRefusal {
  std::string line;
  std::string reason;
  bool statusBar = false;
  int index = -1;    // the cell's slot (0-based)
  int column = -1;   // the cell's column; -1 when the refusal is about the whole record
};

struct OverviewEntry {
  std::vector<OverviewRefusal> refusals;   // any: nothing was entered
  bool recordsAdded = false;
  bool ok() const { return refusals.empty(); }
};

// Enters the cells into `image`, all or nothing. Cells reading "N/A" are
// passed over (a copied record of another kind); a cell of a free slot
// makes the record of the kind its row's Kind cell gives. A value is
// entered as given or refused, never changed to one near it. Every refused
// cell is listed, in slot and column order, its messages in `language`.
OverviewEntry enterOverviewCells(ImageBytes& image, RecordTable table, const std::vector<OverviewCell>& cells,
                                 int language);
