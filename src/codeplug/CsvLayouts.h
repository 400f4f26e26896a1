// The CSV layouts behind CodeplugCsv.h: each turns the records of a file
// into the patch records of the channels or calls they give, and writes an
// image's records in its columns.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "CodeplugCsv.h"
#include "CodeplugPatch.h"
#include "CsvTable.h"
#include "Records.h"

// A layout's reading of a file: the records to enter, or the errors that
// keep any from being entered.
struct CsvReading {
  CsvLayout layout = CsvLayout::Channels;
  std::vector<PatchRecord> records;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// Helpers shared by the layouts.
// The records after the header that hold any value (a spreadsheet may end
// a sheet with rows of empty cells); a record whose cell count is not the
// header's is left out with an error naming its line, in `language`.
std::vector<const CsvRecord*> csvDataRecords(const CsvTable& table, std::vector<std::string>& errors, int language);

// A layout's slot column: each record names a slot 1..capacity, once.
class CsvSlotColumn {
 public:
  CsvSlotColumn(int capacity, int language) : m_capacity(capacity), m_language(language) {}
  // The slot the cell names, or 0 after adding the error ("line 4,
  // column 1: Slot = 17: a slot is 1 to 16").
  int read(const std::string& place, const std::string& label, const std::string& value, int line,
           std::vector<std::string>& errors);

 private:
  int m_capacity;
  int m_language;
  std::map<int, int> m_lineOf;   // slot -> the line that gave it
};

// "Label = value" of a cell in a message, the value escaped as `show` does.
std::string csvCellText(const std::string& label, const std::string& value);

// The layout of `show`'s rows: Slot, then a column per row, found by its
// Slot column; the table (channels or calls) is the one whose rows the
// header names.
bool isRecordsCsvHeader(const CsvRecord& header);
CsvReading readRecordsCsv(const ImageBytes& image, const CsvTable& table, int language);
std::string writeRecordsCsv(const ImageBytes& image, RecordTable records, int language);

// The common channel layout, found by its Location and Frequency columns.
bool isCommonChannelHeader(const CsvRecord& header);
// The image gives the model, whose frequencies an offset must reach.
CsvReading readCommonChannelCsv(const ImageBytes& image, const CsvTable& table, int language);
std::string writeCommonChannelCsv(const ImageBytes& image, std::vector<std::string>& warnings, int language);
