/*
 * Keeps the codeplug being edited as one image plus a layout of each table's present slots in
 * listing order, and turns every edit into a step of an EditHistory. Record operations call the
 * free functions of the same name, fix up the listing order, then call commitEdit, which records
 * image, layout and place together and recomputes the modified flag. Entries that may fail (cells,
 * paste, CSV, patch) work on a copy of the image and take it in through takeEntered only on
 * success. The saved image is kept with checksums applied, and the current image gets the same
 * treatment before each compare.
 */
#include "CodeplugDocument.h"

#include <algorithm>

#include "Checksums.h"

namespace {
// The tables relayoutFromImage rebuilds, one after another.
constexpr RecordTable kTables[] = {RecordTable::Calls, RecordTable::RxGroupLists, RecordTable::Channels,
                                   RecordTable::ScanLists};

// Takes the image by value, so UpdateChecksums works on a copy and the caller's image stays as it
// is.
ImageBytes withChecksums(ImageBytes image) {
  UpdateChecksums(image);
  return image;
}

// The present slots of a table in slot order (1-based).
std::vector<int> slotOrderOf(const TableState& state) {
  // Example: present = {true, false, true} gives {1, 3}; a table with no present slot gives an
  // empty order.
  std::vector<int> order;
  for (std::size_t slot = 0; slot < state.present.size(); ++slot)
    if (state.present[slot]) order.push_back(static_cast<int>(slot) + 1);
  return order;
}
}  // namespace

// Goes through load, so a new document counts as saved and unmodified from the start.
CodeplugDocument::CodeplugDocument() { load(ImageBytes{}); }

CodeplugDocument::CodeplugDocument(const ImageBytes& image) { load(image); }

void CodeplugDocument::load(const ImageBytes& image) {
  // resetTo comes first because it sets m_image, the layout and the history; the saved copy is
  // then taken from the same image.
  resetTo(image);
  m_saved = withChecksums(image);
  m_modified = false;
}

void CodeplugDocument::resetTo(const ImageBytes& image) {
  m_image = image;
  relayoutFromImage();
  // The history starts over from the new image and layout, with an empty place.
  m_history.reset(currentState({}));
}

void CodeplugDocument::markSaved() {
  // Only the checksummed copy is stored; m_image itself and the history are not touched.
  m_saved = withChecksums(m_image);
  m_modified = false;
}

// Overwrites the history's current state with the present image and layout and an empty place
// instead of recording a new one.
void CodeplugDocument::takeInChange() { m_history.replaceCurrent(currentState({})); }

// Both sides go through UpdateChecksums before the compare, so bytes it rewrites cannot on their
// own make the document count as modified.
bool CodeplugDocument::differsFromSaved(const ImageBytes& image) const { return withChecksums(image) != m_saved; }

void CodeplugDocument::refreshModified() { m_modified = differsFromSaved(m_image); }

void CodeplugDocument::relayoutFromImage() {
  for (RecordTable table : kTables) {
    TableState& state = m_layout.tables[index(table)];
    // Each state is rebuilt from the image and its listing reset to plain slot order, so any order
    // from sortListed or from adds is dropped.
    state = buildTableState(m_image, table);
    m_layout.order[index(table)] = slotOrderOf(state);
  }
}

EditState CodeplugDocument::currentState(const NodePlace& place) const { return {m_image, m_layout, place}; }

bool CodeplugDocument::commitEdit(const NodePlace& place, int joinKey) {
  // The flag is refreshed even when record returns false, so it always follows the image as it
  // stands.
  const bool recorded = m_history.record(currentState(place), joinKey);
  refreshModified();
  return recorded;
}

void CodeplugDocument::restore(const EditState& state) {
  // The layout comes back with the image, so present slots and listing match the restored bytes;
  // the flag is compared afresh against the saved image, so undoing back to it clears the flag.
  m_image = state.image;
  m_layout = state.layout;
  refreshModified();
}

void CodeplugDocument::undo(NodePlace& changedAt) {
  // Guarded by canUndo, so the history is never asked for a step it lacks; otherwise changedAt is
  // left as the caller gave it.
  if (canUndo()) restore(m_history.undo(changedAt));
}

void CodeplugDocument::redo(NodePlace& changedAt) {
  if (canRedo()) restore(m_history.redo(changedAt));
}

// --- record operations --------------------------------------------------------

RecordOpResult CodeplugDocument::finishAdd(RecordTable table, const RecordOpResult& result, const NodePlace& place) {
  // A refusal or an index below zero leaves the listing and history untouched. The index is
  // 0-based and the listing holds 1-based slots: an add into index 3 appends 4.
  if (result.ok() && result.index >= 0) {
    m_layout.order[index(table)].push_back(result.index + 1);
    commitEdit(place);
  }
  return result;
}

RecordOpResult CodeplugDocument::addCall(NewCall kind, const NodePlace& place) {
  // The leading "::" reaches the free function rather than this member of the same name.
  return finishAdd(RecordTable::Calls, ::addCall(m_image, m_layout.tables[index(RecordTable::Calls)], kind), place);
}

RecordOpResult CodeplugDocument::addChannel(NewChannel kind, const NodePlace& place) {
  return finishAdd(RecordTable::Channels, ::addChannel(m_image, m_layout.tables[index(RecordTable::Channels)], kind),
                   place);
}

RecordOpResult CodeplugDocument::addList(RecordTable table, const NodePlace& place) {
  // Any other table gets a default RecordOpResult and no step.
  if (table != RecordTable::RxGroupLists && table != RecordTable::ScanLists) return {};
  return finishAdd(table, ::addList(m_layout.tables[index(table)]), place);
}

RecordOpResult CodeplugDocument::deleteRecord(RecordTable table, int slot, const NodePlace& place) {
  const RecordOpResult result = ::deleteRecord(m_image, m_layout.tables[index(table)], slot);
  if (result.ok() && result.index >= 0) {
    // std::erase removes slot index + 1 wherever it stands and keeps the rest in order: listing
    // {3, 1, 2} after deleting index 0 becomes {3, 2}.
    std::erase(m_layout.order[index(table)], result.index + 1);
    commitEdit(place);
  }
  return result;
}

RecordOpResult CodeplugDocument::deleteRecords(RecordTable table, const std::vector<int>& picked,
                                               const NodePlace& place) {
  // Deletes run on copies of the image and table state, so a refusal partway returns with m_image
  // unchanged even after earlier slots were deleted on the copy.
  ImageBytes image = m_image;
  TableState state = tableState(table);
  RecordOpResult all;
  for (int slot : picked) {
    // Slots the copy shows as not in use are passed over rather than refused.
    if (!recordInUse(image, table, slot)) continue;
    const RecordOpResult result = ::deleteRecord(image, state, slot);
    if (!result.ok()) return result;
    // The named references of every delete are gathered into one result.
    all.named.insert(all.named.end(), result.named.begin(), result.named.end());
  }
  // Takes the copy in with a full relayout, and only when some byte changed, so deleting nothing
  // makes no undo step.
  if (image != m_image) takeEntered(image, true, place);
  return all;
}

bool CodeplugDocument::moveRecords(RecordTable table, const SlotOrder& order, const NodePlace& place) {
  // Both refusals return false before the image is touched.
  if (!isSlotOrderOf(table, order) || isIdentityOrder(order)) return false;
  // Image and table state are renumbered with the same order, then the listing is reset to slot
  // order from the renumbered state.
  renumberRecords(m_image, table, order);
  TableState& state = m_layout.tables[index(table)];
  renumberTableState(state, order);
  m_layout.order[index(table)] = slotOrderOf(state);
  return commitEdit(place);
}

bool CodeplugDocument::sortRecordsByValue(RecordTable table, const NodePlace& place) {
  // Each sort only computes a SlotOrder from the image and hands it to moveRecords, so an already
  // sorted table gives an identity order and returns false.
  if (table == RecordTable::Channels) return moveRecords(table, channelsByRxFrequencyOrder(m_image), place);
  if (table == RecordTable::Calls) return moveRecords(table, callsByCallIdOrder(m_image), place);
  return false;
}

bool CodeplugDocument::sortListed(RecordTable table, const NodePlace& place) {
  std::vector<int>& order = m_layout.order[index(table)];
  // Only the listing is sorted by slot number; commitEdit records the layout change as the step.
  std::sort(order.begin(), order.end());
  return commitEdit(place);
}

void CodeplugDocument::takeEntered(const ImageBytes& entered, bool relayout, const NodePlace& place) {
  m_image = entered;
  // Without relayout the user's listing order is kept, as when an entry only changed fields.
  if (relayout) relayoutFromImage();
  commitEdit(place);
}

OverviewEntry CodeplugDocument::enterCells(RecordTable table, const std::vector<OverviewCell>& cells, int language,
                                           const NodePlace& place) {
  ImageBytes image = m_image;
  // On failure the copy is dropped and m_image stays as it was.
  OverviewEntry entry = enterOverviewCells(image, table, cells, language);
  if (entry.ok()) takeEntered(image, entry.recordsAdded, place);
  return entry;
}

RecordPasteResult CodeplugDocument::pasteRecords(RecordTable table, const std::vector<int>& picked,
                                                 const std::vector<std::string>& headings,
                                                 const std::vector<std::vector<std::string>>& records, int language,
                                                 const NodePlace& place) {
  ImageBytes image = m_image;
  RecordPasteResult result = pasteWholeRecords(image, table, picked, headings, records, language);
  if (result.ok()) takeEntered(image, result.recordsAdded, place);
  return result;
}

CsvImportResult CodeplugDocument::importCsv(const std::string& text, const CsvImportOptions& options,
                                            const NodePlace& place) {
  ImageBytes image = m_image;
  CsvImportResult result = ::importCsv(image, text, options);
  // An import and a patch may add or delete records, so both always relayout.
  if (result.ok()) takeEntered(image, true, place);
  return result;
}

PatchResult CodeplugDocument::applyPatch(const std::string& text, const PatchOptions& options, const NodePlace& place) {
  ImageBytes image = m_image;
  PatchResult result = applyCodeplugPatch(image, text, options);
  if (result.ok()) takeEntered(image, true, place);
  return result;
}
