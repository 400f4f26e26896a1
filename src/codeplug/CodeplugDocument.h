// The codeplug being edited: its image, the state it was last loaded, read
// or saved in, the records each table shows (present slots and their order),
// the page record of each table, the undo history and the modified flag.
//
// Every change goes through a method of this class, so the navigation tree,
// the overview tables, the pages and keltra-cli make the same change the
// same way. Each record operation returns its refusals and warnings and,
// when it changed anything, makes exactly one undo step; a refused one
// changes nothing.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "CodeplugCsv.h"
#include "CodeplugImage.h"
#include "CodeplugPatch.h"
#include "EditHistory.h"
#include "OverviewTable.h"
#include "RecordMoves.h"
#include "RecordPaste.h"
#include "Records.h"

class CodeplugDocument {
 public:
  CodeplugDocument();
  // A document on `image` as loaded: it is the saved state, nothing to undo.
  explicit CodeplugDocument(const ImageBytes& image);

  const ImageBytes& image() const { return m_image; }
  // For an edit of fields in place (a page's control): the change becomes
  // an undo step with the next commitEdit().
  ImageBytes& image() { return m_image; }

  // The image as loaded from a file or read from a radio: the saved state
  // and the layout are taken from it and the history starts over.
  void load(const ImageBytes& image);
  // The image replaced without an undo step of its own and without a new
  // saved state (a test's fixture, a window set up on a given image): the
  // layout follows it and the history starts over.
  void resetTo(const ImageBytes& image);
  // The image as it stands was written to a file or a radio: it becomes the
  // saved state, and the history takes it in without a step (a save's fresh
  // checksums, a write's date stamp).
  void markSaved();
  // Takes in a change of the image that is no edit of the user's (a
  // write's date stamp): it joins the current undo state.
  void takeInChange();

  // The document counts as modified exactly when the image holds other
  // content than the saved state, checksums aside.
  bool differsFromSaved(const ImageBytes& image) const;
  bool isModified() const { return m_modified; }
  // Marks the document modified without comparing (an edit that has not
  // reached the history yet).
  void setModified() { m_modified = true; }

  // The records each table shows, in the order the tree lists them.
  const RecordListing& layout() const { return m_layout; }
  const TableState& tableState(RecordTable table) const { return m_layout.tables[index(table)]; }
  // The layout read from the image again: every record in use, in slot
  // order (the first list offered when a list table has none).
  void relayoutFromImage();

  // The record (0-based) that each table's record page shows.
  int pageRecord(RecordTable table) const { return m_pageRecord[index(table)]; }
  const int* pageRecordPointer(RecordTable table) const { return &m_pageRecord[index(table)]; }
  void setPageRecord(RecordTable table, int slot) { m_pageRecord[index(table)] = slot; }

  // The history. An edit made in place on image() (or on the layout)
  // becomes one undo step with commitEdit; edits with the same non-zero
  // `joinKey` in a row make one step. Returns false when nothing changed.
  bool commitEdit(const NodePlace& place = {}, int joinKey = 0);
  bool canUndo() const { return m_history.canUndo(); }
  bool canRedo() const { return m_history.canRedo(); }
  // Puts the image and the layout back as they were before the last step
  // (or after the step undone last); `changedAt` is where that step was made.
  void undo(NodePlace& changedAt);
  void redo(NodePlace& changedAt);

  // --- record operations: each one undo step ------------------------------
  // Adds take the lowest free slot; the new record is listed last.
  RecordOpResult addCall(NewCall kind, const NodePlace& place = {});
  RecordOpResult addChannel(NewChannel kind, const NodePlace& place = {});
  RecordOpResult addList(RecordTable table, const NodePlace& place = {});   // RX group list or scan list
  // Deletes the record of slot `index` (0-based) with its references
  // repaired; `named` lists the references the delete changed.
  RecordOpResult deleteRecord(RecordTable table, int index, const NodePlace& place = {});
  // Deletes the records in use among `picked` as deleteRecord does each;
  // refused as a whole when no record of the table would be left.
  RecordOpResult deleteRecords(RecordTable table, const std::vector<int>& picked, const NodePlace& place = {});
  // Moves records to other slots (RecordMoves.h), references renamed; the
  // records are listed in slot order. False for an order that changes
  // nothing or is no renumbering of the table.
  bool moveRecords(RecordTable table, const SlotOrder& order, const NodePlace& place = {});
  // Sort by RX frequency (channels) or by call ID (calls).
  bool sortRecordsByValue(RecordTable table, const NodePlace& place = {});
  // The table's records listed in number order; the image is not changed.
  bool sortListed(RecordTable table, const NodePlace& place = {});
  // Cells of the overview table entered, all or nothing.
  OverviewEntry enterCells(RecordTable table, const std::vector<OverviewCell>& cells, int language,
                           const NodePlace& place = {});
  RecordPasteResult pasteRecords(RecordTable table, const std::vector<int>& picked,
                                 const std::vector<std::string>& headings,
                                 const std::vector<std::vector<std::string>>& records, int language,
                                 const NodePlace& place = {});
  // A CSV file or a changes text entered, all or nothing.
  CsvImportResult importCsv(const std::string& text, const CsvImportOptions& options = {}, const NodePlace& place = {});
  PatchResult applyPatch(const std::string& text, const PatchOptions& options = {}, const NodePlace& place = {});

 private:
  static std::size_t index(RecordTable table) { return static_cast<std::size_t>(table); }
  EditState currentState(const NodePlace& place) const;
  void restore(const EditState& state);
  void refreshModified();
  // After an add: the new slot listed last and the step recorded.
  RecordOpResult finishAdd(RecordTable table, const RecordOpResult& result, const NodePlace& place);
  // An image that replaces the current one after an entry, as one step;
  // with `relayout` (records were added or deleted) the layout is read
  // from it again.
  void takeEntered(const ImageBytes& entered, bool relayout, const NodePlace& place);

  ImageBytes m_image{};
  ImageBytes m_saved{};
  RecordListing m_layout;
  std::array<int, 4> m_pageRecord{};
  EditHistory m_history;
  bool m_modified = false;
};
