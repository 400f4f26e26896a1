// CSV as spreadsheets write it (RFC 4180): cells separated by "," (or by
// ";" where the header line uses it), a cell that holds the separator, a
// quote or a line break quoted, its quotes doubled; lines end with "\r\n",
// "\n" or "\r"; a UTF-8 byte order mark at the start is passed over. The
// reader is libcsv in its strict mode; blanks around a cell are kept.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct CsvRecord {
  int line = 0;   // the line the record starts on, 1-based
  std::vector<std::string> cells;
};

struct CsvTable {
  char separator = ',';
  std::vector<CsvRecord> records;   // the header first; blank lines are left out
  // "line 4, column 2: ..." when the text is no CSV; the records are then
  // incomplete.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Errors in `language` (0 English, 1 Simplified Chinese). Time and memory
// grow in step with the text, whatever it holds.
CsvTable readCsv(const std::string& text, int language = 0);

// readCsv, each record handed to `onRecord` when it ends instead of kept:
// the table's records stay empty, and a file of any number of records is
// read in the memory of one. The records before an error are handed over.
using CsvRecordSink = std::function<void(const CsvRecord&)>;
CsvTable readCsv(const std::string& text, const CsvRecordSink& onRecord, int language = 0);

// The cells as one line of CSV ended by "\n"; a cell is quoted when it holds
// the separator, a quote, a line break or a blank at either end.
std::string csvLine(const std::vector<std::string>& cells, char separator = ',');

// "line 4, column 9": where a cell stands, as messages name it.
std::string csvPlace(int line, int column, int language = 0);
