/*
 * Reads a CSV file into a layout's reading, one record at a time. take passes over blank records
 * and every record after a refused header, rejects a record whose cell count differs from the
 * header's with an error at its line, and hands the rest to the layout's read. refuseHeader sets
 * the flag that take checks. CsvSlotColumn checks each slot cell's range and remembers which line
 * first gave each slot, so a repeated slot is refused.
 */
#include "CsvLayouts.h"

#include "CodeplugText.h"
#include "MessagePlaces.h"
#include "PatchRules.h"

CsvLayoutReader::CsvLayoutReader(const CsvRecord& header, CsvLayout layout, int language)
    : m_header(header), m_language(language) {
  reading.layout = layout;
}

void CsvLayoutReader::take(const CsvRecord& record) {
  if (m_headerRefused) return;
  bool blank = true;
  // A record with no cells also counts as blank, since the check starts true.
  for (const std::string& cell : record.cells) blank = blank && cell.empty();
  if (blank) return;
  const std::size_t columns = m_header.cells.size();
  if (record.cells.size() != columns) {
    const std::string cells = std::to_string(record.cells.size()), header = std::to_string(columns);
    const BiString reason{cells + " cells, the header has " + header, cells + " 个单元格，表头有 " + header + " 个"};
    reading.errors.push_back({record.line, 0},
                             messageLine({linePlace(record.line, m_language), reason.in(m_language)}, m_language));
    return;
  }
  read(record);
}

MessageOrder CsvReading::orderOf(int record, int cell) const {
  // A record index out of range gives a default order. A cell index out of range, such as -1,
  // falls back to the record's own order.
  if (record < 0 || record >= static_cast<int>(records.size())) return {};
  const std::vector<MessageOrder>& cells = cellOrders[static_cast<std::size_t>(record)];
  return cell >= 0 && cell < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(cell)]
                                                             : recordOrders[static_cast<std::size_t>(record)];
}

void CsvLayoutReader::refuseHeader(MessageOrder order, const std::string& place, const BiString& reason) {
  m_headerRefused = true;
  reading.errors.push_back(order, messageLine({place, reason.in(m_language)}, m_language));
}

void CsvLayoutReader::refuseRepeatedColumn(MessageOrder order, const std::string& place, const std::string& shown,
                                           int earlier) {
  const std::string column = std::to_string(earlier);
  refuseHeader(order, place, {shown + " is column " + column + " too", shown + " 也是第 " + column + " 列"});
}

int CsvSlotColumn::read(const std::string& place, const std::string& label, const std::string& value,
                        MessageOrder order, MessageList& errors) {
  const int line = order.line;
  const long long slot = wholeNumber(trimmedSpaces(value));
  const auto refuse = [&](const BiString& reason) {
    errors.push_back(order, messageLine({place, csvCellText(label, value), reason.in(m_language)}, m_language));
  };
  // With capacity 16, a value of "17" is refused here. The 0 returned is never a valid slot.
  if (slot < 1 || slot > m_capacity) {
    const std::string last = std::to_string(m_capacity);
    refuse({"a slot is 1 to " + last, "序号为 1 到 " + last});
    return 0;
  }
  // emplace keeps the first line for a slot, so a later record naming the same slot gets an error
  // naming that earlier line.
  const auto [first, isNew] = m_lineOf.emplace(static_cast<int>(slot), line);
  if (isNew) return static_cast<int>(slot);
  // The language argument to linePlace picks the English (0) and Chinese (1) wording of the
  // earlier line.
  refuse({linePlace(first->second, 0) + " gives this slot too", linePlace(first->second, 1) + "也给出了这个序号"});
  return 0;
}

std::string csvCellText(const std::string& label, const std::string& value) {
  return cutEchoed(label) + " = " + cutEchoed(escapeTextValue(value));
}
