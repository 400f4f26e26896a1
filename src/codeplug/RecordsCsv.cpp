// The CSV layout of `show`'s rows for channels and calls: a Slot column,
// then one column per row of a record, labelled as `show` labels it. A row
// of the file is the record's section of `show` with the slot as its title.
#include <algorithm>
#include <map>
#include <optional>

#include "BiText.h"
#include "ChannelTexts.h"
#include "CodeplugText.h"
#include "CsvLayouts.h"
#include "MessagePlaces.h"
#include "PatchRules.h"

namespace {
const BiText kSlotLabel{"Slot", "序号"};
constexpr int kSlotColumn = 1;

// What the layout needs of a table.
struct TableColumns {
  RecordTable table;
  CsvLayout layout;
  std::optional<TextSection> (*text)(const ImageBytes& image, int index, int language);
  std::string (*title)(int number, int language);
  void (*addFirst)(ImageBytes& image);   // a record in the first slot, to read the labels from
};

void addChannel(ImageBytes& image) { writeNewChannel(image, 0, NewChannel::Analog); }
void addCall(ImageBytes& image) { writeNewCall(image, 0, NewCall::Group); }

const TableColumns kTables[] = {
    {RecordTable::Channels, CsvLayout::Channels, channelText, channelSectionTitle, addChannel},
    {RecordTable::Calls, CsvLayout::Contacts, contactText, contactSectionTitle, addCall},
};

const TableColumns& columnsOf(RecordTable table) {
  for (const TableColumns& t : kTables)
    if (t.table == table) return t;
  return kTables[0];
}

// The row labels `show` prints for a record of the table, in a language.
std::vector<std::string> rowLabels(const ImageBytes& image, const TableColumns& t, int language) {
  ImageBytes scratch = image;
  t.addFirst(scratch);
  const std::optional<TextSection> section = t.text(scratch, 0, language);
  std::vector<std::string> labels;
  for (const TextRow& row : section->rows) labels.push_back(row.label);
  return labels;
}

// The labels a column may have: a row's label in either language.
std::vector<std::string> columnLabels(const ImageBytes& image, const TableColumns& t) {
  std::vector<std::string> labels = rowLabels(image, t, 0);
  for (std::string& label : rowLabels(image, t, 1)) labels.push_back(std::move(label));
  return labels;
}

bool contains(const std::vector<std::string>& labels, const std::string& label) {
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

}  // namespace

bool isRecordsCsvHeader(const CsvRecord& header) {
  return !header.cells.empty() && (header.cells[0] == kSlotLabel.en || header.cells[0] == kSlotLabel.zh);
}

namespace {
class RecordsCsvReader final : public CsvLayoutReader {
 public:
  RecordsCsvReader(const ImageBytes& image, const CsvRecord& header, int language)
      : CsvLayoutReader(header, CsvLayout::Channels, language) {
    const std::string headerPlace = linePlace(header.line, language);
    const std::string first = cutEchoed(header.cells[0]);
    std::vector<std::string> labels;
    for (const TableColumns& t : kTables) {
      std::vector<std::string> known = columnLabels(image, t);
      if (header.cells.size() > 1 && contains(known, header.cells[1])) {
        m_table = &t;
        labels = std::move(known);
      }
    }
    if (m_table == nullptr) {
      refuseHeader({header.line, 0}, headerPlace, {"the column after " + first + " is no row of a channel or a call as keltra-cli show prints it",
                                 first + " 之后的列不是 keltra-cli show 所列的信道或呼叫的行"});
      return;
    }
    reading.layout = m_table->layout;
    m_slots.emplace(tableCapacity(m_table->table), language);
    // Every column names a row of the table, once.
    std::map<std::string, int> columnOf;
    for (std::size_t c = 1; c < header.cells.size(); ++c) {
      const std::string& label = header.cells[c];
      const std::string shown = quoted(cutEchoed(label));
      const int column = static_cast<int>(c) + 1;
      const std::string place = csvPlace(header.line, column, language);
      const bool channels = m_table->table == RecordTable::Channels;
      if (!contains(labels, label)) {
        refuseHeader({header.line, column}, place, {shown + " is no row of a " + (channels ? "channel" : "call") + " as keltra-cli show prints it",
                             shown + " 不是 keltra-cli show 所列的" + (channels ? "信道" : "呼叫") + "的行"});
      } else if (const auto [first, isNew] = columnOf.emplace(label, column); !isNew) {
        refuseRepeatedColumn({header.line, column}, place, shown, first->second);
      }
    }
  }

 private:
  void read(const CsvRecord& row) override {
    const std::string slotPlace = csvPlace(row.line, kSlotColumn, m_language);
    const MessageOrder slotOrder{row.line, kSlotColumn};
    const int slot = m_slots->read(slotPlace, m_header.cells[0], row.cells[0], slotOrder, reading.errors);
    if (slot == 0) return;
    // A message about the whole record (a new record without its kind)
    // names the Slot cell.
    PatchRecord record{slotPlace, m_table->title(slot, 0), {}};
    std::vector<MessageOrder> orders;
    for (std::size_t c = 1; c < row.cells.size(); ++c) {
      const int column = static_cast<int>(c) + 1;
      record.cells.push_back({csvPlace(row.line, column, m_language), m_header.cells[c], row.cells[c]});
      orders.push_back({row.line, column});
    }
    reading.add(std::move(record), slotOrder, std::move(orders));
  }

  const TableColumns* m_table = nullptr;
  std::optional<CsvSlotColumn> m_slots;   // once the table is known
};
}  // namespace

std::unique_ptr<CsvLayoutReader> recordsCsvReader(const ImageBytes& image, const CsvRecord& header, int language) {
  return std::make_unique<RecordsCsvReader>(image, header, language);
}

std::string writeRecordsCsv(const ImageBytes& image, RecordTable records, int language) {
  const TableColumns& table = columnsOf(records);
  std::vector<std::string> header{kSlotLabel.in(language)};
  for (std::string& label : rowLabels(image, table, language)) header.push_back(std::move(label));
  std::string text = csvLine(header);
  for (int index = 0; index < tableCapacity(records); ++index) {
    const auto section = table.text(image, index, language);
    if (!section) continue;
    std::vector<std::string> cells{std::to_string(index + 1)};
    for (const TextRow& row : section->rows) cells.push_back(row.value);
    text += csvLine(cells);
  }
  return text;
}
