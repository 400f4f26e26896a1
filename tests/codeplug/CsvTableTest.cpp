// CSV as spreadsheets write it: quoting, byte order mark, CRLF, ";" as the
// separator, the line each record starts on, and malformed text named by
// line and column.
#include <gtest/gtest.h>

#include "CsvTable.h"

namespace {
using Cells = std::vector<std::string>;

// One table-driven case: the text handed to readCsv, the separator it should settle on, and every
// expected record as the line it starts on with its cells.
struct Reading {
  const char* name;
  std::string text;
  char separator;
  std::vector<std::pair<int, Cells>> records;   // line, cells
};
}  // namespace

TEST(CsvTable, ReadsQuotedCellsBomCrlfAndSemicolons) {
  const Reading cases[] = {
      {"comma, quote and line break inside quotes",
       "Slot,Call ID\n1,\"a,b\"\n2,\"say \"\"hi\"\"\"\n3,\"two\nlines\"\n4,x\n",
       ',',
       {{1, {"Slot", "Call ID"}}, {2, {"1", "a,b"}}, {3, {"2", "say \"hi\""}}, {4, {"3", "two\nlines"}}, {6, {"4", "x"}}}},
      {"byte order mark and CRLF, blank lines passed over",
       "\xEF\xBB\xBFSlot,Call ID\r\n\r\n1,100\r\n2,\"x\r\ny\"\r\n",
       ',',
       {{1, {"Slot", "Call ID"}}, {3, {"1", "100"}}, {4, {"2", "x\r\ny"}}}},
      {"semicolons where the header uses them; commas then are text",
       "Slot;Channel Type;RX / Unmute Rule\n1;Analog;Std Unmute, Mute\n2;Analog;\"a;b\"",
       ';',
       {{1, {"Slot", "Channel Type", "RX / Unmute Rule"}}, {2, {"1", "Analog", "Std Unmute, Mute"}}, {3, {"2", "Analog", "a;b"}}}},
      {"semicolons inside a quoted header cell are no separators",
       "\"Notes; A; B\",Slot\n\"x;y\",1\n",
       ',',
       {{1, {"Notes; A; B", "Slot"}}, {2, {"x;y", "1"}}}},
      {"a quoted comma in a semicolon header is no separator",
       "Slot;\"a,b,c\"\n1;2\n",
       ';',
       {{1, {"Slot", "a,b,c"}}, {2, {"1", "2"}}}},
      {"empty cells and blanks kept", "a,b,c\n, x ,\n", ',', {{1, {"a", "b", "c"}}, {2, {"", " x ", ""}}}},
      {"a lone CR ends a line", "a,b\r1,2\r", ',', {{1, {"a", "b"}}, {2, {"1", "2"}}}},
  };
  for (const Reading& c : cases) {
    const CsvTable table = readCsv(c.text);
    // The ASSERTs end the test at the first failing case, so the records[i] lookups below never
    // index past a shorter table.
    ASSERT_TRUE(table.ok()) << c.name << ": " << table.error;
    EXPECT_EQ(table.separator, c.separator) << c.name;
    ASSERT_EQ(table.records.size(), c.records.size()) << c.name;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(table.records[i].line, c.records[i].first) << c.name << " record " << i;
      EXPECT_EQ(table.records[i].cells, c.records[i].second) << c.name << " record " << i;
    }
  }
}

TEST(CsvTable, MalformedQuotingNamesLineAndColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"a,b\n1,2\"x\n", "line 2, column 2: a quote inside a cell: quote the whole cell and double its quotes"},
      {"a,b\n1,\"2\"x\n", "line 2, column 2: a quote inside a cell: quote the whole cell and double its quotes"},
      {"a,b,c\n1,2,\"open\nstill open\n", "line 2, column 3: a quoted cell is not closed"},
      {"a;b\n1;\"x\n\ny\";\"z\"q\n", "line 4, column 3: a quote inside a cell: quote the whole cell and double its quotes"},
  };
  for (const auto& [text, error] : cases) EXPECT_EQ(readCsv(text).error, error) << text;
}

// csvLine quotes a cell only when it holds the separator, a quote, a line break or a leading or
// trailing blank, and it doubles the quotes inside. Empty cells and "a;b" stay bare with a comma
// separator. With ';' the rule flips: "a;b" is quoted and "c,d" is not.
TEST(CsvTable, WrittenCellsReadBackAsTheyWere) {
  const Cells cells{"plain", "a,b", "say \"hi\"", "two\nlines", " padded ", "", "a;b", "Std Unmute, Mute"};
  EXPECT_EQ(csvLine(cells),
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\" padded \",,a;b,\"Std Unmute, Mute\"\n");
  EXPECT_EQ(csvLine({"a;b", "c,d"}, ';'), "\"a;b\";c,d\n");
  // An eight-name header comes first, so records[1] is the data row being compared.
  const CsvTable table = readCsv(csvLine({"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8"}) + csvLine(cells));
  ASSERT_TRUE(table.ok()) << table.error;
  EXPECT_EQ(table.records[1].cells, cells);
}

// Records handed over one at a time keep their lines and cells, however
// many blank lines stand between them; a long cell is read whole.
TEST(CsvTable, RecordsHandedOverOneAtATime) {
  // A cell of 1 << 20 = 1048576 characters, read as one cell.
  const std::string cell(1 << 20, '7');
  const std::string text = "Slot,Call ID\n" + std::string(200000, '\n') + "1," + cell + "\r\n\r\n\r\n2,\"x\n\ny\"\n";
  std::vector<std::pair<int, Cells>> seen;
  const CsvTable table = readCsv(text, [&](const CsvRecord& record) { seen.emplace_back(record.line, record.cells); });
  ASSERT_TRUE(table.ok()) << table.error;
  // When a callback is given, records go to it instead of being kept in table.records.
  EXPECT_TRUE(table.records.empty());
  const std::vector<std::pair<int, Cells>> expected{{1, {"Slot", "Call ID"}}, {200002, {"1", cell}}, {200005, {"2", "x\n\ny"}}};
  EXPECT_EQ(seen, expected);
  // The records before a fault are handed over; the fault names its line.
  seen.clear();
  const CsvTable bad = readCsv("a,b\n1,2\n" + std::string(100000, '\n') + "3,4\"\n",
                               [&](const CsvRecord& record) { seen.emplace_back(record.line, record.cells); });
  EXPECT_EQ(bad.error, "line 100003, column 2: a quote inside a cell: quote the whole cell and double its quotes");
  // Only the records read before the fault reach the callback. The faulty record is not handed
  // over.
  EXPECT_EQ(seen, (std::vector<std::pair<int, Cells>>{{1, {"a", "b"}}, {2, {"1", "2"}}}));
}
