// Pasted table text: rows at LF or CR LF, cells at tabs, quotes taken off
// as a spreadsheet puts them on, blank lines at the end dropped; copied rows
// come back as they went.
#include "TabSeparatedText.h"

#include <gtest/gtest.h>

// A final line end makes no empty row, but a blank line inside the text is kept as a row. Trailing
// lines count as blank even when they hold tabs, CR, no-break spaces or ideographic spaces.
// Surrounding quotes come off only when a cell both starts and ends with one, and doubled quotes
// inside become single.
TEST(TabSeparatedText, PastedTextIsCutIntoRowsAndCells) {
  const struct {
    const char* what;
    std::string text;
    TextRows rows;
  } cases[] = {
      {"nothing", "", {}},
      {"one value", "411", {{"411"}}},
      {"one value and its line end", "411\n", {{"411"}}},
      {"cells and rows", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
      {"CR LF line ends", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
      {"empty cells kept", "\ta\t\n", {{"", "a", ""}}},
      {"a blank line inside kept", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"blank lines at the end dropped", "a\n \t\r\n\xC2\xA0\xE3\x80\x80\n\n", {{"a"}}},
      {"a blank first line alone dropped", "  \n", {}},
      {"a lone CR ends no row", "a\rb\n", {{"a\rb"}}},
      {"a quoted cell", "\"Hold\"\tx\n", {{"Hold", "x"}}},
      {"doubled quotes inside", "\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}},
      {"three quotes inside become two", "\"\"\"\"\"\n", {{"\"\""}}},
      {"a quote on one side only", "\"Hold\t5\"\n", {{"\"Hold", "5\""}}},
      {"a lone quote", "\"\n", {{"\""}}},
      {"two quotes: empty", "\"\"\n", {{""}}},
      {"Chinese text", "\xE9\xA2\x91\xE9\x81\x93\t1\n", {{"\xE9\xA2\x91\xE9\x81\x93", "1"}}},
  };
  // The case's description is printed on a failure, since the text itself may hold invisible
  // characters.
  for (const auto& c : cases) EXPECT_EQ(readTabSeparated(c.text), c.rows) << c.what;
}

// Writing joins cells with tabs and ends every row, the last included, with LF, keeping trailing
// empty cells. Reading that text back gives the same three rows of three cells.
TEST(TabSeparatedText, CopiedRowsAreWrittenAndReadBack) {
  const TextRows rows{{"Channel Name", "RX / Frequency (MHz)", ""}, {"Gate 1", "411.000000", ""}, {"\xE9\xA2\x91", "", "x"}};
  const std::string text = writeTabSeparated(rows);
  EXPECT_EQ(text, "Channel Name\tRX / Frequency (MHz)\t\nGate 1\t411.000000\t\n\xE9\xA2\x91\t\tx\n");
  EXPECT_EQ(readTabSeparated(text), rows);
  // No rows give empty text, matching the "nothing" case read above.
  EXPECT_EQ(writeTabSeparated({}), "");
}

// Leading and trailing blanks come off a heading cell, ASCII and Unicode spaces alike. Inner
// spaces stay, and a zero-width space is kept as ordinary text.
TEST(TabSeparatedText, AHeadingLosesTheBlanksAroundIt) {
  const struct {
    std::string cell;
    std::string trimmed;
  } cases[] = {
      {"Call ID", "Call ID"},
      {"  Call ID \t", "Call ID"},
      {"\xC2\xA0" "Call ID" "\xE2\x80\x83", "Call ID"},   // no-break space, em space
      {"\xE3\x80\x80\xE9\xA2\x91\xE9\x81\x93\xE3\x80\x80", "\xE9\xA2\x91\xE9\x81\x93"},
      {"a b", "a b"},
      {" \r\n ", ""},
      {"", ""},
      {"\xE2\x80\x8B" "a", "\xE2\x80\x8B" "a"},   // a zero-width space is no blank
  };
  for (const auto& c : cases) EXPECT_EQ(trimmedCell(c.cell), c.trimmed) << c.cell;
}
