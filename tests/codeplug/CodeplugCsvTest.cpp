// Channels and calls as CSV: export then import changes nothing, every cell
// is entered through the rows apply enters (and refused as apply refuses
// them), --replace deletes as the tree does, and the common channel layout
// many programming tools share maps to the radio's fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "CallId.h"
#include "CodeplugCsv.h"
#include "CodeplugPatch.h"
#include "CodeplugText.h"
#include "CsvTable.h"
#include "Utf8.h"
#include "ImageFixtures.h"
#include "MemoryMap.h"
#include "Records.h"
#include "SampleCodeplugs.h"

namespace {

struct Sample {
  const char* name;
  ImageBytes (*make)();
};
// The three samples every loop below runs on. ASpreadsheetsResaveOfAnExportImportsByteForByte
// copies them by index (0 to 2), so reordering or removing an entry here changes which images that
// test covers.
const Sample kSamples[] = {{"V6k sample", makeSampleV6k}, {"V6M sample", makeSampleV6M}, {"largest", makeLargestCodeplug}};

// The sections of `show` whose title starts with `prefix` ("Channels /").
TextSections shownRecords(const ImageBytes& image, const std::string& prefix) {
  // Only the sections that begin with `prefix` are kept, and in the order codeplugText gives them.
  // The tests compare two such lists index by index, so that order must not depend on which image
  // is read.
  TextSections out;
  // rfind(prefix, 0) searches only at position 0, so it is a starts-with test: "Channels / Channel
  // 2" matches "Channels /", and a title that holds the prefix further in does not. Each section
  // is moved out of the temporary vector, which ends with the loop.
  for (TextSection& s : codeplugText(image, 0))
    if (s.title.rfind(prefix, 0) == 0) out.push_back(std::move(s));
  return out;
}


// Each line gets a trailing newline: {"a", "b"} gives "a\nb\n", and an empty vector gives "".
// EveryRefusedCellOfAFileIsNamedAtOnce compares two error lists through this, so the order and
// count of errors both count there.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every record of the table reset to a new record of its kind, as Add makes
// it: nothing of its fields is left to read back but what the file enters.
void resetRecords(ImageBytes& image, CsvLayout layout) {
  // The layout in the loop condition chooses the table. For Contacts this loop runs zero times,
  // and for Channels and CommonChannels it resets each channel in use. An analog channel stays
  // analog and any other kind becomes Digital. Unused slots are left alone, so the count of shown
  // records stays as it was.
  for (int i = 0; i < static_cast<int>(kChannelCount) && layout != CsvLayout::Contacts; ++i)
    if (channelInUse(image, i))
      writeNewChannel(image, i, channelKindOf(image, i) == kChKindAnalog ? NewChannel::Analog : NewChannel::Digital);
  // The array's order maps record type 0 to Group, 1 to Individual and 2 to All. The value of
  // callRecordTypeOf is used directly as the index.
  static const NewCall kinds[] = {NewCall::Group, NewCall::Individual, NewCall::All};
  // The mirror of the channel loop: only the Contacts layout resets calls. Any other layout runs
  // this loop zero times.
  for (int i = 0; i < static_cast<int>(kCallCount) && layout == CsvLayout::Contacts; ++i)
    if (callInUse(image, i)) writeNewCall(image, i, kinds[static_cast<int>(callRecordTypeOf(image, i))]);
}

// Both prefixes end in " /" so that they match the titles of records ("Channels / Channel 1"), as
// codeplugText names them.
const char* const kChannelsPrefix = "Channels /";
const char* const kContactsPrefix = "Contacts /";

}  // namespace

// For every sample, layout and language, an export imported straight back into a copy must report
// the layout it detected from the header and leave every byte equal.
TEST(CodeplugCsv, ExportThenImportChangesNoByte) {
  for (const Sample& sample : kSamples) {
    for (CsvLayout layout : {CsvLayout::Channels, CsvLayout::Contacts, CsvLayout::CommonChannels}) {
      for (int language : {0, 1}) {
        // The common layout is run with language 0 only. Every other layout is run with both
        // languages.
        if (layout == CsvLayout::CommonChannels && language == 1) continue;
        // Each case builds a fresh original, so one case's import cannot leak into the next.
        // `image` is the copy that gets written, and == compares every byte with `original`.
        const ImageBytes original = sample.make();
        ImageBytes image = original;
        const CsvImportResult result = importCsv(image, exportCsv(original, layout, language).text);
        EXPECT_TRUE(result.ok()) << sample.name << ": " << joined(result.errors);
        EXPECT_EQ(result.layout, layout) << sample.name;
        EXPECT_TRUE(image == original) << sample.name << " layout " << static_cast<int>(layout) << " language " << language;
      }
    }
  }
}

// Records reset to their defaults read as before once the file of the
// original is imported: every cell was entered, none only matched.
TEST(CodeplugCsv, EveryCellOfAnExportIsEnteredBack) {
  for (const Sample& sample : kSamples) {
    for (CsvLayout layout : {CsvLayout::Channels, CsvLayout::Contacts}) {
      // The prefix follows the layout, so the comparison below reads only the records of the table
      // the file carries.
      const char* prefix = layout == CsvLayout::Channels ? kChannelsPrefix : kContactsPrefix;
      const ImageBytes original = sample.make();
      ImageBytes image = original;
      // Only the image is reset. The file still comes from `original`, so each value that shows
      // afterwards can only have come from a cell the import wrote.
      resetRecords(image, layout);
      // This guards against a sample with no records of this kind. The row comparison below would
      // then pass without checking anything.
      ASSERT_NE(shownRecords(image, prefix).size(), 0u);
      // The export here uses language 1, so a file written in that language must import as well.
      const CsvImportResult result = importCsv(image, exportCsv(original, layout, 1).text);
      ASSERT_TRUE(result.ok()) << sample.name << ": " << joined(result.errors);
      // Both lists come from the same prefix, and sizes are asserted equal before rows are
      // compared by index. A cell the import only matched, without writing it, would still show
      // the reset default and fail here.
      const TextSections before = shownRecords(original, prefix), after = shownRecords(image, prefix);
      ASSERT_EQ(before.size(), after.size()) << sample.name;
      for (std::size_t i = 0; i < before.size(); ++i)
        for (std::size_t r = 0; r < before[i].rows.size(); ++r)
          EXPECT_EQ(after[i].rows[r].value, before[i].rows[r].value) << sample.name << " " << before[i].title << " / "
                                                                      << before[i].rows[r].label;
    }
  }
}

// An export as a spreadsheet saves it again: every cell that reads as a
// number written as the number ("403.525000" as 403.525, DPL "023" as 23,
// TPL "67.0" as 67). Imported over records reset to their defaults, it
// gives every record back byte for byte, in both layouts.
std::string resavedBySpreadsheet(const std::string& csv) {
  // The parsed records are rewritten line by line, so any quoting or padding the export chose is
  // replaced by what csvLine gives for the new cells.
  std::string out;
  for (const CsvRecord& record : readCsv(csv).records) {
    std::vector<std::string> cells;
    for (const std::string& cell : record.cells) {
      // A cell counts as a number only if it is non-empty, holds just digits and points, has at
      // most one point and is not a lone ".". So "403.525000" and "023" count, while "12*", "-5"
      // and "1.2.3" stay text.
      const bool number = !cell.empty() && cell.find_first_not_of("0123456789.") == std::string::npos &&
                          std::count(cell.begin(), cell.end(), '.') <= 1 && cell != ".";
      char text[32];
      // "%.15g" drops trailing zeros and leading zeros of the integer part: "403.525000" gives
      // "403.525", "023" gives "23", and "100.0" gives "100".
      if (number) std::snprintf(text, sizeof text, "%.15g", std::stod(cell));
      // `text` is read only when `number` is true. Every other cell goes back exactly as it was
      // read.
      cells.push_back(number ? text : cell);
    }
    out += csvLine(cells);
  }
  return out;
}

// The V6k sample with a TPL tone and a DPL code a spreadsheet rewrites.
ImageBytes sampleWithPaddedNumbers() {
  // Channel 2 gets a TPL tone of 100.0 and a DPL code of 023. In both printed forms the re-save
  // strips zeros, which the plain samples may not exercise.
  ImageBytes image = makeSampleV6k();
  const PatchResult patched = applyCodeplugPatch(image, "[Channels / Channel 2]\nRX / TPL Frequency (Hz) = 100.0\n"
                                                        "TX / Squelch Type = DPL\nTX / DPL Code = 023\n");
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and can only
  // be used in functions that return void.
  EXPECT_TRUE(patched.ok()) << joined(patched.errors);
  return image;
}

TEST(CodeplugCsv, ASpreadsheetsResaveOfAnExportImportsByteForByte) {
  // The three shared samples plus the patched one, so the stripped tone and code values go through
  // every layout.
  const Sample samples[] = {kSamples[0], kSamples[1], kSamples[2], {"padded numbers", sampleWithPaddedNumbers}};
  for (const Sample& sample : samples) {
    for (CsvLayout layout : {CsvLayout::Channels, CsvLayout::Contacts, CsvLayout::CommonChannels}) {
      const ImageBytes original = sample.make();
      const std::string resaved = resavedBySpreadsheet(exportCsv(original, layout, 0).text);
      ImageBytes image = original;
      // For the common layout the records are not reset. That case shows only that the rewritten
      // numbers enter the same bytes again, and leaves aside whether every field is carried.
      if (layout != CsvLayout::CommonChannels) resetRecords(image, layout);
      const CsvImportResult result = importCsv(image, resaved);
      ASSERT_TRUE(result.ok()) << sample.name << " layout " << static_cast<int>(layout) << ": " << joined(result.errors);
      // Byte-for-byte equality means "100" enters as the same tone as "100.0", "23" as DPL 023,
      // and "403.525" as the same frequency as "403.525000".
      EXPECT_TRUE(image == original) << sample.name << " layout " << static_cast<int>(layout);
    }
  }
  // The re-save did rewrite numbers: a TPL tone, a DPL code and a frequency.
  const std::string resaved = resavedBySpreadsheet(exportCsv(sampleWithPaddedNumbers(), CsvLayout::Channels, 0).text);
  // These checks prove the re-save changed the file. Without them, the loop above would also pass
  // if resavedBySpreadsheet rewrote nothing. ",100," is the TPL tone and ",23," the DPL code.
  EXPECT_NE(resaved.find(",100,"), std::string::npos) << resaved;
  EXPECT_NE(resaved.find(",23,"), std::string::npos) << resaved;
  // The padded frequency is gone and its short form is present, so frequencies were rewritten as
  // well.
  EXPECT_EQ(resaved.find("403.525000"), std::string::npos);
  EXPECT_NE(resaved.find(",403.525,"), std::string::npos);
}

TEST(CodeplugCsv, SpreadsheetFileWithBomCrlfSemicolonsAndQuotes) {
  ImageBytes image = makeSampleV6k();
  // The file starts with the UTF-8 byte order mark, separates cells with semicolons and ends lines
  // with CRLF. The header must still be found with its first heading read as "Slot".
  const std::string text =
      "\xEF\xBB\xBFSlot;Channel Type;RX / Unmute Rule;RX / Squelch Type;RX / TPL Frequency (Hz)\r\n"
      "2;Analog;\"And Unmute, Or Mute\";TPL;\"100.0\"\r\n";
  const CsvImportResult result = importCsv(image, text);
  ASSERT_TRUE(result.ok()) << joined(result.errors);
  // Channel 2 as shown after the import: both cells were entered despite the BOM, CRLF, semicolons
  // and quotes.
  EXPECT_EQ(shownRow(image, "Channels / Channel 2", "RX / Unmute Rule"), "And Unmute, Or Mute");
  EXPECT_EQ(shownRow(image, "Channels / Channel 2", "RX / TPL Frequency (Hz)"), "100.0");
}

// One file with a single fault, a label for failure messages, and the one exact message the import
// must give for it.
struct Refusal {
  const char* name;
  std::string csv;
  std::string error;
};

// The cell's reason is apply's for the same row; the place is the cell's.
TEST(CodeplugCsv, RefusedCellsNameLineAndColumnAndNothingIsEntered) {
  const Refusal cases[] = {
      {"out of band", "Slot,Channel Type,RX / Frequency (MHz)\n1,Analog,403.525\n2,Analog,480\n",
       "line 3, column 3: RX / Frequency (MHz) = 480: Please enter a number between 403 and 470  "},
      {"off the grid", "Slot,RX / Frequency (MHz),TX / Frequency (MHz)\n1,410.001,410.0031\n",
       "line 2, column 3: TX / Frequency (MHz) = 410.0031: the radio cannot hold this frequency exactly; the nearest "
       "it holds: 410.003063 or 410.003125"},
      {"a list without members", "Slot,Scan List\n2,List3\n",
       "line 2, column 2: Scan List = List3: the list offers None and the scan lists with members"},
      {"a call ID", "Slot,Call Type,Call ID\n1,Group Call,100\n3,Individual Call,12*\n",
       "line 3, column 3: Call ID = 12*: an Individual Call ID is 1 to 7 digits, not 0"},
      {"a quoted line break in a cell", "Slot,Call ID\n1,\"1\n2\"\n",
       "line 2, column 2: Call ID = 1\\n2: a call ID is 1 to 7 digits, not 0, then optionally \"*\" from the fourth "
       "character"},
      {"a kind that is none, over a record", "Slot,Call Type,Call ID\n1,Groupx,100\n",
       "line 2, column 2: Call Type = Groupx: the list offers Group Call, Individual Call, All Call"},
      {"a new record without its kind", "Slot,Call ID\n9,900\n",
       "line 2, column 1: [Contacts / Call 9]: a new call needs its Call Type row (Group Call, Individual Call or All "
       "Call)"},
      {"a second All Call", "Slot,Call Type\n9,All Call\n",
       "line 2, column 1: [Contacts / Call 9]: Unable to add. Maximum of 1 All Call is allowed. "},
      {"slot out of range", "Slot,Channel Type\n17,Analog\n", "line 2, column 1: Slot = 17: a slot is 1 to 16"},
      {"slot 0", "Slot,Channel Type\n0,Analog\n", "line 2, column 1: Slot = 0: a slot is 1 to 16"},
      {"slot 0 of the common layout", "Location,Frequency\n0,446.00625\n",
       "line 2, column 1 (Location): Location = 0: a slot is 1 to 16"},
      {"no slot", "Slot,Channel Type\n,Analog\n", "line 2, column 1: Slot = : a slot is 1 to 16"},
      {"a call slot past the last", "Slot,Call Type\n129,Group Call\n", "line 2, column 1: Slot = 129: a slot is 1 to 128"},
      {"slot twice", "Slot,Call Type\n1,Group Call\n\n1,Group Call\n", "line 4, column 1: Slot = 1: line 2 gives this slot too"},
      {"a heading twice", "Slot,Call Type,Call ID,Call Type\n1,Group Call,100,Group Call\n",
       "line 1, column 4: \"Call Type\" is column 2 too"},
      {"a heading of the common layout twice", "Location,Name,Frequency,Mode,Frequency\n1,,446.00625,FM,446.0125\n",
       "line 1, column 5: \"Frequency\" is column 3 too"},
      {"a decimal comma in a tone", "Slot,Channel Type,RX / Squelch Type,RX / TPL Frequency (Hz)\n2,Analog,TPL,88,5\n",
       "line 2: 5 cells, the header has 4"},
      {"a quoted decimal comma in a tone", "Slot,Channel Type,RX / Squelch Type,RX / TPL Frequency (Hz)\n2,Analog,TPL,\"88,5\"\n",
       "line 2, column 4: RX / TPL Frequency (Hz) = 88,5: use a point as the decimal mark: 88.5"},
      {"a decimal comma in a tone of the common layout", "Location,Frequency,Tone,rToneFreq\n1,446.00625,Tone,\"88,5\"\n",
       "line 2, column 4 (rToneFreq): TX / TPL Frequency (Hz) = 88,5: use a point as the decimal mark: 88.5"},
      {"unknown column", "Slot,Call Type,Call Name\n1,Group Call,x\n",
       "line 1, column 3: \"Call Name\" is no row of a call as keltra-cli show prints it"},
      {"a row of the other table", "Slot,Call Type,Scan List\n", 
       "line 1, column 3: \"Scan List\" is no row of a call as keltra-cli show prints it"},
      {"cell count", "Slot,Call Type,Call ID\n1,Group Call\n", "line 2: 2 cells, the header has 3"},
      {"no layout", "Number,Frequency\n1,403.5\n",
       "line 1: the header is neither keltra-cli export's (Slot, then rows of show) nor the common channel layout's "
       "(Location, Name, Frequency, ...)"},
      {"malformed quoting", "Slot,Call ID\n1,1\"00\n", "line 2, column 2: a quote inside a cell: quote the whole cell and double its quotes"},
      {"empty", "", "the file is empty: a CSV file starts with its header line"},
      {"a long cell, echoed cut", "Location,Frequency,Mode\n1,403.5," + std::string(100, 'A') + "\n",
       "line 2, column 3 (Mode): Mode = " + std::string(60, 'A') + "…: this radio takes FM (25 kHz) and NFM (12.5 kHz)"},
      {"a long column name, echoed cut", "Slot,Call Type," + std::string(70, 'Q') + "\n",
       "line 1, column 3: \"" + std::string(60, 'Q') + "…\" is no row of a call as keltra-cli show prints it"},
  };
  for (const Refusal& c : cases) {
    const ImageBytes original = makeSampleV6k();
    ImageBytes image = original;
    const CsvImportResult result = importCsv(image, c.csv);
    ASSERT_EQ(result.errors.size(), 1u) << c.name << ": " << joined(result.errors);
    EXPECT_EQ(result.errors[0], c.error) << c.name;
    EXPECT_TRUE(image == original) << c.name;
  }
}

// However many records a file holds, the first 100 errors are kept, in the
// order of their lines, and the others counted.
TEST(CodeplugCsv, TheFirstHundredErrorsAreKeptAndTheOthersCounted) {
  std::string csv = "Location,Frequency\n17,446.00625\nx\n";
  for (int slot = 18; slot < 266; ++slot) csv += std::to_string(slot) + ",446.00625\n";
  // The 100000 trailing empty lines add no errors, so the counts stay at 100 and 150.
  csv += std::string(100000, '\n');
  ImageBytes image = makeSampleV6k();
  const CsvImportResult result = importCsv(image, csv);
  ASSERT_EQ(result.errors.size(), 100u);
  EXPECT_EQ(result.moreErrors, 150u);
  EXPECT_EQ(result.errors[0], "line 2, column 1 (Location): Location = 17: a slot is 1 to 16");
  EXPECT_EQ(result.errors[1], "line 3: 1 cells, the header has 2");
  EXPECT_EQ(result.errors[99], "line 101, column 1 (Location): Location = 115: a slot is 1 to 16");
}

// At the limit: a hundred errors are all listed, the hundred and first is
// only counted.
TEST(CodeplugCsv, TheHundredthErrorIsListedAndTheNextCounted) {
  const struct {
    int rows;
    std::size_t listed, more;
    const char* last;
  } cases[] = {
      {99, 99, 0, "line 100, column 1 (Location): Location = 17: a slot is 1 to 16"},
      {100, 100, 0, "line 101, column 1 (Location): Location = 17: a slot is 1 to 16"},
      {101, 100, 1, "line 101, column 1 (Location): Location = 17: a slot is 1 to 16"},
  };
  for (const auto& c : cases) {
    std::string csv = "Location,Frequency\n";
    for (int i = 0; i < c.rows; ++i) csv += "17,446.00625\n";
    ImageBytes image = makeSampleV6k();
    const CsvImportResult result = importCsv(image, csv);
    ASSERT_EQ(result.errors.size(), c.listed) << c.rows;
    EXPECT_EQ(result.moreErrors, c.more) << c.rows;
    EXPECT_EQ(result.errors.back(), c.last) << c.rows;
  }
}

// A file in another encoding is named as such: a header saved as GBK by a
// spreadsheet ("序号" is D0 F2 BA C5 there), in both languages.
TEST(CodeplugCsv, AFileInAnotherEncodingIsNamedNotUtf8) {
  // The bytes are a header and one row as a spreadsheet saves them in another encoding. The
  // expected message points at offset 0, the file's first byte, so the encoding is checked before
  // any header is read.
  const std::string gbk = "\xD0\xF2\xBA\xC5,\xBA\xF4\xBD\xD0\xC0\xE0\xD0\xCD\n1,\xD7\xE9\xBA\xF4\n";
  for (int language : {0, 1}) {
    ImageBytes image = makeSampleV6k();
    CsvImportOptions options;
    options.language = language;
    // Only the language of the message changes: both messages give the same offset and byte.
    const CsvImportResult result = importCsv(image, gbk, options);
    ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
    EXPECT_EQ(result.errors[0], language == 0 ? "not UTF-8: the byte at offset 0 (0xD0) is no UTF-8; save the file as UTF-8"
                                              : "不是 UTF-8：偏移 0 处的字节 (0xD0) 不是 UTF-8；请把文件存为 UTF-8");
  }
}

TEST(Utf8, TheFirstByteOfAMalformedSequence) {
  // Cases without a fault expect nullopt, and the others expect the offset where the bad sequence
  // starts, not the byte where it is found. "\xE4\xB8" ends early and still gives 0, and
  // "\xE4\xB8\xAD\xFF" gives 3, after a valid three-byte sequence.
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {"Slot,Call ID", std::nullopt},          {"信道 01", std::nullopt},       {"\xF0\x9F\x93\xBB", std::nullopt},
      {"ab\xC0\x80", 2},                      {"a\xED\xA0\x80", 1},          {"\xE4\xB8", 0},
      {"\xF4\x90\x80\x80", 0},                {"x\x80", 1},                    {"\xE4\xB8\xAD\xFF", 3},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(firstNonUtf8Byte(text), expected) << text;
}

// A cell is refused with apply's reason for the same row of the same record.
TEST(CodeplugCsv, ACellIsRefusedAsApplyRefusesItsRow) {
  const struct {
    const char* title;
    const char* label;
    const char* value;
  } cells[] = {
      {"Channels / Channel 1", "RX / Frequency (MHz)", "404..5"},
      {"Channels / Channel 1", "TX / Power Level", "Medium"},
      {"Channels / Channel 2", "TX / TPL Frequency (Hz)", "69.0"},
      {"Channels / Channel 5", "TX / DPL Code", "024"},
      {"Channels / Channel 3", "TX / Contact Name", "Call6"},
      {"Channels / Channel 1", "Allow Talkaround", "Enabled"},
      {"Contacts / Call 1", "Call ID", "2000000"},
  };
  // The same value goes through apply and through CSV. Each value is chosen so that both refuse
  // it, and the test asserts that each gives exactly one error.
  for (const auto& cell : cells) {
    ImageBytes viaApply = makeSampleV6k(), viaCsv = makeSampleV6k();
    const PatchResult applied =
        applyCodeplugPatch(viaApply, "[" + std::string(cell.title) + "]\n" + cell.label + " = " + cell.value + "\n");
    ASSERT_EQ(applied.errors.size(), 1u) << cell.label;
    // The slot is the title's last word: "Channels / Channel 5" gives "5" and "Contacts / Call 1"
    // gives "1".
    const std::string slot = std::string(cell.title).substr(std::string(cell.title).rfind(' ') + 1);
    const CsvImportResult imported = importCsv(viaCsv, "Slot," + std::string(cell.label) + "\n" + slot + "," + cell.value + "\n");
    ASSERT_EQ(imported.errors.size(), 1u) << cell.label;
    const std::string reason = applied.errors[0].substr(std::string("line 2: ").size());
    EXPECT_EQ(imported.errors[0], "line 2, column 2: " + reason);
  }
}

TEST(CodeplugCsv, ReplaceDeletesTheCallsTheFileLacksAsTheTreeDoes) {
  // Calls 2 to 5 and 7, each with the values the sample already holds.
  const std::string calls2to7 =
      "Slot,Call Type,Call ID,Call Receive Tone\n"
      "2,Group Call,200,Disabled\n3,Individual Call,1001,Disabled\n4,Individual Call,1002,Enabled\n"
      "5,All Call,*******,Disabled\n7,Group Call,300,Disabled\n";
  ImageBytes kept = makeSampleV6k();
  // Without --replace, slots the file lacks are kept and the cells match, so the image stays equal
  // to a fresh sample.
  ASSERT_TRUE(importCsv(kept, calls2to7).ok());
  EXPECT_TRUE(kept == makeSampleV6k());

  ImageBytes image = makeSampleV6k();
  CsvImportOptions options;
  options.replace = true;
  const CsvImportResult result = importCsv(image, calls2to7, options);
  ASSERT_TRUE(result.ok()) << joined(result.errors);
  // records counts the file's five rows.
  EXPECT_EQ(result.records, 5);
  // Call 1 is absent from the file, so --replace deletes it: its row no longer shows, and its kind
  // byte at callOffset(0) reads 0.
  EXPECT_EQ(shownRow(image, "Contacts / Call 1", "Call Type"), "(no row)");
  EXPECT_EQ(image[callOffset(0) + kCallKind], 0x00);
  // A deletion also clears references elsewhere in the image, as the tree does: each group list
  // keeps only calls that still exist, and a channel whose contact is gone shows None.
  EXPECT_EQ(shownRow(image, "Rx Group Lists / List 1", "Members"), "Call 2");
  EXPECT_EQ(shownRow(image, "Rx Group Lists / List 3", "Members"), "Call 2, Call 7");
  EXPECT_EQ(shownRow(image, "Channels / Channel 3", "TX / Contact Name"), "None");
  // Only calls go: the channels and lists of the file's other tables stay.
  EXPECT_EQ(shownRecords(image, kChannelsPrefix).size(), 6u);

  ImageBytes none = makeSampleV6k();
  const CsvImportResult empty = importCsv(none, "Slot,Call Type\n", options);
  ASSERT_EQ(empty.errors.size(), 1u);
  EXPECT_EQ(empty.errors[0], "line 1: --replace with no record in the file: Unable to delete. Minimum of 1 Call is required.");
}

TEST(CodeplugCsv, AFreeSlotTakesTheKindItsRowNamesAndAnotherKindIsMadeAnew) {
  ImageBytes image = makeSampleV6k();
  // Slot 9 is a free slot taking the row's Digital kind. Slot 3 is a channel in use, and the row
  // names Analog for it.
  const CsvImportResult result = importCsv(image,
                                           "Slot,Channel Type,RX / Frequency (MHz),TX / Frequency (MHz),TX / Contact Name\n"
                                           "9,Digital,440.5,445.5,Call7\n"
                                           "3,Analog,430.0125,430.0125,N/A\n");
  ASSERT_TRUE(result.ok()) << joined(result.errors);
  // channelOffset takes a zero-based index: 8 is Channel 9 and 2 is Channel 3. Only the low three
  // bits of the kind byte are compared.
  EXPECT_EQ(image[channelOffset(8) + kChKind] & 0x07, kChKindDigital);
  // The file's "445.5" shows as "445.500000", with six decimals.
  EXPECT_EQ(shownRow(image, "Channels / Channel 9", "TX / Frequency (MHz)"), "445.500000");
  EXPECT_EQ(shownRow(image, "Channels / Channel 9", "TX / Contact Name"), "Call7");
  EXPECT_EQ(image[channelOffset(2) + kChKind] & 0x07, kChKindAnalog);
  // The file gives no RX squelch for channel 3, so this value is the default of a newly made
  // analog channel. It is not carried over from the record the slot held.
  EXPECT_EQ(shownRow(image, "Channels / Channel 3", "RX / Squelch Type"), "CSQ");
  // The remade channel 3 stays in scan list 1.
  EXPECT_EQ(shownRow(image, "Scan Lists / List 1", "Members"), "CH1 CH2(P) CH3 CH5");
}

// ---- The common channel layout ----

const char* const kCommonHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,CrossMode,Mode,"
    "TStep,Skip,Power,Comment\n";

TEST(CodeplugCsv, CommonLayoutRowsTheRadioCannotTakeAreRefusedWithTheirCell) {
  // Each row is a valid row with one cell changed. Errors name the column by number and header,
  // and values computed from cells are echoed as computed: Frequency 468 with Offset +5 is refused
  // as TX 473. Offsets as small as 0.0000004 are not rounded away either, because 446.0000004 lies
  // between grid points 446.000000 and 446.000063.
  const std::pair<const char*, const char*> cases[] = {
      {"17,,443.025000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 1 (Location): Location = 17: a slot is 1 to 16"},
      {"1,,443.025000,,0.000000,TSQL-R,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 6 (Tone): Tone = TSQL-R: this radio has no reverse squelch (a tone or code that mutes the receiver)"},
      {"1,,443.025000,,0.000000,DTCS-R,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 6 (Tone): Tone = DTCS-R: this radio has no reverse squelch (a tone or code that mutes the receiver)"},
      {"1,,443.025000,,0.000000,Tone,69.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 7 (rToneFreq): TX / TPL Frequency (Hz) = 69.0: no TPL frequency of the list (67.0 .. 254.1)"},
      {"1,,443.025000,,0.000000,DTCS,88.5,88.5,023,NN,024,Tone->Tone,FM,5.00,,High,",
       "line 2, column 11 (RxDtcsCode): RX / DPL Code = 024: no DPL code of the list (023 .. 754)"},
      {"1,,443.025000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,High,",
       "line 2, column 13 (Mode): Mode = AM: this radio takes FM (25 kHz) and NFM (12.5 kHz)"},
      {"1,,443.025100,split,448.025000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 3 (Frequency): RX / Frequency (MHz) = 443.025100: the radio cannot hold this frequency exactly; "
       "the nearest it holds: 443.025063 or 443.025125"},
      {"1,,468.000000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 5 (Offset): TX / Frequency (MHz) = 473.000000: Please enter a number between 403 and 470  "},
      {"1,,446.000000,+,0.0000004,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 5 (Offset): Offset = 0.0000004: the TX frequency this offset gives: the radio cannot hold this "
       "frequency exactly; the nearest it holds: 446.000000 or 446.000063"},
      {"1,,446.000000,+,0.0000005,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 5 (Offset): Offset = 0.0000005: the TX frequency this offset gives: the radio cannot hold this "
       "frequency exactly; the nearest it holds: 446.000000 or 446.000063"},
      {"1,,443.025000,up,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 4 (Duplex): Duplex = up: the layout's Duplex is empty, +, -, split or off"},
      {"1,,443.025000,,0.000000,Cross,88.5,88.5,023,NN,023,Tone=>DTCS,FM,5.00,,High,",
       "line 2, column 12 (CrossMode): CrossMode = Tone=>DTCS: a cross mode is TX->RX, each side empty, Tone or DTCS "
       "(Tone->DTCS)"},
      {"1,,443.025000,,0.000000,DTCS,88.5,88.5,023,NX,023,Tone->Tone,FM,5.00,,High,",
       "line 2, column 10 (DtcsPolarity): DtcsPolarity = NX: the polarity is two letters, TX then RX, N normal or R "
       "inverted (NR)"},
      {"1,,443.025000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,Medium,",
       "line 2, column 16 (Power): Power = Medium: High, Low or watts (5.0W)"},
  };
  // Each row must give exactly one error and leave every byte unchanged.
  for (const auto& [row, error] : cases) {
    const ImageBytes original = makeSampleV6k();
    ImageBytes image = original;
    const CsvImportResult result = importCsv(image, std::string(kCommonHeader) + row + "\n");
    ASSERT_EQ(result.errors.size(), 1u) << row << ": " << joined(result.errors);
    EXPECT_EQ(result.errors[0], error);
    EXPECT_TRUE(image == original) << row;
  }
}

// The common layout's Power in watts: below 2 W is Low, 2 W and more High;
// the words Low and High in any case. Each value is entered into a channel
// that holds the other level first, so that every case changes a byte.
TEST(CodeplugCsv, CommonLayoutPowerInWattsFromTwoWattsUpIsHigh) {
  const std::pair<const char*, const char*> cases[] = {
      {"2W", "High"},    {"2", "High"},     {"2.0 W", "High"}, {"2.00w", "High"}, {"2.001", "High"},
      {"1.999W", "Low"}, {"1.99", "Low"},   {"0.5 W", "Low"},  {"5.0W", "High"},  {"high", "High"},
      {"LOW", "Low"},
  };
  // The lambda builds the header plus one valid row for slot 1, with `power` as column 16 (Power).
  const auto row = [](const std::string& power) {
    return std::string(kCommonHeader) + "1,,443.025000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,," + power +
           ",\n";
  };
  for (const auto& [power, level] : cases) {
    ImageBytes image = makeSampleV6k();
    // Channel 1 is first set to the opposite level. Without that, a case whose level the sample
    // already held would pass even if the power cell were ignored.
    const CsvImportResult primed = importCsv(image, row(std::string(level) == "High" ? "Low" : "High"));
    ASSERT_TRUE(primed.ok()) << joined(primed.errors);
    // This confirms the priming took effect, so the next check measures only the second import.
    ASSERT_NE(shownRow(image, "Channels / Channel 1", "TX / Power Level"), level) << power;
    const CsvImportResult result = importCsv(image, row(power));
    ASSERT_TRUE(result.ok()) << power << ": " << joined(result.errors);
    EXPECT_EQ(shownRow(image, "Channels / Channel 1", "TX / Power Level"), level) << power;
  }
}

// In Chinese every message of an import is Chinese: the places, the cells'
// reasons (apply's rows, the slot column, the common layout's own) and the
// file's form.
TEST(CodeplugCsv, MessagesOfAnImportInChinese) {
  const std::string common = kCommonHeader;
  // The first case keeps an English header, which shows that the language changes only the
  // messages. The second case's header uses the Chinese names of the same rows and is read as
  // well.
  const std::pair<std::string, std::string> cases[] = {
      {"Slot,Channel Type,RX / Frequency (MHz)\n1,Analog,\"404,5\"\n",
       "第 2 行，第 3 列：RX / Frequency (MHz) = 404,5：请用点 (.) 作小数点：404.5"},
      {"序号,信道类型,接收 / 频率 (MHz)\n2,模拟,480\n", "第 2 行，第 3 列：接收 / 频率 (MHz) = 480：请在403和470之间输入一个数字, 频率错误. "},
      {"Slot,Call Type\n9,All Call\n", "第 2 行，第 1 列：[Contacts / Call 9]：无法添加. 至多允许1个全呼. "},
      {"Slot,Channel Type\n17,Analog\n", "第 2 行，第 1 列：Slot = 17：序号为 1 到 16"},
      {"Slot,Call Type\n1,Group Call\n\n1,Group Call\n", "第 4 行，第 1 列：Slot = 1：第 2 行也给出了这个序号"},
      {"Slot,Call Type,Call Name\n1,Group Call,x\n", "第 1 行，第 3 列：\"Call Name\" 不是 keltra-cli show 所列的呼叫的行"},
      {"Slot,Call Type,Call ID\n1,Group Call\n", "第 2 行：2 个单元格，表头有 3 个"},
      {"Slot,Call ID\n1,1\"00\n", "第 2 行，第 2 列：单元格中有引号：请给整个单元格加引号，并把其中的引号写两次"},
      {"", "文件是空的：CSV 文件以表头行开始"},
      {common + "1,,443.025000,up,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\n",
       "第 2 行，第 4 列 (Duplex)：Duplex = up：此格式的 Duplex 为空、+、-、split 或 off"},
      {common + "1,,443.025000,+,\"5,0\",,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\n",
       "第 2 行，第 5 列 (Offset)：Offset = 5,0：请用点 (.) 作小数点：5.0"},
  };
  // As in the English refusals, each file gives one error and changes no byte.
  for (const auto& [csv, error] : cases) {
    const ImageBytes original = makeSampleV6k();
    ImageBytes image = original;
    CsvImportOptions options;
    options.language = 1;
    const CsvImportResult result = importCsv(image, csv, options);
    ASSERT_EQ(result.errors.size(), 1u) << csv << ": " << joined(result.errors);
    EXPECT_EQ(result.errors[0], error);
    EXPECT_TRUE(image == original) << csv;
  }
  // A warning of the common layout, and the same file in English.
  const std::string named = common + "1,Home,443.025000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,\n";
  for (int language : {0, 1}) {
    ImageBytes image = makeSampleV6k();
    CsvImportOptions options;
    options.language = language;
    const CsvImportResult result = importCsv(image, named, options);
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_EQ(result.warnings, std::vector<std::string>{language == 1 ? "此电台没有对应位置的列，已忽略：Name, TStep"
                                                                      : "columns with no place in this radio, ignored: Name, TStep"});
  }
}

TEST(CodeplugCsv, OlderCommonFilesWithoutRxDtcsCodeUseDtcsCodeBothWays) {
  ImageBytes image = makeSampleV6k();
  // The header ends at Mode, so RxDtcsCode and the columns after it are missing. The one DtcsCode
  // of "23", unpadded, enters both directions.
  const CsvImportResult result =
      importCsv(image, "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode\n"
                       "1,,443.025000,,0.000000,DTCS,88.5,88.5,23,NN,FM\n");
  ASSERT_TRUE(result.ok()) << joined(result.errors);
  // Both directions show the padded form "023", although the cell was "23".
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "TX / DPL Code"), "023");
  EXPECT_EQ(shownRow(image, "Channels / Channel 1", "RX / DPL Code"), "023");
  // DPL 023 is the first DPL code: squelch code 43.
  EXPECT_EQ(image[channelOffset(0) + kChTxSquelch], 43);
  // The RX byte matches the TX byte, so the single column filled both fields.
  EXPECT_EQ(image[channelOffset(0) + kChRxSquelch], 43);
}

// An image with analog channels of every tone mode, the common layout's
// export of it entered into the same channels reset to their defaults: the
// rows the layout carries read as before. (Duplex "off" carries no TX
// frequency: channel 5's is the new channel's.)
TEST(CodeplugCsv, CommonLayoutExportThenImportKeepsTheAnalogChannelsRows) {
  ImageBytes source = makeSampleV6k();
  // The ten rows cover Tone, TSQL, DTCS, each Cross form and the duplex forms +, -, split and off,
  // in both FM and NFM, at High and Low power.
  const CsvImportResult made = importCsv(source, std::string(kCommonHeader) +
                                                     "1,,443.025000,+,5.000000,Tone,100.0,88.5,023,NN,023,,FM,,,High,\n"
                                                     "2,,444.500000,-,5.000000,TSQL,88.5,123.0,023,NN,023,,NFM,,,Low,\n"
                                                     "3,,449.975000,,0.000000,DTCS,88.5,88.5,023,RN,754,,FM,,,High,\n"
                                                     "4,,442.100000,split,447.100000,Cross,88.5,151.4,031,NR,411,DTCS->DTCS,FM,,,High,\n"
                                                     "5,,462.562500,off,0.000000,,88.5,88.5,023,NN,023,,FM,,,High,\n"
                                                     "6,,446.006250,,0.000000,Cross,67.0,88.5,023,NR,065,Tone->DTCS,NFM,,,Low,\n"
                                                     "7,,430.012500,,0.000000,Cross,88.5,103.5,023,NN,023,->Tone,NFM,,,Low,\n"
                                                     "8,,430.025000,,0.000000,Cross,88.5,103.5,734,RN,023,DTCS->,NFM,,,Low,\n"
                                                     "9,,430.037500,,0.000000,Cross,77.0,103.5,734,NN,023,Tone->Tone,FM,,,Low,\n"
                                                     "10,,430.050000,,0.000000,Cross,88.5,103.5,734,NR,025,->DTCS,FM,,,Low,\n");
  ASSERT_TRUE(made.ok()) << joined(made.errors);
  const CsvExport exported = exportCsv(source, CsvLayout::CommonChannels);
  // None of these channels loses anything in the common layout: the export gives no warning and
  // carries all ten records.
  EXPECT_TRUE(exported.warnings.empty()) << joined(exported.warnings);
  EXPECT_EQ(exported.records, 10);
  ImageBytes image = source;
  // The channels are reset before the import, so each carried row that reads as in `source` was
  // entered from the exported file.
  resetRecords(image, CsvLayout::Channels);
  const CsvImportResult result = importCsv(image, exported.text);
  ASSERT_TRUE(result.ok()) << joined(result.errors);
  EXPECT_EQ(result.records, 10);
  // Only these rows are compared. Rows the common layout has no column for stay at the reset
  // defaults.
  const char* const carried[] = {"Channel Type", "Channel Bandwidth (kHz)", "RX Only", "RX / Frequency (MHz)",
                                 "RX / Squelch Type", "RX / DPL Code", "RX / DPL Invert", "RX / TPL Frequency (Hz)",
                                 "TX / Frequency (MHz)", "TX / Squelch Type", "TX / DPL Code", "TX / DPL Invert",
                                 "TX / TPL Frequency (Hz)", "TX / Power Level"};
  for (int channel = 1; channel <= 10; ++channel) {
    const std::string title = "Channels / Channel " + std::to_string(channel);
    for (const char* label : carried) {
      // Channel 5 is exported with Duplex "off", so its TX frequency is skipped here.
      if (channel == 5 && std::string(label) == "TX / Frequency (MHz)") continue;
      EXPECT_EQ(shownRow(image, title, label), shownRow(source, title, label)) << title << " / " << label;
    }
  }
}

// Every refused cell of a file is named at once, in the order of lines and
// columns: cells the reading of a row refuses (an offset with a comma, a
// slot twice) and cells the entry refuses (a tone off the list, a
// frequency out of the band) alike, also in one row.
TEST(CodeplugCsv, EveryRefusedCellOfAFileIsNamedAtOnce) {
  // Each case lists every error its file must give, in line and then column order.
  const struct {
    const char* name;
    std::string csv;
    std::vector<std::string> errors;
  } cases[] = {
      {"common layout",
       std::string(kCommonHeader) +
           "1,,446.000000,+,\"0,6\",Tone,69.0,88.5,023,NN,023,Tone->Tone,FM,5.00,,Medium,\n"
           "2,,480.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,High,\n",
       {"line 2, column 5 (Offset): Offset = 0,6: use a point as the decimal mark: 0.6",
        "line 2, column 7 (rToneFreq): TX / TPL Frequency (Hz) = 69.0: no TPL frequency of the list (67.0 .. 254.1)",
        "line 2, column 16 (Power): Power = Medium: High, Low or watts (5.0W)",
        "line 3, column 3 (Frequency): RX / Frequency (MHz) = 480.000000: Please enter a number between 403 and 470  ",
        "line 3, column 3 (Frequency): TX / Frequency (MHz) = 480.000000: Please enter a number between 403 and 470  ",
        "line 3, column 13 (Mode): Mode = AM: this radio takes FM (25 kHz) and NFM (12.5 kHz)"}},
      {"records layout",
       "Slot,Call Type,Call ID\n1,Group Call,12*4\n1,Group Call,100\n3,Individual Call,12*\n",
       {"line 2, column 3: Call ID = 12*4: a call ID is 1 to 7 digits, not 0, then optionally \"*\" from the fourth "
        "character",
        "line 3, column 1: Slot = 1: line 2 gives this slot too",
        "line 4, column 3: Call ID = 12*: an Individual Call ID is 1 to 7 digits, not 0"}},
  };
  for (const auto& c : cases) {
    const ImageBytes original = makeSampleV6k();
    ImageBytes image = original;
    const CsvImportResult result = importCsv(image, c.csv);
    // joined makes the comparison check count, text and order together.
    EXPECT_EQ(joined(result.errors), joined(c.errors)) << c.name;
    EXPECT_TRUE(image == original) << c.name;
    // Replace names no record it would delete for a file that is refused.
    CsvImportOptions replace;
    replace.replace = true;
    // `image` was left unchanged by the refused import above, so --replace starts from the same
    // bytes. It must give the same errors, no warning mentioning "deleted", and still change no
    // byte.
    const CsvImportResult replaced = importCsv(image, c.csv, replace);
    EXPECT_EQ(joined(replaced.errors), joined(c.errors)) << c.name;
    EXPECT_EQ(joined(replaced.warnings).find("deleted"), std::string::npos) << c.name;
    EXPECT_TRUE(image == original) << c.name;
  }
}
