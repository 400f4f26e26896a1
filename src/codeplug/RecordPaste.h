// Whole records copied from one table (of this codeplug or another) and
// pasted into picked of the same table: each record given by every column of
// the overview table (OverviewTable.h), in column order, as it was shown.
//
// A pasted record replaces the slot's record entirely; a record of the other
// kind is made anew, as an import does. A list or call the record refers to
// that this codeplug does not offer becomes "None" and is reported. All or
// nothing: any refused cell leaves the image as it was.
#pragma once
#include <string>
#include <vector>

#include "OverviewTable.h"

struct RecordPasteResult {
  std::vector<OverviewRefusal> refusals;   // any: nothing was entered
  // The references set to None: "Channel03: Scan List = List3".
  std::vector<std::string> cleared;
  // References other records held to a record made anew that it cannot
  // keep (PatchResult::changes).
  std::vector<std::string> changes;
  bool recordsAdded = false;
  bool ok() const { return refusals.empty(); }
};

// Whether a line of headings names every column of the table (either
// language, any order): the text holds whole records.
bool namesEveryColumn(RecordTable table, const std::vector<std::string>& headings);

// Pastes `records[i]` (cells in the order of `headings`) into slot
// `picked[i]` (0-based). Messages in `language`.
RecordPasteResult pasteWholeRecords(ImageBytes& image, RecordTable table, const std::vector<int>& picked,
                                    const std::vector<std::string>& headings,
                                    const std::vector<std::vector<std::string>>& records, int language);
