// The CSV layouts behind CodeplugCsv.h: each turns the records of a file
// into the patch records of the channels or calls they give, and writes an
// image's records in its columns.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CodeplugCsv.h"
#include "CodeplugPatch.h"
#include "CsvTable.h"
#include "MessageLimits.h"
#include "Records.h"

// A layout's reading of a file: the records to enter, and the errors of
// cells it could not read (a record is entered without them, so that the
// entry's errors of its other cells come with them at once).
struct CsvReading {
  CsvLayout layout = CsvLayout::Channels;
  std::vector<PatchRecord> records;
  // Where each record (its slot cell) and each of its cells stand, in
  // the order of the messages.
  std::vector<MessageOrder> recordOrders;
  std::vector<std::vector<MessageOrder>> cellOrders;
  MessageList errors;
  std::vector<std::string> warnings;

  void add(PatchRecord record, MessageOrder order, std::vector<MessageOrder> cells) {
    records.push_back(std::move(record));
    recordOrders.push_back(order);
    cellOrders.push_back(std::move(cells));
  }
  // The place of an entry's message about record `record` (-1: none) and
  // its cell `cell` (-1: the whole record).
  MessageOrder orderOf(int record, int cell) const;
};

// A layout reads a file one record at a time, so that a file of any length
// is read in the memory of its records to enter (a slot is given once) and
// of the messages kept. Made from the header line; a header the layout
// refuses leaves its errors and the records after it unread.
class CsvLayoutReader {
 public:
  virtual ~CsvLayoutReader() = default;
  // A record after the header. One with no value (a spreadsheet may end a
  // sheet with rows of empty cells) is passed over; one whose cell count is
  // not the header's is left out with an error naming its line.
  void take(const CsvRecord& record);
  // After the last record.
  virtual void finish() {}
  CsvReading reading;

 protected:
  CsvLayoutReader(const CsvRecord& header, CsvLayout layout, int language);
  virtual void read(const CsvRecord& row) = 0;
  // The header cannot be read: records are passed over.
  void refuseHeader(MessageOrder order, const std::string& place, const BiString& reason);
  // A heading given again, at `order`: "line 1, column 5: "Call ID" is
  // column 3 too", naming the column that gave it first.
  void refuseRepeatedColumn(MessageOrder order, const std::string& place, const std::string& shown, int earlier);
  const CsvRecord m_header;
  const int m_language;

 private:
  bool m_headerRefused = false;
};

// A layout's slot column: each record names a slot 1..capacity, once.
class CsvSlotColumn {
 public:
  CsvSlotColumn(int capacity, int language) : m_capacity(capacity), m_language(language) {}
  // The slot the cell at `order` names, or 0 after adding the error
  // ("line 4, column 1: Slot = 17: a slot is 1 to 16").
  int read(const std::string& place, const std::string& label, const std::string& value, MessageOrder order,
           MessageList& errors);

 private:
  int m_capacity;
  int m_language;
  std::map<int, int> m_lineOf;   // slot -> the line that gave it
};

// "Label = value" of a cell in a message, the value escaped as `show` does,
// each cut as messages cut what they echo.
std::string csvCellText(const std::string& label, const std::string& value);

// The layout of `show`'s rows: Slot, then a column per row, found by its
// Slot column; the table (channels or calls) is the one whose rows the
// header names.
bool isRecordsCsvHeader(const CsvRecord& header);
std::unique_ptr<CsvLayoutReader> recordsCsvReader(const ImageBytes& image, const CsvRecord& header, int language);
std::string writeRecordsCsv(const ImageBytes& image, RecordTable records, int language);

// The common channel layout, found by its Location and Frequency columns.
bool isCommonChannelHeader(const CsvRecord& header);
// The image gives the model, whose frequencies an offset must reach.
std::unique_ptr<CsvLayoutReader> commonChannelCsvReader(const ImageBytes& image, const CsvRecord& header, int language);
std::string writeCommonChannelCsv(const ImageBytes& image, std::vector<std::string>& warnings, int language);
