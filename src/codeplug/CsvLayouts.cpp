#include "CsvLayouts.h"

#include "CodeplugText.h"
#include "PatchRules.h"

std::vector<const CsvRecord*> csvDataRecords(const CsvTable& table, std::vector<std::string>& errors) {
  std::vector<const CsvRecord*> records;
  const std::size_t columns = table.records.front().cells.size();
  for (std::size_t r = 1; r < table.records.size(); ++r) {
    const CsvRecord& record = table.records[r];
    bool blank = true;
    for (const std::string& cell : record.cells) blank = blank && cell.empty();
    if (blank) continue;
    if (record.cells.size() != columns) {
      errors.push_back("line " + std::to_string(record.line) + ": " + std::to_string(record.cells.size()) +
                       " cells, the header has " + std::to_string(columns));
      continue;
    }
    records.push_back(&record);
  }
  return records;
}

int CsvSlotColumn::read(const std::string& place, const std::string& label, const std::string& value, int line,
                        std::vector<std::string>& errors) {
  const long long slot = wholeNumber(value);
  if (slot < 1 || slot > m_capacity) {
    errors.push_back(place + ": " + csvCellText(label, value) + ": a slot is 1 to " + std::to_string(m_capacity));
    return 0;
  }
  const auto [first, isNew] = m_lineOf.emplace(static_cast<int>(slot), line);
  if (isNew) return static_cast<int>(slot);
  errors.push_back(place + ": " + csvCellText(label, value) + ": line " + std::to_string(first->second) +
                   " gives this slot too");
  return 0;
}

std::string csvCellText(const std::string& label, const std::string& value) { return label + " = " + escapeTextValue(value); }
