/*
 * Turns pasted rows of overview cells into patch records, one per picked slot, and applies them to
 * a copy of the image. Each heading is mapped once to its overview column. A reference this
 * codeplug cannot offer is swapped for the column's cleared text and reported. The copy replaces
 * the caller's image only when the patch gave no error and no warning.
 */
#include "RecordPaste.h"

#include <algorithm>
#include <set>

#include "ChannelTexts.h"
#include "CodeplugPatch.h"

namespace {
bool offers(const std::vector<std::string>& items, const std::string& value) {
  return std::find(items.begin(), items.end(), value) != items.end();
}
}  // namespace

bool namesEveryColumn(RecordTable table, const std::vector<std::string>& headings) {
  std::set<int> named;
  // An unknown heading maps to -1 and fails the check. The set counts a column named twice only
  // once: with 3 columns, headings A, B, B give 2 and fail, while A, B, C, C pass.
  for (const std::string& heading : headings) named.insert(overviewColumnOf(table, heading));
  const int columns = static_cast<int>(overviewColumns(table).size());
  return columns > 0 && !named.count(-1) && static_cast<int>(named.size()) == columns;
}

RecordPasteResult pasteWholeRecords(ImageBytes& image, RecordTable table, const std::vector<int>& picked,
                                    const std::vector<std::string>& headings,
                                    const std::vector<std::vector<std::string>>& records, int language) {
  RecordPasteResult result;
  const std::vector<OverviewColumn>& columns = overviewColumns(table);
  const std::vector<std::string>& shownHeadings = overviewHeadings(table, language);
  std::vector<int> columnOf;
  for (const std::string& heading : headings) columnOf.push_back(overviewColumnOf(table, heading));

  std::vector<PatchRecord> given;
  // Only as many records as there are picked slots are pasted; 5 rows into 3 picked slots fill 3
  // and drop the rest.
  for (std::size_t r = 0; r < records.size() && r < picked.size(); ++r) {
    const int slot = picked[r];
    const std::string place = recordLabel(table, slot + 1, language);
    PatchRecord record{place, overviewSectionTitle(table, slot + 1, 0), {}};
    for (std::size_t c = 0; c < records[r].size() && c < columnOf.size(); ++c) {
      const int column = columnOf[c];
      std::string value = records[r][c];
      // Cells under an unknown heading, or holding the not-applicable text, are skipped.
      if (column < 0 || value == kNotApplicable) continue;
      const OverviewColumn& field = columns[static_cast<std::size_t>(column)];
      // A list or call this codeplug does not have: the reference is dropped.
      if (field.cleared && !offers(overviewChoices(image, table, column, 0), value) &&
          !offers(overviewChoices(image, table, column, 1), value)) {
        result.cleared.push_back(place + ": " + shownHeadings[static_cast<std::size_t>(column)] + " = " + value);
        value = field.cleared->in(language);
      }
      record.cells.push_back({place, shownHeadings[static_cast<std::size_t>(column)], value});
    }
    given.push_back(std::move(record));
  }

  ImageBytes entered = image;
  PatchOptions options;
  options.table = table;   // a record of the other kind is made anew
  options.language = language;
  const PatchResult patched = applyPatchRecords(entered, given, options);
  // Warnings refuse as well as errors, so any warning also leaves the image unchanged.
  for (const auto* lines : {&patched.errors, &patched.warnings})
    for (const std::string& line : *lines) result.refusals.push_back({line, line, false});
  // On refusal the cleared notes are dropped, because nothing in the caller's image was set to
  // None.
  if (!result.ok()) {
    result.cleared.clear();
    return result;
  }
  for (std::size_t r = 0; r < given.size(); ++r)
    if (!overviewSlotUsed(image, table, picked[r]) && overviewSlotUsed(entered, table, picked[r])) result.recordsAdded = true;
  result.changes = patched.changes;
  image = entered;
  return result;
}
