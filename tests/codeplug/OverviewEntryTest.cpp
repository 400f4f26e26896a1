// Cells entered into the Channels and Contacts tables: every refused cell is
// listed with its slot, column and reason, in the interface's language; a
// value is entered as given or refused, never changed to one near it; a
// refusal leaves every byte as it was.
#include <gtest/gtest.h>

#include "CodeplugText.h"
#include "EntryReasons.h"
#include "ImageFixtures.h"
#include "MemoryMap.h"
#include "OverviewTable.h"
#include "SampleCodeplugs.h"

namespace {

// A cell by the English heading of its column.
struct Cell {
  // Zero-based slot of the record; the expected line shows it one-based with two digits, so index
  // 0 is "Channel01" and index 8 is "呼叫009".
  int index;
  // Looked up by columnOf under its English heading even when the case runs in Chinese. The
  // Chinese cases still name "TX / Power Level", while their lines print "发射 / 功率级别".
  const char* heading;
  // Typed in the case's language. For example "中" is refused for the power list in Chinese, and
  // "Medium" is refused for it in English.
  const char* value;
};

// One refusal expected from enterOverviewCells, compared field by field and in order. The third
// case shows the order goes by slot and then column, not by the order the cells were given.
struct Refused {
  int index;
  const char* heading;   // nullptr: about the whole record
  // In these cases only the channel code and call ID refusals expect true; every other refusal
  // expects false.
  bool statusBar;
  // The full line is slot name, heading, typed value and reason. In Chinese it is joined with
  // full-width colons, and a whole-record refusal puts the bracketed record title where the
  // heading would go.
  const char* line;
  // The tail of line: some reasons repeat the typed value ("404,5: use a point …"), others do not.
  const char* reason;
};

// Language 0 gives the English texts and 1 the Chinese. Name is passed to SCOPED_TRACE, so a
// failure names its case.
struct EntryCase {
  const char* name;
  RecordTable table;
  int language;
  std::vector<Cell> cells;
  std::vector<Refused> refused;
};

// A nullptr heading gives -1, the column expected for a whole-record refusal. An unknown heading
// fails the test through the non-fatal EXPECT_GE, but its negative value is still returned so the
// case runs on.
int columnOf(RecordTable table, const char* heading) {
  if (heading == nullptr) return -1;
  const int column = overviewColumnOf(table, heading);
  EXPECT_GE(column, 0) << heading;
  return column;
}

// Shared by several cases; the same headings serve both languages.
const char* const kRx = "RX / Frequency (MHz)";
const char* const kTx = "TX / Frequency (MHz)";

// The V6k sample: channels 1, 2, 5 analog and 3, 4, 6 digital, band 403 to
// 470 MHz; calls 1, 2, 7 group, 3, 4 individual, 5 the All Call.
const EntryCase kCases[] = {
    {"two bad cells in one column, the box refuses one and apply's row the other",
     RecordTable::Channels,
     0,
     {{0, kRx, "480"}, {1, kRx, "404..5"}, {2, kRx, "404,5"}},
     {{0, kRx, false, "Channel01: RX / Frequency (MHz) = 480: Please enter a number between 403 and 470  ",
       "Please enter a number between 403 and 470  "},
      {1, kRx, false, "Channel02: RX / Frequency (MHz) = 404..5: a frequency in MHz: digits and one point (404.5)",
       "a frequency in MHz: digits and one point (404.5)"},
      {2, kRx, false, "Channel03: RX / Frequency (MHz) = 404,5: use a point as the decimal mark: 404.5",
       "404,5: use a point as the decimal mark: 404.5"}}},
    {"a frequency the radio would cut to its 62.5 Hz unit is refused with the nearest it holds",
     RecordTable::Channels,
     0,
     {{0, kRx, "405.0001"}},
     {{0, kRx, false,
       "Channel01: RX / Frequency (MHz) = 405.0001: the radio cannot hold this frequency exactly; the nearest it holds: "
       "405.000063 or 405.000125",
       "405.0001: the radio cannot hold this frequency exactly; the nearest it holds: 405.000063 or 405.000125"}}},
    {"refusals listed by slot and column, whatever order the cells came in",
     RecordTable::Channels,
     0,
     {{4, "TX / Power Level", "Medium"}, {1, kTx, "471"}, {1, kRx, "404,5"}},
     {{1, kRx, false, "Channel02: RX / Frequency (MHz) = 404,5: use a point as the decimal mark: 404.5",
       "404,5: use a point as the decimal mark: 404.5"},
      {1, kTx, false, "Channel02: TX / Frequency (MHz) = 471: Please enter a number between 403 and 470  ",
       "Please enter a number between 403 and 470  "},
      {4, "TX / Power Level", false, "Channel05: TX / Power Level = Medium: the list offers Low, High",
       "the list offers Low, High"}}},
    {"a decimal comma in a cell of a list of numbers is named as such",
     RecordTable::Channels,
     0,
     {{1, "RX / Squelch Type", "TPL"}, {1, "RX / TPL Frequency (Hz)", "88,5"}},
     {{1, "RX / TPL Frequency (Hz)", false,
       "Channel02: RX / TPL Frequency (Hz) = 88,5: use a point as the decimal mark: 88.5",
       "use a point as the decimal mark: 88.5"}}},
    {"another kind over a record: only a whole record pasted makes it anew",
     RecordTable::Channels,
     0,
     {{0, "Channel Type", "Digital"}, {2, "Channel Type", "Digital"}},
     {{0, "Channel Type", false,
       "Channel01: Channel Type = Digital: a record takes another kind only from a whole record pasted over it "
       "(select the row numbers)",
       "a record takes another kind only from a whole record pasted over it (select the row numbers)"}}},
    {"channels in Chinese: each kind of refusal",
     RecordTable::Channels,
     1,
     {{0, kRx, "480"},
      {1, kRx, "404,5"},
      {1, kTx, "405.0001"},
      {2, "RX / Channel Code", "99"},
      {3, "TX / Power Level", "中"},
      {4, kRx, "404..5"},
      {5, "Channel Type", "模拟"}},
     {{0, kRx, false, "信道01：接收 / 频率 (MHz) = 480：请在403和470之间输入一个数字, 频率错误. ",
       "请在403和470之间输入一个数字, 频率错误. "},
      {1, kRx, false, "信道02：接收 / 频率 (MHz) = 404,5：请用点 (.) 作小数点：404.5", "404,5：请用点 (.) 作小数点：404.5"},
      {1, kTx, false, "信道02：发射 / 频率 (MHz) = 405.0001：电台无法精确保存这个频率；最接近的可保存频率：405.000063 或 405.000125",
       "405.0001：电台无法精确保存这个频率；最接近的可保存频率：405.000063 或 405.000125"},
      {2, "RX / Channel Code", true, "信道03：接收 / 信道码 = 99：信道码：0 到 63，或 自动", "信道码：0 到 63，或 自动"},
      {3, "TX / Power Level", false, "信道04：发射 / 功率级别 = 中：列表提供 低、高", "列表提供 低、高"},
      {4, kRx, false, "信道05：接收 / 频率 (MHz) = 404..5：以 MHz 为单位的频率：数字和一个小数点 (404.5)",
       "以 MHz 为单位的频率：数字和一个小数点 (404.5)"},
      {5, "Channel Type", false, "信道06：信道类型 = 模拟：只有粘贴整条记录 (选中行号) 才能改变记录的类型",
       "只有粘贴整条记录 (选中行号) 才能改变记录的类型"}}},
    {"contacts in Chinese: the call ID box, and a record the tree would not add",
     RecordTable::Calls,
     1,
     {{2, "Call ID", "123*"}, {8, "Call Type", "全呼"}},
     {{2, "Call ID", true, "呼叫003：呼叫ID = 123*：呼叫ID：1 到 9999999，不能是 1000000、2000000 ... 9000000；单呼不能用 *",
       "呼叫ID：1 到 9999999，不能是 1000000、2000000 ... 9000000；单呼不能用 *"},
      {8, nullptr, false, "呼叫009：[通讯录 / 呼叫 9]：无法添加. 至多允许1个全呼. ", "无法添加. 至多允许1个全呼. "}}},
};

}  // namespace

// Every case has at least one refusal, so the byte-for-byte equality shows that one refused cell
// keeps all cells from being written, even the acceptable ones such as "TPL" in the fourth case.
TEST(OverviewEntry, EveryRefusedCellIsListedInTheLanguageAndNothingIsEntered) {
  for (const EntryCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const ImageBytes original = makeSampleV6k();
    ImageBytes image = original;
    std::vector<OverviewCell> cells;
    for (const Cell& cell : c.cells) cells.push_back({cell.index, columnOf(c.table, cell.heading), cell.value});
    const OverviewEntry entry = enterOverviewCells(image, c.table, cells, c.language);
    EXPECT_TRUE(image == original);
    // ASSERT returns from the whole test, so a count mismatch skips the remaining cases rather
    // than indexing past either vector.
    ASSERT_EQ(entry.refusals.size(), c.refused.size());
    for (std::size_t i = 0; i < c.refused.size(); ++i) {
      const Refused& want = c.refused[i];
      const OverviewRefusal& got = entry.refusals[i];
      EXPECT_EQ(got.index, want.index) << i;
      // The expected column comes from the same lookup as the entered cell, so a nullptr heading
      // expects -1.
      EXPECT_EQ(got.column, columnOf(c.table, want.heading)) << i;
      EXPECT_EQ(got.statusBar, want.statusBar) << i;
      EXPECT_EQ(got.line, want.line) << i;
      EXPECT_EQ(got.reason, want.reason) << i;
    }
  }
}

// A frequency is entered as typed: 405.000063 is what the unit count holds,
// so it is stored and shown as given; 405.5 reads back as 405.500000.
TEST(OverviewEntry, AFrequencyTheRadioHoldsIsEnteredAsGiven) {
  ImageBytes image = makeSampleV6k();
  // Two cells on different slots and directions go in one call, in English. Both must be taken for
  // ok() to hold.
  const OverviewEntry entry = enterOverviewCells(
      image, RecordTable::Channels, {{0, columnOf(RecordTable::Channels, kRx), "405.000063"}, {1, columnOf(RecordTable::Channels, kTx), "405.5"}}, 0);
  ASSERT_TRUE(entry.ok()) << entry.refusals.front().line;
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", kRx), "405.000063");
  EXPECT_EQ(shownRow(image, "Channels / Channel 2", kTx), "405.500000");
  // 405.000063 MHz is 6480001 units of 62.5 Hz: 0x62E081 stored low byte first.
  const std::uint8_t* rx = &image[channelOffset(0) + kChRxFrequency];
  // Low byte first: 0x81, 0xE0, 0x62 rebuild 0x62E081 = 6480001.
  EXPECT_EQ(rx[0], 0x81);
  EXPECT_EQ(rx[1], 0xE0);
  EXPECT_EQ(rx[2], 0x62);
}

// The channel page's frequency box tells a comma as the decimal mark in the
// status bar, and stores nothing (the box once read "404,5" as 404).
TEST(OverviewEntry, TheFrequencyBoxNamesACommaAsTheDecimalMark) {
  // Each row has the typed text, the language and the exact refusal text. The second row shows
  // surrounding spaces trimmed from the quoted value: " 404,525 " is reported as "404,525".
  const struct {
    int language;
    const char* typed;
    const char* text;
  } cases[] = {
      {0, "404,5", "404,5: use a point as the decimal mark: 404.5"},
      {0, " 404,525 ", "404,525: use a point as the decimal mark: 404.525"},
      {1, "404,5", "404,5：请用点 (.) 作小数点：404.5"},
  };
  for (const auto& c : cases) {
    // The refusal is worked out from both the typed text and the encoder's result, for the receive
    // side of a V6k with 470 as the upper band edge.
    const FrequencyEntry entry = encodeFrequency(c.typed, Direction::Rx, Model::V6k, 470);
    const auto refusal = frequencyRefusal(c.typed, entry, Direction::Rx, Model::V6k, 470, c.language);
    // Every row must be refused; a missing refusal stops the test before the text is read.
    ASSERT_TRUE(refusal) << c.typed;
    EXPECT_EQ(refusal->text, c.text);
  }
  // Not a decimal comma: a thousands separator, two commas.
  for (const char* typed : {"1,404.5", "404,5,0"}) EXPECT_FALSE(decimalPointForComma(typed)) << typed;
}
