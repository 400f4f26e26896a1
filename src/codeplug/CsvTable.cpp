#include "CsvTable.h"

#include <csv.h>
#include <cstdlib>
#include <malloc.h>

#include "BiText.h"
#include "MessagePlaces.h"

namespace {
const std::string kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

const BiText kQuoteInsideCell{"a quote inside a cell: quote the whole cell and double its quotes",
                              "单元格中有引号：请给整个单元格加引号，并把其中的引号写两次"};
const BiText kQuoteNotClosed{"a quoted cell is not closed", "带引号的单元格没有结束引号"};

// What libcsv hands over while a text is read. The text is fed one line at
// a time, so a record starts on the first line fed after the last record
// ended that is not blank (libcsv passes blank lines over).
struct Reading {
  CsvTable table;
  const CsvRecordSink* sink = nullptr;   // null: the records are kept in the table
  CsvRecord current;
  int startLine = 0;   // 0: no record begun
};

void onCell(void* data, std::size_t size, void* context) {
  auto& reading = *static_cast<Reading*>(context);
  reading.current.cells.emplace_back(size > 0 ? std::string(static_cast<const char*>(data), size) : std::string());
}

void onRecordEnd(int, void* context) {
  auto& reading = *static_cast<Reading*>(context);
  reading.current.line = reading.startLine;
  if (reading.sink) (*reading.sink)(reading.current);
  else reading.table.records.push_back(std::move(reading.current));
  reading.current = {};
  reading.startLine = 0;
}

// libcsv grows the buffer of a cell by a fixed block, which makes a long
// cell cost the square of its length; the buffer grows by doubling instead.
void* growCellBuffer(void* buffer, std::size_t size) {
  if (buffer != nullptr && ::malloc_usable_size(buffer) >= size) return buffer;
  std::size_t doubled = 256;
  while (doubled < size) doubled *= 2;
  return std::realloc(buffer, doubled);
}

// No byte is a blank to trim: a cell holds what stands between its
// separators.
int noBlank(unsigned char) { return 0; }

// The header line's separator: ";" when it holds more semicolons than
// commas outside quotes.
char separatorOf(const std::string& text, std::size_t from) {
  int commas = 0, semicolons = 0;
  bool quoted = false;
  for (std::size_t i = from; i < text.size() && (quoted || (text[i] != '\n' && text[i] != '\r')); ++i) {
    if (text[i] == kQuote) quoted = !quoted;
    if (!quoted && text[i] == ',') ++commas;
    if (!quoted && text[i] == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

// The end of the line starting at `from`: past its "\r\n", "\n" or "\r".
std::size_t lineEnd(const std::string& text, std::size_t from) {
  const std::size_t end = text.find_first_of("\r\n", from);
  if (end == std::string::npos) return text.size();
  return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

bool needsQuotes(const std::string& cell, char separator) {
  if (cell.empty()) return false;
  return cell.find_first_of(std::string{separator, kQuote, '\r', '\n'}) != std::string::npos || cell.front() == ' ' ||
         cell.back() == ' ';
}
}  // namespace

std::string csvPlace(int line, int column, int language) { return cellPlace(line, column, language); }

CsvTable readCsv(const std::string& text, int language) { return readCsv(text, nullptr, language); }

CsvTable readCsv(const std::string& text, const CsvRecordSink& onRecord, int language) {
  Reading reading;
  if (onRecord) reading.sink = &onRecord;
  const std::size_t start = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? kByteOrderMark.size() : 0;
  reading.table.separator = separatorOf(text, start);
  csv_parser parser;
  csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
  csv_set_delim(&parser, static_cast<unsigned char>(reading.table.separator));
  csv_set_space_func(&parser, noBlank);
  csv_set_realloc_func(&parser, growCellBuffer);
  int line = 0;
  for (std::size_t from = start; from < text.size() && reading.table.ok();) {
    const std::size_t end = lineEnd(text, from);
    ++line;
    const bool blank = text[from] == '\r' || text[from] == '\n';
    if (reading.startLine == 0 && !blank) reading.startLine = line;
    const std::size_t length = end - from;
    if (csv_parse(&parser, text.data() + from, length, onCell, onRecordEnd, &reading) != length)
      reading.table.error = messageLine({csvPlace(line, static_cast<int>(reading.current.cells.size()) + 1, language),
                                         kQuoteInsideCell.in(language)},
                                        language);
    from = end;
  }
  if (reading.table.ok() && csv_fini(&parser, onCell, onRecordEnd, &reading) != 0)
    reading.table.error = messageLine(
        {csvPlace(reading.startLine, static_cast<int>(reading.current.cells.size()) + 1, language), kQuoteNotClosed.in(language)},
        language);
  csv_free(&parser);
  return reading.table;
}

std::string csvLine(const std::vector<std::string>& cells, char separator) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += separator;
    if (!needsQuotes(cells[i], separator)) {
      line += cells[i];
      continue;
    }
    line += kQuote;
    for (const char c : cells[i]) line += c == kQuote ? std::string(2, kQuote) : std::string(1, c);
    line += kQuote;
  }
  return line + "\n";
}
