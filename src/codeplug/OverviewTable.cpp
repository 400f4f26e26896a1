#include "OverviewTable.h"

#include <algorithm>
#include <array>
#include <map>

#include "CallFields.h"
#include "CallId.h"
#include "ChannelFields.h"
#include "ChannelTexts.h"
#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "EntryReasons.h"
#include "FrequencyEncoding.h"
#include "GeneralSettings.h"
#include "MessagePlaces.h"

namespace {
namespace C = ChannelChoices;
const BiText kKindOfWholeRecords{"a record takes another kind only from a whole record pasted over it (select the row numbers)",
                                 "只有粘贴整条记录 (选中行号) 才能改变记录的类型"};


using E = OverviewEditor;

OverviewEditor editorOf(const FieldDeclaration& field) {
  switch (field.kind) {
    case FieldKind::Kind: return E::Kind;
    case FieldKind::Frequency:
    case FieldKind::Number:
    case FieldKind::Text: return E::Text;
    default: return E::Choice;
  }
}

// A column for every field of a record table, in `show` order; the columns a
// user sets most are shown at first, the others are hidden until the
// header's menu shows them.
std::vector<OverviewColumn> declaredColumns(const FieldTable& table) {
  std::vector<OverviewColumn> columns;
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    const FieldDeclaration& field = table.fields[i];
    if (!field.inTable) continue;
    columns.push_back({table.labels[0][i].c_str(), editorOf(field), field.keys, field.maxLength, field.cleared, nullptr,
                       field.hiddenInTable, &field});
  }
  return columns;
}
const std::vector<OverviewColumn> kChannelColumns = declaredColumns(channelFields());
const std::vector<OverviewColumn> kCallColumns = declaredColumns(callFields());
const std::vector<OverviewColumn> kNoColumns;

bool isChannels(RecordTable table) { return table == RecordTable::Channels; }

// The rows `show` prints for a record of the table (its first slot), in a
// language.
std::vector<TextRow> sampleRows(RecordTable table, int language) {
  ImageBytes scratch{};
  if (isChannels(table)) {
    writeNewChannel(scratch, 0, NewChannel::Analog);
    return channelRows(scratch, 1, language);
  }
  writeNewCall(scratch, 0, NewCall::Group);
  return contactText(scratch, 0, language)->rows;
}

// Where each column's row stands among the rows `show` prints, and its
// heading in each language.
struct ColumnPlaces {
  std::vector<std::size_t> position;
  std::array<std::vector<std::string>, 2> headings;
};

const ColumnPlaces& placesOf(RecordTable table) {
  static const std::map<RecordTable, ColumnPlaces> places = [] {
    std::map<RecordTable, ColumnPlaces> all;
    for (RecordTable t : {RecordTable::Channels, RecordTable::Calls}) {
      const std::vector<TextRow> english = sampleRows(t, 0);
      const std::vector<TextRow> chinese = sampleRows(t, 1);
      ColumnPlaces& p = all[t];
      for (const OverviewColumn& column : overviewColumns(t)) {
        for (std::size_t i = 0; i < english.size(); ++i) {
          if (english[i].label != column.label) continue;
          p.position.push_back(i);
          p.headings[0].push_back(english[i].label);
          p.headings[1].push_back(chinese[i].label);
        }
      }
    }
    return all;
  }();
  static const ColumnPlaces none;
  const auto found = places.find(table);
  return found == places.end() ? none : found->second;
}

std::vector<TextRow> shownRows(const ImageBytes& image, RecordTable table, int index, int language) {
  if (!overviewSlotUsed(image, table, index)) return {};
  if (isChannels(table)) return channelRows(image, index + 1, language);
  return contactText(image, index, language)->rows;
}


bool fitsBox(const OverviewColumn& column, const std::string& value) {
  return !value.empty() && static_cast<int>(value.size()) <= column.maxLength &&
         value.find_first_not_of(column.characters) == std::string::npos;
}

// A cell refused by its page's box: the reason the box gives, and the same
// without the typed text it may start with, for a line that names the value.
struct BoxRefusal {
  std::string reason;
  std::string rule;
  bool statusBar = true;
};


// The checks of the page's boxes before a value goes to `apply`'s row:
// the frequency, channel code and call ID boxes refuse with their own
// messages; a frequency the radio would hold as another (a unit count cut
// down to the radio's step) is refused with the nearest ones it holds, as
// `apply` refuses it; a call ID number goes without its leading zeros, as
// the box shows it. Returns a refusal, or nothing with `value` as the box
// commits it.
std::optional<BoxRefusal> checkBox(const ImageBytes& image, const OverviewColumn& column,
                                   bool individual, std::string& value, int language) {
  const bool frequency = column.field != nullptr && column.field->kind == FieldKind::Frequency;
  // A comma as the decimal mark is no key of the box, but the box tells it.
  const bool commaNumber = frequency && decimalPointForComma(value);
  if (column.editor != OverviewEditor::Text || !(fitsBox(column, value) || commaNumber)) return std::nullopt;
  if (frequency) {
    // A frequency refused for any reason is told in a box, as on the page.
    if (const auto refused = frequencyBoxRefusal(*column.field, image, value, language))
      return BoxRefusal{refused->text, refused->rule, false};
    return std::nullopt;
  }
  if (column.field == &channelField(ChannelField::RxChannelCode) || column.field == &channelField(ChannelField::TxChannelCode)) {
    if (channelCodeFromText(value)) return std::nullopt;
    const std::string reason = channelCodeEntryReason(ChannelLabels::kChannelCode, language);
    return BoxRefusal{reason, reason};
  }
  const bool callId = column.field == &callField(CallField::CallId);
  if (callId && !(isReservedCallId(value) || !isValidCallIdText(value, individual))) {
    // The box takes a number with leading zeros and shows it without them.
    if (value.find_first_not_of("0123456789") == std::string::npos) value = committedCallIdText(value);
    return std::nullopt;
  }
  if (callId) {
    const std::string reason = callIdEntryReason(column.field->label, individual, language);
    return BoxRefusal{reason, reason};
  }
  return std::nullopt;
}

// Whether the row's call is (or, on a free slot, is given as) an
// Individual Call.
bool individualCall(const ImageBytes& image, RecordTable table, int index, const std::vector<OverviewCell>& cells) {
  if (table != RecordTable::Calls) return false;
  for (const OverviewCell& cell : cells)
    if (cell.index == index && cell.column == 0)
      return cell.value == callRecordTypeName(CallRecordType::Individual, 0) ||
             cell.value == callRecordTypeName(CallRecordType::Individual, 1);
  return callInUse(image, index) && callRecordTypeOf(image, index) == CallRecordType::Individual;
}

// Refusals in the order of the table: by slot, then by column, a refusal
// about a whole record before those of its cells.
void sortByCell(std::vector<OverviewRefusal>& refusals) {
  std::stable_sort(refusals.begin(), refusals.end(), [](const OverviewRefusal& a, const OverviewRefusal& b) {
    return std::make_pair(a.index, a.column) < std::make_pair(b.index, b.column);
  });
}

}  // namespace

std::string overviewSectionTitle(RecordTable table, int number, int language) {
  return isChannels(table) ? channelSectionTitle(number, language) : contactSectionTitle(number, language);
}

bool overviewSlotUsed(const ImageBytes& image, RecordTable table, int index) {
  return isChannels(table) ? channelInUse(image, index) : callInUse(image, index);
}

const std::vector<OverviewColumn>& overviewColumns(RecordTable table) {
  switch (table) {
    case RecordTable::Channels: return kChannelColumns;
    case RecordTable::Calls: return kCallColumns;
    default: return kNoColumns;
  }
}

const std::vector<std::string>& overviewHeadings(RecordTable table, int language) {
  return placesOf(table).headings[language == 1 ? 1 : 0];
}

int overviewColumnOf(RecordTable table, const std::string& text) {
  for (int language : {0, 1}) {
    const std::vector<std::string>& headings = overviewHeadings(table, language);
    for (std::size_t c = 0; c < headings.size(); ++c)
      if (headings[c] == text) return static_cast<int>(c);
  }
  return -1;
}

std::vector<std::string> overviewRow(const ImageBytes& image, RecordTable table, int index, int language) {
  const std::vector<std::size_t>& position = placesOf(table).position;
  const std::vector<TextRow> rows = shownRows(image, table, index, language);
  std::vector<std::string> cells(position.size());
  for (std::size_t c = 0; c < position.size() && !rows.empty(); ++c) cells[c] = rows[position[c]].value;
  return cells;
}

std::vector<std::string> overviewChoices(const ImageBytes& image, RecordTable table, int column, int language) {
  const std::vector<OverviewColumn>& columns = overviewColumns(table);
  if (column < 0 || column >= static_cast<int>(columns.size())) return {};
  if (const FieldDeclaration* field = columns[column].field) return fieldItems(*field, image, language);
  return columns[column].choices ? columns[column].choices(image, language) : std::vector<std::string>();
}

bool overviewCellEditable(const OverviewColumn& column, bool used, const std::string& shown) {
  if (column.editor == OverviewEditor::Kind) return !used;
  // The All Call's ID reads "*******" and is fixed, as on the call's page.
  static const std::string kAllCallId(kCallIdDigits, '*');
  return column.editor != OverviewEditor::None && used && shown != kNotApplicable && shown != kAllCallId;
}

bool overviewCellEditable(const ImageBytes& image, RecordTable table, int index, int column) {
  const std::vector<OverviewColumn>& columns = overviewColumns(table);
  if (column < 0 || column >= static_cast<int>(columns.size())) return false;
  return overviewCellEditable(columns[column], overviewSlotUsed(image, table, index), overviewRow(image, table, index, 0)[column]);
}

OverviewEntry enterOverviewCells(ImageBytes& image, RecordTable table, const std::vector<OverviewCell>& cells,
                                 int language) {
  OverviewEntry result;
  const std::vector<OverviewColumn>& columns = overviewColumns(table);
  const std::vector<std::string>& headings = overviewHeadings(table, language);
  std::map<int, PatchRecord> records;         // by slot, in slot order
  std::map<int, std::vector<int>> columnsOf;  // by slot: the column of each of its record's cells
  for (const OverviewCell& cell : cells) {
    if (cell.column < 0 || cell.column >= static_cast<int>(columns.size()) || cell.index < 0 ||
        cell.index >= tableCapacity(table) || cell.value == kNotApplicable)
      continue;
    const std::string place = recordLabel(table, cell.index + 1, language);
    std::string value = cell.value;
    if (columns[cell.column].editor == OverviewEditor::Kind && overviewSlotUsed(image, table, cell.index) &&
        value != overviewRow(image, table, cell.index, 0)[cell.column] &&
        value != overviewRow(image, table, cell.index, 1)[cell.column]) {
      // Another kind would make the record anew: only a whole record does.
      const std::string row = headings[cell.column] + " = " + escapeTextValue(cell.value);
      const std::string reason = kKindOfWholeRecords.in(language);
      result.refusals.push_back({messageLine({place, row, reason}, language), reason, false, cell.index, cell.column});
      continue;
    }
    const bool individual = individualCall(image, table, cell.index, cells);
    if (auto refusal = checkBox(image, columns[cell.column], individual, value, language)) {
      const std::string row = headings[cell.column] + " = " + escapeTextValue(cell.value);
      result.refusals.push_back({messageLine({place, row, refusal->rule}, language), refusal->reason, refusal->statusBar,
                                 cell.index, cell.column});
      continue;
    }
    auto [at, isNew] = records.try_emplace(cell.index);
    if (isNew) at->second = PatchRecord{place, overviewSectionTitle(table, cell.index + 1, language), {}};
    at->second.cells.push_back({place, headings[cell.column], value});
    columnsOf[cell.index].push_back(cell.column);
  }

  // The other cells go through `apply`'s rows also when a box refused one,
  // so that every refused cell is named at once.
  ImageBytes entered = image;
  std::vector<PatchRecord> given;
  std::vector<int> slotOf;   // the slot of each record given
  for (auto& [index, record] : records) {
    given.push_back(std::move(record));
    slotOf.push_back(index);
  }
  PatchOptions options;
  options.language = language;
  const PatchResult patched = given.empty() ? PatchResult{} : applyPatchRecords(entered, given, options);
  // A row `apply` leaves alone with a warning (a record's kind, a field the
  // record does not have) is a cell the table did not take.
  const auto addRefusals = [&](const std::vector<std::string>& lines, const std::vector<PatchNote>& notes) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const PatchNote& note = notes[i];
      const int index = note.record >= 0 ? slotOf[static_cast<std::size_t>(note.record)] : -1;
      const int column = index >= 0 && note.cell >= 0 ? columnsOf[index][static_cast<std::size_t>(note.cell)] : -1;
      result.refusals.push_back({lines[i], note.reason, false, index, column});
    }
  };
  addRefusals(patched.errors, patched.errorNotes);
  addRefusals(patched.warnings, patched.warningNotes);
  sortByCell(result.refusals);
  if (!result.ok() || given.empty()) return result;
  for (const auto& [index, record] : records)
    if (!overviewSlotUsed(image, table, index) && overviewSlotUsed(entered, table, index)) result.recordsAdded = true;
  image = entered;
  return result;
}
