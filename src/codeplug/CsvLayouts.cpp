#include "CsvLayouts.h"

#include "CodeplugText.h"
#include "MessagePlaces.h"
#include "PatchRules.h"

std::vector<const CsvRecord*> csvDataRecords(const CsvTable& table, std::vector<std::string>& errors, int language) {
  std::vector<const CsvRecord*> records;
  const std::size_t columns = table.records.front().cells.size();
  for (std::size_t r = 1; r < table.records.size(); ++r) {
    const CsvRecord& record = table.records[r];
    bool blank = true;
    for (const std::string& cell : record.cells) blank = blank && cell.empty();
    if (blank) continue;
    if (record.cells.size() != columns) {
      const std::string cells = std::to_string(record.cells.size()), header = std::to_string(columns);
      const BiString reason{cells + " cells, the header has " + header, cells + " 个单元格，表头有 " + header + " 个"};
      errors.push_back(messageLine({linePlace(record.line, language), reason.in(language)}, language));
      continue;
    }
    records.push_back(&record);
  }
  return records;
}

int CsvSlotColumn::read(const std::string& place, const std::string& label, const std::string& value, int line,
                        std::vector<std::string>& errors) {
  const long long slot = wholeNumber(value);
  const auto refuse = [&](const BiString& reason) {
    errors.push_back(messageLine({place, csvCellText(label, value), reason.in(m_language)}, m_language));
  };
  if (slot < 1 || slot > m_capacity) {
    const std::string last = std::to_string(m_capacity);
    refuse({"a slot is 1 to " + last, "序号为 1 到 " + last});
    return 0;
  }
  const auto [first, isNew] = m_lineOf.emplace(static_cast<int>(slot), line);
  if (isNew) return static_cast<int>(slot);
  refuse({linePlace(first->second, 0) + " gives this slot too", linePlace(first->second, 1) + "也给出了这个序号"});
  return 0;
}

std::string csvCellText(const std::string& label, const std::string& value) { return label + " = " + escapeTextValue(value); }
